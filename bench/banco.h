// What the benchmark files share: the cases, the registration of each group and the names under
// which the summary finds their times.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace banco {

// Every benchmark runs several times and the summary takes the fastest run: on a shared machine
// the slower runs also measure the other programs.
inline benchmark::internal::Benchmark* Repite(benchmark::internal::Benchmark* b, int veces = 5) {
  return b->MinTime(0.2)->Repetitions(veces)->ReportAggregatesOnly(true)->ComputeStatistics(
      "min", +[](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The evaluation texts, in the order of the summary.
struct TextoEvaluacion {
  const char* texto;
  bool conFunciones;  // the texts whose cost is mostly library functions
};
extern const std::vector<TextoEvaluacion> TextosEvaluacion;

// A text of exactly `largo` characters built from the evaluation texts.
std::string TextoLargo(std::size_t largo);
// The same expression in muparser's names (lower case, "sqrt", "atan", "ln").
std::string EnMuparser(const std::string& texto);

// The next X of the sweep every evaluation benchmark makes, from 0.5 to 9.5: all texts are defined
// there. The step is not a binary fraction, so the values carry all their bits, as plotted ones do.
inline double SiguienteX(double x) {
  x += 0.0371;
  return x > 9.5 ? x - 9 : x;
}

// The four functions of the plotting benchmark.
extern const std::vector<std::string> FuncionesTrazado;

// The polynomials expanded, with the texts the references expand.
struct CasoDesarrollo {
  std::string nombre;  // the text the user types
  bool multivariable;
  int exponente;
};
extern const std::vector<CasoDesarrollo> CasosDesarrollo;

// A workbench operation on a workbench text: its lines are joined by CR LF in the workbench and
// by LF in the file given to dorvalis-lote.
struct CasoMesa {
  std::string nombre;
  std::string operacion;
  std::vector<std::string> lineas;
};
const std::vector<CasoMesa>& CasosMesa();

// The nested expression differentiated.
extern const char* const TextoDerivada;

void RegistraExpresion();
void RegistraCalculo();
void RegistraSimbolico();
void RegistraMesa();
void RegistraPotencias();
void RegistraRacional();
void RegistraExtremos();

}  // namespace banco
