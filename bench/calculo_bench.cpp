// Plotting, root search, area and the symbolic derivative: the numeric work of the graph and of
// the function-study operations.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/banco.h"
#include "engine/calculus/estudio.h"
#include "engine/calculus/raices.h"
#include "engine/derivative/deriva.h"
#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "graph/grafica.h"

namespace banco {

const std::vector<std::string> FuncionesTrazado = {
    "SIN(X)*X^2+3*X-1", "X+1", "3*X^4-2*X^3+X^2-5*X+7", "(0.1*X+1)*X+1.1-SIN(X)-LOG(X)/X*3/4"};

const char* const TextoDerivada = "SIN(COS(X^2+1)*EXP(-X))/(1+LOG(X^2+1))^3-ATN(SQR(X^2+1)*TAN(X/2))";

namespace {

using namespace dorvalis;

constexpr int PasosTrazado = 4800;

std::vector<std::string> Normalizadas(const std::vector<std::string>& textos) {
  Calculo cal;
  std::vector<std::string> r;
  for (std::string t : textos) {
    if (!SintaxisValida(cal, t)) return {};
    r.push_back(t);
  }
  return r;
}

// Both sides compile each function once per drawing, as DibujarActivadas does.
void TrazaDorvalis(benchmark::State& estado) {
  const auto funciones = Normalizadas(FuncionesTrazado);
  if (funciones.empty()) {
    estado.SkipWithError("una función no pasa la comprobación");
    return;
  }
  Grafica g;
  g.PuntosATrazar = PasosTrazado;
  for (auto _ : estado) {
    for (const auto& f : funciones) {
      g.CargaPuntos(std::make_shared<const FuncionCompilada>(f));
      benchmark::DoNotOptimize(g.Puntos().data());
    }
  }
  estado.counters["puntos"] = static_cast<double>(g.Puntos().size() - 1);
}

void TrazaEvaluaciones(benchmark::State& estado) {
  const auto funciones = Normalizadas(FuncionesTrazado);
  if (funciones.empty()) {
    estado.SkipWithError("una función no pasa la comprobación");
    return;
  }
  const double paso = 20.0 / PasosTrazado;
  for (auto _ : estado) {
    for (const auto& f : funciones) {
      const FuncionCompilada funcion(f);
      std::int16_t codigo = 0;
      double x = -10;
      for (int k = 0; k <= PasosTrazado; ++k, x += paso) {
        const double v = funcion.Evalua(x, codigo);
        if (codigo != 0) codigo = 0;
        else benchmark::DoNotOptimize(v);
      }
    }
  }
}

void Raices(benchmark::State& estado, std::string texto) {
  Calculo cal;
  if (!SintaxisValida(cal, texto)) {
    estado.SkipWithError("la función no pasa la comprobación");
    return;
  }
  const FuncionCompilada funcion(texto);
  for (auto _ : estado) benchmark::DoNotOptimize(BuscaRaices(cal, funcion, -10, 10, 20.0 / 1000));
}

void Area(benchmark::State& estado, std::string texto) {
  Calculo cal;
  if (!SintaxisValida(cal, texto)) {
    estado.SkipWithError("la función no pasa la comprobación");
    return;
  }
  for (auto _ : estado) {
    std::string salida;
    DevArea(cal, texto, -10, 10, 20.0 / 1000, salida);
    benchmark::DoNotOptimize(salida.data());
  }
}

void Derivada(benchmark::State& estado) {
  Calculo cal;
  std::string texto = TextoDerivada;
  if (!SintaxisValida(cal, texto)) {
    estado.SkipWithError("la expresión no pasa la comprobación");
    return;
  }
  std::size_t largo = 0;
  for (auto _ : estado) {
    const std::string d = Deriva(texto);
    largo = d.size();
    benchmark::DoNotOptimize(d.data());
  }
  estado.counters["caracteres"] = static_cast<double>(largo);
}

}  // namespace

void RegistraCalculo() {
  Repite(benchmark::RegisterBenchmark("Traza/Dorvalis", TrazaDorvalis)->Unit(benchmark::kMicrosecond));
  Repite(benchmark::RegisterBenchmark("Traza/Evaluaciones", TrazaEvaluaciones)->Unit(benchmark::kMicrosecond));
  Repite(benchmark::RegisterBenchmark("Raices/Dorvalis", Raices, std::string("X^3-2*X-5"))->Unit(benchmark::kMicrosecond));
  Repite(benchmark::RegisterBenchmark("Raices/SinRaiz", Raices, std::string("X^2+SIN(X)+2"))->Unit(benchmark::kMicrosecond));
  Repite(benchmark::RegisterBenchmark("Area/Dorvalis", Area, std::string("SIN(X)*X^2+3*X-1"))->Unit(benchmark::kMicrosecond));
  Repite(benchmark::RegisterBenchmark("Deriva/Dorvalis", Derivada)->Unit(benchmark::kMicrosecond));
}

}  // namespace banco
