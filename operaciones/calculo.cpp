#include "operaciones/calculo.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/calculus/estudio.h"
#include "engine/derivative/deriva.h"
#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/polynomial/polinomio.h"
#include "engine/symbolic/desarrollo.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

using Estudio = void (*)(const std::string&, double, double, double, std::string&);

// Reads the line "f(x),extremo1,extremo2" and runs the study on it with a thousandth of the
// interval as the step. What the study found before a failure is appended before the failure
// goes on to the dispatcher's trap.
void Resuelve(Estudio estudio) {
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(datos, 3)) return;
  const double a = ValorDecimal(datos[2]);
  const double b = ValorDecimal(datos[3]);
  const double h = (b - a) / 1000;
  if (!std::isfinite(h)) LanzaFallo(FalloDesbordamiento);
  std::string salida;
  try {
    estudio(datos[1], a, b, h, salida);
  } catch (...) {
    if (!salida.empty() && !EsCancelacion(std::current_exception())) AnadeRespuesta(salida);
    throw;
  }
  AnadeRespuesta(salida);
}

// The line m*X+n as the display form writes it, from the unrounded numbers.
std::string TextoRecta(double m, double n) {
  return FormatoPolinomio(SimplificaSignos(TextoNumero(m) + "*X" + "+" + TextoNumero(n)));
}

}  // namespace

void ResolverSolucionesEcuacion() { Resuelve(DevSolucionesReales); }
void ResolverMaximosEcuacion() { Resuelve(DevMaximos); }
void ResolverMinimosEcuacion() { Resuelve(DevMinimos); }
void ResolverPuntosInflexion() { Resuelve(DevPuntosInflexion); }
void ResolverArea() { Resuelve(DevArea); }

void ResolverDerivada() {
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(datos, 1)) return;
  std::string d = Deriva(datos[1]);
  DesarrolloSimplificado(CompilaTabla(d), d);
  AnadeRespuesta(DobleSalto + "'Derivada : " + CRLF + "'" + d);
}

void ResolverTangente() {
  AnadeRespuesta(DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(datos, 2)) return;
  const std::string& f = datos[1];
  const double x0 = ValorDecimal(datos[2]);
  double y0 = 0, m = 0;
  bool existe = ValorEn(CompilaFuncion(f), x0, y0);
  if (existe) existe = ValorEn(CompilaFuncion(Deriva(f)), x0, m);
  if (!existe) {
    AnadeRespuesta("'No existe tangente en el punto");
    return;
  }
  const double n = Finito(y0 - Finito(x0 * m));
  AnadeRespuesta("'Tangente :" + TextoRecta(m, n));
}

void ResolverSecante() {
  AnadeRespuesta(DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(datos, 3)) return;
  const double x1 = ValorDecimal(datos[2]), x2 = ValorDecimal(datos[3]);
  const FuncionCompilada funcion = CompilaFuncion(datos[1]);
  double y1 = 0, y2 = 0;
  for (auto [x, y] : {std::pair{x1, &y1}, std::pair{x2, &y2}}) {
    if (!ValorEn(funcion, x, *y)) {
      AnadeRespuesta("'No se puede trazar la secante pués para " + TextoEspaciado(x) +
                     " no hay valor real definido");
      return;
    }
  }
  const double m = Finito(Finito(y2 - y1) / Finito(x2 - x1));
  const double n = Finito(y1 - Finito(x1 * m));
  AnadeRespuesta("'Secante :" + TextoRecta(m, n));
}

}  // namespace dorvalis
