#include "operaciones/exploracion.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engine/calculus/exploracion.h"
#include "engine/expression/expresion.h"
#include "engine/expression/fallo.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

// Appends what the computation wrote, also when it failed half way (not when it was cancelled),
// before the failure goes on to the dispatcher's trap.
template <typename Calcula>
void AnadeLoHallado(Mesa& mesa, Calcula calcula) {
  std::string salida;
  try {
    calcula(salida);
  } catch (...) {
    if (!salida.empty() && !EsCancelacion(std::current_exception())) AnadeRespuesta(mesa, salida);
    throw;
  }
  AnadeRespuesta(mesa, salida);
}

}  // namespace

// The line "f(x),g(x),extremo1,extremo2", searched with a thousandth of the interval as the step,
// as the other operations on an interval are.
void ResolverIntersecciones(Mesa& mesa) {
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 4)) return;
  const double a = ValorDecimal(datos[3]);
  const double b = ValorDecimal(datos[4]);
  const double h = (b - a) / 1000;
  if (!std::isfinite(h)) LanzaFallo(FalloDesbordamiento);
  AnadeLoHallado(mesa, [&](std::string& salida) { DevIntersecciones(mesa.cal, datos[1], datos[2], a, b, h, salida); });
}

// The line "f(x),extremo1,extremo2,paso". A table longer than the row counter allows is refused
// before any row is written.
void ResolverTablaValores(Mesa& mesa) {
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 5)) return;
  const double a = ValorDecimal(datos[2]);
  const double b = ValorDecimal(datos[3]);
  const double h = ValorDecimal(datos[4]);
  AnadeLoHallado(mesa, [&](std::string& salida) { DevTablaValores(mesa.cal, datos[1], a, b, h, salida); });
}

}  // namespace dorvalis
