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

using Estudio = void (*)(Calculo&, const std::string&, double, double, double, std::string&);

// Reads the line "f(x),extremo1,extremo2" and runs the study on it with a thousandth of the
// interval as the step. What the study found before a failure is appended before the failure
// goes on to the dispatcher's trap.
void Resuelve(Mesa& mesa, Estudio estudio) {
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 3)) return;
  const double a = ValorDecimal(datos[2]);
  const double b = ValorDecimal(datos[3]);
  const double h = (b - a) / 1000;
  if (!std::isfinite(h)) LanzaFallo(FalloDesbordamiento);
  std::string salida;
  try {
    estudio(mesa.cal, datos[1], a, b, h, salida);
  } catch (...) {
    if (!salida.empty() && !EsCancelacion(std::current_exception())) AnadeRespuesta(mesa, salida);
    throw;
  }
  AnadeRespuesta(mesa, salida);
}

// The line m*X+n as the display form writes it, from the unrounded numbers.
std::string TextoRecta(Mesa& mesa, double m, double n) {
  return FormatoPolinomio(mesa.cal, SimplificaSignos(TextoNumero(m) + "*X" + "+" + TextoNumero(n)));
}

}  // namespace

void ResolverSolucionesEcuacion(Mesa& mesa) { Resuelve(mesa, DevSolucionesReales); }
void ResolverMaximosEcuacion(Mesa& mesa) { Resuelve(mesa, DevMaximos); }
void ResolverMinimosEcuacion(Mesa& mesa) { Resuelve(mesa, DevMinimos); }
void ResolverPuntosInflexion(Mesa& mesa) { Resuelve(mesa, DevPuntosInflexion); }
void ResolverArea(Mesa& mesa) { Resuelve(mesa, DevArea); }

void ResolverDerivada(Mesa& mesa) {
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 1)) return;
  std::string d = Deriva(datos[1]);
  DesarrolloSimplificado(mesa.cal, CompilaTabla(mesa.cal, d), d);
  AnadeRespuesta(mesa, DobleSalto + "'Derivada : " + CRLF + "'" + d);
}

void ResolverTangente(Mesa& mesa) {
  AnadeRespuesta(mesa, DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 2)) return;
  const std::string& f = datos[1];
  const double x0 = ValorDecimal(datos[2]);
  double y0 = 0, m = 0;
  bool existe = ValorEn(mesa.cal, CompilaFuncion(mesa.cal, f), x0, y0);
  if (existe) existe = ValorEn(mesa.cal, CompilaFuncion(mesa.cal, Deriva(f)), x0, m);
  if (!existe) {
    AnadeRespuesta(mesa, "'No existe tangente en el punto");
    return;
  }
  const double n = Finito(y0 - Finito(x0 * m));
  AnadeRespuesta(mesa, "'Tangente :" + TextoRecta(mesa, m, n));
}

void ResolverSecante(Mesa& mesa) {
  AnadeRespuesta(mesa, DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 3)) return;
  const double x1 = ValorDecimal(datos[2]), x2 = ValorDecimal(datos[3]);
  const FuncionCompilada funcion = CompilaFuncion(mesa.cal, datos[1]);
  double y1 = 0, y2 = 0;
  for (auto [x, y] : {std::pair{x1, &y1}, std::pair{x2, &y2}}) {
    if (!ValorEn(mesa.cal, funcion, x, *y)) {
      AnadeRespuesta(mesa, "'No se puede trazar la secante pués para " + TextoEspaciado(x) +
                     " no hay valor real definido");
      return;
    }
  }
  const double m = Finito(Finito(y2 - y1) / Finito(x2 - x1));
  const double n = Finito(y1 - Finito(x1 * m));
  AnadeRespuesta(mesa, "'Secante :" + TextoRecta(mesa, m, n));
}

}  // namespace dorvalis
