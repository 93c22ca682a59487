// The graph's context menu with the workbench: the intersections of two plotted functions over
// the window's X range, run from the menu and read back from the workbench, and "Copiar punto"
// on the clipboard.
#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QtTest>

#include "platform/prueba/cerrojo.h"
#include "platform/prueba/servicios_grabados.h"
#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/trabajo.h"
#include "tests/escritorio/ventana_prueba.h"

using namespace dorvalis;

namespace {

QString Q(const char* t) { return QString::fromUtf8(t); }

}  // namespace

class PruebaExploracion : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ServiciosGrabados> servicios;
  std::unique_ptr<FrmGraficas> w;
  std::unique_ptr<Cerrojo> cerrojo;  // destroyed after the window, which stops work waiting at it

  void Dibuja(int i, const char* f) {
    w->Controles().txtfx[i]->setText(Q(f));
    w->Controles().chkfx[i]->setChecked(true);
    QVERIFY(w->grafica.FuncionActivada[i]);
  }

  // The context menu as a right click on the graph opens it.
  QMenu* MenuContextual() {
    const QPoint p = w->Controles().VisorFunciones->APixel(1, 1).toPoint();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, p, w->Controles().VisorFunciones->mapToGlobal(p));
    QApplication::sendEvent(w->Controles().VisorFunciones, &clic);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }

  // The captions of the items after the last separator, those of a submenu after its own.
  static QStringList Ultimos(QMenu* menu) {
    QStringList titulos;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) {
        titulos.clear();
        continue;
      }
      QString titulo = a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (inactivo)"));
      if (a->menu())
        for (QAction* b : a->menu()->actions()) titulo += QStringLiteral(" > ") + b->text();
      titulos << titulo;
    }
    return titulos;
  }

  static QAction* Busca(QMenu* menu, const QString& nombre) {
    for (QAction* a : menu->actions()) {
      if (a->objectName() == nombre) return a;
      if (a->menu())
        if (QAction* b = Busca(a->menu(), nombre)) return b;
    }
    return nullptr;
  }

 private slots:
  void init() { QVERIFY(AbreVentana(w, servicios)); }
  void cleanup() {
    w.reset();
    cerrojo.reset();
    servicios.reset();
  }

  void itemsSegunLasFuncionesDibujadas() {
    QMenu* menu = MenuContextual();
    QVERIFY(menu);
    QCOMPARE(Ultimos(menu), (QStringList{Q("Intersecciones de dos funciones (inactivo)"), Q("Copiar punto")}));
    menu->close();

    Dibuja(0, "X^2");
    Dibuja(2, "X");
    menu = MenuContextual();
    QCOMPARE(Ultimos(menu), (QStringList{Q("Intersecciones de f0(X) y f2(X)"), Q("Copiar punto")}));
    menu->close();

    Dibuja(3, "1");
    menu = MenuContextual();
    QCOMPARE(Ultimos(menu), (QStringList{Q("Intersecciones de dos funciones > f0(X) y f2(X) > f0(X) y f3(X) > "
                                           "f2(X) y f3(X)"),
                                         Q("Copiar punto")}));
    menu->close();
  }

  // The line of the window's X range goes at the end of the workbench and the answer after it;
  // the other data lines there do not get in the way.
  void interseccionesDesdeElMenuContextual() {
    const std::string antes = "X^2-1,-2,2\r\n\r\n'Solución en X=-1";
    w->CajaSalida().PonTexto(antes);
    Dibuja(0, "X^2");
    Dibuja(1, "2*X+3");
    w->Accion(QStringLiteral("ZoomEjeX(3)"))->trigger();  // X from -5 to 5
    QMenu* menu = MenuContextual();
    QAction* accion = Busca(menu, QStringLiteral("Intersecciones(0,1)"));
    QVERIFY(accion);
    QCOMPARE(accion->text(), Q("Intersecciones de f0(X) y f1(X)"));
    accion->trigger();
    menu->close();
    QTRY_VERIFY(!w->Trabajo().EnCurso());
    QCOMPARE(w->CajaSalida().Texto(), antes + "\r\nX^2,2*X+3,-5,5\r\n\r\n'X=-1 Y= 1\r\n'X= 3 Y= 9\r\n");
    QVERIFY(servicios->mensajes.empty());
  }

  // Limits that the number writer gives with an exponent go into the line written out, as a
  // data line takes them.
  void ventanaDiminutaSinExponente() {
    Dibuja(0, "X-.00001");
    Dibuja(1, "0");
    for (int k = 0; k < 6; ++k) w->Accion(QStringLiteral("ZoomEjeX(5)"))->trigger();  // X from -10/8^6 to 10/8^6
    QMenu* menu = MenuContextual();
    Busca(menu, QStringLiteral("Intersecciones(0,1)"))->trigger();
    menu->close();
    QTRY_VERIFY(!w->Trabajo().EnCurso());
    QCOMPARE(w->CajaSalida().Texto(), std::string("X-1E-05,0,-.00003814697265625,.00003814697265625\r\n\r\n"
                                                  "'X= 1E-05 Y= 0\r\n"));
    QVERIFY(servicios->mensajes.empty());
  }

  // While an operation runs the items wait, as the operation menus do; a cancelled run leaves
  // no line behind.
  void cancelarLasInterseccionesNoDejaLaLinea() {
    w->CajaSalida().PonTexto("'nota");
    Dibuja(0, "SIN(X)");
    Dibuja(1, "COS(X)");
    cerrojo = std::make_unique<Cerrojo>();
    w->Trabajo().AlEmpezar = [this](ControlOperacion& control) {
      control.AlComprobar([this](ControlOperacion& c) { cerrojo->Espera(c); });
    };
    QMenu* menu = MenuContextual();
    Busca(menu, QStringLiteral("Intersecciones(0,1)"))->trigger();
    menu->close();
    QTRY_VERIFY(cerrojo->HayEspera());
    menu = MenuContextual();
    QVERIFY(!Busca(menu, QStringLiteral("Intersecciones(0,1)"))->isEnabled());
    menu->close();
    w->Trabajo().Cancela();
    QTRY_VERIFY(!w->Trabajo().EnCurso());
    QCOMPARE(w->CajaSalida().Texto(), std::string("'nota"));
    QVERIFY(servicios->mensajes.empty());
  }

  // X and each drawn function's value, as the boxes show them, one a line; a function not
  // drawn is left out.
  void copiarPuntoPoneLosValoresEnElPortapapeles() {
    Dibuja(0, "X^2");
    Dibuja(2, "LOG(X)");
    w->Controles().txtfx[1]->setText(QStringLiteral("X+1"));  // typed, not drawn
    w->Controles().hsx->setValue(-15);
    QMenu* menu = MenuContextual();
    Busca(menu, QStringLiteral("CopiarPunto"))->trigger();
    menu->close();
    QCOMPARE(QApplication::clipboard()->text(), Q("X=-1.5\nf0(X)= 2.25\nf2(X)=No definida"));

    w->Accion(QStringLiteral("RedondeoNúmeros(3)"))->trigger();
    w->Controles().hsx->setValue(20);
    menu = MenuContextual();
    Busca(menu, QStringLiteral("CopiarPunto"))->trigger();
    menu->close();
    QCOMPARE(QApplication::clipboard()->text(), Q("X=2\nf0(X)= 4\nf2(X)= .693"));
    QVERIFY(servicios->mensajes.empty());
  }
};

QTEST_MAIN(PruebaExploracion)
#include "exploracion_test.moc"
