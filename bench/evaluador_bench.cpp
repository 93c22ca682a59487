// Plotting and the root search evaluate one compiled table thousands of times: this is their cost.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/expression/expresion.h"

namespace {

void EvaluaPolinomioTrigonometrico(benchmark::State& estado) {
  dorvalis::ReiniciaExpresión();
  std::string texto = "SIN(X)*X^2+3*X-1";
  if (!dorvalis::Sintaxis(texto)) {
    estado.SkipWithError("la expresión no pasa la comprobación");
    return;
  }
  dorvalis::CompilaExpresión(texto);
  double x = -10;
  for (auto _ : estado) {
    dorvalis::EvalúaExpresión(x);
    benchmark::DoNotOptimize(dorvalis::ResultadoExpresión());
    x += 1.0 / 15;
    if (x > 10) x = -10;
  }
}
BENCHMARK(EvaluaPolinomioTrigonometrico);

}  // namespace
