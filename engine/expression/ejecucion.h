// The runs of the derived program, for one instruction set: programa.cpp includes this file for
// the baseline copy, programa_avx2.cpp, with DORVALIS_SOLO_BLOQUES, for the block runs built with
// AVX2 and FMA. Everything here has internal linkage, so the two copies never merge; each file
// exports its block runs as a CopiaEjecución. Include it nowhere else.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/expression/pasos.h"
#include "engine/expression/pasos_programa.h"

namespace dorvalis::pasos {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

#ifndef DORVALIS_SOLO_BLOQUES
// Where the fma operations inline, the powers and the chain are computed in the threaded run
// itself; elsewhere they are calls into code built with fma.
#ifdef DORVALIS_FMA_EN_LINEA
#define DORVALIS_ESCALERA [[gnu::always_inline]] inline
#else
#define DORVALIS_ESCALERA DORVALIS_FMA
#endif

// a^n for the whole n from 1 to 64 of a PPotenciaEntera step: false where std::pow must answer.
[[gnu::always_inline]] inline bool PotenciaEntera(double a, std::int16_t n, double& r) {
#ifdef DORVALIS_FMA_EN_LINEA
  return PotenciaExacta(a, n, r);
#else
  return PotenciasFijas[static_cast<std::size_t>(n)](a, r);
#endif
}

// A PEscalera step for one point: 0, or the code of its failure.
#ifdef DORVALIS_HAY_FMA
// The powers the chain cannot vouch for (bit i of mal for the i-th power) are std::pow's; only
// these can overflow, the chain's lying below 2^500.
[[gnu::cold]] [[gnu::noinline]] int EscaleraConPow(const PasoPrograma& p, const double a, double* const d,
                                                   const std::uint64_t mal) {
  std::size_t i = 0;
  std::uint64_t malo = 0;
  for (std::uint64_t quedan = std::bit_cast<std::uint64_t>(p.K), e = 1; quedan != 0; quedan >>= 1, ++e)
    if (quedan & 1) {
      if ((mal >> i) & 1) d[i] = std::pow(a, static_cast<double>(e));
      malo |= (std::bit_cast<std::uint64_t>(d[i]) & 0x7FF0000000000000ull) + 0x0010000000000000ull;
      ++i;
    }
  return malo >> 63 ? FalloDesbordamiento : 0;
}

DORVALIS_ESCALERA int Escalera(const PasoPrograma& p, double* const r) {
  const double a = r[p.A];
  double* const d = r + p.Destino;
  // The chain first, every power read off it.
  double alto = a, bajo = 0;
  std::uint64_t mal = 0;
  std::size_t i = 0;
  for (std::uint64_t quedan = std::bit_cast<std::uint64_t>(p.K), e = 1; quedan != 0; quedan >>= 1, ++e) {
    if (e > 1) SubeCadena(a, alto, bajo);
    if (quedan & 1) {
      double s;
      mal |= (CadenaVale(alto, bajo, s) ^ 1) << i;
      d[i++] = s;
    }
  }
  if (!BaseDeCadena(a)) mal = ~std::uint64_t{0};
  if (mal == 0) [[likely]] return 0;
  return EscaleraConPow(p, a, d, mal);
}

// Escalera for the powers a^2 to a^N, every one of them, with the exponents known: the same
// operations in the same order, unrolled.
template <int N>
DORVALIS_ESCALERA int EscaleraSeguida(const PasoPrograma& p, double* const r) {
  const double a = r[p.A];
  double* const d = r + p.Destino;
  double alto = a, bajo = 0;
  std::uint64_t mal = 0;
#pragma GCC unroll 8
  for (int e = 2; e <= N; ++e) {
    SubeCadena(a, alto, bajo);
    double s;
    mal |= (CadenaVale(alto, bajo, s) ^ 1) << (e - 2);
    d[e - 2] = s;
  }
  if (!BaseDeCadena(a)) mal = ~std::uint64_t{0};
  if (mal == 0) [[likely]] return 0;
  return EscaleraConPow(p, a, d, mal);
}

// The chains of the powers of a polynomial, a^2 to a^N for a small N, unrolled; any other in a
// loop.
[[gnu::always_inline]] inline int EscaleraDePaso(const PasoPrograma& p, double* const r) {
  switch (std::bit_cast<std::uint64_t>(p.K)) {
    case 0x6: return EscaleraSeguida<3>(p, r);
    case 0xE: return EscaleraSeguida<4>(p, r);
    case 0x1E: return EscaleraSeguida<5>(p, r);
    case 0x3E: return EscaleraSeguida<6>(p, r);
    case 0x7E: return EscaleraSeguida<7>(p, r);
    case 0xFE: return EscaleraSeguida<8>(p, r);
    default: return Escalera(p, r);
  }
}

#else
// Without fma the derivation makes no chain.
inline int EscaleraDePaso(const PasoPrograma&, double*) { return FalloArgumento; }
#endif

// GCC would pack the powers of a chain into one wide store, for which the one-point run would
// realign its frame at every call.
#if defined(__GNUC__) && !defined(__clang__)
#define DORVALIS_SIN_EMPAQUETAR [[gnu::optimize("no-tree-slp-vectorize")]]
#else
#define DORVALIS_SIN_EMPAQUETAR
#endif

// One run of the program for one point on the registers r (r[0] = X): 0, or the code of the
// first failing step. Threaded as the table's walk is, each step checked as there.
DORVALIS_SIN_FUSION DORVALIS_SIN_EMPAQUETAR int Ejecuta(const PasoPrograma* p, double* const r) {
  static const void* const saltos[NumPasos] = {
      &&fin,        &&suma_rr,     &&suma_rk,     &&suma_kr,     &&resta_rr,    &&resta_rk,
      &&resta_kr,   &&producto_rr, &&producto_rk, &&producto_kr, &&division_rr, &&division_rk,
      &&division_kr, &&potencia_rr, &&potencia_rk, &&potencia_kr, &&potencia_entera,
      &&log,        &&sin,         &&cos,         &&tan,         &&atn,         &&exp,
      &&sqr,        &&sec,         &&cosec,       &&arcsin,      &&sln,         &&carga,
      &&falla,      &&escalera,    &&suma_producto, &&seno_coseno, &&seno_de_suma, &&coseno_de_suma,
      &&seno_de_producto, &&coseno_de_producto, &&suma, &&fin};
  double a = 0, b = 0, v = 0;
  int fallo = 0;
#define DORVALIS_SIGUE(valor)                        \
  do {                                               \
    v = (valor);                                     \
    r[p->Destino] = v;                               \
    if (!std::isfinite(v)) return FalloDesbordamiento; \
    ++p;                                             \
    goto* saltos[p->Codigo];                         \
  } while (0)
#define DORVALIS_DIVIDE(x, y)                                           \
  do {                                                                  \
    a = (x);                                                            \
    b = (y);                                                            \
    if (b == 0) return a == 0 ? FalloDesbordamiento : FalloDivisionCero; \
    DORVALIS_SIGUE(a / b);                                              \
  } while (0)
#define DORVALIS_POTENCIA(x, y)                                 \
  do {                                                          \
    a = (x);                                                    \
    b = (y);                                                    \
    if (a < 0 && b != std::trunc(b)) return FalloArgumento;     \
    if (a == 0 && b < 0) return FalloDivisionCero;              \
    if (!PotenciaRapida(a, b, v)) v = std::pow(a, b);           \
    DORVALIS_SIGUE(v);                                          \
  } while (0)

  goto* saltos[p->Codigo];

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
division_rr:
  DORVALIS_DIVIDE(r[p->A], r[p->B]);
division_rk:
  DORVALIS_DIVIDE(r[p->A], p->K);
division_kr:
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
  if (!PotenciaEntera(a, p->B, v)) v = std::pow(a, p->K);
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
  if (b == 0) return FalloDivisionCero;
  DORVALIS_SIGUE(1 / b);
cosec:
  b = std::sin(r[p->B]);
  if (b == 0) return FalloDivisionCero;
  DORVALIS_SIGUE(1 / b);
arcsin:
  if ((fallo = PasoArcoseno(r[p->B], v)) != 0) return fallo;
  DORVALIS_SIGUE(v);
sln:
  b = r[p->B];
  DORVALIS_SIGUE(b != 0 ? b : SacaAleatorio());
carga:
  r[p->Destino] = p->K;
  ++p;
  goto* saltos[p->Codigo];
falla:
  return p->B;
escalera:
  if ((fallo = EscaleraDePaso(*p, r)) != 0) return fallo;
  ++p;
  goto* saltos[p->Codigo];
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
  goto* saltos[p->Codigo];
seno_de_suma:
  DORVALIS_SIGUE(std::sin(r[p->B] + p->K));
coseno_de_suma:
  DORVALIS_SIGUE(std::cos(r[p->B] + p->K));
seno_de_producto:
  DORVALIS_SIGUE(std::sin(p->K * r[p->B]));
coseno_de_producto:
  DORVALIS_SIGUE(std::cos(p->K * r[p->B]));
suma: {
  const PasoPrograma* t = p + 1;
  const PasoPrograma* const hasta = t + p->B;
  v = -0.0;
  do {
    a = (t->Operandos & RegistroA) != 0 ? r[t->A] : t->K;
    b = (t->Operandos & RegistroB) != 0 ? r[t->B] : 1.0;
    v = v + a * b;
  } while (++t != hasta);
  r[p->Destino] = v;
  if (!std::isfinite(v)) return FalloDesbordamiento;
  p = hasta;
  goto* saltos[p->Codigo];
}
#undef DORVALIS_SIGUE
#undef DORVALIS_DIVIDE
#undef DORVALIS_POTENCIA
}

#endif  // DORVALIS_SOLO_BLOQUES

#ifdef DORVALIS_HAY_FMA
// PEscalera over the m points of a block. The chain runs on all the points at once; a point
// whose power the chain cannot vouch for, or whose base is outside its range, takes std::pow's.
template <std::size_t M>
DORVALIS_FMA void EscaleraBloque(const PasoPrograma& p, double* const r, std::int16_t* const c, std::size_t mm) {
  const std::size_t m = M != 0 ? M : mm;
  const double* const a = r + static_cast<std::size_t>(p.A) * Bloque;
  double* d = r + static_cast<std::size_t>(p.Destino) * Bloque;
  // All in 64-bit lanes, so that the loops run on several points at once. At the top of each
  // turn alto and bajo hold a^e.
  alignas(32) double alto[Bloque], bajo[Bloque];
  std::uint64_t quedan = std::bit_cast<std::uint64_t>(p.K), e = 1;
  if ((quedan & 1) == 0) {
    // a^1 is not wanted: the chain's first product is made in the loop that starts it.
    for (std::size_t j = 0; j < m; ++j) {
      double x = a[j], y = 0;
      SubeCadena(a[j], x, y);
      alto[j] = x;
      bajo[j] = y;
    }
    quedan >>= 1;
    e = 2;
  } else {
    for (std::size_t j = 0; j < m; ++j) {
      alto[j] = a[j];
      bajo[j] = 0;
    }
  }
  for (;;) {
    if (quedan & 1) {
      alignas(32) std::uint64_t mal[Bloque];
      std::uint64_t alguno = 0;
      for (std::size_t j = 0; j < m; ++j) {
        double s;
        const double aa = std::fabs(a[j]);
        const std::uint64_t fuera = ((aa > 0x1p-500) & (aa < 0x1p500)) ? 0 : 1;
        mal[j] = (CadenaVale(alto[j], bajo[j], s) ^ 1) | fuera;
        d[j] = s;
        alguno |= mal[j];
      }
      // Only std::pow's powers can overflow: the chain's lie below 2^500.
      if (alguno != 0)
        for (std::size_t j = 0; j < m; ++j)
          if (mal[j] != 0) {
            d[j] = std::pow(a[j], static_cast<double>(e));
            if (!std::isfinite(d[j]) && c[j] == 0) c[j] = FalloDesbordamiento;
          }
      d += Bloque;
    }
    quedan >>= 1;
    if (quedan == 0) break;
    ++e;
    for (std::size_t j = 0; j < m; ++j) SubeCadena(a[j], alto[j], bajo[j]);
  }
}
#else
template <std::size_t M>
void EscaleraBloque(const PasoPrograma&, double*, std::int16_t*, std::size_t) {}
#endif

// One step over the m points of a block: r holds each register's m values side by side. A point
// whose step fails gets its code unless an earlier step already gave it one; its later values are
// computed all the same and never read. The operations are those of Ejecuta, point by point.
// M is the number of points, Bloque for every block but the last: a fixed count lets the
// compiler run the arithmetic and the checks on several points at once. A result never takes
// the register of an operand (see AsignaRegistros), so the three never overlap.
template <std::size_t M>
void PasoBloque(const PasoPrograma& p, double* const r, std::int16_t* const c, std::size_t mm) {
  const std::size_t m = M != 0 ? M : mm;
  double* __restrict const d = r + static_cast<std::size_t>(p.Destino) * Bloque;
  const double* __restrict const a = r + static_cast<std::size_t>(p.A) * Bloque;
  const double* __restrict const b = r + static_cast<std::size_t>(p.B) * Bloque;
  const double k = p.K;
  // A code for every point where pasa is false and none was given yet.
  const auto marca = [&](auto&& pasa, std::int16_t codigo) {
    for (std::size_t j = 0; j < m; ++j)
      if (!pasa(j) && c[j] == 0) c[j] = codigo;
  };
  // The results f(j), and the non-finite ones marked, looked for point by point only when the
  // block has one. The test is on the bits, in the same loop, so that it runs on several points
  // at once: bit 63 of (exponent bits + 1) is set only for an exponent of all ones.
  // With a domain: the points outside it get código first, in the same loop's findings.
  const auto calculaEn = [&](auto&& dentro, std::int16_t codigo, auto&& f) {
    std::uint64_t malo = 0, fuera = 0;
    for (std::size_t j = 0; j < m; ++j) {
      const double v = f(j);
      d[j] = v;
      malo |= (std::bit_cast<std::uint64_t>(v) & 0x7FF0000000000000ull) + 0x0010000000000000ull;
      fuera |= dentro(j) ? 0 : 1;
    }
    if (fuera != 0) marca(dentro, codigo);
    if (malo >> 63) marca([&](std::size_t j) { return std::isfinite(d[j]); }, FalloDesbordamiento);
  };
  const auto calcula = [&](auto&& f) { calculaEn([](std::size_t) { return true; }, 0, f); };
  const auto division = [&](auto&& x, auto&& y) {
    // Bit 63 of (|w| bits - 1) is set only for a zero w.
    std::uint64_t cero = 0;
    for (std::size_t j = 0; j < m; ++j) cero |= (std::bit_cast<std::uint64_t>(y(j)) & 0x7FFFFFFFFFFFFFFFull) - 1;
    if (cero >> 63)
      for (std::size_t j = 0; j < m; ++j)
        if (y(j) == 0 && c[j] == 0) c[j] = x(j) == 0 ? FalloDesbordamiento : FalloDivisionCero;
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
        if (c[j] == 0) c[j] = FalloDivisionCero;
        v = NaN;
      } else if (!PotenciaRapida(u, w, v)) {
        v = std::pow(u, w);
      }
      d[j] = v;
    }
    marca([&](std::size_t j) { return std::isfinite(d[j]); }, FalloDesbordamiento);
  };
  const auto funcion = [&](auto&& f) { calcula([&](std::size_t j) { return f(b[j]); }); };
  const auto R = [](const double* x) { return [x](std::size_t j) { return x[j]; }; };
  const auto K = [k](std::size_t) { return k; };

  switch (p.Codigo) {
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
    case PDivisionRR: division(R(a), R(b)); break;
    case PDivisionRK: division(R(a), K); break;
    case PDivisionKR: division(K, R(b)); break;
    case PPotenciaRR: potencia(R(a), R(b)); break;
    case PPotenciaRK: potencia(R(a), K); break;
    case PPotenciaKR: potencia(K, R(b)); break;
    case PPotenciaEntera: {
      // A chain of one power, which runs on several points at once.
      PasoPrograma q = p;
      q.K = std::bit_cast<double>(std::uint64_t{1} << (p.B - 1));
      EscaleraBloque<M>(q, r, c, m);
      break;
    }
    case PEscalera: EscaleraBloque<M>(p, r, c, m); break;
    case PSenoCoseno: {
      double* __restrict const e = d + Bloque;
      // One call for both, as the compiler makes of Ejecuta's pair; glibc's sincos gives the bits
      // of its sin and cos.
      for (std::size_t j = 0; j < m; ++j) {
#ifdef __GLIBC__
        ::sincos(b[j], &d[j], &e[j]);
#else
        d[j] = std::sin(b[j]);
        e[j] = std::cos(b[j]);
#endif
      }
      marca([&](std::size_t j) { return std::isfinite(d[j]); }, FalloDesbordamiento);
      break;
    }
    case PLog:
      calculaEn([&](std::size_t j) { return b[j] > 0; }, FalloArgumento,
                [&](std::size_t j) { return b[j] > 0 ? std::log(b[j]) : NaN; });
      break;
    case PSin: funcion([](double x) { return std::sin(x); }); break;
    case PCos: funcion([](double x) { return std::cos(x); }); break;
    case PTan: funcion([](double x) { return std::tan(x); }); break;
    case PSenoDeSuma: calcula([&](std::size_t j) { return std::sin(b[j] + k); }); break;
    case PCosenoDeSuma: calcula([&](std::size_t j) { return std::cos(b[j] + k); }); break;
    case PSenoDeProducto: calcula([&](std::size_t j) { return std::sin(k * b[j]); }); break;
    case PCosenoDeProducto: calcula([&](std::size_t j) { return std::cos(k * b[j]); }); break;
    case PSuma: {
      // Term by term over the block, each point's sum in the order of its terms.
      for (std::size_t j = 0; j < m; ++j) d[j] = -0.0;
      for (const PasoPrograma* t = &p + 1; t != &p + 1 + p.B; ++t) {
        const double* __restrict const f = r + static_cast<std::size_t>(t->A) * Bloque;
        const double* __restrict const g = r + static_cast<std::size_t>(t->B) * Bloque;
        const double kt = t->K;
        switch (t->Operandos) {
          case SinRegistros: for (std::size_t j = 0; j < m; ++j) d[j] = d[j] + kt; break;
          case RegistroA: for (std::size_t j = 0; j < m; ++j) d[j] = d[j] + f[j]; break;
          case RegistroB: for (std::size_t j = 0; j < m; ++j) d[j] = d[j] + kt * g[j]; break;
          default: for (std::size_t j = 0; j < m; ++j) d[j] = d[j] + f[j] * g[j]; break;
        }
      }
      calcula([&](std::size_t j) { return d[j]; });
      break;
    }
    case PAtn: funcion([](double x) { return std::atan(x); }); break;
    case PExp: funcion([](double x) { return std::exp(x); }); break;
    case PSqr:
      calculaEn([&](std::size_t j) { return b[j] >= 0; }, FalloArgumento,
                [&](std::size_t j) { return b[j] >= 0 ? std::sqrt(b[j]) : NaN; });
      break;
    case PSec:
    case PCosec:
      for (std::size_t j = 0; j < m; ++j) {
        const double w = p.Codigo == PSec ? std::cos(b[j]) : std::sin(b[j]);
        if (w == 0 && c[j] == 0) c[j] = FalloDivisionCero;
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
    case PCarga:
      for (std::size_t j = 0; j < m; ++j) d[j] = k;
      break;
    case PFalla:
      for (std::size_t j = 0; j < m; ++j)
        if (c[j] == 0) c[j] = p.B;
      break;
    default: break;  // PSln never runs in a block
  }
}


// EvalúaBloque's points, a block at a time, on the registers r. Each loop does one thing on one
// type, so that it runs on several points at once; a point that failed is looked for only in a
// block that has one.
void CorreBloques(const ProgramaEvaluacion& p, const double* x, double* valores, std::int16_t* codigos,
                  std::size_t n, double* const r) {
  const PasoPrograma* const pasos = p.Pasos.data();
  const double* const resultado = r + static_cast<std::size_t>(p.Resultado) * Bloque;
  const bool constante = p.ResultadoConstante;
  const double k = p.Constante;
  for (std::size_t inicio = 0; inicio < n; inicio += Bloque) {
    const std::size_t m = n - inicio < Bloque ? n - inicio : Bloque;
    std::int16_t* const c = codigos + inicio;
    double* const v = valores + inicio;
    for (std::size_t j = 0; j < m; ++j) c[j] = 0;
    for (std::size_t j = 0; j < m; ++j) r[j] = x[inicio + j];
    const auto paso = m == Bloque ? &PasoBloque<Bloque> : &PasoBloque<0>;
    for (const PasoPrograma* q = pasos; q->Codigo != PFin; ++q) paso(*q, r, c, m);
    if (constante)
      for (std::size_t j = 0; j < m; ++j) v[j] = k;
    else
      for (std::size_t j = 0; j < m; ++j) v[j] = resultado[j];
    int fallos = 0;
    for (std::size_t j = 0; j < m; ++j) fallos |= c[j];
    if (fallos != 0)
      for (std::size_t j = 0; j < m; ++j)
        if (c[j] != 0) v[j] = NaN;
  }
}

}  // namespace
}  // namespace dorvalis::pasos

#undef DORVALIS_ESCALERA
#undef DORVALIS_SIN_EMPAQUETAR
