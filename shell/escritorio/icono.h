// The program's icon, the one the desktop entry installs, for the windows.
#pragma once

#include <QIcon>

namespace dorvalis {

// The icon at 16 to 256 pixels, from the program's resources (no icon theme needed).
QIcon IconoDorvalis();

}  // namespace dorvalis
