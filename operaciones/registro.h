// Adds every subsystem's workbench operations to the registry of the workbench.
#pragma once

namespace dorvalis {
void RegistraTodasLasOperaciones();
}
