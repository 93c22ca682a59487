// Full expansion of powers of sums against GiNaC's expand, in the same run. SymPy's figures come
// from a Python process (see the summary).
#include <benchmark/benchmark.h>
#include <ginac/ginac.h>

#include <string>

#include "bench/banco.h"
#include "engine/expression/expresion.h"
#include "engine/symbolic/desarrollo.h"
#include "engine/symbolic/multivariable.h"

namespace banco {

const std::vector<CasoDesarrollo> CasosDesarrollo = {
    {"(X+1)^10", false, 10}, {"(X+1)^20", false, 20},   {"(X+1)^40", false, 40},
    {"(X+1)^100", false, 100}, {"(A+B+C+1)^6", true, 6},
};

namespace {

using namespace dorvalis;

// What "Desarrollo completo" and its multivariable form do with the line once it is read.
bool Desarrolla(const CasoDesarrollo& caso, std::string& s) {
  s = caso.multivariable ? SustituyeVariables(caso.nombre) : caso.nombre;
  if (caso.multivariable) Expresión.FunciónAdicional = "SLN(";
  const bool aceptada = Sintaxis(s);
  Expresión.FunciónAdicional.clear();
  if (!aceptada) return false;
  CompilaExpresión(s);
  DesarrolloCompleto(s);
  if (caso.multivariable) s = SustituyeSln(s);
  return Expresión.CódigoError == 0;
}

void DesarrollaDorvalis(benchmark::State& estado, CasoDesarrollo caso) {
  ReiniciaExpresión();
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

void DesarrollaGiNaC(benchmark::State& estado, CasoDesarrollo caso) {
  const GiNaC::symbol x("X"), a("A"), b("B"), c("C");
  std::size_t términos = 0;
  for (auto _ : estado) {
    // A new power each time, so that no expanded form is kept from the last round.
    const GiNaC::ex base = caso.multivariable ? GiNaC::ex(a + b + c + 1) : GiNaC::ex(x + 1);
    const GiNaC::ex r = GiNaC::pow(base, caso.exponente).expand();
    términos = r.nops();
    benchmark::DoNotOptimize(&r);
  }
  estado.counters["terminos"] = static_cast<double>(términos);
}

}  // namespace

void RegistraSimbólico() {
  for (const auto& caso : CasosDesarrollo) {
    Repite(benchmark::RegisterBenchmark(("Desarrollo/Dorvalis/" + caso.nombre).c_str(), DesarrollaDorvalis, caso)
        ->Unit(benchmark::kMicrosecond), 3);
    Repite(benchmark::RegisterBenchmark(("Desarrollo/GiNaC/" + caso.nombre).c_str(), DesarrollaGiNaC, caso)
        ->Unit(benchmark::kMicrosecond), 3);
  }
}

}  // namespace banco
