#include "engine/registro.h"

#include "engine/integers/operaciones.h"

// One line per subsystem that has workbench operations.

namespace dorvalis {

void RegistraTodasLasOperaciones() {
  RegistraOperacionesEnteros();
}

}  // namespace dorvalis
