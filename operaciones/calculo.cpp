#include "engine/calculus/operaciones.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/calculus/estudio.h"
#include "engine/expression/expresion.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

using Estudio = void (*)(const std::string&, double, double, double, std::string&);

// Reads the line "f(x),extremo1,extremo2" and runs the study on it with a thousandth of the
// interval as the step. What the study found before a failure is appended before the failure
// goes on to the dispatcher's trap.
void Resuelve(Estudio estudio) {
  std::vector<std::string> datos{""};
  if (!CargaDatosFunción(datos, 3)) return;
  const double a = ValorDecimal(datos[2]);
  const double b = ValorDecimal(datos[3]);
  const double h = (b - a) / 1000;
  if (!std::isfinite(h)) LanzaFallo(FalloDesbordamiento);
  std::string salida;
  try {
    estudio(datos[1], a, b, h, salida);
  } catch (...) {
    if (!salida.empty()) AñadeRespuesta(salida);
    throw;
  }
  AñadeRespuesta(salida);
}

}  // namespace

void ResolverSolucionesEcuación() { Resuelve(DevSolucionesReales); }
void ResolverMáximosEcuación() { Resuelve(DevMáximos); }
void ResolverMínimosEcuación() { Resuelve(DevMínimos); }
void ResolverPuntosInflexión() { Resuelve(DevPuntosInflexión); }
void ResolverArea() { Resuelve(DevArea); }

void RegistraOperacionesCálculo() {
  RegistraOperación("Hallar soluciones ecuación", ResolverSolucionesEcuación);
  RegistraOperación("Hallar máximos", ResolverMáximosEcuación);
  RegistraOperación("Hallar mínimos", ResolverMínimosEcuación);
  RegistraOperación("Hallar puntos de inflexión", ResolverPuntosInflexión);
  RegistraOperación("Hallar área", ResolverArea);
}

}  // namespace dorvalis
