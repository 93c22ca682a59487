/*
 * Builds the main window's menus as a flat list of rows, once, and hands out the same list on
 * every call. ConstruyeArbol adds the rows in display order; a row belongs to the nearest row
 * above it with a lower level, so moving a row can change its menu. AnadeSerie adds runs of
 * numbered items that share one action and differ by index. Rows hold bare pointers to text, so
 * text made at run time goes through Guarda, which keeps it for the rest of the program.
 */
#include "shell/escritorio/menus.h"

#include <deque>
#include <string>

#include "operaciones/ejemplos.h"

namespace dorvalis {

namespace {

// The array item names are built once and live as long as the program.
// A deque keeps its elements in place as it grows, so the pointers handed out stay valid.
std::deque<std::string>& Nombres() {
  static std::deque<std::string> nombres;
  return nombres;
}

// Takes over the text and returns a pointer into the stored copy. The pointer holds only while
// that string is neither changed nor removed, so the deque may grow but its elements must be left
// alone.
const char* Guarda(std::string texto) {
  auto& nombres = Nombres();
  nombres.push_back(std::move(texto));
  return nombres.back().c_str();
}

// Adds one row per caption, numbered from 0 in both the name and indice: "NúmeroPuntos" with six
// captions gives "NúmeroPuntos(0)" to "NúmeroPuntos(5)". The names are stored here, but the
// caption pointers are copied as they are, so the captions must be literals or come from Guarda.
void AnadeSerie(std::vector<ElementoMenu>& arbol, int nivel, const std::string& nombre, AccionMenu accion,
                const std::vector<const char*>& titulos) {
  for (std::size_t j = 0; j < titulos.size(); ++j) {
    arbol.push_back(
        {nivel, Guarda(nombre + "(" + std::to_string(j) + ")"), titulos[j], accion, nullptr, static_cast<int>(j)});
  }
}

std::vector<ElementoMenu> ConstruyeArbol() {
  using A = AccionMenu;
  // Shared by the four zoom series, so an index means the same factor in each: 0 is "X2", 3 is
  // "/2", 5 is "/8". Reordering the captions changes what the index stands for in all four.
  const std::vector<const char*> zoom{"X2", "X4", "X8", "/2", "/4", "/8"};
  std::vector<ElementoMenu> a;
  // A row that stops after its caption keeps the defaults: no action, no operation, index -1 and
  // no shortcut. Headings and separators are written this way.
  a.push_back({1, "Archivo", "&Archivo"});
  // The shortcut is the last field, so the operation and index before it are spelled out with
  // their default values, nullptr and -1.
  a.push_back({2, "Abrir", "&Abrir…", A::Abrir, nullptr, -1, "Ctrl+O"});
  a.push_back({2, "AbrirReciente", "Abrir &reciente", A::AbrirReciente});
  a.push_back({2, "Guardar", "&Guardar", A::Guardar, nullptr, -1, "Ctrl+S"});
  a.push_back({2, "GuardarComo", "Guardar &como…", A::GuardarComo, nullptr, -1, "Ctrl+Shift+S"});
  a.push_back({2, "Separador14", "-"});
  a.push_back({2, "ExportarGráfica", "&Exportar gráfica…", A::ExportarGrafica});
  a.push_back({2, "Imprimir", "&Imprimir"});
  // Level 3 right after a level 2 row without an action: "Imprimir" becomes a submenu that holds
  // the two printing items.
  a.push_back({3, "ImprimirGráfica", "Ventana gráfica", A::ImprimirGrafica});
  a.push_back({3, "ImprimirTexto", "Ventana texto", A::ImprimirTexto});
  a.push_back({2, "Separador10", "-"});
  a.push_back({2, "Salir", "&Salir", A::Salir});

  a.push_back({1, "Edición", "&Edición"});
  a.push_back({2, "Deshacer", "&Deshacer", A::Deshacer, nullptr, -1, "Ctrl+Z"});
  a.push_back({2, "Rehacer", "&Rehacer", A::Rehacer, nullptr, -1, "Ctrl+Shift+Z"});
  a.push_back({2, "SeparadorEdición1", "-"});
  a.push_back({2, "Cortar", "Cor&tar", A::Cortar, nullptr, -1, "Ctrl+X"});
  a.push_back({2, "Copiar", "&Copiar", A::Copiar, nullptr, -1, "Ctrl+C"});
  a.push_back({2, "Pegar", "&Pegar", A::Pegar, nullptr, -1, "Ctrl+V"});
  a.push_back({2, "SeparadorEdición2", "-"});
  a.push_back({2, "SeleccionarTodo", "&Seleccionar todo", A::SeleccionarTodo, nullptr, -1, "Ctrl+A"});
  a.push_back({2, "SeparadorEdición3", "-"});
  a.push_back({2, "Buscar", "&Buscar…", A::Buscar, nullptr, -1, "Ctrl+F"});
  a.push_back({2, "BuscarSiguiente", "Buscar si&guiente", A::BuscarSiguiente, nullptr, -1, "F3"});
  a.push_back({2, "Reemplazar", "R&eemplazar…", A::Reemplazar, nullptr, -1, "Ctrl+H"});

  a.push_back({1, "MenúZoomGráfica", "&Zoom Gráfica"});
  AnadeSerie(a, 2, "ZoomGráfica", A::ZoomGrafica, zoom);

  // The "(0)" is just part of this name: the row is added alone, not by AnadeSerie, and its indice
  // stays at -1.
  a.push_back({1, "MenúZoomEjes(0)", "Z&oom Ejes"});
  a.push_back({2, "MenúZoomEjeX", "Eje X"});
  // Level 3 puts the items inside the axis heading just above, while the graph's zoom items at
  // level 2 hang straight from their menu.
  AnadeSerie(a, 3, "ZoomEjeX", A::ZoomEjeX, zoom);
  a.push_back({2, "MenúZoomEjeY", "Eje Y"});
  AnadeSerie(a, 3, "ZoomEjeY", A::ZoomEjeY, zoom);
  a.push_back({2, "MenúZoomEjesXY", "Ejes X e Y"});
  AnadeSerie(a, 3, "ZoomEjesXY", A::ZoomEjesXY, zoom);
  a.push_back({2, "Separador11", "-"});
  a.push_back({2, "ValoresPorDefectoEjes", "&Valores por defecto", A::ValoresPorDefectoEjes});

  a.push_back({1, "Números", "Números"});
  a.push_back({2, "HallarNúmerosPrimos", "Hallar números primos", A::Operacion, "Hallar números primos"});
  // The fifth field is the key the dispatcher looks up and need not equal the caption: here the
  // user reads "Descomponer en factores primos" and the key is "Hallar factores primos". Changing
  // a caption is harmless to the lookup; changing the key is not.
  a.push_back({2, "DescomponerFactoresPrimos", "Descomponer en factores primos", A::Operacion, "Hallar factores primos"});
  a.push_back({2, "Separador5", "-"});
  a.push_back({2, "HallarDivisores", "Hallar divisores", A::Operacion, "Hallar divisores"});
  a.push_back({2, "Separador6", "-"});
  a.push_back({2, "HallarMínimoComúnMúltiplo", "Hallar mínimo común múltiplo", A::Operacion, "Hallar mínimo común múltiplo"});
  a.push_back({2, "HallarMáximoComúnDivisor", "Hallar máximo común divisor", A::Operacion, "Hallar máximo común divisor"});

  a.push_back({1, "EcuacionesYFunciones", "Ecuaciones y funciones"});
  a.push_back({2, "ResolverSistemaLineal", "Resolver sistema lineal", A::Operacion, "Resolver sistema lineal"});
  a.push_back({2, "Separador7", "-"});
  a.push_back({2, "CálculoNúmericoUnaVariable", "Cálculo numérico con una variable"});
  a.push_back({3, "HallarSoluciones", "Hallar soluciones", A::Operacion, "Hallar soluciones ecuación"});
  a.push_back({3, "Separador8", "-"});
  a.push_back({3, "HallarMáximos", "Hallar máximos", A::Operacion, "Hallar máximos"});
  a.push_back({3, "HallarMínimos", "Hallar mínimos", A::Operacion, "Hallar mínimos"});
  a.push_back({3, "HallarPuntosInflexión", "Hallar puntos de inflexión", A::Operacion, "Hallar puntos de inflexión"});
  a.push_back({3, "Separador9", "-"});
  a.push_back({3, "HallarAreaIntervalo", "Hallar área en un intervalo", A::Operacion, "Hallar área"});
  a.push_back({2, "CálculoSimbólicoUnaVariable", "Cálculo simbólico con una variable"});
  a.push_back({3, "HallarDerivada", "Hallar derivada", A::Operacion, "Derivar"});
  a.push_back({3, "separador1", "-"});
  a.push_back({3, "DesarrollarTotalmente", "Desarrollar totalmente", A::Operacion, "Desarrollo completo"});
  a.push_back({3, "DesarrollarSimplificadamente", "Desarrollar simplificadamente", A::Operacion, "Desarrollo simplificado"});
  a.push_back({3, "Separador2", "-"});
  a.push_back({3, "HallarEcuaciónTangente", "Hallar la ecuación de la tangente a un punto", A::Operacion, "Hallar tangente"});
  a.push_back({3, "HallarEcuaciónSecante", "Hallar la ecuación de la secante a dos puntos", A::Operacion, "Hallar secante"});
  a.push_back({3, "Separador3", "-"});
  a.push_back({3, "SimplificarFunciónRacional", "Simplificar función racional", A::Operacion, "Simplificar función racional"});
  a.push_back({3, "FactorizarFunciónRacional", "Factorizar función racional", A::Operacion, "Factorizar función racional"});
  a.push_back({3, "MáximoComúnDivisorFuncionesRacionales", "Máximo común divisor funciones racionales", A::Operacion,
               "Máximo común divisor función racional"});
  a.push_back({3, "MínimoComúnMúltiploFuncionesRacionales", "Mínimo común múltiplo funciones racionales", A::Operacion,
               "Mínimo común múltiplo función racional"});
  a.push_back({2, "CálculoSimbólicoMultivariable", "Cálculo simbólico con más de una variable"});
  // The captions repeat those of the one-variable submenu, so item name and operation key are what
  // tell the two apart: "Desarrollo completo" there, "Desarrollo completo multivariable" here.
  a.push_back({3, "DesarrollarTotalmenteMultivariable", "Desarrollar totalmente", A::Operacion, "Desarrollo completo multivariable"});
  a.push_back({3, "DesarrollarSimplificadamenteMultivariable", "Desarrollar simplificadamente", A::Operacion,
               "Desarrollo simplificado multivariable"});
  a.push_back({2, "separador12", "-"});
  a.push_back({2, "ConVertirCoeficientesFracciónContinua", "Convertir coeficienes a fracción continua", A::Operacion,
               "Convertir coeficientes a fracción continua"});
  a.push_back({2, "separador13", "-"});
  a.push_back({2, "HallarPolinomioLagrange", "Hallar polinomio de Lagrange", A::Operacion, "Hallar polinomio de Lagrange"});
  a.push_back({2, "separador15", "-"});
  a.push_back({2, "HallarIntersecciones", "Hallar intersecciones", A::Operacion, "Hallar intersecciones"});
  a.push_back({2, "HallarTablaValores", "Tabla de valores", A::Operacion, "Tabla de valores"});

  a.push_back({1, "Configuración", "&Configuración"});
  a.push_back({2, "MétodoDibujo", "&Método de Dibujo"});
  // The two drawing methods have an action each instead of a shared one with an index, so indice
  // stays at -1.
  a.push_back({3, "OrdenMenúPuntos", "&Puntos", A::MetodoPuntos});
  a.push_back({3, "OrdenMenúLíneas", "&Líneas", A::MetodoLineas});
  a.push_back({2, "MenúNúmeroPuntos", "&Número de puntos a trazar"});
  // The index is the place in this list, not the number of points: "1200" carries 3. Whatever
  // handles the action has to turn the index into the number.
  AnadeSerie(a, 3, "NúmeroPuntos", A::NumeroPuntos, {"150", "300", "600", "1200", "2400", "4800"});
  a.push_back({2, "OrdenCifrasRedondeo", "&Cifras redondeo en números"});
  std::vector<const char*> cifras;
  // Captions made from numbers need Guarda, as the strings from to_string die at the end of the
  // statement. The vector itself may go when the function returns, since the rows copy its
  // pointers. Starting at 0 without gaps makes the index equal to the number of digits shown: "15"
  // has index 15.
  for (int j = 0; j <= 15; ++j) cifras.push_back(Guarda(std::to_string(j)));
  AnadeSerie(a, 3, "RedondeoNúmeros", A::RedondeoNumeros, cifras);
  a.push_back({2, "FijarPuntosExtremos", "&Fijar puntos extremos manualmente", A::FijarPuntosExtremos});
  a.push_back({2, "MostrarCuadrícula", "Mostrar cuadrícula y escala", A::MostrarCuadricula});
  a.push_back({2, "MostrarResultados", "Mostrar resultados en la gráfica", A::MostrarResultados});
  a.push_back({2, "MenúDerivadas", "Dibujar derivadas"});
  // Two captions per function, first derivative then second, so function n and derivative d (1 or
  // 2) have index 2n + d - 1: f2″ is 2·2 + 2 - 1 = 5. The order must stay in step with the code
  // that reads the index.
  AnadeSerie(a, 3, "DibujarDerivada", A::DibujarDerivada,
             {"Dibujar f0′(X)", "Dibujar f0″(X)", "Dibujar f1′(X)", "Dibujar f1″(X)", "Dibujar f2′(X)", "Dibujar f2″(X)",
              "Dibujar f3′(X)", "Dibujar f3″(X)"});
  a.push_back({2, "GráficaOscura", "Gráfica oscura en pantalla", A::GraficaOscura});

  a.push_back({1, "Ayuda", "Ayuda"});
  a.push_back({2, "Contenido", "Contenido", A::Contenido});
  a.push_back({2, "AcercaDe", "Acerca de", A::AcercaDe});
  a.push_back({2, "SeparadorAyuda1", "-"});
  a.push_back({2, "Ejemplos", "&Ejemplos"});
  // The rows keep the titulo pointers after this local is gone, so the titles must live as long as
  // the menu tree.
  const auto ejemplos = Ejemplos();
  // Each item carries its row in the examples' table as its index, so the order here has to be the
  // table's own. With an empty table the submenu simply has no items.
  for (std::size_t j = 0; j < ejemplos.size(); ++j)
    a.push_back({3, Guarda("Ejemplo(" + std::to_string(j) + ")"), ejemplos[j].titulo, A::Ejemplo, nullptr, static_cast<int>(j)});
  return a;
}

}  // namespace

// The tree is built on the first call, and the reference stays valid until the program ends. The
// store of names is finished during that build, before the tree is, so at exit it is destroyed
// after the tree.
const std::vector<ElementoMenu>& ArbolMenus() {
  static const std::vector<ElementoMenu> arbol = ConstruyeArbol();
  return arbol;
}

}  // namespace dorvalis
