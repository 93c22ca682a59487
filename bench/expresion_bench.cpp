// Evaluation and compilation of the expression engine against muparser and against the same
// expressions written by hand in C++ (std::pow for "^"), the limit of what a table can reach.
#include <benchmark/benchmark.h>
#include <muParser.h>
#ifdef BANCO_CON_OPENMP
#include <omp.h>
#endif

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bench/banco.h"
#include "engine/expression/compilador_reescritura.h"
#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"

namespace banco {

const std::vector<TextoEvaluacion> TextosEvaluacion = {
    {"SIN(X)*X^2+3*X-1", true},
    {"X+1", false},
    {"3*X^4-2*X^3+X^2-5*X+7", false},
    {"SIN(X)*COS(X)+EXP(-X*X/2)/SQR(2*3.14159)+LOG(X*X+2)*ATN(X)", true},
    {"(0.1*X+1)*X+1.1-SIN(X)-LOG(X)/X*3/4", true},
    {"7*X^7+6*X^6+5*X^5+4*X^4+3*X^3+2*X^2+X+0.1", false},
};

std::string TextoLargo(std::size_t largo) {
  std::string s;
  for (std::size_t i = 0;; ++i) {
    const std::string pieza = std::string(s.empty() ? "" : "+") + "(" +
                              TextosEvaluacion[i % TextosEvaluacion.size()].texto + ")";
    if (s.size() + pieza.size() + 2 > largo) break;
    s += pieza;
  }
  while (largo - s.size() >= 2) s += "+1";
  if (s.size() < largo) s += "0";
  return s;
}

std::string EnMuparser(const std::string& texto) {
  static const std::pair<const char*, const char*> nombres[] = {
      {"SIN(", "sin("}, {"COS(", "cos("}, {"EXP(", "exp("}, {"SQR(", "sqrt("}, {"ATN(", "atan("}, {"LOG(", "ln("}};
  std::string s = texto;
  for (const auto& [nuestro, suyo] : nombres) {
    const std::string a = nuestro, b = suyo;
    for (std::size_t p = s.find(a); p != std::string::npos; p = s.find(a, p + b.size())) s.replace(p, a.size(), b);
  }
  return s;
}

namespace {

using namespace dorvalis;

// Written as a person would, one call per value as the table is.
using FuncionMano = double (*)(double);
[[gnu::noinline]] double Mano1(double x) { return std::sin(x) * std::pow(x, 2) + 3 * x - 1; }
[[gnu::noinline]] double Mano2(double x) { return x + 1; }
[[gnu::noinline]] double Mano3(double x) {
  return 3 * std::pow(x, 4) - 2 * std::pow(x, 3) + std::pow(x, 2) - 5 * x + 7;
}
[[gnu::noinline]] double Mano4(double x) {
  return std::sin(x) * std::cos(x) + std::exp(-x * x / 2) / std::sqrt(2 * 3.14159) + std::log(x * x + 2) * std::atan(x);
}
[[gnu::noinline]] double Mano5(double x) { return (0.1 * x + 1) * x + 1.1 - std::sin(x) - std::log(x) / x * 3 / 4; }
[[gnu::noinline]] double Mano6(double x) {
  return 7 * std::pow(x, 7) + 6 * std::pow(x, 6) + 5 * std::pow(x, 5) + 4 * std::pow(x, 4) + 3 * std::pow(x, 3) +
         2 * std::pow(x, 2) + x + 0.1;
}
const FuncionMano Manos[] = {Mano1, Mano2, Mano3, Mano4, Mano5, Mano6};

// The evaluation text checked and compiled, as the graph compiles each function once.
FuncionCompilada Compilada(std::size_t i) {
  Calculo cal;
  std::string texto = TextosEvaluacion[i].texto;
  SintaxisValida(cal, texto);
  return FuncionCompilada(texto);
}

// The three must agree before any of them is timed, or the comparison means nothing.
bool MismoValor(double a, double b) { return std::abs(a - b) <= 1e-12 * (1 + std::abs(b)); }

bool CompruebaCaso(std::size_t i, std::string& error) {
  Calculo cal;
  std::string texto = TextosEvaluacion[i].texto;
  if (!SintaxisValida(cal, texto)) {
    error = "la expresión no pasa la comprobación";
    return false;
  }
  const FuncionCompilada f(texto);
  double x = 0.5;
  mu::Parser p;
  p.DefineVar("X", &x);
  p.SetExpr(EnMuparser(TextosEvaluacion[i].texto));
  for (double v : {0.5, 1.25, 3.0, 9.5}) {
    x = v;
    std::int16_t codigo = 0;
    const double y = f.Evalua(v, codigo);
    if (codigo != 0 || !MismoValor(y, Manos[i](v)) || !MismoValor(p.Eval(), Manos[i](v))) {
      error = "los tres cálculos no dan el mismo valor";
      return false;
    }
  }
  return true;
}

void EvaluaDorvalis(benchmark::State& estado, std::size_t i) {
  std::string error;
  if (!CompruebaCaso(i, error)) {
    estado.SkipWithError(error.c_str());
    return;
  }
  const FuncionCompilada f = Compilada(i);
  std::int16_t codigo = 0;
  double x = 0.5;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(f.Evalua(x, codigo));
    x = SiguienteX(x);
  }
  if (codigo != 0) estado.SkipWithError("una evaluación falló");
}

// With its optimizer muparser folds constants and turns x^2, x^3 and x^4 into products, which
// changes bits; without it, it runs every operation as written, as the table does.
void EvaluaMuparser(benchmark::State& estado, std::size_t i, bool optimiza) {
  double x = 0.5;
  mu::Parser p;
  p.EnableOptimizer(optimiza);
  p.DefineVar("X", &x);
  p.SetExpr(EnMuparser(TextosEvaluacion[i].texto));
  benchmark::DoNotOptimize(p.Eval());
  for (auto _ : estado) {
    benchmark::DoNotOptimize(p.Eval());
    x = SiguienteX(x);
  }
}

void EvaluaMano(benchmark::State& estado, std::size_t i) {
  double x = 0.5;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(Manos[i](x));
    x = SiguienteX(x);
  }
}

// A grid of the sweep's range, every point defined for every text.
constexpr int PuntosRejilla = 4096;
const std::vector<double>& Rejilla() {
  static const std::vector<double> x = [] {
    std::vector<double> v(PuntosRejilla);
    for (int j = 0; j < PuntosRejilla; ++j) v[static_cast<std::size_t>(j)] = 0.5 + 9.0 * j / PuntosRejilla;
    return v;
  }();
  return x;
}

// The grid in blocks, as the plot, the root search and the area evaluate theirs; checked against
// one evaluation after another before it is timed.
void RejillaDorvalis(benchmark::State& estado, std::size_t i) {
  std::string error;
  if (!CompruebaCaso(i, error)) {
    estado.SkipWithError(error.c_str());
    return;
  }
  const FuncionCompilada f = Compilada(i);
  const auto& x = Rejilla();
  std::vector<double> y(x.size());
  std::vector<std::int16_t> c(x.size());
  f.EvaluaBloque(x.data(), y.data(), c.data(), x.size());
  for (std::size_t j = 0; j < x.size(); ++j) {
    std::int16_t codigo = 0;
    if (c[j] != 0 || f.Evalua(x[j], codigo) != y[j] || codigo != 0) {
      estado.SkipWithError("el bloque no da los valores de una evaluación tras otra");
      return;
    }
  }
  for (auto _ : estado) {
    f.EvaluaBloque(x.data(), y.data(), c.data(), x.size());
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  estado.counters["puntos"] = static_cast<double>(x.size());
}

void RejillaMano(benchmark::State& estado, std::size_t i) {
  const auto& x = Rejilla();
  std::vector<double> y(x.size());
  for (auto _ : estado) {
    for (std::size_t j = 0; j < x.size(); ++j) y[j] = Manos[i](x[j]);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
}

// muparser's bulk mode reads X from an array, one value per result; on one thread, so that its
// time per point is comparable.
void RejillaMuparser(benchmark::State& estado, std::size_t i) {
#ifdef BANCO_CON_OPENMP
  omp_set_num_threads(1);
#endif
  std::vector<double> x = Rejilla();
  std::vector<double> y(x.size());
  mu::Parser p;
  p.DefineVar("X", x.data());
  p.SetExpr(EnMuparser(TextosEvaluacion[i].texto));
  p.Eval(y.data(), static_cast<int>(y.size()));
  for (auto _ : estado) {
    p.Eval(y.data(), static_cast<int>(y.size()));
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
}

void CompilaDorvalis(benchmark::State& estado, std::string texto) {
  Calculo cal;
  std::string normal = texto;
  if (!SintaxisValida(cal, normal)) {
    estado.SkipWithError("la expresión no pasa la comprobación");
    return;
  }
  // The symbolic engines walk the table in order: a faster table that differs is no table.
  TablaInstrucciones definicion, tabla;
  std::int16_t codigo = 0;
  CompilaPorReescritura(normal, definicion, codigo);
  CompilaEn(normal, tabla, codigo);
  if (!(tabla == definicion)) {
    estado.SkipWithError("la tabla difiere de la de la reescritura");
    return;
  }
  // Into the same table each time, whose arrays keep their memory from the last compilation.
  for (auto _ : estado) {
    std::string t = texto;
    benchmark::DoNotOptimize(SintaxisValida(cal, t));
    CompilaEn(t, tabla, codigo);
    benchmark::DoNotOptimize(tabla.Instrucciones.data());
  }
  estado.counters["caracteres"] = static_cast<double>(texto.size());
}

void CompilaMuparser(benchmark::State& estado, std::string texto) {
  double x = 1;
  mu::Parser p;
  p.DefineVar("X", &x);
  const std::string suyo = EnMuparser(texto);
  // muparser parses on the first evaluation after SetExpr.
  for (auto _ : estado) {
    p.SetExpr(suyo);
    benchmark::DoNotOptimize(p.Eval());
  }
}

}  // namespace

void RegistraExpresion() {
  for (std::size_t i = 0; i < TextosEvaluacion.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    Repite(benchmark::RegisterBenchmark(("Evalua/Dorvalis/" + n).c_str(), EvaluaDorvalis, i));
    Repite(benchmark::RegisterBenchmark(("Evalua/muparser/" + n).c_str(), EvaluaMuparser, i, true));
    Repite(benchmark::RegisterBenchmark(("Evalua/muparserSinOptimizar/" + n).c_str(), EvaluaMuparser, i, false));
    Repite(benchmark::RegisterBenchmark(("Evalua/CMano/" + n).c_str(), EvaluaMano, i));
  }
  for (std::size_t i = 0; i < TextosEvaluacion.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    Repite(benchmark::RegisterBenchmark(("Rejilla/Dorvalis/" + n).c_str(), RejillaDorvalis, i)->Unit(benchmark::kMicrosecond));
    Repite(benchmark::RegisterBenchmark(("Rejilla/CMano/" + n).c_str(), RejillaMano, i)->Unit(benchmark::kMicrosecond));
    Repite(benchmark::RegisterBenchmark(("Rejilla/muparserBulk/" + n).c_str(), RejillaMuparser, i)->Unit(benchmark::kMicrosecond));
  }
  for (std::size_t i = 0; i < TextosEvaluacion.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    Repite(benchmark::RegisterBenchmark(("Compila/Dorvalis/" + n).c_str(), CompilaDorvalis, std::string(TextosEvaluacion[i].texto)));
    Repite(benchmark::RegisterBenchmark(("Compila/muparser/" + n).c_str(), CompilaMuparser, std::string(TextosEvaluacion[i].texto)));
  }
  for (std::size_t largo : {100, 2000}) {
    const std::string n = "L" + std::to_string(largo);
    Repite(benchmark::RegisterBenchmark(("Compila/Dorvalis/" + n).c_str(), CompilaDorvalis, TextoLargo(largo)));
    Repite(benchmark::RegisterBenchmark(("Compila/muparser/" + n).c_str(), CompilaMuparser, TextoLargo(largo)));
  }
}

}  // namespace banco
