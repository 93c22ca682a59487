#include "engine/registro.h"

#include "engine/calculus/operaciones.h"
#include "engine/integers/operaciones.h"
#include "engine/linear/operaciones.h"
#include "engine/polynomial/operaciones.h"
#include "engine/symbolic/operaciones.h"

// One line per subsystem that has workbench operations.

namespace dorvalis {

void RegistraTodasLasOperaciones() {
  RegistraOperacionesCálculo();
  RegistraOperacionesEnteros();
  RegistraOperacionesLineal();
  RegistraOperacionesPolinomio();
  RegistraOperacionesSimbólico();
}

}  // namespace dorvalis
