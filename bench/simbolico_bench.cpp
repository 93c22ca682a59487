// Full expansion of powers of sums against GiNaC's expand, in the same run. SymPy's figures come
// from a Python process (see the summary).
#include <benchmark/benchmark.h>
#include <ginac/ginac.h>

#include <cctype>
#include <map>
#include <string>

#include "bench/banco.h"
#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/symbolic/desarrollo.h"
#include "engine/symbolic/multivariable.h"

namespace banco {

const std::vector<CasoDesarrollo> CasosDesarrollo = {
    {"(X+1)^10", false, 10},          {"(X+1)^20", false, 20},
    {"(X+1)^40", false, 40},          {"(X+1)^100", false, 100},
    {"(X+1)^400", false, 400},        {"(X+1)^1000", false, 1000},
    {"(A+B+C+1)^6", true, 6},         {"(A+B+C+D+E+F+G+H)^5", true, 5},
    {"(A+B+C+D+E+F)^7", true, 7},
};

namespace {

using namespace dorvalis;

// What "Desarrollo completo" and its multivariable form do with the line once it is read.
bool Desarrolla(const CasoDesarrollo& caso, std::string& s) {
  Calculo cal;
  s = caso.multivariable ? SustituyeVariables(caso.nombre) : caso.nombre;
  if (caso.multivariable) cal.FuncionAdicional = "SLN(";
  const bool aceptada = SintaxisValida(cal, s);
  cal.FuncionAdicional.clear();
  if (!aceptada) return false;
  DesarrolloCompleto(cal, CompilaTabla(cal, s), s);
  if (caso.multivariable) s = SustituyeSln(s);
  return cal.CodigoError == 0;
}

void DesarrollaDorvalis(benchmark::State& estado, CasoDesarrollo caso) {
  std::string s;
  if (!Desarrolla(caso, s)) {
    estado.SkipWithError("el desarrollo falló");
    return;
  }
  for (auto _ : estado) {
    Desarrolla(caso, s);
    benchmark::DoNotOptimize(s.data());
  }
  estado.counters["caracteres"] = static_cast<double>(s.size());
}

// The base of the case's power, "(A+B+C+1)" from "(A+B+C+1)^6": one symbol per letter, numbers as
// they stand.
GiNaC::ex BaseGiNaC(const std::string& nombre) {
  static std::map<char, GiNaC::symbol> simbolos;
  GiNaC::ex base = 0;
  const std::string dentro = nombre.substr(1, nombre.find(')') - 1);
  std::size_t i = 0;
  while (i < dentro.size()) {
    const std::size_t fin = dentro.find('+', i);
    const std::string termino = dentro.substr(i, fin == std::string::npos ? std::string::npos : fin - i);
    if (termino.size() == 1 && std::isalpha(static_cast<unsigned char>(termino[0]))) {
      auto it = simbolos.try_emplace(termino[0], std::string(1, termino[0])).first;
      base += it->second;
    } else {
      base += std::stoi(termino);
    }
    if (fin == std::string::npos) break;
    i = fin + 1;
  }
  return base;
}

void DesarrollaGiNaC(benchmark::State& estado, CasoDesarrollo caso) {
  const GiNaC::ex base = BaseGiNaC(caso.nombre);
  std::size_t terminos = 0;
  for (auto _ : estado) {
    // A new power each time, so that no expanded form is kept from the last round.
    const GiNaC::ex r = GiNaC::pow(base, caso.exponente).expand();
    terminos = r.nops();
    benchmark::DoNotOptimize(&r);
  }
  estado.counters["terminos"] = static_cast<double>(terminos);
}

}  // namespace

void RegistraSimbolico() {
  for (const auto& caso : CasosDesarrollo) {
    Repite(benchmark::RegisterBenchmark(("Desarrollo/Dorvalis/" + caso.nombre).c_str(), DesarrollaDorvalis, caso)
        ->Unit(benchmark::kMicrosecond), 3);
    Repite(benchmark::RegisterBenchmark(("Desarrollo/GiNaC/" + caso.nombre).c_str(), DesarrollaGiNaC, caso)
        ->Unit(benchmark::kMicrosecond), 3);
  }
}

}  // namespace banco
