// The menu tree of the main window as data: one row per item, in order, with its level.
#pragma once

#include <vector>

namespace dorvalis {

// What an item does when chosen. The window switches over it with no default case, so an action
// added here without a handler does not compile warning-free.
enum class AccionMenu {
  Ninguna,  // a menu or a separator
  Operacion,  // runs the workbench operation the row names
  Abrir,
  AbrirReciente,  // a menu of the last files, filled when it opens
  Guardar,
  GuardarComo,
  ExportarGrafica,
  ImprimirGrafica,
  ImprimirTexto,
  Salir,
  Deshacer,
  Rehacer,
  Cortar,
  Copiar,
  Pegar,
  SeleccionarTodo,
  Buscar,
  BuscarSiguiente,
  Reemplazar,
  ZoomGrafica,  // the series carry the index of the item
  ZoomEjeX,
  ZoomEjeY,
  ZoomEjesXY,
  ValoresPorDefectoEjes,
  MetodoPuntos,
  MetodoLineas,
  NumeroPuntos,
  RedondeoNumeros,
  FijarPuntosExtremos,
  MostrarCuadricula,  // ticked or not, kept between runs
  MostrarResultados,  // ticked or not, kept between runs
  DibujarDerivada,    // the series: f0′, f0″, f1′, … f3″, each ticked or not
  GraficaOscura,      // the screen's graph on dark paper; ticked or not, kept between runs
  Contenido,
  AcercaDe,
  Ejemplo,  // the series carries the row of the examples' table
};

struct ElementoMenu {
  int nivel;               // 1 = menu bar
  const char* nombre;      // item name; arrays carry their index: "NúmeroPuntos(0)"
  const char* titulo;      // caption with its access key; "-" for a separator
  AccionMenu accion = AccionMenu::Ninguna;
  const char* operacion = nullptr;  // with AcciónMenú::Operación, the name the dispatcher looks up
  int indice = -1;                  // position of the item in its series, -1 outside a series
  const char* tecla = nullptr;      // shortcut in QKeySequence's portable text ("Ctrl+O"), or none
};

const std::vector<ElementoMenu>& ArbolMenus();

}  // namespace dorvalis
