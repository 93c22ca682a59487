// The program derived from an instruction table and its two runs: one point, and a block of points
// step by step.
#include "engine/expression/programa.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/expression/pasos.h"
#include "platform/servicios.h"

namespace dorvalis {

using namespace pasos;

namespace {

// The steps. RR reads two registers, RK a register and the constant, KR the constant and a register.
enum CódigoPaso : std::uint16_t {
  PFin,
  PSumaRR, PSumaRK, PSumaKR,
  PRestaRR, PRestaRK, PRestaKR,
  PProductoRR, PProductoRK, PProductoKR,
  PDivisiónRR, PDivisiónRK, PDivisiónKR,
  PPotenciaRR, PPotenciaRK, PPotenciaKR,
  PPotenciaEntera,  // a register to a whole constant from 1 to 64 (in B), on a processor with fma
  PLog, PSin, PCos, PTan, PAtn, PExp, PSqr, PSec, PCosec, PArcsin, PSln,
  PCarga,  // the constant into a register
  PFalla,  // fails with the code in B: a step on constants that always fails
  PTérmino,  // PPotenciaEntera and then the product of its result by the constant, each checked
  // The whole powers of the register A whose exponents are the bits of K (bit e-1 for a^e, up to
  // a^64), read off one chain of products into the registers from Destino on, the lowest
  // exponent first; each is the power PPotenciaEntera gives. Only where every step from the
  // first power to the last can fail by overflow alone: the powers are checked together, at the
  // first one's place, and an overflow there is the code the later step would report.
  PEscalera,
  PSumaProducto,  // A + K * B: the product and then the sum, both of which can fail by overflow alone
  PSenoCoseno,  // the sine of B into Destino and its cosine into Destino + 1
  // The sine, or the cosine, of B + K: the sum and then the function, checked once. A sum that
  // overflows gives the function a value outside its range, so the code is the sum's.
  PSenoDeSuma, PCosenoDeSuma,
  NúmPasos
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Points of a block run.
constexpr std::size_t Bloque = 64;

// The step of a binary operation for its operand forms, or PFin for a code that is not one.
std::uint16_t PasoBinario(std::int16_t operación, bool constanteA, bool constanteB) {
  std::uint16_t base;
  switch (operación) {
    case OpSuma: base = PSumaRR; break;
    case OpResta: base = PRestaRR; break;
    case OpProducto: base = PProductoRR; break;
    case OpDivisión: base = PDivisiónRR; break;
    case OpPotencia: base = PPotenciaRR; break;
    default: return PFin;
  }
  return static_cast<std::uint16_t>(base + (constanteB ? 1 : constanteA ? 2 : 0));
}

std::uint16_t PasoFunción(std::int16_t operación) {
  switch (operación) {
    case OpLog: return PLog;
    case OpSin: return PSin;
    case OpCos: return PCos;
    case OpTan: return PTan;
    case OpAtn: return PAtn;
    case OpExp: return PExp;
    case OpSqr: return PSqr;
    case OpSec: return PSec;
    case OpCosec: return PCosec;
    case OpArcsin: return PArcsin;
    case OpSln: return PSln;
    default: return PFin;
  }
}

// Where a register of the table stands while the derivation goes through it.
struct Estado {
  bool constante = true;
  double valor = 0;       // when constante
  std::int16_t número = 0;  // the run's value number otherwise (0 = X)
};

// A PEscalera step for one point: 0, or the code of its failure.
#ifdef DORVALIS_HAY_FMA
DORVALIS_FMA int Escalera(const PasoPrograma& p, double* const r) {
  const double a = r[p.A];
  double* const d = r + p.Destino;
  const std::uint64_t exponentes = std::bit_cast<std::uint64_t>(p.K);
  // The chain first, every power read off it; the powers it cannot vouch for (bit i of mal for
  // the i-th power) are std::pow's, in a second pass that is rarely taken.
  double alto = a, bajo = 0;
  std::uint64_t mal = 0;
  std::size_t i = 0;
  for (std::uint64_t quedan = exponentes, e = 1; quedan != 0; quedan >>= 1, ++e) {
    if (e > 1) SubeCadena(a, alto, bajo);
    if (quedan & 1) {
      double s;
      mal |= (CadenaVale(alto, bajo, s) ^ 1) << i;
      d[i++] = s;
    }
  }
  if (!BaseDeCadena(a)) mal = ~std::uint64_t{0};
  if (mal != 0) [[unlikely]] {
    i = 0;
    for (std::uint64_t quedan = exponentes, e = 1; quedan != 0; quedan >>= 1, ++e)
      if (quedan & 1) {
        if ((mal >> i) & 1) d[i] = std::pow(a, static_cast<double>(e));
        ++i;
      }
  }
  std::uint64_t malo = 0;
  for (std::size_t j = 0; j < i; ++j)
    malo |= (std::bit_cast<std::uint64_t>(d[j]) & 0x7FF0000000000000ull) + 0x0010000000000000ull;
  return malo >> 63 ? FalloDesbordamiento : 0;
}

// PEscalera over the m points of a block. The chain runs on all the points at once; a point
// whose power the chain cannot vouch for, or whose base is outside its range, takes std::pow's.
template <std::size_t M>
DORVALIS_FMA void EscaleraBloque(const PasoPrograma& p, double* const r, std::int16_t* const c, std::size_t mm) {
  const std::size_t m = M != 0 ? M : mm;
  const double* const a = r + static_cast<std::size_t>(p.A) * Bloque;
  double* d = r + static_cast<std::size_t>(p.Destino) * Bloque;
  // All in 64-bit lanes, so that the loops run on several points at once.
  alignas(32) double alto[Bloque], bajo[Bloque];
  alignas(32) std::uint64_t fuera[Bloque];
  for (std::size_t j = 0; j < m; ++j) {
    alto[j] = a[j];
    bajo[j] = 0;
    const double aa = std::fabs(a[j]);
    fuera[j] = ((aa > 0x1p-500) & (aa < 0x1p500)) ? 0 : 1;
  }
  for (std::uint64_t quedan = std::bit_cast<std::uint64_t>(p.K), e = 1; quedan != 0; quedan >>= 1, ++e) {
    if (e > 1)
      for (std::size_t j = 0; j < m; ++j) SubeCadena(a[j], alto[j], bajo[j]);
    if ((quedan & 1) == 0) continue;
    alignas(32) std::uint64_t mal[Bloque];
    std::uint64_t alguno = 0;
    for (std::size_t j = 0; j < m; ++j) {
      double s;
      mal[j] = (CadenaVale(alto[j], bajo[j], s) ^ 1) | fuera[j];
      d[j] = s;
      alguno |= mal[j];
    }
    if (alguno != 0)
      for (std::size_t j = 0; j < m; ++j)
        if (mal[j] != 0) d[j] = std::pow(a[j], static_cast<double>(e));
    std::uint64_t malo = 0;
    for (std::size_t j = 0; j < m; ++j)
      malo |= (std::bit_cast<std::uint64_t>(d[j]) & 0x7FF0000000000000ull) + 0x0010000000000000ull;
    if (malo >> 63)
      for (std::size_t j = 0; j < m; ++j)
        if (!std::isfinite(d[j]) && c[j] == 0) c[j] = FalloDesbordamiento;
    d += Bloque;
  }
}
#else
int Escalera(const PasoPrograma&, double*) { return FalloArgumento; }
template <std::size_t M>
void EscaleraBloque(const PasoPrograma&, double*, std::int16_t*, std::size_t) {}
#endif

// One run of the program for one point on the registers r (r[0] = X): 0, or the code of the
// first failing step. Threaded as the table's walk is, each step checked as there.
DORVALIS_SIN_FUSIÓN int Ejecuta(const PasoPrograma* p, double* const r) {
  static const void* const saltos[NúmPasos] = {
      &&fin,        &&suma_rr,     &&suma_rk,     &&suma_kr,     &&resta_rr,    &&resta_rk,
      &&resta_kr,   &&producto_rr, &&producto_rk, &&producto_kr, &&división_rr, &&división_rk,
      &&división_kr, &&potencia_rr, &&potencia_rk, &&potencia_kr, &&potencia_entera,
      &&log,        &&sin,         &&cos,         &&tan,         &&atn,         &&exp,
      &&sqr,        &&sec,         &&cosec,       &&arcsin,      &&sln,         &&carga,
      &&falla,      &&término,     &&escalera,    &&suma_producto, &&seno_coseno, &&seno_de_suma, &&coseno_de_suma};
  double a = 0, b = 0, v = 0;
  int fallo = 0;
#define DORVALIS_SIGUE(valor)                        \
  do {                                               \
    v = (valor);                                     \
    r[p->Destino] = v;                               \
    if (!std::isfinite(v)) return FalloDesbordamiento; \
    ++p;                                             \
    goto* saltos[p->Código];                         \
  } while (0)
#define DORVALIS_DIVIDE(x, y)                                           \
  do {                                                                  \
    a = (x);                                                            \
    b = (y);                                                            \
    if (b == 0) return a == 0 ? FalloDesbordamiento : FalloDivisiónCero; \
    DORVALIS_SIGUE(a / b);                                              \
  } while (0)
#define DORVALIS_POTENCIA(x, y)                                 \
  do {                                                          \
    a = (x);                                                    \
    b = (y);                                                    \
    if (a < 0 && b != std::trunc(b)) return FalloArgumento;     \
    if (a == 0 && b < 0) return FalloDivisiónCero;              \
    if (!PotenciaRápida(a, b, v)) v = std::pow(a, b);           \
    DORVALIS_SIGUE(v);                                          \
  } while (0)

  goto* saltos[p->Código];

fin:
  return 0;
suma_rr:
  DORVALIS_SIGUE(r[p->A] + r[p->B]);
suma_rk:
  DORVALIS_SIGUE(r[p->A] + p->K);
suma_kr:
  DORVALIS_SIGUE(p->K + r[p->B]);
resta_rr:
  DORVALIS_SIGUE(r[p->A] - r[p->B]);
resta_rk:
  DORVALIS_SIGUE(r[p->A] - p->K);
resta_kr:
  DORVALIS_SIGUE(p->K - r[p->B]);
producto_rr:
  DORVALIS_SIGUE(r[p->A] * r[p->B]);
producto_rk:
  DORVALIS_SIGUE(r[p->A] * p->K);
producto_kr:
  DORVALIS_SIGUE(p->K * r[p->B]);
división_rr:
  DORVALIS_DIVIDE(r[p->A], r[p->B]);
división_rk:
  DORVALIS_DIVIDE(r[p->A], p->K);
división_kr:
  DORVALIS_DIVIDE(p->K, r[p->B]);
potencia_rr:
  DORVALIS_POTENCIA(r[p->A], r[p->B]);
potencia_rk:
  DORVALIS_POTENCIA(r[p->A], p->K);
potencia_kr:
  DORVALIS_POTENCIA(p->K, r[p->B]);
potencia_entera:
  // The checks of a power cannot fail for a whole exponent from 1 to 64.
  a = r[p->A];
  if (!PotenciasFijas[static_cast<std::size_t>(p->B)](a, v)) v = std::pow(a, p->K);
  DORVALIS_SIGUE(v);
log:
  b = r[p->B];
  if (b <= 0) return FalloArgumento;
  DORVALIS_SIGUE(std::log(b));
sin:
  DORVALIS_SIGUE(std::sin(r[p->B]));
cos:
  DORVALIS_SIGUE(std::cos(r[p->B]));
tan:
  DORVALIS_SIGUE(std::tan(r[p->B]));
atn:
  DORVALIS_SIGUE(std::atan(r[p->B]));
exp:
  DORVALIS_SIGUE(std::exp(r[p->B]));
sqr:
  b = r[p->B];
  if (b < 0) return FalloArgumento;
  DORVALIS_SIGUE(std::sqrt(b));
sec:
  b = std::cos(r[p->B]);
  if (b == 0) return FalloDivisiónCero;
  DORVALIS_SIGUE(1 / b);
cosec:
  b = std::sin(r[p->B]);
  if (b == 0) return FalloDivisiónCero;
  DORVALIS_SIGUE(1 / b);
arcsin:
  if ((fallo = PasoArcoseno(r[p->B], v)) != 0) return fallo;
  DORVALIS_SIGUE(v);
sln:
  b = r[p->B];
  DORVALIS_SIGUE(b != 0 ? b : ServiciosActivos().Aleatorio());
carga:
  r[p->Destino] = p->K;
  ++p;
  goto* saltos[p->Código];
falla:
  return p->B;
escalera:
  if ((fallo = Escalera(*p, r)) != 0) return fallo;
  ++p;
  goto* saltos[p->Código];
suma_producto:
  DORVALIS_SIGUE(r[p->A] + p->K * r[p->B]);
seno_coseno:
  b = r[p->B];
  a = std::sin(b);
  v = std::cos(b);
  r[p->Destino] = a;
  r[p->Destino + 1] = v;
  if (!std::isfinite(a) || !std::isfinite(v)) return FalloDesbordamiento;
  ++p;
  goto* saltos[p->Código];
seno_de_suma:
  DORVALIS_SIGUE(std::sin(r[p->B] + p->K));
coseno_de_suma:
  DORVALIS_SIGUE(std::cos(r[p->B] + p->K));
término:
  a = r[p->A];
  if (!PotenciasFijas[static_cast<std::size_t>(p->B)](a, v)) v = std::pow(a, static_cast<double>(p->B));
  if (!std::isfinite(v)) return FalloDesbordamiento;
  DORVALIS_SIGUE(p->K * v);
#undef DORVALIS_SIGUE
#undef DORVALIS_DIVIDE
#undef DORVALIS_POTENCIA
}

// One step over the m points of a block: r holds each register's m values side by side. A point
// whose step fails gets its code unless an earlier step already gave it one; its later values are
// computed all the same and never read. The operations are those of Ejecuta, point by point.
// M is the number of points, Bloque for every block but the last: a fixed count lets the
// compiler run the arithmetic and the checks on several points at once. A result never takes
// the register of an operand (see DerivaPrograma), so the three never overlap.
template <std::size_t M>
void PasoBloque(const PasoPrograma& p, double* const r, std::int16_t* const c, std::size_t mm) {
  const std::size_t m = M != 0 ? M : mm;
  double* __restrict const d = r + static_cast<std::size_t>(p.Destino) * Bloque;
  const double* __restrict const a = r + static_cast<std::size_t>(p.A) * Bloque;
  const double* __restrict const b = r + static_cast<std::size_t>(p.B) * Bloque;
  const double k = p.K;
  // A code for every point where pasa is false and none was given yet.
  const auto marca = [&](auto&& pasa, std::int16_t código) {
    for (std::size_t j = 0; j < m; ++j)
      if (!pasa(j) && c[j] == 0) c[j] = código;
  };
  // The results f(j), and the non-finite ones marked, looked for point by point only when the
  // block has one. The test is on the bits, in the same loop, so that it runs on several points
  // at once: bit 63 of (exponent bits + 1) is set only for an exponent of all ones.
  // With a domain: the points outside it get código first, in the same loop's findings.
  const auto calculaEn = [&](auto&& dentro, std::int16_t código, auto&& f) {
    std::uint64_t malo = 0, fuera = 0;
    for (std::size_t j = 0; j < m; ++j) {
      const double v = f(j);
      d[j] = v;
      malo |= (std::bit_cast<std::uint64_t>(v) & 0x7FF0000000000000ull) + 0x0010000000000000ull;
      fuera |= dentro(j) ? 0 : 1;
    }
    if (fuera != 0) marca(dentro, código);
    if (malo >> 63) marca([&](std::size_t j) { return std::isfinite(d[j]); }, FalloDesbordamiento);
  };
  const auto calcula = [&](auto&& f) { calculaEn([](std::size_t) { return true; }, 0, f); };
  const auto división = [&](auto&& x, auto&& y) {
    // Bit 63 of (|w| bits - 1) is set only for a zero w.
    std::uint64_t cero = 0;
    for (std::size_t j = 0; j < m; ++j) cero |= (std::bit_cast<std::uint64_t>(y(j)) & 0x7FFFFFFFFFFFFFFFull) - 1;
    if (cero >> 63)
      for (std::size_t j = 0; j < m; ++j)
        if (y(j) == 0 && c[j] == 0) c[j] = x(j) == 0 ? FalloDesbordamiento : FalloDivisiónCero;
    calcula([&](std::size_t j) { return x(j) / y(j); });
  };
  const auto potencia = [&](auto&& x, auto&& y) {
    for (std::size_t j = 0; j < m; ++j) {
      const double u = x(j), w = y(j);
      double v;
      if (u < 0 && w != std::trunc(w)) {
        if (c[j] == 0) c[j] = FalloArgumento;
        v = NaN;
      } else if (u == 0 && w < 0) {
        if (c[j] == 0) c[j] = FalloDivisiónCero;
        v = NaN;
      } else if (!PotenciaRápida(u, w, v)) {
        v = std::pow(u, w);
      }
      d[j] = v;
    }
    marca([&](std::size_t j) { return std::isfinite(d[j]); }, FalloDesbordamiento);
  };
  const auto función = [&](auto&& f) { calcula([&](std::size_t j) { return f(b[j]); }); };
  const auto R = [](const double* x) { return [x](std::size_t j) { return x[j]; }; };
  const auto K = [k](std::size_t) { return k; };

  switch (p.Código) {
    case PSumaRR: calcula([&](std::size_t j) { return a[j] + b[j]; }); break;
    case PSumaRK: calcula([&](std::size_t j) { return a[j] + k; }); break;
    case PSumaKR: calcula([&](std::size_t j) { return k + b[j]; }); break;
    case PRestaRR: calcula([&](std::size_t j) { return a[j] - b[j]; }); break;
    case PRestaRK: calcula([&](std::size_t j) { return a[j] - k; }); break;
    case PRestaKR: calcula([&](std::size_t j) { return k - b[j]; }); break;
    case PProductoRR: calcula([&](std::size_t j) { return a[j] * b[j]; }); break;
    case PProductoRK: calcula([&](std::size_t j) { return a[j] * k; }); break;
    case PProductoKR: calcula([&](std::size_t j) { return k * b[j]; }); break;
    case PSumaProducto: calcula([&](std::size_t j) { return a[j] + k * b[j]; }); break;
    case PDivisiónRR: división(R(a), R(b)); break;
    case PDivisiónRK: división(R(a), K); break;
    case PDivisiónKR: división(K, R(b)); break;
    case PPotenciaRR: potencia(R(a), R(b)); break;
    case PPotenciaRK: potencia(R(a), K); break;
    case PPotenciaKR: potencia(K, R(b)); break;
    case PPotenciaEntera:
    case PTérmino: {
      // A chain of one power, which runs on several points at once.
      PasoPrograma q = p;
      q.K = std::bit_cast<double>(std::uint64_t{1} << (p.B - 1));
      EscaleraBloque<M>(q, r, c, m);
      if (p.Código == PTérmino) calcula([&](std::size_t j) { return k * d[j]; });
      break;
    }
    case PEscalera: EscaleraBloque<M>(p, r, c, m); break;
    case PSenoCoseno: {
      double* __restrict const e = d + Bloque;
      // Both in one loop, where the compiler makes them one call.
      for (std::size_t j = 0; j < m; ++j) {
        d[j] = std::sin(b[j]);
        e[j] = std::cos(b[j]);
      }
      marca([&](std::size_t j) { return std::isfinite(d[j]); }, FalloDesbordamiento);
      break;
    }
    case PLog:
      calculaEn([&](std::size_t j) { return b[j] > 0; }, FalloArgumento,
                [&](std::size_t j) { return b[j] > 0 ? std::log(b[j]) : NaN; });
      break;
    case PSin: función([](double x) { return std::sin(x); }); break;
    case PCos: función([](double x) { return std::cos(x); }); break;
    case PTan: función([](double x) { return std::tan(x); }); break;
    case PSenoDeSuma: calcula([&](std::size_t j) { return std::sin(b[j] + k); }); break;
    case PCosenoDeSuma: calcula([&](std::size_t j) { return std::cos(b[j] + k); }); break;
    case PAtn: función([](double x) { return std::atan(x); }); break;
    case PExp: función([](double x) { return std::exp(x); }); break;
    case PSqr:
      calculaEn([&](std::size_t j) { return b[j] >= 0; }, FalloArgumento,
                [&](std::size_t j) { return b[j] >= 0 ? std::sqrt(b[j]) : NaN; });
      break;
    case PSec:
    case PCosec:
      for (std::size_t j = 0; j < m; ++j) {
        const double w = p.Código == PSec ? std::cos(b[j]) : std::sin(b[j]);
        if (w == 0 && c[j] == 0) c[j] = FalloDivisiónCero;
        d[j] = 1 / w;
      }
      marca([&](std::size_t j) { return std::isfinite(d[j]); }, FalloDesbordamiento);
      break;
    case PArcsin:
      for (std::size_t j = 0; j < m; ++j) {
        double v = NaN;
        if (const int f = PasoArcoseno(b[j], v); f != 0 && c[j] == 0) c[j] = static_cast<std::int16_t>(f);
        d[j] = v;
      }
      marca([&](std::size_t j) { return std::isfinite(d[j]); }, FalloDesbordamiento);
      break;
    case PCarga: std::fill(d, d + m, k); break;
    case PFalla:
      for (std::size_t j = 0; j < m; ++j)
        if (c[j] == 0) c[j] = p.B;
      break;
    default: break;  // PSln never runs in a block
  }
}

}  // namespace

void DerivaPrograma(const TablaInstrucciones& tabla, ProgramaEvaluación& pr) {
  pr.Pasos.clear();
  pr.NúmRegistros = 1;
  pr.Resultado = 0;
  pr.ResultadoConstante = false;
  pr.Constante = 0;
  pr.ConAzar = false;
  pr.Recorre = false;
  pr.UnPaso = false;
  pr.DestinoTabla = 0;
  pr.Tabla = TablaInstrucciones{};
  pr.Constantes.clear();
  pr.Sello = tabla.Sello;
  const int n = std::max<int>(tabla.NúmInstrucciones, 0);
  pr.NúmInstrucciones = tabla.NúmInstrucciones;
  pr.Instrucciones.assign(tabla.Instrucciones.begin() + 1,
                          tabla.Instrucciones.begin() + std::min<std::size_t>(tabla.Instrucciones.size(), n + 1));

  const std::size_t m = tabla.Registros.size();
  const auto válido = [m](std::int16_t r) { return r >= 0 && static_cast<std::size_t>(r) < std::max<std::size_t>(m, 1); };
  bool sigue = static_cast<std::size_t>(n) < tabla.Instrucciones.size() && válido(tabla.Instrucciones[n].Destino);
  for (int i = 1; sigue && i <= n; ++i) {
    const Instrucción& ins = tabla.Instrucciones[i];
    sigue = válido(ins.Destino) && válido(ins.Operando2) && válido(ins.Operando1);
  }
  if (!sigue) {
    // The walk of such a table reads outside its registers; the program then walks it, as it is.
    pr.Recorre = true;
    pr.Tabla = tabla;
    if (static_cast<std::size_t>(n) < tabla.Instrucciones.size()) pr.DestinoTabla = tabla.Instrucciones[n].Destino;
    pr.Pasos.push_back({});
    return;
  }

  // The registers as the run finds them: X, and the table's values, constants until written.
  std::vector<Estado> estado(std::max<std::size_t>(m, 1));
  std::vector<bool> leída(estado.size(), false);
  for (std::size_t i = 1; i < m; ++i) estado[i].valor = tabla.Registros[i];
  estado[0] = {false, 0, 0};
  const auto lee = [&](std::int16_t r) -> const Estado& {
    if (estado[r].constante && !leída[r] && r != 0) {
      // Only a register not yet written holds the table's value.
      leída[r] = true;
      pr.Constantes.emplace_back(r, tabla.Registros[r]);
    }
    return estado[r];
  };

  // A step on constants is run once, as the walk would run it.
  TablaInstrucciones una;
  una.Instrucciones.push_back({1, 0, 2, 3});
  una.NúmInstrucciones = 1;
  una.Registros = {0.0, 0.0, 0.0, 0.0};
  una.NúmRegistros = 3;

  // Value numbers: 0 is X, every step that stays writes a new one; registers come later.
  std::int16_t números = 1;
  std::vector<PasoPrograma> pasos;
  bool falla = false;
  for (int i = 1; i <= n && !falla; ++i) {
    const Instrucción ins = tabla.Instrucciones[i];
    const bool binaria = PasoBinario(ins.Operación, false, false) != PFin;
    const bool función = PasoFunción(ins.Operación) != PFin;
    PasoPrograma paso;
    if (!binaria && !función) {
      paso.Código = PFalla;
      paso.B = FalloArgumento;
      pasos.push_back(paso);
      falla = true;
      break;
    }
    const Estado ea = binaria ? lee(ins.Operando1) : Estado{};
    const Estado eb = lee(ins.Operando2);
    const bool azar = ins.Operación == OpSln && eb.constante && eb.valor == 0;
    if (ea.constante && eb.constante && !azar) {
      una.Instrucciones[1].Operación = ins.Operación;
      una.Registros[1] = ea.valor;
      una.Registros[2] = eb.valor;
      std::int16_t código = 0;
      const double v = Evalúa(una, 0, código);
      if (código != 0) {
        paso.Código = PFalla;
        paso.B = código;
        pasos.push_back(paso);
        falla = true;
        break;
      }
      estado[ins.Destino] = {true, v, 0};
      leída[ins.Destino] = true;
      continue;
    }
    if (binaria) {
      paso.Código = PasoBinario(ins.Operación, ea.constante, eb.constante);
      if (ea.constante) paso.K = ea.valor;
      else paso.A = ea.número;
      if (eb.constante) paso.K = eb.valor;
      else paso.B = eb.número;
      if (paso.Código == PPotenciaRK && HayFma() && eb.valor >= 1 && eb.valor <= 64 &&
          eb.valor == static_cast<int>(eb.valor)) {
        paso.Código = PPotenciaEntera;
        paso.B = static_cast<std::int16_t>(eb.valor);
      }
    } else if (azar) {
      PasoPrograma carga;
      carga.Código = PCarga;
      carga.Destino = números++;
      carga.K = 0;
      pasos.push_back(carga);
      paso.Código = PSln;
      paso.B = carga.Destino;
      pr.ConAzar = true;
    } else {
      paso.Código = PasoFunción(ins.Operación);
      paso.B = eb.número;
      if (paso.Código == PSln) pr.ConAzar = true;
    }
    paso.Destino = números++;
    pasos.push_back(paso);
    estado[ins.Destino] = {false, 0, paso.Destino};
    leída[ins.Destino] = true;
  }
  // The value: the last instruction's destination as the run leaves it.
  const Estado& final = lee(tabla.Instrucciones[n].Destino);
  pr.ResultadoConstante = final.constante;
  pr.Constante = final.valor;
  const std::int16_t resultado = final.constante ? 0 : final.número;

  const auto usa = [](const PasoPrograma& p, bool& a, bool& b) {
    // The RR and RK forms read A; RR and KR, the functions and SLN read B.
    a = false;
    b = false;
    if (p.Código >= PSumaRR && p.Código <= PPotenciaKR) {
      const int forma = (p.Código - PSumaRR) % 3;
      a = forma != 2;
      b = forma != 1;
    } else if (p.Código == PPotenciaEntera || p.Código == PTérmino || p.Código == PEscalera) {
      a = true;
    } else if ((p.Código >= PLog && p.Código <= PSln) || p.Código == PSenoCoseno || p.Código == PSenoDeSuma ||
               p.Código == PCosenoDeSuma) {
      b = true;
    } else if (p.Código == PSumaProducto) {
      a = b = true;
    }
  };
  const auto cuentaUsos = [&] {
    std::vector<int> usos(static_cast<std::size_t>(números), 0);
    for (const PasoPrograma& p : pasos) {
      bool a, b;
      usa(p, a, b);
      if (a) ++usos[p.A];
      if (b) ++usos[p.B];
    }
    if (!final.constante) ++usos[resultado];
    return usos;
  };
  // The values of the steps that give several (PEscalera, PSenoCoseno), in the order of their
  // registers; such a step holds in Destino its place here until the registers are given out.
  std::vector<std::vector<std::int16_t>> salidas;

  // The steps that can fail by overflow alone, and draw no random number.
  const auto soloDesborda = [](std::uint16_t código) {
    return (código >= PSumaRR && código <= PProductoKR) || código == PPotenciaEntera || código == PTérmino ||
           (código >= PSin && código <= PExp) || código == PCarga || código == PEscalera || código == PSumaProducto ||
           código == PSenoDeSuma || código == PCosenoDeSuma;
  };

  // The whole powers of one base, where nothing between them can fail otherwise than by overflow,
  // come off one chain. Steps that can fail in other ways, or that draw random numbers, end the
  // runs of powers open before them.
  if (HayFma()) {
    struct Serie {
      std::int16_t base;
      std::vector<std::size_t> pasos;
      std::uint64_t exponentes = 0;
    };
    std::vector<Serie> abiertas;
    std::vector<bool> quita(pasos.size(), false);
    const auto cierra = [&] {
      for (Serie& serie : abiertas) {
        if (serie.pasos.size() < 2) continue;
        std::vector<std::size_t> orden = serie.pasos;
        std::sort(orden.begin(), orden.end(), [&](std::size_t i, std::size_t j) { return pasos[i].B < pasos[j].B; });
        std::vector<std::int16_t> valores;
        for (std::size_t i : orden) valores.push_back(pasos[i].Destino);
        PasoPrograma escalera;
        escalera.Código = PEscalera;
        escalera.A = serie.base;
        escalera.K = std::bit_cast<double>(serie.exponentes);
        escalera.Destino = static_cast<std::int16_t>(salidas.size());
        salidas.push_back(std::move(valores));
        pasos[serie.pasos.front()] = escalera;
        for (std::size_t k = 1; k < serie.pasos.size(); ++k) quita[serie.pasos[k]] = true;
      }
      abiertas.clear();
    };
    for (std::size_t s = 0; s < pasos.size(); ++s) {
      const PasoPrograma& p = pasos[s];
      if (p.Código == PPotenciaEntera) {
        auto serie = std::find_if(abiertas.begin(), abiertas.end(), [&](const Serie& x) { return x.base == p.A; });
        if (serie == abiertas.end()) serie = abiertas.insert(abiertas.end(), Serie{p.A, {}, 0});
        const std::uint64_t bit = std::uint64_t{1} << (p.B - 1);
        // The same power twice: the second stays a step of its own.
        if ((serie->exponentes & bit) == 0) {
          serie->exponentes |= bit;
          serie->pasos.push_back(s);
        }
      } else if (!soloDesborda(p.Código)) {
        cierra();
      }
    }
    cierra();
    std::size_t w = 0;
    for (std::size_t s = 0; s < pasos.size(); ++s)
      if (!quita[s]) pasos[w++] = pasos[s];
    pasos.resize(w);
  }

  // A whole power whose only use is the product by a constant that follows it is one step.
  {
    const std::vector<int> usos = cuentaUsos();
    std::size_t w = 0;
    for (std::size_t s = 0; s < pasos.size(); ++s, ++w) {
      PasoPrograma p = pasos[s];
      if (p.Código == PPotenciaEntera && s + 1 < pasos.size() && usos[p.Destino] == 1) {
        const PasoPrograma& q = pasos[s + 1];
        const bool kr = q.Código == PProductoKR && q.B == p.Destino;
        const bool rk = q.Código == PProductoRK && q.A == p.Destino;
        if (kr || rk) {
          p.Código = PTérmino;
          p.K = q.K;
          p.Destino = q.Destino;
          ++s;
        }
      }
      pasos[w] = p;
    }
    pasos.resize(w);
  }

  // A product by a constant whose only use is a later sum or difference is computed there, in one
  // step with it: u + K * r, and u - K * r as u + (-K) * r, which has the same bits. Every step
  // from the product to the sum must fail by overflow alone, as both of them do: the product's
  // overflow is then reported with the same code wherever it shows, and a non-finite product
  // makes the sum non-finite, so the one check is theirs.
  {
    const std::vector<int> usos = cuentaUsos();
    std::vector<int> dónde(static_cast<std::size_t>(números), -1);
    for (std::size_t s = 0; s < pasos.size(); ++s)
      if (pasos[s].Código == PProductoKR || pasos[s].Código == PProductoRK) dónde[pasos[s].Destino] = static_cast<int>(s);
    std::vector<bool> quita(pasos.size(), false);
    // The last step, before s, that can fail otherwise than by overflow.
    int barrera = -1;
    for (std::size_t s = 0; s < pasos.size(); ++s) {
      PasoPrograma& q = pasos[s];
      const auto fusiona = [&](std::int16_t t, std::int16_t otro, bool resta) {
        const int d = dónde[t];
        if (d <= barrera || usos[t] != 1 || quita[static_cast<std::size_t>(d)]) return false;
        const PasoPrograma& p = pasos[static_cast<std::size_t>(d)];
        PasoPrograma f;
        f.Código = PSumaProducto;
        f.A = otro;
        f.B = p.Código == PProductoKR ? p.B : p.A;
        f.K = resta ? -p.K : p.K;
        f.Destino = q.Destino;
        quita[static_cast<std::size_t>(d)] = true;
        q = f;
        return true;
      };
      if (q.Código == PSumaRR && q.A != q.B) {
        if (!fusiona(q.B, q.A, false)) fusiona(q.A, q.B, false);
      } else if (q.Código == PRestaRR && q.A != q.B) {
        fusiona(q.B, q.A, true);
      }
      if (!soloDesborda(q.Código)) barrera = static_cast<int>(s);
    }
    std::size_t w = 0;
    for (std::size_t s = 0; s < pasos.size(); ++s)
      if (!quita[s]) pasos[w++] = pasos[s];
    pasos.resize(w);
  }

  // The sine and the cosine of one value, one after the other, are one step.
  {
    std::size_t w = 0;
    for (std::size_t s = 0; s < pasos.size(); ++s, ++w) {
      PasoPrograma p = pasos[s];
      if ((p.Código == PSin || p.Código == PCos) && s + 1 < pasos.size()) {
        const PasoPrograma& q = pasos[s + 1];
        if (q.Código == (p.Código == PSin ? PCos : PSin) && q.B == p.B) {
          const std::int16_t seno = p.Código == PSin ? p.Destino : q.Destino;
          const std::int16_t coseno = p.Código == PSin ? q.Destino : p.Destino;
          p.Código = PSenoCoseno;
          p.Destino = static_cast<std::int16_t>(salidas.size());
          salidas.push_back({seno, coseno});
          ++s;
        }
      }
      pasos[w] = p;
    }
    pasos.resize(w);
  }

  // A sum with a constant whose only use is the sine or the cosine just after it is computed in
  // that step (the compiler puts 0 + X around a function's argument). Both fail by overflow
  // alone, and the sum is still made, so that 0 + -0 stays +0.
  {
    const std::vector<int> usos = cuentaUsos();
    std::size_t w = 0;
    for (std::size_t s = 0; s < pasos.size(); ++s, ++w) {
      PasoPrograma p = pasos[s];
      if ((p.Código == PSumaRK || p.Código == PSumaKR) && s + 1 < pasos.size() && usos[p.Destino] == 1) {
        const PasoPrograma& q = pasos[s + 1];
        if ((q.Código == PSin || q.Código == PCos) && q.B == p.Destino) {
          p.Código = q.Código == PSin ? PSenoDeSuma : PCosenoDeSuma;
          if (pasos[s].Código == PSumaRK) p.B = p.A;
          p.A = 0;
          p.Destino = q.Destino;
          ++s;
        }
      }
      pasos[w] = p;
    }
    pasos.resize(w);
  }

  // Registers for the value numbers: one is free again after its last use, so the run needs no
  // more of them than values live at once. X keeps register 0. The values of a step that gives
  // several take registers side by side, new ones.
  const auto varias = [](const PasoPrograma& p) { return p.Código == PEscalera || p.Código == PSenoCoseno; };
  std::vector<int> último(static_cast<std::size_t>(números), -1);
  for (std::size_t s = 0; s < pasos.size(); ++s) {
    bool a, b;
    usa(pasos[s], a, b);
    if (a) último[pasos[s].A] = static_cast<int>(s);
    if (b) último[pasos[s].B] = static_cast<int>(s);
  }
  if (!final.constante) último[resultado] = static_cast<int>(pasos.size());
  std::vector<std::int16_t> físico(static_cast<std::size_t>(números), 0);
  std::vector<std::int16_t> libres;
  std::int16_t usados = 1;
  for (std::size_t s = 0; s < pasos.size(); ++s) {
    PasoPrograma& p = pasos[s];
    bool a, b;
    usa(p, a, b);
    const std::int16_t va = p.A, vb = p.B;
    if (a) p.A = físico[va];
    if (b) p.B = físico[vb];
    // Operands read for the last time free their registers once the result has one: in a block
    // run a result apart from its operands lets the loops run on several points at once.
    const auto liberaOperandos = [&] {
      if (a && va != 0 && último[va] == static_cast<int>(s)) libres.push_back(físico[va]);
      if (b && vb != 0 && vb != va && último[vb] == static_cast<int>(s)) libres.push_back(físico[vb]);
    };
    if (varias(p)) {
      const std::vector<std::int16_t>& valores = salidas[static_cast<std::size_t>(p.Destino)];
      p.Destino = usados;
      for (const std::int16_t v : valores) {
        físico[v] = usados;
        if (último[v] < 0) libres.push_back(usados);
        ++usados;
      }
    } else if (p.Código != PFalla) {
      const std::int16_t v = p.Destino;
      std::int16_t f;
      if (!libres.empty()) {
        f = libres.back();
        libres.pop_back();
      } else {
        f = usados++;
      }
      físico[v] = f;
      p.Destino = f;
      // A value never read frees its register at once.
      if (último[v] < 0) libres.push_back(f);
    }
    liberaOperandos();
  }
  pr.DestinoTabla = tabla.Instrucciones[n].Destino;
  pr.Resultado = final.constante ? 0 : físico[resultado];
  pr.NúmRegistros = usados;
  pr.UnPaso = pasos.size() == 1 && !final.constante && pr.Resultado == pasos[0].Destino &&
              ((pasos[0].Código >= PSumaRR && pasos[0].Código <= PProductoKR) || pasos[0].Código == PSumaProducto);
  pr.Pasos = std::move(pasos);
  pr.Pasos.push_back({});
}

ProgramaEvaluación DerivaPrograma(const TablaInstrucciones& tabla) {
  ProgramaEvaluación p;
  DerivaPrograma(tabla, p);
  return p;
}

namespace {

[[gnu::always_inline]] inline bool Vigente(const ProgramaEvaluación& p, const TablaInstrucciones& t) {
  if (t.Sello != 0 && t.Sello == p.Sello) return true;
  if (p.NúmInstrucciones != t.NúmInstrucciones) return false;
  if (p.Recorre) return p.Tabla == t;
  // Word by word, inline: the tables of typed texts are short, and this runs at every evaluation
  // of the module's table.
  const std::size_t n = p.Instrucciones.size();
  if (t.Instrucciones.size() < n + 1) return false;
  static_assert(sizeof(Instrucción) == sizeof(std::uint64_t));
  const Instrucción* const a = p.Instrucciones.data();
  const Instrucción* const b = t.Instrucciones.data() + 1;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint64_t u, v;
    std::memcpy(&u, a + i, sizeof u);
    std::memcpy(&v, b + i, sizeof v);
    if (u != v) return false;
  }
  const std::size_t m = t.Registros.size();
  const double* const r = t.Registros.data();
  for (const auto& [i, v] : p.Constantes)
    if (static_cast<std::size_t>(i) >= m || std::bit_cast<std::uint64_t>(r[i]) != std::bit_cast<std::uint64_t>(v))
      return false;
  // EvalúaExpresión leaves X in the first register.
  return m > 0;
}

}  // namespace

bool DerivadoDe(const ProgramaEvaluación& p, const TablaInstrucciones& t) { return Vigente(p, t); }

namespace {

// Ejecuta's registers: on the stack for the usual sizes.
constexpr int EnPila = 256;

[[gnu::always_inline]] inline double Corre(const ProgramaEvaluación& p, double x, std::int16_t& código) {
  double pila[EnPila];
  double* r = pila;
  if (p.NúmRegistros > EnPila) [[unlikely]] {
    thread_local std::vector<double> grande;
    if (grande.size() < static_cast<std::size_t>(p.NúmRegistros)) grande.resize(static_cast<std::size_t>(p.NúmRegistros));
    r = grande.data();
  }
  r[0] = x;
  if (const int fallo = Ejecuta(p.Pasos.data(), r)) [[unlikely]] {
    código = static_cast<std::int16_t>(fallo);
    return NaN;
  }
  return p.ResultadoConstante ? p.Constante : r[p.Resultado];
}

}  // namespace

double Evalúa(const ProgramaEvaluación& p, double x, std::int16_t& código) {
  if (p.Recorre) return Evalúa(p.Tabla, x, código);
  return Corre(p, x, código);
}

void EvalúaBloque(const ProgramaEvaluación& p, const double* x, double* valores, std::int16_t* códigos,
                  std::size_t n) {
  if (p.Recorre || p.ConAzar) {
    for (std::size_t j = 0; j < n; ++j) {
      códigos[j] = 0;
      valores[j] = Evalúa(p, x[j], códigos[j]);
    }
    return;
  }
  thread_local std::vector<double> espacio;
  const std::size_t tamaño = static_cast<std::size_t>(p.NúmRegistros) * Bloque;
  if (espacio.size() < tamaño) espacio.resize(tamaño);
  double* const r = espacio.data();
  for (std::size_t inicio = 0; inicio < n; inicio += Bloque) {
    const std::size_t m = std::min(Bloque, n - inicio);
    std::int16_t* const c = códigos + inicio;
    std::fill(c, c + m, std::int16_t{0});
    std::copy(x + inicio, x + inicio + m, r);
    const auto paso = m == Bloque ? &PasoBloque<Bloque> : &PasoBloque<0>;
    for (const PasoPrograma* q = p.Pasos.data(); q->Código != PFin; ++q) paso(*q, r, c, m);
    const double* const resultado = r + static_cast<std::size_t>(p.Resultado) * Bloque;
    for (std::size_t j = 0; j < m; ++j)
      valores[inicio + j] = c[j] != 0 ? NaN : p.ResultadoConstante ? p.Constante : resultado[j];
  }
}

// The module's program brought up to its table: a program derived from the same instructions
// and constants is taken for this table's stamp too.
[[gnu::noinline]] void PonAlDía(EstadoExpresión& e) {
  if (!Vigente(e.Programa, e.Tabla)) DerivaPrograma(e.Tabla, e.Programa);
  e.Programa.Sello = e.Tabla.Sello;
  const ProgramaEvaluación& p = e.Programa;
  const TablaInstrucciones& t = e.Tabla;
  const std::size_t m = t.Registros.size();
  const bool dentro = !p.Recorre && t.NúmInstrucciones >= 0 && p.DestinoTabla >= 0 &&
                      static_cast<std::size_t>(p.DestinoTabla) < m;
  e.SelloDirecto = EstadoExpresión::SinSelloDirecto;
  if (t.Sello == 0 || !dentro) return;
  e.SelloDirecto = t.Sello;
  e.Resultado = t.Registros[static_cast<std::size_t>(p.DestinoTabla)];
  // The one-step forms as a product and a sum: the product is exact (by 1, -1, 2 or 0) or the
  // sum adds -0, so that each rounds once, as the step does; x + k and k + x, x * k and k * x
  // differ only in the payload of a NaN, which fails. Not from X + X or 1 * X + X: x * x and
  // x + k * x.
  e.Afín = false;
  if (p.UnPaso) {
    const PasoPrograma& q = p.Pasos.front();
    const auto afín = [&](double factor, double sumando) {
      e.Afín = true;
      e.Factor = factor;
      e.Sumando = sumando;
    };
    switch (q.Código) {
      case PSumaRR: afín(2, -0.0); break;
      case PSumaRK: case PSumaKR: afín(1, q.K); break;
      case PRestaRR: afín(0, 0.0); break;
      case PRestaRK: afín(1, -q.K); break;
      case PRestaKR: afín(-1, q.K); break;
      case PProductoRK: case PProductoKR: afín(q.K, -0.0); break;
      default: break;
    }
  }
}

[[gnu::always_inline]] inline void AlDía(EstadoExpresión& e) {
  if (e.Tabla.Sello != 0 && e.Tabla.Sello == e.Programa.Sello) [[likely]] return;
  PonAlDía(e);
}

const ProgramaEvaluación& ProgramaExpresión() {
  EstadoExpresión& e = ExpresiónDelHilo();
  AlDía(e);
  return e.Programa;
}

namespace {

// The write-back of a run of the program the stamp lets run directly: X into the first register,
// and the value into the table's register of it, where the routines read them; a failed run
// leaves the value's register as it was and its code in CódigoError.
[[gnu::always_inline]] inline void Deja(EstadoExpresión& e, double x, double valor, std::int16_t fallo) {
  double* const registros = e.Tabla.Registros.data();
  double& destino = registros[e.Programa.DestinoTabla];
  registros[0] = x;
  if (fallo != 0) [[unlikely]] {
    e.CódigoError = fallo;
    e.Resultado = destino;  // as the run left it: X, where the value's register is X's
    return;
  }
  destino = valor;
  e.Resultado = valor;
}

// The run of a program that is not one step: reached by a jump, so that the one-step path keeps
// no frame.
[[gnu::noinline]] void EvalúaFuera(EstadoExpresión& e, double x) {
  std::int16_t fallo = 0;
  const double valor = Corre(e.Programa, x, fallo);
  Deja(e, x, valor, fallo);
}

// The run of the program the stamp lets run directly: one step inline, any other by a jump.
[[gnu::always_inline]] inline void EvalúaDirecto(EstadoExpresión& e, double x) {
  const ProgramaEvaluación& p = e.Programa;
  // A one-step program: its only register is X.
  double valor;
  if (e.Afín) [[likely]] {
    valor = x * e.Factor + e.Sumando;
  } else {
    if (!p.UnPaso) return EvalúaFuera(e, x);
    const PasoPrograma& q = p.Pasos.front();
    valor = q.Código == PProductoRR ? x * x : x + q.K * x;  // PSumaProducto
  }
  Deja(e, x, valor, std::isfinite(valor) ? 0 : FalloDesbordamiento);
}

// The evaluation of the thread's first call, or of a table changed since its program was
// derived, or of one made by hand: reached by a jump, so that the common path keeps no frame.
// The write-back of a table the program walks, or of one made by hand, stays inside the
// registers the table has.
[[gnu::noinline]] void EvalúaTrasPonerAlDía(double x) {
  EstadoExpresión& e = ExpresiónDelHilo();
  AlDía(e);
  if (e.Tabla.Sello == e.SelloDirecto) return EvalúaDirecto(e, x);
  std::int16_t fallo = 0;
  const double valor = Evalúa(e.Programa, x, fallo);
  std::vector<double>& registros = e.Tabla.Registros;
  const std::size_t destino = static_cast<std::size_t>(e.Programa.DestinoTabla);
  if (!registros.empty()) registros[0] = x;
  if (fallo != 0) e.CódigoError = fallo;
  else if (destino < registros.size()) registros[destino] = valor;
}

}  // namespace

void EvalúaExpresión(double x) {
  EstadoExpresión* const e = ExpresiónEnCurso;
  if (e == nullptr || e->Tabla.Sello != e->SelloDirecto) [[unlikely]] return EvalúaTrasPonerAlDía(x);
  EvalúaDirecto(*e, x);
}

}  // namespace dorvalis
