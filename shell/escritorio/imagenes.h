// ImageList1: the pictures of the toolbar buttons, drawn by the program.
#pragma once

#include <QIcon>

namespace dorvalis {

// The picture of the toolbar button at a position 1..11; separators and other positions have none.
QIcon ImagenBoton(int posicion);

}  // namespace dorvalis
