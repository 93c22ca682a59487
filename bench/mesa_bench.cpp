// Workbench operations run as the menu runs them: the text goes into txtSalida and the
// dispatcher reads it, so reading the data lines and writing the answer are in the time.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/banco.h"
#include "engine/expression/expresion.h"
#include "platform/consola/caja_memoria.h"
#include "operaciones/registro.h"
#include "workbench/mesa.h"

namespace banco {

namespace {

using namespace dorvalis;

// A banded system, five unknowns to a line, whose solution is X(j) = j. Dense systems of 256
// unknowns do not fit the workbench (a text of 32 767 characters or more overflows), so both sizes
// have the same shape and only their growth is compared.
std::vector<std::string> SistemaEnBanda(int n) {
  std::vector<std::string> lineas;
  for (int i = 1; i <= n; ++i) {
    std::string linea;
    long long b = 0;
    for (int j = i - 2; j <= i + 2; ++j) {
      if (j < 1 || j > n) continue;
      const int a = j == i ? 6 : ((i + j) % 2 == 0 ? 1 : -1);
      b += static_cast<long long>(a) * j;
      if (a < 0) linea += "-";
      else if (!linea.empty()) linea += "+";
      if (a != 1 && a != -1) linea += std::to_string(a) + "*";
      linea += "X(" + std::to_string(j) + ")";
    }
    lineas.push_back(linea + "=" + std::to_string(b));
  }
  return lineas;
}

// Every coefficient written: 50 lines of 50 terms, the densest system that fits.
std::vector<std::string> SistemaDenso(int n) {
  std::vector<std::string> lineas;
  for (int i = 1; i <= n; ++i) {
    std::string linea;
    long long b = 0;
    for (int j = 1; j <= n; ++j) {
      const int a = i == j ? 2 * n : (i + j) % 5 + 1;
      b += static_cast<long long>(a) * j;
      linea += (j > 1 ? "+" : "") + std::to_string(a) + "*X(" + std::to_string(j) + ")";
    }
    lineas.push_back(linea + "=" + std::to_string(b));
  }
  return lineas;
}

std::string Une(const std::vector<std::string>& lineas) {
  std::string s;
  for (std::size_t i = 0; i < lineas.size(); ++i) s += (i ? CRLF : "") + lineas[i];
  return s;
}

void Opera(benchmark::State& estado, const CasoMesa* caso) {
  Mesa mesa;
  if (!BuscaOperacion(Operaciones(), caso->operacion)) {
    estado.SkipWithError(("la operación no está registrada: " + caso->operacion).c_str());
    return;
  }
  CajaMemoria caja;
  mesa.txtSalida = &caja;
  const std::string texto = Une(caso->lineas);
  std::size_t largo = 0;
  for (auto _ : estado) {
    caja.PonTexto(texto);
    EjecutaInstrucciones(mesa, caso->operacion);
    largo = caja.Texto().size();
  }
  if (largo <= texto.size()) estado.SkipWithError("la operación no añadió respuesta");
  estado.counters["caracteres"] = static_cast<double>(largo);
}

}  // namespace

const std::vector<CasoMesa>& CasosMesa() {
  static const std::vector<CasoMesa> casos = {
      {"Sistema/50", "Resolver sistema lineal", SistemaEnBanda(50)},
      {"Sistema/256", "Resolver sistema lineal", SistemaEnBanda(256)},
      {"Sistema/50denso", "Resolver sistema lineal", SistemaDenso(50)},
      {"Primos/25000", "Hallar números primos", {"2147458647", "2147483647"}},
      {"Divisores/735134400", "Hallar divisores", {"735134400"}},
      {"Derivar", "Derivar", {TextoDerivada}},
      {"DesarrolloCompleto/(X+1)^100", "Desarrollo completo", {"(X+1)^100"}},
      {"DesarrolloMultivariable/(A+B+C+1)^6", "Desarrollo completo multivariable", {"(A+B+C+1)^6"}},
      // 64 crossings, each a root search of a thousand steps and its halvings; and the longest
      // table the row counter allows.
      {"Intersecciones/SIN(X),COS(X),-100,100", "Hallar intersecciones", {"SIN(X),COS(X),-100,100"}},
      {"Tabla/32767", "Tabla de valores", {"SIN(X)*EXP(-X/1000),0,32766,1"}},
      // Inputs the fuzzers found slow: sums raised to large powers, expensive by the algorithms
      // (one symbolic product per unit of the exponent), kept here to watch their cost.
      {"Costoso/(X-3)^311", "Simplificar función racional", {"(X-3)^311"}},
      {"Costoso/8/(X-2)^303", "Simplificar función racional", {"8/(X-2)^303"}},
      {"Costoso/(X+7)^300", "Desarrollo completo", {"(X+7)^300"}},
      {"Costoso/(A-1+2+B)^30", "Desarrollo completo multivariable", {"(A-1+2+B)^30"}},
      // The greatest common divisor and least common multiple load their functions through the
      // same symbolic products and collection as the simplification.
      {"Costoso/MCD (X-1)^20*(X+2)^10,(X+2)^15*(X-1)^5", "Máximo común divisor función racional", {"(X-1)^20*(X+2)^10,(X+2)^15*(X-1)^5"}},
      {"Costoso/MCM (X-1)^20*(X+2)^10,(X+2)^15*(X-1)^5", "Mínimo común múltiplo función racional", {"(X-1)^20*(X+2)^10,(X+2)^15*(X-1)^5"}},
  };
  return casos;
}

void RegistraMesa() {
  for (const auto& caso : CasosMesa()) {
    Repite(benchmark::RegisterBenchmark(("Mesa/" + caso.nombre).c_str(), Opera, &caso)->Unit(benchmark::kMillisecond), 3);
  }
}

}  // namespace banco
