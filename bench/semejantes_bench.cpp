// Like terms of functions: "Derivar" of a product of sines and of a sum of sines, and "Desarrollo
// simplificado" of that sum, run on a workbench as the menu runs them, against GiNaC in the same
// run. GiNaC differentiates the expression it has built; its expand of the sum reads the text
// too, since it marks an expanded expression and a second expand of the same one costs nothing.
#include <benchmark/benchmark.h>
#include <ginac/ginac.h>

#include <string>

#include "bench/banco.h"
#include "engine/expression/expresion.h"
#include "operaciones/registro.h"
#include "platform/consola/caja_memoria.h"
#include "workbench/mesa.h"

namespace banco {

namespace {

using namespace dorvalis;

// SIN(X+1)*SIN(X+2)*...*SIN(X+n): the derivative has n terms of n factors.
std::string ProductoSenos(int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) s += (k > 1 ? "*" : "") + std::string("SIN(X+") + std::to_string(k) + ")";
  return s;
}

// SIN(1*X)/1+SIN(2*X)/2+...+SIN(n*X)/n.
std::string SumaSenos(int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) {
    const std::string c = std::to_string(k);
    s += (k > 1 ? "+" : "") + std::string("SIN(") + c + "*X)/" + c;
  }
  return s;
}

void Opera(benchmark::State& estado, std::string operacion, std::string texto) {
  Mesa mesa;
  if (!BuscaOperacion(Operaciones(), operacion)) {
    estado.SkipWithError(("la operación no está registrada: " + operacion).c_str());
    return;
  }
  CajaMemoria caja;
  mesa.txtSalida = &caja;
  std::size_t largo = 0;
  for (auto _ : estado) {
    caja.PonTexto(texto);
    EjecutaInstrucciones(mesa, operacion);
    largo = caja.Texto().size();
  }
  if (largo <= texto.size()) estado.SkipWithError("la operación no añadió respuesta");
  estado.counters["caracteres"] = static_cast<double>(largo);
}

const GiNaC::symbol& X() {
  static const GiNaC::symbol x("x");
  return x;
}

void DerivaGiNaC(benchmark::State& estado, GiNaC::ex e) {
  std::size_t terminos = 0;
  for (auto _ : estado) {
    const GiNaC::ex d = e.diff(X());
    terminos = d.nops();
    benchmark::DoNotOptimize(&d);
  }
  estado.counters["terminos"] = static_cast<double>(terminos);
}

void LeeYDesarrollaGiNaC(benchmark::State& estado, std::string texto) {
  GiNaC::symtab tabla;
  tabla["x"] = X();
  GiNaC::parser lector(tabla);
  std::size_t terminos = 0;
  for (auto _ : estado) {
    const GiNaC::ex r = lector(texto).expand();
    terminos = r.nops();
    benchmark::DoNotOptimize(&r);
  }
  estado.counters["terminos"] = static_cast<double>(terminos);
}

GiNaC::ex ProductoSenosGiNaC(int n) {
  GiNaC::ex p = 1;
  for (int k = 1; k <= n; ++k) p *= GiNaC::sin(X() + k);
  return p;
}

GiNaC::ex SumaSenosGiNaC(int n) {
  GiNaC::ex s = 0;
  for (int k = 1; k <= n; ++k) s += GiNaC::sin(k * X()) / k;
  return s;
}

// The sum in GiNaC's notation: lower-case names.
std::string EnGiNaC(std::string s) {
  for (char& c : s) c = c == 'X' ? 'x' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  return s;
}

void Registra() {
  for (const int n : {32, 48, 64}) {
    const std::string m = std::to_string(n);
    Repite(benchmark::RegisterBenchmark(("Mesa/Derivar/ProductoSenos/" + m).c_str(), Opera, "Derivar", ProductoSenos(n))
               ->Unit(benchmark::kMillisecond), 3);
    Repite(benchmark::RegisterBenchmark(("GiNaC/diff/ProductoSenos/" + m).c_str(), DerivaGiNaC, ProductoSenosGiNaC(n))
               ->Unit(benchmark::kMillisecond), 3);
  }
  Repite(benchmark::RegisterBenchmark("Mesa/Derivar/SumaSenos/512", Opera, "Derivar", SumaSenos(512))
             ->Unit(benchmark::kMillisecond), 3);
  Repite(benchmark::RegisterBenchmark("GiNaC/diff/SumaSenos/512", DerivaGiNaC, SumaSenosGiNaC(512))
             ->Unit(benchmark::kMillisecond), 3);
  Repite(benchmark::RegisterBenchmark("Mesa/DesarrolloSimplificado/SumaSenos/512", Opera, "Desarrollo simplificado",
                                      SumaSenos(512))
             ->Unit(benchmark::kMillisecond), 3);
  Repite(benchmark::RegisterBenchmark("GiNaC/expand/SumaSenos/512", LeeYDesarrollaGiNaC, EnGiNaC(SumaSenos(512)))
             ->Unit(benchmark::kMillisecond), 3);
}

// Registered as the program starts, before the groups main registers.
const bool Registrados = (Registra(), true);

}  // namespace

}  // namespace banco
