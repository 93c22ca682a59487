#include "engine/registro.h"

#include "engine/calculus/operaciones.h"
#include "engine/integers/operaciones.h"

// One line per subsystem that has workbench operations.

namespace dorvalis {

void RegistraTodasLasOperaciones() {
  RegistraOperacionesCálculo();
  RegistraOperacionesEnteros();
}

}  // namespace dorvalis
