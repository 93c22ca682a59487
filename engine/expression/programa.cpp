// The program derived from an instruction table and its two runs: one point, and a block of points
// step by step. The runs themselves are in ejecucion.h; this file holds their baseline copy, and
// takes the AVX2 copy of the block runs where the processor has it.
#include "engine/expression/programa.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/expression/ejecucion.h"
#include "engine/expression/pasos.h"
#include "engine/expression/pasos_programa.h"
#include "platform/servicios.h"

namespace dorvalis {

namespace pasos {

double SacaAleatorio() { return ServiciosActivos().Aleatorio(); }

const CopiaEjecucion CopiaBase = {&CorreBloques};

namespace {

const CopiaEjecucion& CopiaDelProcesador() {
#ifdef DORVALIS_COPIA_AVX2
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return CopiaAvx2;
#endif
  return CopiaBase;
}

// The copy every block run takes: the baseline one until start-up has asked the processor, so that a
// run during another file's initialisation is still right.
constinit std::atomic<const CopiaEjecucion*> Elegida{&CopiaBase};
[[maybe_unused]] const bool Preguntado = (Elegida.store(&CopiaDelProcesador(), std::memory_order_relaxed), true);

[[gnu::always_inline]] inline const CopiaEjecucion& EnUso() { return *Elegida.load(std::memory_order_relaxed); }

}  // namespace

bool HayCopiaAvx2() { return &CopiaDelProcesador() != &CopiaBase; }

void UsaCopiaBase(bool base) {
  Elegida.store(base ? &CopiaBase : &CopiaDelProcesador(), std::memory_order_relaxed);
}

}  // namespace pasos

using namespace pasos;

namespace {

// The step of a binary operation for its operand forms, or PFin for a code that is not one.
std::uint16_t PasoBinario(std::int16_t operacion, bool constanteA, bool constanteB) {
  std::uint16_t base;
  switch (operacion) {
    case OpSuma: base = PSumaRR; break;
    case OpResta: base = PRestaRR; break;
    case OpProducto: base = PProductoRR; break;
    case OpDivision: base = PDivisionRR; break;
    case OpPotencia: base = PPotenciaRR; break;
    default: return PFin;
  }
  return static_cast<std::uint16_t>(base + (constanteB ? 1 : constanteA ? 2 : 0));
}

std::uint16_t PasoFuncion(std::int16_t operacion) {
  switch (operacion) {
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
  std::int16_t numero = 0;  // the run's value number otherwise (0 = X)
};

}  // namespace

void DerivaPrograma(const TablaInstrucciones& tabla, ProgramaEvaluacion& pr) {
  pr.Pasos.clear();
  pr.NumRegistros = 1;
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
  const int n = std::max<int>(tabla.NumInstrucciones, 0);
  pr.NumInstrucciones = tabla.NumInstrucciones;
  pr.Instrucciones.assign(tabla.Instrucciones.begin() + 1,
                          tabla.Instrucciones.begin() + std::min<std::size_t>(tabla.Instrucciones.size(), n + 1));

  const std::size_t m = tabla.Registros.size();
  const auto valido = [m](std::int16_t r) { return r >= 0 && static_cast<std::size_t>(r) < std::max<std::size_t>(m, 1); };
  bool sigue = static_cast<std::size_t>(n) < tabla.Instrucciones.size() && valido(tabla.Instrucciones[n].Destino);
  for (int i = 1; sigue && i <= n; ++i) {
    const Instruccion& ins = tabla.Instrucciones[i];
    sigue = valido(ins.Destino) && valido(ins.Operando2) && valido(ins.Operando1);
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
  std::vector<bool> leida(estado.size(), false);
  for (std::size_t i = 1; i < m; ++i) estado[i].valor = tabla.Registros[i];
  estado[0] = {false, 0, 0};
  const auto lee = [&](std::int16_t r) -> const Estado& {
    if (estado[r].constante && !leida[r] && r != 0) {
      // Only a register not yet written holds the table's value.
      leida[r] = true;
      pr.Constantes.emplace_back(r, tabla.Registros[r]);
    }
    return estado[r];
  };

  // A step on constants is run once, as the walk would run it.
  TablaInstrucciones una;
  una.Instrucciones.push_back({1, 0, 2, 3});
  una.NumInstrucciones = 1;
  una.Registros = {0.0, 0.0, 0.0, 0.0};
  una.NumRegistros = 3;

  // Value numbers: 0 is X, every step that stays writes a new one; registers come later.
  std::int16_t numeros = 1;
  std::vector<PasoPrograma> pasos;
  using Igual = std::tuple<std::uint16_t, std::int16_t, std::int16_t, std::uint64_t>;
  std::map<Igual, std::int16_t> hechos;
  bool falla = false;
  for (int i = 1; i <= n && !falla; ++i) {
    const Instruccion ins = tabla.Instrucciones[i];
    const bool binaria = PasoBinario(ins.Operacion, false, false) != PFin;
    const bool funcion = PasoFuncion(ins.Operacion) != PFin;
    PasoPrograma paso;
    if (!binaria && !funcion) {
      paso.Codigo = PFalla;
      paso.B = FalloArgumento;
      pasos.push_back(paso);
      falla = true;
      break;
    }
    const Estado ea = binaria ? lee(ins.Operando1) : Estado{};
    const Estado eb = lee(ins.Operando2);
    const bool azar = ins.Operacion == OpSln && eb.constante && eb.valor == 0;
    if (ea.constante && eb.constante && !azar) {
      una.Instrucciones[1].Operacion = ins.Operacion;
      una.Registros[1] = ea.valor;
      una.Registros[2] = eb.valor;
      std::int16_t codigo = 0;
      const double v = Evalua(una, 0, codigo);
      if (codigo != 0) {
        paso.Codigo = PFalla;
        paso.B = codigo;
        pasos.push_back(paso);
        falla = true;
        break;
      }
      estado[ins.Destino] = {true, v, 0};
      leida[ins.Destino] = true;
      continue;
    }
    if (binaria) {
      paso.Codigo = PasoBinario(ins.Operacion, ea.constante, eb.constante);
      if (ea.constante) paso.K = ea.valor;
      else paso.A = ea.numero;
      if (eb.constante) paso.K = eb.valor;
      else paso.B = eb.numero;
      if (paso.Codigo == PPotenciaRK && HayFma() && eb.valor >= 1 && eb.valor <= 64 &&
          eb.valor == static_cast<int>(eb.valor)) {
        paso.Codigo = PPotenciaEntera;
        paso.B = static_cast<std::int16_t>(eb.valor);
      }
    } else if (azar) {
      PasoPrograma carga;
      carga.Codigo = PCarga;
      carga.Destino = numeros++;
      carga.K = 0;
      pasos.push_back(carga);
      paso.Codigo = PSln;
      paso.B = carga.Destino;
      pr.ConAzar = true;
    } else {
      paso.Codigo = PasoFuncion(ins.Operacion);
      paso.B = eb.numero;
      if (paso.Codigo == PSln) pr.ConAzar = true;
    }
    // A step already made on the same values gives the same value, or fails there first: the
    // value is that one's (the compiler writes X + 0 for every function's argument).
    const Igual clave{paso.Codigo, paso.A, paso.B, std::bit_cast<std::uint64_t>(paso.K)};
    if (paso.Codigo != PSln) {
      if (const auto hecho = hechos.find(clave); hecho != hechos.end()) {
        estado[ins.Destino] = {false, 0, hecho->second};
        leida[ins.Destino] = true;
        continue;
      }
    }
    paso.Destino = numeros++;
    if (paso.Codigo != PSln) hechos.emplace(clave, paso.Destino);
    pasos.push_back(paso);
    estado[ins.Destino] = {false, 0, paso.Destino};
    leida[ins.Destino] = true;
  }
  // The value: the last instruction's destination as the run leaves it.
  const Estado& final = lee(tabla.Instrucciones[n].Destino);
  pr.ResultadoConstante = final.constante;
  pr.Constante = final.valor;
  const std::int16_t resultado = final.constante ? 0 : final.numero;

  const auto usa = [](const PasoPrograma& p, bool& a, bool& b) {
    // The RR and RK forms read A; RR and KR, the functions and SLN read B.
    a = false;
    b = false;
    if (p.Codigo >= PSumaRR && p.Codigo <= PPotenciaKR) {
      const int forma = (p.Codigo - PSumaRR) % 3;
      a = forma != 2;
      b = forma != 1;
    } else if (p.Codigo == PPotenciaEntera || p.Codigo == PTermino || p.Codigo == PEscalera) {
      a = true;
    } else if ((p.Codigo >= PLog && p.Codigo <= PSln) || p.Codigo == PSenoCoseno || p.Codigo == PSenoDeSuma ||
               p.Codigo == PCosenoDeSuma) {
      b = true;
    } else if (p.Codigo == PSumaProducto) {
      a = b = true;
    } else if (p.Codigo == PTerminoSuma) {
      a = (p.Destino & 1) != 0;
      b = (p.Destino & 2) != 0;
    }
  };
  const auto cuentaUsos = [&] {
    std::vector<int> usos(static_cast<std::size_t>(numeros), 0);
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
  const auto soloDesborda = [](std::uint16_t codigo) {
    return (codigo >= PSumaRR && codigo <= PProductoKR) || codigo == PPotenciaEntera || codigo == PTermino ||
           (codigo >= PSin && codigo <= PExp) || codigo == PCarga || codigo == PEscalera || codigo == PSumaProducto ||
           codigo == PSenoDeSuma || codigo == PCosenoDeSuma || codigo == PSuma || codigo == PTerminoSuma;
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
        escalera.Codigo = PEscalera;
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
      if (p.Codigo == PPotenciaEntera) {
        auto serie = std::find_if(abiertas.begin(), abiertas.end(), [&](const Serie& x) { return x.base == p.A; });
        if (serie == abiertas.end()) serie = abiertas.insert(abiertas.end(), Serie{p.A, {}, 0});
        const std::uint64_t bit = std::uint64_t{1} << (p.B - 1);
        // The same power twice: the second stays a step of its own.
        if ((serie->exponentes & bit) == 0) {
          serie->exponentes |= bit;
          serie->pasos.push_back(s);
        }
      } else if (!soloDesborda(p.Codigo)) {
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
      if (p.Codigo == PPotenciaEntera && s + 1 < pasos.size() && usos[p.Destino] == 1) {
        const PasoPrograma& q = pasos[s + 1];
        const bool kr = q.Codigo == PProductoKR && q.B == p.Destino;
        const bool rk = q.Codigo == PProductoRK && q.A == p.Destino;
        if (kr || rk) {
          p.Codigo = PTermino;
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
    std::vector<int> donde(static_cast<std::size_t>(numeros), -1);
    for (std::size_t s = 0; s < pasos.size(); ++s)
      if (pasos[s].Codigo == PProductoKR || pasos[s].Codigo == PProductoRK) donde[pasos[s].Destino] = static_cast<int>(s);
    std::vector<bool> quita(pasos.size(), false);
    // The last step, before s, that can fail otherwise than by overflow.
    int barrera = -1;
    for (std::size_t s = 0; s < pasos.size(); ++s) {
      PasoPrograma& q = pasos[s];
      const auto fusiona = [&](std::int16_t t, std::int16_t otro, bool resta) {
        const int d = donde[t];
        if (d <= barrera || usos[t] != 1 || quita[static_cast<std::size_t>(d)]) return false;
        const PasoPrograma& p = pasos[static_cast<std::size_t>(d)];
        PasoPrograma f;
        f.Codigo = PSumaProducto;
        f.A = otro;
        f.B = p.Codigo == PProductoKR ? p.B : p.A;
        f.K = resta ? -p.K : p.K;
        f.Destino = q.Destino;
        quita[static_cast<std::size_t>(d)] = true;
        q = f;
        return true;
      };
      if (q.Codigo == PSumaRR && q.A != q.B) {
        if (!fusiona(q.B, q.A, false)) fusiona(q.A, q.B, false);
      } else if (q.Codigo == PRestaRR && q.A != q.B) {
        fusiona(q.B, q.A, true);
      }
      if (!soloDesborda(q.Codigo)) barrera = static_cast<int>(s);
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
      if ((p.Codigo == PSin || p.Codigo == PCos) && s + 1 < pasos.size()) {
        const PasoPrograma& q = pasos[s + 1];
        if (q.Codigo == (p.Codigo == PSin ? PCos : PSin) && q.B == p.B) {
          const std::int16_t seno = p.Codigo == PSin ? p.Destino : q.Destino;
          const std::int16_t coseno = p.Codigo == PSin ? q.Destino : p.Destino;
          p.Codigo = PSenoCoseno;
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
      if ((p.Codigo == PSumaRK || p.Codigo == PSumaKR) && s + 1 < pasos.size() && usos[p.Destino] == 1) {
        const PasoPrograma& q = pasos[s + 1];
        if ((q.Codigo == PSin || q.Codigo == PCos) && q.B == p.Destino) {
          p.Codigo = q.Codigo == PSin ? PSenoDeSuma : PCosenoDeSuma;
          if (pasos[s].Codigo == PSumaRK) p.B = p.A;
          p.A = 0;
          p.Destino = q.Destino;
          ++s;
        }
      }
      pasos[w] = p;
    }
    pasos.resize(w);
  }

  // A run of sums and differences, each of whose partial results is read only by the next, is one
  // PSuma step at the place of the last of them; a product read only by one of those sums (as the
  // first term, or as a term added) is computed there too. Every step from the first one taken to
  // the last must fail by overflow alone (see PSuma).
  {
    const std::vector<int> usos = cuentaUsos();
    struct Suma {
      std::vector<PasoPrograma> terminos;  // PTérminoSuma steps, A and B value numbers
      std::vector<std::size_t> quitados;   // the steps it replaces
      std::size_t primero;                 // the earliest of them
      std::size_t ultimo;                  // where it goes
    };
    std::vector<Suma> sumas;
    std::vector<int> abierta(static_cast<std::size_t>(numeros), -1);   // value → the sum that gives it
    std::vector<int> producto(static_cast<std::size_t>(numeros), -1);  // value → its product step
    const auto termino = [](int tipo, std::int16_t a, std::int16_t b, double k) {
      PasoPrograma t;
      t.Codigo = PTerminoSuma;
      t.Destino = static_cast<std::int16_t>(tipo);
      t.A = a;
      t.B = b;
      t.K = k;
      return t;
    };
    int barrera = -1;
    // The term for value u: its product when only this sum reads it and it comes after the last
    // step that can fail otherwise, else the register.
    const auto terminoDe = [&](std::int16_t u, std::size_t& desde, std::vector<std::size_t>& quitados) {
      const int d = u != 0 && usos[u] == 1 ? producto[u] : -1;
      if (d > barrera) {
        const PasoPrograma& q = pasos[static_cast<std::size_t>(d)];
        quitados.push_back(static_cast<std::size_t>(d));
        desde = std::min(desde, static_cast<std::size_t>(d));
        if (q.Codigo == PProductoRR) return termino(3, q.A, q.B, 0);
        return termino(2, 0, q.Codigo == PProductoKR ? q.B : q.A, q.K);
      }
      return termino(1, u, 0, 0);
    };
    for (std::size_t s = 0; s < pasos.size(); ++s) {
      const PasoPrograma& q = pasos[s];
      // The sum's running value and what it adds; a sum of two registers may run on either.
      std::int16_t u = -1, otra = -1;
      PasoPrograma anadido;
      bool deRegistro = false;  // the term is the register otra, or the product that gives it
      switch (q.Codigo) {
        case PSumaRR: u = q.A; otra = q.B; deRegistro = true; break;
        case PSumaRK: u = q.A; anadido = termino(0, 0, 0, q.K); break;
        case PSumaKR: u = q.B; anadido = termino(0, 0, 0, q.K); break;
        case PRestaRR: u = q.A; anadido = termino(2, 0, q.B, -1.0); break;
        case PRestaRK: u = q.A; anadido = termino(0, 0, 0, -q.K); break;
        case PSumaProducto: u = q.A; anadido = termino(2, 0, q.B, q.K); break;
        default: break;
      }
      if (u >= 0) {
        const auto sigue = [&](std::int16_t v) {
          const int c = abierta[v];
          // (a step holds at most 32767 terms)
          return c >= 0 && usos[v] == 1 && static_cast<int>(sumas[static_cast<std::size_t>(c)].primero) > barrera &&
                 sumas[static_cast<std::size_t>(c)].terminos.size() < 32000;
        };
        if (deRegistro && !sigue(u) && sigue(otra)) std::swap(u, otra);
        if (sigue(u)) {
          Suma& suma = sumas[static_cast<std::size_t>(abierta[u])];
          suma.quitados.push_back(suma.ultimo);
          suma.terminos.push_back(deRegistro ? terminoDe(otra, suma.primero, suma.quitados) : anadido);
          suma.ultimo = s;
          abierta[q.Destino] = abierta[u];
        } else {
          Suma suma;
          suma.primero = s;
          suma.ultimo = s;
          suma.terminos.push_back(terminoDe(u, suma.primero, suma.quitados));
          suma.terminos.push_back(deRegistro ? terminoDe(otra, suma.primero, suma.quitados) : anadido);
          abierta[q.Destino] = static_cast<int>(sumas.size());
          sumas.push_back(std::move(suma));
        }
      }
      if (q.Codigo == PProductoRR || q.Codigo == PProductoKR || q.Codigo == PProductoRK)
        producto[q.Destino] = static_cast<int>(s);
      if (!soloDesborda(q.Codigo)) barrera = static_cast<int>(s);
    }
    // A sum that replaces one step alone stays that step.
    std::vector<int> aqui(pasos.size(), -1);
    std::vector<bool> quita(pasos.size(), false);
    for (std::size_t i = 0; i < sumas.size(); ++i) {
      const Suma& suma = sumas[i];
      if (suma.quitados.empty()) continue;
      aqui[suma.ultimo] = static_cast<int>(i);
      for (const std::size_t k : suma.quitados) quita[k] = true;
    }
    std::vector<PasoPrograma> nuevos;
    for (std::size_t s = 0; s < pasos.size(); ++s) {
      if (aqui[s] >= 0) {
        const Suma& suma = sumas[static_cast<std::size_t>(aqui[s])];
        PasoPrograma p;
        p.Codigo = PSuma;
        p.Destino = pasos[s].Destino;
        p.B = static_cast<std::int16_t>(suma.terminos.size());
        nuevos.push_back(p);
        nuevos.insert(nuevos.end(), suma.terminos.begin(), suma.terminos.end());
      } else if (!quita[s]) {
        nuevos.push_back(pasos[s]);
      }
    }
    pasos = std::move(nuevos);
  }

  // Registers for the value numbers: one is free again after its last use, so the run needs no
  // more of them than values live at once. X keeps register 0. The values of a step that gives
  // several take registers side by side, new ones.
  const auto varias = [](const PasoPrograma& p) { return p.Codigo == PEscalera || p.Codigo == PSenoCoseno; };
  std::vector<int> ultimo(static_cast<std::size_t>(numeros), -1);
  for (std::size_t s = 0; s < pasos.size(); ++s) {
    bool a, b;
    usa(pasos[s], a, b);
    if (a) ultimo[pasos[s].A] = static_cast<int>(s);
    if (b) ultimo[pasos[s].B] = static_cast<int>(s);
  }
  if (!final.constante) ultimo[resultado] = static_cast<int>(pasos.size());
  std::vector<std::int16_t> fisico(static_cast<std::size_t>(numeros), 0);
  std::vector<std::int16_t> libres;
  std::int16_t usados = 1;
  for (std::size_t s = 0; s < pasos.size(); ++s) {
    PasoPrograma& p = pasos[s];
    bool a, b;
    usa(p, a, b);
    const std::int16_t va = p.A, vb = p.B;
    if (a) p.A = fisico[va];
    if (b) p.B = fisico[vb];
    // Operands read for the last time free their registers once the result has one: in a block
    // run a result apart from its operands lets the loops run on several points at once.
    const auto liberaOperandos = [&] {
      if (a && va != 0 && ultimo[va] == static_cast<int>(s)) libres.push_back(fisico[va]);
      if (b && vb != 0 && vb != va && ultimo[vb] == static_cast<int>(s)) libres.push_back(fisico[vb]);
    };
    if (varias(p)) {
      const std::vector<std::int16_t>& valores = salidas[static_cast<std::size_t>(p.Destino)];
      p.Destino = usados;
      for (const std::int16_t v : valores) {
        fisico[v] = usados;
        if (ultimo[v] < 0) libres.push_back(usados);
        ++usados;
      }
    } else if (p.Codigo != PFalla && p.Codigo != PTerminoSuma) {
      const std::int16_t v = p.Destino;
      std::int16_t f;
      if (!libres.empty()) {
        f = libres.back();
        libres.pop_back();
      } else {
        f = usados++;
      }
      fisico[v] = f;
      p.Destino = f;
      // A value never read frees its register at once.
      if (ultimo[v] < 0) libres.push_back(f);
    }
    liberaOperandos();
  }
  pr.DestinoTabla = tabla.Instrucciones[n].Destino;
  pr.Resultado = final.constante ? 0 : fisico[resultado];
  pr.NumRegistros = usados;
  pr.UnPaso = pasos.size() == 1 && !final.constante && pr.Resultado == pasos[0].Destino &&
              ((pasos[0].Codigo >= PSumaRR && pasos[0].Codigo <= PProductoKR) || pasos[0].Codigo == PSumaProducto);
  pr.Pasos = std::move(pasos);
  pr.Pasos.push_back({});
}

ProgramaEvaluacion DerivaPrograma(const TablaInstrucciones& tabla) {
  ProgramaEvaluacion p;
  DerivaPrograma(tabla, p);
  return p;
}

namespace {

[[gnu::always_inline]] inline bool Vigente(const ProgramaEvaluacion& p, const TablaInstrucciones& t) {
  if (t.Sello != 0 && t.Sello == p.Sello) return true;
  if (p.NumInstrucciones != t.NumInstrucciones) return false;
  if (p.Recorre) return p.Tabla == t;
  // Word by word, inline: the tables of typed texts are short, and this runs at every evaluation
  // of the module's table.
  const std::size_t n = p.Instrucciones.size();
  if (t.Instrucciones.size() < n + 1) return false;
  static_assert(sizeof(Instruccion) == sizeof(std::uint64_t));
  const Instruccion* const a = p.Instrucciones.data();
  const Instruccion* const b = t.Instrucciones.data() + 1;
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

bool DerivadoDe(const ProgramaEvaluacion& p, const TablaInstrucciones& t) { return Vigente(p, t); }

namespace {

// Ejecuta's registers: on the stack for the usual sizes.
constexpr int EnPila = 256;

[[gnu::always_inline]] inline double Corre(const ProgramaEvaluacion& p, double x, std::int16_t& codigo) {
  double pila[EnPila];
  double* r = pila;
  if (p.NumRegistros > EnPila) [[unlikely]] {
    thread_local std::vector<double> grande;
    if (grande.size() < static_cast<std::size_t>(p.NumRegistros)) grande.resize(static_cast<std::size_t>(p.NumRegistros));
    r = grande.data();
  }
  r[0] = x;
  if (const int fallo = Ejecuta(p.Pasos.data(), r)) [[unlikely]] {
    codigo = static_cast<std::int16_t>(fallo);
    return NaN;
  }
  return p.ResultadoConstante ? p.Constante : r[p.Resultado];
}

}  // namespace

double Evalua(const ProgramaEvaluacion& p, double x, std::int16_t& codigo) {
  if (p.Recorre) return Evalua(p.Tabla, x, codigo);
  return Corre(p, x, codigo);
}

void EvaluaBloque(const ProgramaEvaluacion& p, const double* x, double* valores, std::int16_t* codigos,
                  std::size_t n) {
  if (p.Recorre || p.ConAzar) {
    for (std::size_t j = 0; j < n; ++j) {
      codigos[j] = 0;
      valores[j] = Evalua(p, x[j], codigos[j]);
    }
    return;
  }
  thread_local std::vector<double> espacio;
  const std::size_t tamano = static_cast<std::size_t>(p.NumRegistros) * Bloque;
  if (espacio.size() < tamano) espacio.resize(tamano);
  EnUso().Bloques(p, x, valores, codigos, n, espacio.data());
}

// The module's program brought up to its table: a program derived from the same instructions
// and constants is taken for this table's stamp too.
[[gnu::noinline]] void PonAlDia(EstadoExpresion& e) {
  if (!Vigente(e.Programa, e.Tabla)) DerivaPrograma(e.Tabla, e.Programa);
  e.Programa.Sello = e.Tabla.Sello;
  const ProgramaEvaluacion& p = e.Programa;
  const TablaInstrucciones& t = e.Tabla;
  const std::size_t m = t.Registros.size();
  const bool dentro = !p.Recorre && t.NumInstrucciones >= 0 && p.DestinoTabla >= 0 &&
                      static_cast<std::size_t>(p.DestinoTabla) < m;
  e.SelloDirecto = EstadoExpresion::SinSelloDirecto;
  if (t.Sello == 0 || !dentro) return;
  e.SelloDirecto = t.Sello;
  e.Resultado = t.Registros[static_cast<std::size_t>(p.DestinoTabla)];
  // The one-step forms as a product and a sum: the product is exact (by 1, -1, 2 or 0) or the
  // sum adds -0, so that each rounds once, as the step does; x + k and k + x, x * k and k * x
  // differ only in the payload of a NaN, which fails. Not from X + X or 1 * X + X: x * x and
  // x + k * x.
  e.Afin = false;
  if (p.UnPaso) {
    const PasoPrograma& q = p.Pasos.front();
    const auto afin = [&](double factor, double sumando) {
      e.Afin = true;
      e.Factor = factor;
      e.Sumando = sumando;
    };
    switch (q.Codigo) {
      case PSumaRR: afin(2, -0.0); break;
      case PSumaRK: case PSumaKR: afin(1, q.K); break;
      case PRestaRR: afin(0, 0.0); break;
      case PRestaRK: afin(1, -q.K); break;
      case PRestaKR: afin(-1, q.K); break;
      case PProductoRK: case PProductoKR: afin(q.K, -0.0); break;
      default: break;
    }
  }
}

[[gnu::always_inline]] inline void AlDia(EstadoExpresion& e) {
  if (e.Tabla.Sello != 0 && e.Tabla.Sello == e.Programa.Sello) [[likely]] return;
  PonAlDia(e);
}

const ProgramaEvaluacion& ProgramaExpresion() {
  EstadoExpresion& e = ExpresionDelHilo();
  AlDia(e);
  return e.Programa;
}

namespace {

// The write-back of a run of the program the stamp lets run directly: X into the first register,
// and the value into the table's register of it, where the routines read them; a failed run
// leaves the value's register as it was and its code in CódigoError.
[[gnu::always_inline]] inline void Deja(EstadoExpresion& e, double x, double valor, std::int16_t fallo) {
  double* const registros = e.Tabla.Registros.data();
  double& destino = registros[e.Programa.DestinoTabla];
  registros[0] = x;
  if (fallo != 0) [[unlikely]] {
    e.CodigoError = fallo;
    e.Resultado = destino;  // as the run left it: X, where the value's register is X's
    return;
  }
  destino = valor;
  e.Resultado = valor;
}

// The run of a program that is not one step: reached by a jump, so that the one-step path keeps
// no frame.
[[gnu::noinline]] void EvaluaFuera(EstadoExpresion& e, double x) {
  std::int16_t fallo = 0;
  const double valor = Corre(e.Programa, x, fallo);
  Deja(e, x, valor, fallo);
}

// The run of the program the stamp lets run directly: one step inline, any other by a jump.
[[gnu::always_inline]] inline void EvaluaDirecto(EstadoExpresion& e, double x) {
  const ProgramaEvaluacion& p = e.Programa;
  // A one-step program: its only register is X.
  double valor;
  if (e.Afin) [[likely]] {
    valor = x * e.Factor + e.Sumando;
  } else {
    if (!p.UnPaso) return EvaluaFuera(e, x);
    const PasoPrograma& q = p.Pasos.front();
    valor = q.Codigo == PProductoRR ? x * x : x + q.K * x;  // PSumaProducto
  }
  Deja(e, x, valor, std::isfinite(valor) ? 0 : FalloDesbordamiento);
}

// The evaluation of the thread's first call, or of a table changed since its program was
// derived, or of one made by hand: reached by a jump, so that the common path keeps no frame.
// The write-back of a table the program walks, or of one made by hand, stays inside the
// registers the table has.
[[gnu::noinline]] void EvaluaTrasPonerAlDia(double x) {
  EstadoExpresion& e = ExpresionDelHilo();
  AlDia(e);
  if (e.Tabla.Sello == e.SelloDirecto) return EvaluaDirecto(e, x);
  std::int16_t fallo = 0;
  const double valor = Evalua(e.Programa, x, fallo);
  std::vector<double>& registros = e.Tabla.Registros;
  const std::size_t destino = static_cast<std::size_t>(e.Programa.DestinoTabla);
  if (!registros.empty()) registros[0] = x;
  if (fallo != 0) e.CodigoError = fallo;
  else if (destino < registros.size()) registros[destino] = valor;
}

}  // namespace

void EvaluaExpresion(double x) {
  EstadoExpresion* const e = ExpresionEnCurso;
  if (e == nullptr || e->Tabla.Sello != e->SelloDirecto) [[unlikely]] return EvaluaTrasPonerAlDia(x);
  EvaluaDirecto(*e, x);
}

}  // namespace dorvalis
