// The operation registry and the dispatcher with its error trap.
#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

// The order in which the dispatcher tries the names of the menus.
constexpr std::array<const char*, 24> OrdenOperaciones = {
    "Resolver sistema lineal",
    "Hallar máximo común divisor",
    "Hallar mínimo común múltiplo",
    "Hallar divisores",
    "Hallar factores primos",
    "Hallar números primos",
    "Hallar soluciones ecuación",
    "Hallar máximos",
    "Hallar mínimos",
    "Hallar puntos de inflexión",
    "Hallar área",
    "Derivar",
    "Hallar tangente",
    "Hallar secante",
    "Desarrollo completo",
    "Desarrollo simplificado",
    "Simplificar función racional",
    "Factorizar función racional",
    "Máximo común divisor función racional",
    "Mínimo común múltiplo función racional",
    "Desarrollo completo multivariable",
    "Desarrollo simplificado multivariable",
    "Convertir coeficientes a fracción continua",
    "Hallar polinomio de Lagrange",
};

struct FilaOperación {
  std::string nombre;
  MétodoOperación método;
};

// Rows in registration order; a function-local table so that registering from any static
// initialiser is safe.
std::vector<FilaOperación>& Filas() {
  static std::vector<FilaOperación> filas;
  return filas;
}

std::vector<FilaOperación>::iterator BuscaFila(const std::string& nombre) {
  auto& filas = Filas();
  return std::find_if(filas.begin(), filas.end(), [&](const FilaOperación& f) { return f.nombre == nombre; });
}

// Position of a name in the dispatcher's order; names outside the menus go last.
std::size_t Rango(const std::string& nombre) {
  for (std::size_t i = 0; i < OrdenOperaciones.size(); ++i)
    if (nombre == OrdenOperaciones[i]) return i;
  return OrdenOperaciones.size();
}

// Codes for the standard exceptions that can reach the trap from the library.
int CódigoDe(const std::exception& e) {
  if (dynamic_cast<const std::out_of_range*>(&e)) return FalloÍndice;
  if (dynamic_cast<const std::overflow_error*>(&e) || dynamic_cast<const std::range_error*>(&e) ||
      dynamic_cast<const std::length_error*>(&e))
    return FalloDesbordamiento;
  if (dynamic_cast<const std::domain_error*>(&e) || dynamic_cast<const std::invalid_argument*>(&e))
    return FalloArgumento;
  return 51;  // any other internal failure
}

// Engine state an abandoned operation may have left behind.
void LimpiaEstadoExpresión() {
  Expresión.CódigoError = 0;
  Expresión.FunciónAdicional.clear();
}

}  // namespace

void RegistraOperación(const std::string& nombre, MétodoOperación método) {
  auto fila = BuscaFila(nombre);
  if (!método) {
    if (fila != Filas().end()) Filas().erase(fila);
  } else if (fila != Filas().end()) {
    fila->método = método;
  } else {
    Filas().push_back({nombre, método});
  }
}

std::vector<std::string> OperacionesRegistradas() {
  auto filas = Filas();
  std::stable_sort(filas.begin(), filas.end(),
                   [](const FilaOperación& a, const FilaOperación& b) { return Rango(a.nombre) < Rango(b.nombre); });
  std::vector<std::string> nombres;
  for (const auto& f : filas) nombres.push_back(f.nombre);
  return nombres;
}

bool ExisteOperación(const std::string& nombre) { return BuscaFila(nombre) != Filas().end(); }

void EjecutaInstrucciones(const std::string& nombre) {
  if (!Mesa.txtSalida) return;
  try {
    LeeTextBox(*Mesa.txtSalida, Mesa.LíneasDatos);
    // Names are unique, so trying them in the menus' order comes down to one exact lookup.
    auto fila = BuscaFila(nombre);
    if (fila != Filas().end()) {
      MétodoOperación método = fila->método;  // the method may register rows itself
      método();
    }
  } catch (const FalloEjecución& fallo) {
    LimpiaEstadoExpresión();
    MensajeErrorGeneral(fallo.Código(), fallo.Descripción());
  } catch (const std::bad_alloc&) {
    LimpiaEstadoExpresión();
    MensajeErrorGeneral(FalloMemoria, DescripciónFallo(FalloMemoria));
  } catch (const std::exception& e) {
    LimpiaEstadoExpresión();
    int código = CódigoDe(e);
    MensajeErrorGeneral(código, DescripciónFallo(código));
  } catch (...) {
    LimpiaEstadoExpresión();
    MensajeErrorGeneral(51, DescripciónFallo(51));
  }
  LimpiaEstadoExpresión();
}

}  // namespace dorvalis
