// Maxima, minima and inflection points of a long sum of sines, as the workbench finds them, beside
// a loop written by hand that scans and halves the same way on derivatives coded by hand: the
// evaluation of the sum at the points of the search is the work both must do, and the rest is
// what the program adds to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/banco.h"
#include "operaciones/registro.h"
#include "platform/consola/caja_memoria.h"
#include "workbench/mesa.h"

namespace banco {

namespace {

using namespace dorvalis;

constexpr double Desde = -3, Hasta = 3;

// SIN(X)+SIN(2*X)/2+...+SIN(n*X)/n, the line of the workbench with its interval.
std::string LineaSuma(int n) {
  std::string s = "SIN(X)";
  for (int k = 2; k <= n; ++k) s += "+SIN(" + std::to_string(k) + "*X)/" + std::to_string(k);
  return s + "," + std::to_string(static_cast<int>(Desde)) + "," + std::to_string(static_cast<int>(Hasta));
}

std::size_t CuentaLineas(const std::string& texto, const std::string& prefijo) {
  std::size_t n = 0;
  for (std::size_t p = texto.find(prefijo); p != std::string::npos; p = texto.find(prefijo, p + 1)) ++n;
  return n;
}

struct CasoEstudio {
  std::string operacion;
  std::string prefijo;  // of each point written in the answer
};

void EstudioMesa(benchmark::State& estado, const CasoEstudio* caso, int n) {
  Mesa mesa;
  if (!BuscaOperacion(Operaciones(), caso->operacion)) {
    estado.SkipWithError(("la operación no está registrada: " + caso->operacion).c_str());
    return;
  }
  CajaMemoria caja;
  mesa.txtSalida = &caja;
  const std::string texto = LineaSuma(n);
  std::string respuesta;
  for (auto _ : estado) {
    caja.PonTexto(texto);
    EjecutaInstrucciones(mesa, caso->operacion);
    respuesta = caja.Texto();
  }
  const std::size_t puntos = CuentaLineas(respuesta, caso->prefijo);
  if (puntos == 0) estado.SkipWithError("la operación no halló puntos");
  estado.counters["puntos"] = static_cast<double>(puntos);
}

// The sum and its derivatives, by hand.
double Suma(double x, int n) {
  double s = 0;
  for (int k = 1; k <= n; ++k) s += std::sin(k * x) / k;
  return s;
}
double Primera(double x, int n) {
  double s = 0;
  for (int k = 1; k <= n; ++k) s += std::cos(k * x);
  return s;
}
double Segunda(double x, int n) {
  double s = 0;
  for (int k = 1; k <= n; ++k) s -= k * std::sin(k * x);
  return s;
}

int Signo(double v) { return (v > 0) - (v < 0); }

// The search of the program: the first change of sign of g from a to b + h on the step h, then
// the step halved at each change until it no longer moves the abscissa.
bool Raiz(double (*g)(double, int), int n, double a, double b, double h, double& raiz) {
  b += h;
  double x = a;
  const int s0 = Signo(g(x, n));
  double p = x, cambio = 0;
  bool acotada = false;
  for (;;) {
    if (x > b) return false;
    x = p + h;
    if (acotada && x > cambio) x = cambio;
    if (x == p) {
      if (!acotada) return false;
      raiz = x;
      return true;
    }
    if (Signo(g(x, n)) == s0) {
      p = x;
      continue;
    }
    h /= 2;
    cambio = x;
    acotada = true;
  }
}

struct Punto {
  double x, valor;
  int curvatura;
};

// Every root of g on the interval, each search starting one step past the root before, with the
// sign of clasifica (when given) and the value of the sum at the root rounded to 8 decimals.
std::vector<Punto> Puntos(double (*g)(double, int), double (*clasifica)(double, int), int n) {
  std::vector<Punto> puntos;
  const double h = (Hasta - Desde) / 1000;
  double a = Desde;
  for (;;) {
    double r = a;
    if (!Raiz(g, n, a, Hasta, h, r)) break;
    const double x = std::round(r * 1e8) / 1e8;
    const int c = clasifica ? Signo(clasifica(x, n)) : 0;
    if (!clasifica || c != 0) puntos.push_back({x, Suma(x, n), c});
    const double siguiente = std::max(x, r) + h;
    if (!(siguiente > a)) break;
    a = siguiente;
    if (!(a <= Hasta)) break;
  }
  return puntos;
}

void ExtremosMano(benchmark::State& estado, int n, int curvatura) {
  std::size_t cuantos = 0;
  for (auto _ : estado) {
    const auto puntos = Puntos(Primera, Segunda, n);
    cuantos = static_cast<std::size_t>(
        std::count_if(puntos.begin(), puntos.end(), [&](const Punto& p) { return p.curvatura == curvatura; }));
    benchmark::DoNotOptimize(puntos.data());
  }
  estado.counters["puntos"] = static_cast<double>(cuantos);
}

void InflexionMano(benchmark::State& estado, int n) {
  std::size_t cuantos = 0;
  for (auto _ : estado) {
    const auto puntos = Puntos(Segunda, nullptr, n);
    cuantos = puntos.size();
    benchmark::DoNotOptimize(puntos.data());
  }
  estado.counters["puntos"] = static_cast<double>(cuantos);
}

}  // namespace

void RegistraExtremos() {
  static const CasoEstudio maximos{"Hallar máximos", "'Máximo en X="};
  static const CasoEstudio minimos{"Hallar mínimos", "'Mínimo en X="};
  static const CasoEstudio inflexion{"Hallar puntos de inflexión", "'Punto de inflexión en X="};
  for (int n : {128, 256}) {
    const std::string t = "/" + std::to_string(n);
    Repite(benchmark::RegisterBenchmark(("Mesa/Maximos/SumaSenos" + t).c_str(), EstudioMesa, &maximos, n)
               ->Unit(benchmark::kMillisecond), 3);
    Repite(benchmark::RegisterBenchmark(("Mesa/Minimos/SumaSenos" + t).c_str(), EstudioMesa, &minimos, n)
               ->Unit(benchmark::kMillisecond), 3);
    Repite(benchmark::RegisterBenchmark(("Mesa/Inflexion/SumaSenos" + t).c_str(), EstudioMesa, &inflexion, n)
               ->Unit(benchmark::kMillisecond), 3);
  }
  // The loop by hand at both sizes: its own growth is the floor of the program's, since the
  // points found grow with the terms on a grid of a thousand steps.
  for (int n : {128, 256}) {
    const std::string t = "/SumaSenos/" + std::to_string(n);
    Repite(benchmark::RegisterBenchmark(("Extremos/CMano/Maximos" + t).c_str(), ExtremosMano, n, -1)
               ->Unit(benchmark::kMillisecond), 3);
    Repite(benchmark::RegisterBenchmark(("Extremos/CMano/Minimos" + t).c_str(), ExtremosMano, n, 1)
               ->Unit(benchmark::kMillisecond), 3);
    Repite(benchmark::RegisterBenchmark(("Extremos/CMano/Inflexion" + t).c_str(), InflexionMano, n)
               ->Unit(benchmark::kMillisecond), 3);
  }
}

}  // namespace banco
