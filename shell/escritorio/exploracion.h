// The graph's context-menu items that go with the workbench: the intersections of two plotted
// functions over the window's X range, and "Copiar punto", which copies the cursor's X and the
// active functions' values there.
#pragma once

#include <string>

#include <QString>

class QMenu;

namespace dorvalis {

class FrmGraficas;

// Appends those items at the end of the graph's context menu.
void AnadeExploracion(FrmGraficas& ventana, QMenu& menu);

// The data line of "Hallar intersecciones" for the functions of boxes i and j over the window's
// X range: "fi,fj,xmin,xmax", the limits written out without exponent as a data line needs.
std::string LineaIntersecciones(const FrmGraficas& ventana, int i, int j);
// Writes that line at the end of the workbench and runs the operation on it.
void HallaIntersecciones(FrmGraficas& ventana, int i, int j);

// The cursor's X and each active function's value there, as their boxes show them, one a line.
QString TextoPunto(const FrmGraficas& ventana);
// Puts TextoPunto on the clipboard.
void CopiaPunto(const FrmGraficas& ventana);

}  // namespace dorvalis
