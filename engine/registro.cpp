#include "engine/registro.h"

// One line per subsystem that has workbench operations.

namespace dorvalis {

void RegistraTodasLasOperaciones() {
}

}  // namespace dorvalis
