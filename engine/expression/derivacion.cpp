// The derivation of a program from an instruction table: a translation, the passes one after
// another on the steps it gives, and the registers. Every pass keeps each value's bits and each
// point's first failure, with its code (see programa.h).
#include "engine/expression/derivacion.h"

#include <algorithm>
#include <cmath>
#include <bit>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

#include "engine/expression/pasos.h"
#include "engine/expression/pasos_programa.h"

namespace dorvalis {

namespace derivacion {

using namespace pasos;

namespace {

bool LeeA(const PasoPrograma& p) { return (p.Operandos & RegistroA) != 0; }
bool LeeB(const PasoPrograma& p) { return (p.Operandos & RegistroB) != 0; }
// A division by a constant other than zero can fail by overflow alone, as a product does.
bool SoloDesborda(const PasoPrograma& p) {
  return Propiedades[p.Codigo].soloDesborda || (p.Codigo == PDivisionRK && p.K != 0 && std::isfinite(p.K));
}
// The steps whose values are more than one (see Borrador::Salidas).
bool Varias(const PasoPrograma& p) { return p.Codigo == PEscalera || p.Codigo == PSenoCoseno; }

// How many times each value is read by the steps, and by the value of the program.
std::vector<int> Usos(const Borrador& b) {
  std::vector<int> usos(static_cast<std::size_t>(b.Valores), 0);
  for (const PasoPrograma& p : b.Pasos) {
    if (LeeA(p)) ++usos[p.A];
    if (LeeB(p)) ++usos[p.B];
  }
  if (!b.ResultadoConstante) ++usos[b.Resultado];
  return usos;
}

// The steps not marked in quita, in their order.
void Quita(std::vector<PasoPrograma>& pasos, const std::vector<bool>& quita) {
  std::size_t w = 0;
  for (std::size_t s = 0; s < pasos.size(); ++s)
    if (!quita[s]) pasos[w++] = pasos[s];
  pasos.resize(w);
}

}  // namespace

bool Traduce(const TablaInstrucciones& tabla, Borrador& b) {
  b = Borrador{};
  const int n = std::max<int>(tabla.NumInstrucciones, 0);
  const std::size_t m = tabla.Registros.size();
  const auto valido = [m](std::int16_t r) { return r >= 0 && static_cast<std::size_t>(r) < std::max<std::size_t>(m, 1); };
  if (static_cast<std::size_t>(n) >= tabla.Instrucciones.size() || !valido(tabla.Instrucciones[n].Destino)) return false;
  for (int i = 1; i <= n; ++i) {
    const Instruccion& ins = tabla.Instrucciones[i];
    if (!valido(ins.Destino) || !valido(ins.Operando2) || !valido(ins.Operando1)) return false;
  }

  // Where each register of the table stands: a constant until written (X excepted), then the
  // value number of the step that wrote it.
  struct Estado {
    bool constante = true;
    double valor = 0;
    std::int16_t numero = 0;
  };
  std::vector<Estado> estado(std::max<std::size_t>(m, 1));
  for (std::size_t i = 1; i < m; ++i) estado[i].valor = tabla.Registros[i];
  estado[0] = {false, 0, 0};
  // Value numbers are registers of the run: a table made by hand with more steps than those
  // fit is walked.
  bool caben = true;
  const auto nuevo = [&] {
    if (b.Valores == INT16_MAX) caben = false;
    return caben ? b.Valores++ : std::int16_t{0};
  };
  const auto carga = [&](double v) {
    const std::int16_t d = nuevo();
    b.Pasos.push_back(Paso(PCarga, d, 0, 0, v));
    return d;
  };
  for (int i = 1; i <= n; ++i) {
    const Instruccion& ins = tabla.Instrucciones[i];
    const FormasBinaria formas = Formas(ins.Operacion);
    const std::uint8_t funcion = PasoFuncion(ins.Operacion);
    if (formas.rr == PFin && funcion == PFin) {
      // The walk fails there, whatever X is.
      b.Pasos.push_back(Paso(PFalla, 0, 0, FalloArgumento, 0));
      break;
    }
    const Estado eb = estado[ins.Operando2];
    PasoPrograma paso;
    if (funcion != PFin) {
      paso = Paso(funcion, 0, 0, eb.constante ? carga(eb.valor) : eb.numero, 0);
    } else {
      const Estado ea = estado[ins.Operando1];
      if (ea.constante && eb.constante) paso = Paso(formas.rk, 0, carga(ea.valor), 0, eb.valor);
      else if (ea.constante) paso = Paso(formas.kr, 0, 0, eb.numero, ea.valor);
      else if (eb.constante) paso = Paso(formas.rk, 0, ea.numero, 0, eb.valor);
      else paso = Paso(formas.rr, 0, ea.numero, eb.numero, 0);
    }
    paso.Destino = nuevo();
    if (!caben) return false;
    b.Pasos.push_back(paso);
    estado[ins.Destino] = {false, 0, paso.Destino};
  }
  // The value: the last instruction's destination as the run leaves it.
  const Estado& final = estado[tabla.Instrucciones[n].Destino];
  b.ResultadoConstante = final.constante;
  b.Constante = final.valor;
  b.Resultado = final.constante ? 0 : final.numero;
  return true;
}

void PliegaConstantes(Borrador& b) {
  // A step on constants is run once, as the walk would run it.
  TablaInstrucciones una;
  una.Instrucciones.push_back({1, 0, 2, 3});
  una.NumInstrucciones = 1;
  una.Registros = {0.0, 0.0, 0.0, 0.0};
  una.NumRegistros = 3;
  std::vector<std::optional<double>> constante(static_cast<std::size_t>(b.Valores));
  std::vector<bool> dado(static_cast<std::size_t>(b.Valores), false);
  dado[0] = true;
  std::vector<PasoPrograma> pasos;
  for (PasoPrograma p : b.Pasos) {
    const std::int16_t operacion = Propiedades[p.Codigo].operacion;
    if (p.Codigo == PCarga) constante[p.Destino] = p.K;
    if (operacion != 0) {
      const FormasBinaria formas = Formas(operacion);
      const bool binaria = formas.rr != PFin;
      // Each operand: known (a constant) or not, and its value when known.
      const auto operando = [&](bool registro, std::int16_t r, double k, double& v) {
        if (!registro) return v = k, true;
        if (!constante[r]) return false;
        v = *constante[r];
        return true;
      };
      double va = 0, vb = 0;
      const bool ka = !binaria || operando(LeeA(p), p.A, p.K, va);
      const bool kb = operando(LeeB(p), p.B, p.K, vb);
      const bool azar = p.Codigo == PSln && kb && vb == 0;
      if (ka && kb && !azar) {
        una.Instrucciones[1].Operacion = operacion;
        una.Registros[1] = va;
        una.Registros[2] = vb;
        std::int16_t codigo = 0;
        const double v = Evalua(una, 0, codigo);
        if (codigo != 0) {
          // It fails there at every point: nothing after it runs.
          pasos.push_back(Paso(PFalla, 0, 0, codigo, 0));
          break;
        }
        // A load, which the steps that read the value no longer need, but a random draw does.
        constante[p.Destino] = v;
        p = Paso(PCarga, p.Destino, 0, 0, v);
      } else if (binaria && ka && LeeA(p)) p = Paso(formas.kr, p.Destino, 0, p.B, va);
      else if (binaria && kb && LeeB(p)) p = Paso(formas.rk, p.Destino, p.A, 0, vb);
    }
    pasos.push_back(p);
    dado[p.Destino] = true;
  }
  b.Pasos = std::move(pasos);
  if (!b.ResultadoConstante) {
    if (constante[b.Resultado]) {
      b.ResultadoConstante = true;
      b.Constante = *constante[b.Resultado];
      b.Resultado = 0;
    } else if (!dado[b.Resultado]) {
      // Given by a step after one that always fails: never read.
      b.ResultadoConstante = true;
      b.Constante = 0;
      b.Resultado = 0;
    }
  }
  // The loads that no step reads any longer.
  const std::vector<int> usos = Usos(b);
  std::vector<bool> quita(b.Pasos.size(), false);
  for (std::size_t s = 0; s < b.Pasos.size(); ++s)
    quita[s] = b.Pasos[s].Codigo == PCarga && usos[b.Pasos[s].Destino] == 0;
  Quita(b.Pasos, quita);
}

void PotenciasEnteras(Borrador& b) {
  if (!HayFma()) return;
  for (PasoPrograma& p : b.Pasos)
    if (p.Codigo == PPotenciaRK && p.K >= 1 && p.K <= 64 && p.K == static_cast<int>(p.K))
      p = Paso(PPotenciaEntera, p.Destino, p.A, static_cast<std::int16_t>(p.K), p.K);
}

void QuitaRepetidos(Borrador& b) {
  // A step already made on the same values gives the same value, or fails there first: the
  // value is that one's (the compiler writes 0 + X for every function's argument). Random draws
  // and loads stay each where it is.
  std::vector<std::int16_t> igual(static_cast<std::size_t>(b.Valores));
  for (std::size_t v = 0; v < igual.size(); ++v) igual[v] = static_cast<std::int16_t>(v);
  using Clave = std::tuple<std::uint8_t, std::uint8_t, std::int16_t, std::int16_t, std::uint64_t>;
  std::map<Clave, std::int16_t> hechos;
  std::vector<PasoPrograma> pasos;
  for (PasoPrograma p : b.Pasos) {
    if (LeeA(p)) p.A = igual[p.A];
    if (LeeB(p)) p.B = igual[p.B];
    const bool unico = p.Codigo == PSln || p.Codigo == PCarga || p.Codigo == PFalla || Varias(p) ||
                       p.Codigo == PSuma || p.Codigo == PTerminoSuma;
    if (!unico) {
      const Clave clave{p.Codigo, p.Operandos, p.A, p.B, std::bit_cast<std::uint64_t>(p.K)};
      const auto [hecho, nuevo] = hechos.emplace(clave, p.Destino);
      if (!nuevo) {
        igual[p.Destino] = hecho->second;
        continue;
      }
    }
    pasos.push_back(p);
  }
  b.Pasos = std::move(pasos);
  if (!b.ResultadoConstante) b.Resultado = igual[b.Resultado];
}

void EncadenaPotencias(Borrador& b) {
  // The whole powers of one base, where nothing between them can fail otherwise than by overflow,
  // come off one chain. Steps that can fail in other ways, or that draw random numbers, end the
  // runs of powers open before them.
  if (!HayFma()) return;
  std::vector<PasoPrograma>& pasos = b.Pasos;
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
      pasos[serie.pasos.front()] = Paso(PEscalera, static_cast<std::int16_t>(b.Salidas.size()), serie.base, 0,
                                        std::bit_cast<double>(serie.exponentes));
      b.Salidas.push_back(std::move(valores));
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
    } else if (!SoloDesborda(p)) {
      cierra();
    }
  }
  cierra();
  Quita(pasos, quita);
}

void UneSumaProducto(Borrador& b) {
  // A product by a constant whose only use is a later sum or difference is computed there, in one
  // step with it: u + K * r, and u - K * r as u + (-K) * r, which has the same bits. Every step
  // from the product to the sum must fail by overflow alone, as both of them do: the product's
  // overflow is then reported with the same code wherever it shows, and a non-finite product
  // makes the sum non-finite, so the one check is theirs.
  const std::vector<int> usos = Usos(b);
  std::vector<PasoPrograma>& pasos = b.Pasos;
  std::vector<int> donde(static_cast<std::size_t>(b.Valores), -1);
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
      q = Paso(PSumaProducto, q.Destino, otro, p.Codigo == PProductoKR ? p.B : p.A, resta ? -p.K : p.K);
      quita[static_cast<std::size_t>(d)] = true;
      return true;
    };
    if (q.Codigo == PSumaRR && q.A != q.B) {
      if (!fusiona(q.B, q.A, false)) fusiona(q.A, q.B, false);
    } else if (q.Codigo == PRestaRR && q.A != q.B) {
      fusiona(q.B, q.A, true);
    }
    if (!SoloDesborda(q)) barrera = static_cast<int>(s);
  }
  Quita(pasos, quita);
}

void UneSenoCoseno(Borrador& b) {
  // The sine and the cosine of one value, one after the other, are one step.
  std::vector<PasoPrograma>& pasos = b.Pasos;
  std::size_t w = 0;
  for (std::size_t s = 0; s < pasos.size(); ++s, ++w) {
    PasoPrograma p = pasos[s];
    if ((p.Codigo == PSin || p.Codigo == PCos) && s + 1 < pasos.size()) {
      const PasoPrograma& q = pasos[s + 1];
      if (q.Codigo == (p.Codigo == PSin ? PCos : PSin) && q.B == p.B) {
        const std::int16_t seno = p.Codigo == PSin ? p.Destino : q.Destino;
        const std::int16_t coseno = p.Codigo == PSin ? q.Destino : p.Destino;
        p = Paso(PSenoCoseno, static_cast<std::int16_t>(b.Salidas.size()), 0, p.B, 0);
        b.Salidas.push_back({seno, coseno});
        ++s;
      }
    }
    pasos[w] = p;
  }
  pasos.resize(w);
}

void UneSenoDeSuma(Borrador& b) {
  // A sum with a constant whose only use is the sine or the cosine just after it is computed in
  // that step (the compiler puts 0 + X around a function's argument). Both fail by overflow
  // alone, and the sum is still made, so that 0 + -0 stays +0.
  const std::vector<int> usos = Usos(b);
  std::vector<PasoPrograma>& pasos = b.Pasos;
  std::size_t w = 0;
  for (std::size_t s = 0; s < pasos.size(); ++s, ++w) {
    PasoPrograma p = pasos[s];
    if ((p.Codigo == PSumaRK || p.Codigo == PSumaKR) && s + 1 < pasos.size() && usos[p.Destino] == 1) {
      const PasoPrograma& q = pasos[s + 1];
      if ((q.Codigo == PSin || q.Codigo == PCos) && q.B == p.Destino) {
        p = Paso(q.Codigo == PSin ? PSenoDeSuma : PCosenoDeSuma, q.Destino, 0, p.Codigo == PSumaRK ? p.A : p.B, p.K);
        ++s;
      }
    }
    pasos[w] = p;
  }
  pasos.resize(w);

  // A product by a constant whose only use is a later sine or cosine is computed in that step
  // (SIN(k*X) once compiled). Every step from the product to the function must fail by overflow
  // alone, as both of them do: an overflow of the product is then reported with the same code at
  // the function's place, whose value it makes non-finite.
  const std::vector<int> usados = Usos(b);
  std::vector<int> donde(static_cast<std::size_t>(b.Valores), -1);
  std::vector<bool> quita(pasos.size(), false);
  int barrera = -1;
  for (std::size_t s = 0; s < pasos.size(); ++s) {
    PasoPrograma& q = pasos[s];
    if (q.Codigo == PProductoKR || q.Codigo == PProductoRK) donde[q.Destino] = static_cast<int>(s);
    if ((q.Codigo == PSin || q.Codigo == PCos) && q.B != 0) {
      const int d = donde[q.B];
      if (d > barrera && usados[q.B] == 1) {
        const PasoPrograma& p = pasos[static_cast<std::size_t>(d)];
        q = Paso(q.Codigo == PSin ? PSenoDeProducto : PCosenoDeProducto, q.Destino, 0,
                 p.Codigo == PProductoKR ? p.B : p.A, p.K);
        quita[static_cast<std::size_t>(d)] = true;
      }
    }
    if (!SoloDesborda(q)) barrera = static_cast<int>(s);
  }
  Quita(pasos, quita);
}

void UneSumas(Borrador& b) {
  // A run of sums and differences, each of whose partial results is read only by the next, is one
  // PSuma step at the place of the last of them; a product read only by one of those sums (as the
  // first term, or as a term added) is computed there too. Every step from the first one taken to
  // the last must fail by overflow alone (see PSuma).
  const std::vector<int> usos = Usos(b);
  std::vector<PasoPrograma>& pasos = b.Pasos;
  struct Suma {
    std::vector<PasoPrograma> terminos;  // PTérminoSuma steps, A and B value numbers
    std::vector<std::size_t> quitados;   // the steps it replaces
    std::size_t primero;                 // the earliest of them
    std::size_t ultimo;                  // where it goes
  };
  std::vector<Suma> sumas;
  std::vector<int> abierta(static_cast<std::size_t>(b.Valores), -1);   // value → the sum that gives it
  std::vector<int> producto(static_cast<std::size_t>(b.Valores), -1);  // value → its product step
  const auto termino = [](std::uint8_t operandos, std::int16_t a, std::int16_t bb, double k) {
    return PasoPrograma{PTerminoSuma, operandos, 0, a, bb, k};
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
      if (q.Codigo == PProductoRR) return termino(RegistrosAB, q.A, q.B, 0);
      return termino(RegistroB, 0, q.Codigo == PProductoKR ? q.B : q.A, q.K);
    }
    return termino(RegistroA, u, 0, 0);
  };
  for (std::size_t s = 0; s < pasos.size(); ++s) {
    const PasoPrograma& q = pasos[s];
    // The sum's running value and what it adds; a sum of two registers may run on either.
    std::int16_t u = -1, otra = -1;
    PasoPrograma anadido;
    bool deRegistro = false;  // the term is the register otra, or the product that gives it
    switch (q.Codigo) {
      case PSumaRR: u = q.A; otra = q.B; deRegistro = true; break;
      case PSumaRK: u = q.A; anadido = termino(SinRegistros, 0, 0, q.K); break;
      case PSumaKR: u = q.B; anadido = termino(SinRegistros, 0, 0, q.K); break;
      case PRestaRR: u = q.A; anadido = termino(RegistroB, 0, q.B, -1.0); break;
      case PRestaRK: u = q.A; anadido = termino(SinRegistros, 0, 0, -q.K); break;
      case PSumaProducto: u = q.A; anadido = termino(RegistroB, 0, q.B, q.K); break;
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
    if (!SoloDesborda(q)) barrera = static_cast<int>(s);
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
      nuevos.push_back(Paso(PSuma, pasos[s].Destino, 0, static_cast<std::int16_t>(suma.terminos.size()), 0));
      nuevos.insert(nuevos.end(), suma.terminos.begin(), suma.terminos.end());
    } else if (!quita[s]) {
      nuevos.push_back(pasos[s]);
    }
  }
  pasos = std::move(nuevos);
}

ProgramaEvaluacion AsignaRegistros(Borrador b) {
  // Registers for the value numbers: one is free again after its last use, so the run needs no
  // more of them than values live at once. X keeps register 0. The values of a step that gives
  // several take registers side by side, new ones.
  std::vector<PasoPrograma>& pasos = b.Pasos;
  std::vector<int> ultimo(static_cast<std::size_t>(b.Valores), -1);
  for (std::size_t s = 0; s < pasos.size(); ++s) {
    if (LeeA(pasos[s])) ultimo[pasos[s].A] = static_cast<int>(s);
    if (LeeB(pasos[s])) ultimo[pasos[s].B] = static_cast<int>(s);
  }
  if (!b.ResultadoConstante) ultimo[b.Resultado] = static_cast<int>(pasos.size());
  std::vector<std::int16_t> fisico(static_cast<std::size_t>(b.Valores), 0);
  std::vector<std::int16_t> libres;
  std::int16_t usados = 1;
  bool azar = false;
  for (std::size_t s = 0; s < pasos.size(); ++s) {
    PasoPrograma& p = pasos[s];
    azar = azar || p.Codigo == PSln;
    const bool a = LeeA(p), bb = LeeB(p);
    const std::int16_t va = p.A, vb = p.B;
    if (a) p.A = fisico[va];
    if (bb) p.B = fisico[vb];
    if (Varias(p)) {
      const std::vector<std::int16_t>& valores = b.Salidas[static_cast<std::size_t>(p.Destino)];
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
    // Operands read for the last time free their registers once the result has one: in a block
    // run a result apart from its operands lets the loops run on several points at once.
    if (a && va != 0 && ultimo[va] == static_cast<int>(s)) libres.push_back(fisico[va]);
    if (bb && vb != 0 && vb != va && ultimo[vb] == static_cast<int>(s)) libres.push_back(fisico[vb]);
  }
  ProgramaEvaluacion pr;
  pr.ResultadoConstante = b.ResultadoConstante;
  pr.Constante = b.Constante;
  pr.Resultado = b.ResultadoConstante ? 0 : fisico[b.Resultado];
  pr.NumRegistros = usados;
  pr.ConAzar = azar;
  const auto aritmetico = [](std::uint8_t c) {
    switch (c) {
      case PSumaRR: case PSumaRK: case PSumaKR: case PRestaRR: case PRestaRK: case PRestaKR:
      case PProductoRR: case PProductoRK: case PProductoKR: case PSumaProducto: return true;
      default: return false;
    }
  };
  pr.UnPaso = pasos.size() == 1 && !pr.ResultadoConstante && pr.Resultado == pasos[0].Destino &&
              aritmetico(pasos[0].Codigo);
  pr.Pasos = std::move(pasos);
  pr.Pasos.push_back({});
  return pr;
}

namespace {

std::string Numero(double v) {
  char s[32];
  const auto r = std::to_chars(s, s + sizeof s, v);
  return std::string(s, r.ptr);
}

// The steps, one a line; salidas gives the values of the steps that give several (a draft's,
// whose value numbers are written v1, v2...), or none (a program's registers r1, r2..., side by
// side).
std::string TextoPasos(const std::vector<PasoPrograma>& pasos, const std::vector<std::vector<std::int16_t>>* salidas) {
  std::string t;
  const char letra = salidas ? 'v' : 'r';
  const auto r = [letra](int n) { return letra + std::to_string(n); };
  for (const PasoPrograma& p : pasos) {
    if (p.Codigo == PFin) break;
    const std::string a = LeeA(p) ? r(p.A) : Numero(p.K);
    const std::string b = LeeB(p) ? r(p.B) : Numero(p.K);
    if (p.Codigo == PTerminoSuma) {
      t += "  + " + a + (LeeB(p) ? "*" + b : "") + "\n";
      continue;
    }
    if (Varias(p)) {
      const int cuantos = p.Codigo == PSenoCoseno ? 2 : std::popcount(std::bit_cast<std::uint64_t>(p.K));
      for (int i = 0; i < cuantos; ++i)
        t += r(salidas ? (*salidas)[static_cast<std::size_t>(p.Destino)][static_cast<std::size_t>(i)] : p.Destino + i) +
             " ";
      t += "= ";
    } else if (p.Codigo != PFalla) {
      t += r(p.Destino) + " = ";
    }
    const PropiedadesPaso& pr = Propiedades[p.Codigo];
    t += pr.nombre;
    switch (p.Codigo) {
      case PCarga: t += " " + Numero(p.K); break;
      case PFalla: t += " " + std::to_string(p.B); break;
      case PPotenciaEntera: t += " " + a + " " + std::to_string(p.B); break;
      case PEscalera:
        t += " " + a;
        for (std::uint64_t e = 1, q = std::bit_cast<std::uint64_t>(p.K); q != 0; q >>= 1, ++e)
          if (q & 1) t += " " + std::to_string(e);
        break;
      case PSumaProducto: t += " " + a + " " + Numero(p.K) + " " + b; break;
      case PSenoDeSuma:
      case PCosenoDeSuma:
      case PSenoDeProducto:
      case PCosenoDeProducto: t += " " + b + " " + Numero(p.K); break;
      case PSuma: t += " " + std::to_string(p.B); break;
      default:
        if (Formas(pr.operacion).rr != PFin) t += " " + a + " " + b;
        else t += " " + b;
        break;
    }
    t += "\n";
  }
  return t;
}

std::string TextoValor(bool constante, double valor, char letra, std::int16_t registro) {
  return "valor " + (constante ? Numero(valor) : letra + std::to_string(registro)) + "\n";
}

}  // namespace

std::string TextoBorrador(const Borrador& b) {
  return TextoPasos(b.Pasos, &b.Salidas) + TextoValor(b.ResultadoConstante, b.Constante, 'v', b.Resultado);
}

}  // namespace derivacion

using namespace derivacion;

ProgramaEvaluacion DerivaPrograma(const TablaInstrucciones& tabla, const OpcionesDerivacion& o) {
  Borrador b;
  if (!Traduce(tabla, b)) {
    // The walk of such a table reads outside its registers; the program then walks it, as it is.
    ProgramaEvaluacion p;
    p.Recorre = true;
    p.Tabla = tabla;
    p.Pasos.push_back({});
    return p;
  }
  for (const Pase& pase : Pases)
    if (o.*pase.activo) pase.corre(b);
  return AsignaRegistros(std::move(b));
}

std::string TextoPrograma(const ProgramaEvaluacion& p) {
  if (p.Recorre) return "recorre la tabla\n";
  return TextoPasos(p.Pasos, nullptr) + TextoValor(p.ResultadoConstante, p.Constante, 'r', p.Resultado) +
         (p.ConAzar ? "azar\n" : "");
}

}  // namespace dorvalis
