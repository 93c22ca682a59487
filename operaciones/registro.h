// The registry: every workbench operation, in the order the dispatcher tries the menus' names.
// The menus, the dispatcher, dorvalis-lote --operaciones and the fuzz target all read this list.
#pragma once

#include <string>

#include "workbench/mesa.h"

namespace dorvalis {

TablaOperaciones Operaciones();

// Runs the registry's operation of that name inside the workbench's trap.
FinOperacion EjecutaInstrucciones(Mesa& mesa, const std::string& nombre);

}  // namespace dorvalis
