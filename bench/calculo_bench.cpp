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

// The fourth text holds LOG(X)/X, undefined for X <= 0, so a sweep from -10 to 10 also passes
// through points without a value. The extern declaration in banco.h gives this const vector its
// external linkage.
const std::vector<std::string> FuncionesTrazado = {
    "SIN(X)*X^2+3*X-1", "X+1", "3*X^4-2*X^3+X^2-5*X+7", "(0.1*X+1)*X+1.1-SIN(X)-LOG(X)/X*3/4"};

// The workbench case "Derivar" uses this text too, so a change here moves both times.
const char* const TextoDerivada = "SIN(COS(X^2+1)*EXP(-X))/(1+LOG(X^2+1))^3-ATN(SQR(X^2+1)*TAN(X/2))";

namespace {

using namespace dorvalis;

// Over the 20 units from -10 to 10 a step is 20 / 4800, about 0.00417.
constexpr int PasosTrazado = 4800;

// One rejected text empties the whole result, so callers take an empty vector as failure and never
// time a partial list.
std::vector<std::string> Normalizadas(const std::vector<std::string>& textos) {
  Calculo cal;
  std::vector<std::string> r;
  // Each text is copied, so the check works on its own string and what it leaves there is what
  // gets stored.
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
      // Compilation is inside the timed loop, and one iteration covers the four functions, not
      // one.
      g.CargaPuntos(std::make_shared<const FuncionCompilada>(f));
      benchmark::DoNotOptimize(g.Puntos().data());
    }
  }
  // Read after the loop, so the count belongs to the last function loaded.
  estado.counters["puntos"] = static_cast<double>(g.Puntos().size() - 1);
}

// A surface that draws nothing: what is left is the graph's own work.
struct SuperficieMuda : SuperficieDibujo {
  void Borra() override {}
  void PonPunto(double, double, Color) override {}
  void LineaHasta(double, double, Color) override {}
};

// The picture of one function as the exports draw it, alone or with its two derivatives and a
// result (an area with its function drawn apart, and three marked points).
void TrazaVista(benchmark::State& estado, bool conMas) {
  // The least a text box needs for the graph to take its formula from it. It is declared before
  // the graph, which keeps a plain pointer to it, and so is destroyed after it.
  struct Caja : CajaTexto {
    std::string texto = "SIN(X)*X^2+3*X-1";
    std::string Texto() const override { return texto; }
    void PonTexto(const std::string& t) override { texto = t; }
    int InicioSeleccion() const override { return 0; }
    int LongitudSeleccion() const override { return 0; }
    void Selecciona(int, int) override {}
    void Enfoca() override {}
    bool Bloqueada() const override { return true; }
    void PonBloqueada(bool) override {}
  } caja;
  Grafica g;
  g.PuntosATrazar = PasosTrazado;
  g.txtfx[0] = &caja;
  g.FuncionActivada[0] = true;
  if (conMas) {
    g.DibujarDerivada[0] = {true, true};
    ResultadoDibujado r;
    r.funcion = "X^3/10-X";
    r.conArea = true;
    r.desde = -5;
    r.hasta = 5;
    // The marks lie on X^3/10-X, near its extremes at X = -1.826 and 1.826: at -1.8 it gives
    // -0.5832 + 1.8 = 1.2168, written as 1.2.
    r.puntos = {{-1.8, 1.2, "(-1.8; 1.2)"}, {0, 0, "(0; 0)"}, {1.8, -1.2, "(1.8; -1.2)"}};
    g.PonResultado(r);
  }
  SuperficieMuda superficie;
  for (auto _ : estado) {
    // Without this, drawings after the first could reuse earlier samples and the time would leave
    // out the evaluations.
    g.OlvidaMuestras();
    g.DibujaVista(superficie);
    benchmark::DoNotOptimize(g.Puntos().data());
  }
}

// The same four functions compiled and evaluated point by point with no graph, to tell how much of
// Traza/Dorvalis is evaluation.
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
      // The integer counter fixes the number of points at 4801 per function; x is a running sum
      // whose rounding could otherwise add or drop the last one.
      for (int k = 0; k <= PasosTrazado; ++k, x += paso) {
        const double v = funcion.Evalua(x, codigo);
        // The code is cleared after a failed point so that the failure does not carry over to the
        // next one.
        if (codigo != 0) codigo = 0;
        else benchmark::DoNotOptimize(v);
      }
    }
  }
}

// Checking and compiling stay outside the loop, so only the search is timed. Its step is 20 / 1000
// = 0.02.
void Raices(benchmark::State& estado, std::string texto) {
  Calculo cal;
  if (!SintaxisValida(cal, texto)) {
    estado.SkipWithError("la función no pasa la comprobación");
    return;
  }
  const FuncionCompilada funcion(texto);
  for (auto _ : estado) benchmark::DoNotOptimize(BuscaRaices(cal, funcion, -10, 10, 20.0 / 1000));
}

// Unlike the root search, this hands over the text and not a compiled function, so whatever
// DevArea does with the text is in the time, as is building a new output string.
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

// Times the derivative from text to text; the check runs once, before the loop. The counter gives
// the length of the derivative, which shows whether a change in time comes with a longer or
// shorter result.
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
  Repite(benchmark::RegisterBenchmark("Traza/Vista", TrazaVista, false)->Unit(benchmark::kMicrosecond));
  Repite(benchmark::RegisterBenchmark("Traza/VistaConDerivadasYResultado", TrazaVista, true)->Unit(benchmark::kMicrosecond));
  // The real root is near 2.0946, so the search has a change of sign to close in on.
  Repite(benchmark::RegisterBenchmark("Raices/Dorvalis", Raices, std::string("X^3-2*X-5"))->Unit(benchmark::kMicrosecond));
  // X^2+SIN(X)+2 is never below 1, so no change of sign cuts the scan short.
  Repite(benchmark::RegisterBenchmark("Raices/SinRaiz", Raices, std::string("X^2+SIN(X)+2"))->Unit(benchmark::kMicrosecond));
  Repite(benchmark::RegisterBenchmark("Area/Dorvalis", Area, std::string("SIN(X)*X^2+3*X-1"))->Unit(benchmark::kMicrosecond));
  Repite(benchmark::RegisterBenchmark("Deriva/Dorvalis", Derivada)->Unit(benchmark::kMicrosecond));
}

}  // namespace banco
