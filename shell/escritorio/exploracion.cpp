/*
 * Builds the context-menu items that link the graph to the workbench, and does their work.
 * AnadeExploracion is given the menu, which receives one item, a submenu or a disabled item
 * according to how many pairs of functions are active. Choosing a pair goes through
 * HallaIntersecciones, which makes the data line from the boxes and the window's limits and hands
 * it to Trabajo(); copying the point only reads the boxes and sets the clipboard.
 */
#include "shell/escritorio/exploracion.h"

#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>

#include "engine/expression/expresion.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/trabajo.h"

namespace dorvalis {

namespace {

constexpr const char* OperacionIntersecciones = "Hallar intersecciones";

QString NombreFuncion(int i) { return QStringLiteral("f%1(X)").arg(i); }

// The pairs of active functions, in the order of their boxes.
std::vector<std::pair<int, int>> ParejasActivas(const FrmGraficas& ventana) {
  // Each pair comes once, with i < j: with f0, f1 and f3 active, (0,1), (0,3) and (1,3).
  std::vector<std::pair<int, int>> parejas;
  for (int i = 0; i < NumeroFunciones; ++i)
    for (int j = i + 1; j < NumeroFunciones; ++j)
      if (ventana.grafica.FuncionActivada[i] && ventana.grafica.FuncionActivada[j]) parejas.emplace_back(i, j);
  return parejas;
}

QAction* AccionIntersecciones(FrmGraficas& ventana, QWidget* padre, const QString& titulo, int i, int j) {
  auto* accion = new QAction(titulo, padre);
  accion->setObjectName(QStringLiteral("Intersecciones(%1,%2)").arg(i).arg(j));
  accion->setStatusTip(QStringLiteral("Halla en la mesa de trabajo los puntos donde se cortan %1 y %2 entre los "
                                      "extremos izquierdo y derecho de la ventana")
                           .arg(NombreFuncion(i), NombreFuncion(j)));
  // The operations wait while another one runs, as their menu items do.
  accion->setEnabled(!ventana.Trabajo().EnCurso());
  // i and j are captured by value because they are gone by the time the item is chosen; with the
  // window as context, the connection ends with it.
  QObject::connect(accion, &QAction::triggered, &ventana, [&ventana, i, j] { HallaIntersecciones(ventana, i, j); });
  return accion;
}

void AnadeIntersecciones(FrmGraficas& ventana, QMenu& menu) {
  const auto parejas = ParejasActivas(ventana);
  const QString general = QStringLiteral("Intersecciones de dos funciones");
  if (parejas.empty()) {
    // Shown all the same, so that the item can be found before two functions are drawn.
    QAction* accion = menu.addAction(general);
    accion->setObjectName(QStringLiteral("Intersecciones"));
    accion->setEnabled(false);
    return;
  }
  // A single pair needs no choice, so its item goes straight into the menu.
  if (parejas.size() == 1) {
    const auto [i, j] = parejas.front();
    menu.addAction(AccionIntersecciones(ventana, &menu,
                                        QStringLiteral("Intersecciones de %1 y %2").arg(NombreFuncion(i), NombreFuncion(j)),
                                        i, j));
    return;
  }
  QMenu* submenu = menu.addMenu(general);
  submenu->setObjectName(QStringLiteral("MenúIntersecciones"));
  submenu->setAccessibleName(general);
  for (const auto& [i, j] : parejas)
    submenu->addAction(
        AccionIntersecciones(ventana, submenu, QStringLiteral("%1 y %2").arg(NombreFuncion(i), NombreFuncion(j)), i, j));
}

}  // namespace

void AnadeExploracion(FrmGraficas& ventana, QMenu& menu) {
  menu.addSeparator();
  AnadeIntersecciones(ventana, menu);
  QAction* copiar = menu.addAction(QStringLiteral("Copiar punto"));
  copiar->setObjectName(QStringLiteral("CopiarPunto"));
  copiar->setStatusTip(QStringLiteral("Copia al portapapeles la X del cursor y el valor de cada función dibujada, "
                                      "uno por línea"));
  QObject::connect(copiar, &QAction::triggered, &ventana, [&ventana] { CopiaPunto(ventana); });
}

std::string LineaIntersecciones(const FrmGraficas& ventana, int i, int j) {
  const ControlesVentana& c = ventana.Controles();
  // The first two fields are the boxes' texts as they stand. With X^2 in box 0, 2*X+3 in box 1 and
  // limits -5 and 5, the line is X^2,2*X+3,-5,5.
  return c.txtfx[i]->text().toStdString() + "," + c.txtfx[j]->text().toStdString() + "," +
         TextoLlano(ventana.grafica.MenosX) + "," + TextoLlano(ventana.grafica.MasX);
}

void HallaIntersecciones(FrmGraficas& ventana, int i, int j) {
  // The range is checked first, since the next line indexes with i and j. The menu offers only
  // active pairs, but a direct caller may pass others.
  if (i < 0 || j < 0 || i >= NumeroFunciones || j >= NumeroFunciones) return;
  if (!ventana.grafica.FuncionActivada[i] || !ventana.grafica.FuncionActivada[j]) return;
  ventana.Trabajo().EjecutaSobreLinea(QStringLiteral("Hallar intersecciones"), OperacionIntersecciones,
                                      LineaIntersecciones(ventana, i, j));
}

QString TextoPunto(const FrmGraficas& ventana) {
  const ControlesVentana& c = ventana.Controles();
  // Inactive functions are left out, so a line's place does not give the function's number: with
  // f0 and f2 active, the third line is f2's.
  QStringList lineas{c.txtX->text()};
  for (int i = 0; i < NumeroFunciones; ++i)
    if (ventana.grafica.FuncionActivada[i]) lineas << c.txtFxValor[i]->text();
  return lineas.join(QLatin1Char('\n'));
}

void CopiaPunto(const FrmGraficas& ventana) {
  if (QClipboard* portapapeles = QApplication::clipboard()) portapapeles->setText(TextoPunto(ventana));
}

}  // namespace dorvalis
