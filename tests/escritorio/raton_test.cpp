// The graph under the hand: wheel, drag, click, context menu and keys on the viewer, Tab to the
// toolbar and bars, Enter and Esc in the limits frame, and the scale kept between runs. Each
// action is synthesised, then the four limit boxes, "X=" and the values are read as shown.
#include <algorithm>
#include <memory>
#include <set>

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWheelEvent>
#include <QLabel>
#include <QtTest>

#include "engine/expression/expresion.h"
#include "platform/prueba/servicios_grabados.h"
#include "platform/qt/cuadricula_qt.h"
#include "platform/qt/impresora_qt.h"
#include "platform/qt/pintor_qt.h"
#include "platform/qt/superficie_qt.h"
#include "platform/qt/trazo_qt.h"
#include "shell/escritorio/ajustes.h"
#include "shell/escritorio/archivo.h"
#include "shell/escritorio/exportacion.h"
#include "shell/escritorio/frm_graficas.h"
#include "tests/escritorio/lector_pdf.h"
#include "tests/escritorio/ventana_prueba.h"
#include "tests/escritorio/pixeles.h"
#include "workbench/mesa.h"

using namespace dorvalis;
using dorvalis::prueba::HayColor;

namespace {

QString Q(const char* t) { return QString::fromUtf8(t); }

// The four limit boxes, "X=" and the value of f0, as the window shows them.
QStringList Vista(const FrmGraficas& w) {
  return {w.Controles().txtMasX->text(), w.Controles().txtMenosX->text(), w.Controles().txtMasY->text(), w.Controles().txtMenosY->text(), w.Controles().txtX->text(),
          w.Controles().txtFxValor[0]->text()};
}

QStringList Esperada(const char* masX, const char* menosX, const char* masY, const char* menosY, const char* x,
                     const char* f0) {
  return {Q(masX), Q(menosX), Q(masY), Q(menosY), Q(x), Q(f0)};
}

}  // namespace

class PruebaRaton : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The settings of these runs stay in a folder of their own.
    QVERIFY(ajustes.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
  }

  void init() {
    AjustesPrograma()->clear();
    QVERIFY(AbreVentana(w, servicios));
    w->Controles().txtfx[0]->setText(QStringLiteral("X^2"));
    w->Controles().chkfx[0]->setChecked(true);
  }

  void cleanup() {
    w.reset();
    servicios.reset();
  }

  void ruedaAmpliaAlrededorDelPuntero() {
    Rueda(5, 0, 120);
    QCOMPARE(Vista(*w), Esperada("+X=9", "-X=-7", "+Y=8", "-Y=-8", "X=1", "f0(X)= 1"));
    // The point under the pointer stays there; the cursor keeps its bar.
    QCOMPARE(w->grafica.DevXlogico(5), 5.0);
    QCOMPARE(w->Controles().hsx->value(), 0);
    Rueda(5, 0, -120);
    QCOMPARE(Vista(*w), Esperada("+X=10", "-X=-10", "+Y=10", "-Y=-10", "X=0", "f0(X)= 0"));
    // Half notches add up to one.
    Rueda(5, 0, 60);
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=10"));
    Rueda(5, 0, 60);
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=9"));
    QVERIFY(servicios->mensajes.empty());
  }

  void ruedaConControlSoloXYConMayusculasSoloY() {
    Rueda(5, 0, -120, Qt::ControlModifier);
    QCOMPARE(Vista(*w), Esperada("+X=11.25", "-X=-13.75", "+Y=10", "-Y=-10", "X=-1.25", "f0(X)= 1.5625"));
    w->Accion(QStringLiteral("ValoresPorDefectoEjes"))->trigger();
    Rueda(0, 5, 120, Qt::ShiftModifier);
    QCOMPARE(Vista(*w), Esperada("+X=10", "-X=-10", "+Y=9", "-Y=-7", "X=0", "f0(X)= 0"));
  }

  void ruedaHastaDesbordarConservaLaUltimaVista() {
    QStringList anterior;
    for (int k = 0; k < 400 && Vista(*w) != anterior; ++k) {
      anterior = Vista(*w);
      Rueda(3, 3, -120 * 40);
    }
    QCOMPARE(Vista(*w), anterior);
    QVERIFY(std::isfinite(w->grafica.MasX));
    QVERIFY(servicios->mensajes.empty());
  }

  void arrastrarMueveLaVentanaMientrasSeArrastra() {
    Puntero(QEvent::MouseButtonPress, 0, 0, Qt::LeftButton, Qt::LeftButton);
    Puntero(QEvent::MouseMove, 1, 0, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(Vista(*w), Esperada("+X=9", "-X=-11", "+Y=10", "-Y=-10", "X=-1", "f0(X)= 1"));
    Puntero(QEvent::MouseMove, 2, 1, Qt::NoButton, Qt::LeftButton);
    Puntero(QEvent::MouseButtonRelease, 2, 1, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(Vista(*w), Esperada("+X=8", "-X=-12", "+Y=9", "-Y=-11", "X=-2", "f0(X)= 4"));
    // Letting go is not a click: the cursor stayed on its bar.
    QCOMPARE(w->Controles().hsx->value(), 0);
    // Moving without the button does nothing.
    Puntero(QEvent::MouseMove, 5, 5, Qt::NoButton, Qt::NoButton);
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=8"));
  }

  // The bars that move the window show the drag in their units while it lasts, and go back to 0
  // at the release without moving the drawing again.
  void lasBarrasSiguenAlArrastre() {
    QScrollBar* horizontal = w->Controles().hsEjeX;
    QScrollBar* vertical = w->Controles().vsEjeY;
    const auto barras = [&] { return QPoint(horizontal->value(), vertical->value()); };
    Puntero(QEvent::MouseButtonPress, 0, 0, Qt::LeftButton, Qt::LeftButton);
    Puntero(QEvent::MouseMove, 3, 2, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(barras(), QPoint(3, -2));  // right and up: the vertical bar's thumb goes up
    QCOMPARE(Vista(*w), Esperada("+X=7", "-X=-13", "+Y=8", "-Y=-12", "X=-3", "f0(X)= 9"));
    Puntero(QEvent::MouseMove, -1.4, -0.6, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(barras(), QPoint(-1, 1));
    // Beyond their ends the thumbs wait there; the drawing goes on.
    Puntero(QEvent::MouseMove, -9.9, 9.9, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(barras(), QPoint(-10, -10));
    Puntero(QEvent::MouseButtonRelease, -9.9, 9.9, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(barras(), QPoint(0, 0));
    QCOMPARE(Vista(*w), Esperada("+X=19.9", "-X=-0.1", "+Y=0.1", "-Y=-19.9", "X=9.9", "f0(X)= 98.01"));
    // A window that takes the focus takes the release too: the drag ends there, and so it does
    // at the next press when the release went elsewhere.
    w->Controles().VisorFunciones->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(w->Controles().VisorFunciones->hasFocus());
    Puntero(QEvent::MouseButtonPress, 0, 0, Qt::LeftButton, Qt::LeftButton);
    Puntero(QEvent::MouseMove, 2, 0, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(barras(), QPoint(2, 0));
    w->Controles().txtfx[1]->setFocus();
    QTRY_COMPARE(barras(), QPoint(0, 0));
    Puntero(QEvent::MouseMove, 4, 0, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(barras(), QPoint(0, 0));
    Puntero(QEvent::MouseButtonPress, 0, 0, Qt::LeftButton, Qt::LeftButton);
    Puntero(QEvent::MouseMove, 0, 1, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(barras(), QPoint(0, -1));
    Puntero(QEvent::MouseButtonPress, 0, 0, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(barras(), QPoint(0, 0));
    Puntero(QEvent::MouseButtonRelease, 0, 0, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(Vista(*w), Esperada("+X=17.9", "-X=-2.1", "+Y=-0.9", "-Y=-20.9", "X=7.9", "f0(X)= 62.41"));
    // The bars still move the window as before.
    horizontal->setValue(1);
    QCOMPARE(horizontal->value(), 0);
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=16.9"));
    QVERIFY(servicios->mensajes.empty());
  }

  void clicColocaElCursorComoSuBarra() {
    Puntero(QEvent::MouseButtonPress, 3.02, 7, Qt::LeftButton, Qt::LeftButton);
    Puntero(QEvent::MouseButtonRelease, 3.02, 7, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w->Controles().hsx->value(), 30);
    QCOMPARE(Vista(*w), Esperada("+X=10", "-X=-10", "+Y=10", "-Y=-10", "X=3", "f0(X)= 9"));
    // Beyond the bar's end the cursor stops at it.
    Puntero(QEvent::MouseButtonPress, 10, 0, Qt::LeftButton, Qt::LeftButton);
    Puntero(QEvent::MouseButtonRelease, 10, 0, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w->Controles().hsx->value(), 100);
    QCOMPARE(w->Controles().txtX->text(), Q("X=10"));
  }

  void botonDerechoAbreElMenuDeZoom() {
    // What the window system sends for a right click.
    const QPoint p = w->Controles().VisorFunciones->APixel(1, 1).toPoint();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, p, w->Controles().VisorFunciones->mapToGlobal(p));
    QApplication::sendEvent(w->Controles().VisorFunciones, &clic);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList titulos;
    for (QAction* a : menu->actions()) titulos << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(titulos, (QStringList{Q("Eje X"), Q("Eje Y"), Q("Ejes X e Y"), Q("-"), Q("&Valores por defecto"), Q("-"),
                                   Q("Copiar gráfica"), Q("Exportar gráfica…"), Q("-"), Q("Borrar resultados"),
                                   Q("Mostrar resultados en la gráfica"), Q("Dibujar derivadas"), Q("-"),
                                   Q("Intersecciones de dos funciones"), Q("Copiar punto")}));
    // The very items of the menu bar.
    QCOMPARE(menu->actions().at(4), w->Accion(QStringLiteral("ValoresPorDefectoEjes")));
    menu->actions().at(2)->menu()->actions().at(3)->trigger();  // Ejes X e Y, /2
    QCOMPARE(Vista(*w), Esperada("+X=5", "-X=-5", "+Y=5", "-Y=-5", "X=0", "f0(X)= 0"));
    menu->close();
  }

  void teclasConLaGraficaEnfocada() {
    QTest::mouseClick(w->Controles().VisorFunciones, Qt::LeftButton, {}, w->Controles().VisorFunciones->APixel(0, 0).toPoint());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Controles().VisorFunciones));
    for (int k = 0; k < 10; ++k) QTest::keyClick(w->Controles().VisorFunciones, Qt::Key_Right);
    QCOMPARE(w->Controles().hsx->value(), 10);
    QCOMPARE(Vista(*w), Esperada("+X=10", "-X=-10", "+Y=10", "-Y=-10", "X=1", "f0(X)= 1"));
    QTest::keyClick(w->Controles().VisorFunciones, Qt::Key_Left);
    QCOMPARE(w->Controles().txtX->text(), Q("X=0.9"));
    QTest::keyClick(w->Controles().VisorFunciones, Qt::Key_Right);

    QTest::keyClick(w->Controles().VisorFunciones, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(Vista(*w), Esperada("+X=9", "-X=-11", "+Y=10", "-Y=-10", "X=0", "f0(X)= 0"));
    QTest::keyClick(w->Controles().VisorFunciones, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(Vista(*w), Esperada("+X=9", "-X=-11", "+Y=9", "-Y=-11", "X=0", "f0(X)= 0"));
    QCOMPARE(w->Controles().hsx->value(), 10);

    // + and - around the cursor (and the middle of the window upwards).
    QTest::keyClick(w->Controles().VisorFunciones, Qt::Key_Plus);
    QCOMPARE(Vista(*w), Esperada("+X=7.2", "-X=-8.8", "+Y=7", "-Y=-9", "X=0", "f0(X)= 0"));
    QTest::keyClick(w->Controles().VisorFunciones, Qt::Key_Minus);
    QCOMPARE(Vista(*w), Esperada("+X=9", "-X=-11", "+Y=9", "-Y=-11", "X=0", "f0(X)= 0"));

    QTest::keyClick(w->Controles().VisorFunciones, Qt::Key_Home);
    QCOMPARE(Vista(*w), Esperada("+X=10", "-X=-10", "+Y=10", "-Y=-10", "X=0", "f0(X)= 0"));
    QCOMPARE(w->Controles().hsx->value(), 0);
    QVERIFY(servicios->mensajes.empty());
  }

  // Under a dark desktop palette the captions on the graph stay black on white.
  void rotulosLegiblesConUnaPaletaOscura() {
    const QPalette antes = QApplication::palette();
    QPalette oscura = antes;
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      oscura.setColor(grupo, QPalette::Window, QColor(40, 40, 40));
      oscura.setColor(grupo, QPalette::WindowText, QColor(235, 235, 235));
      oscura.setColor(grupo, QPalette::Text, QColor(235, 235, 235));
      oscura.setColor(grupo, QPalette::Base, QColor(30, 30, 30));
    }
    QApplication::setPalette(oscura);
    const auto restaura = qScopeGuard([&] { QApplication::setPalette(antes); });
    QTRY_COMPARE(w->palette().color(QPalette::Window), QColor(40, 40, 40));  // the window follows the desktop
    for (QLabel* rotulo : w->Controles().Label) {
      const QImage imagen = rotulo->grab().toImage();
      int oscuro = 255;
      for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) oscuro = std::min(oscuro, qGray(imagen.pixel(x, y)));
      QCOMPARE(imagen.pixelColor(0, 0), QColor(Qt::white));
      QVERIFY2(oscuro < 80, qPrintable(rotulo->text()));
    }
  }

  // A dark style sheet for the whole program (one that also gives every label a frame and room)
  // leaves the graph's captions black on white, just their letters; the rest of the window takes it.
  void rotulosLegiblesConUnaHojaDeEstiloOscura() {
    qApp->setStyleSheet(QStringLiteral("QWidget { background-color: #202020; color: #e0e0e0; }"
                                       "QLabel { border: 3px solid #e0e0e0; padding: 4px; }"));
    const auto restaura = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    const QImage caja = w->Controles().txtfx[0]->grab().toImage();
    QVERIFY(qGray(caja.pixel(caja.width() / 2, 2)) < 80);  // the window follows the sheet
    for (QLabel* rotulo : w->Controles().Label) {
      const QImage imagen = rotulo->grab().toImage();
      int oscuro = 255, claro = 0;
      for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) oscuro = std::min(oscuro, qGray(imagen.pixel(x, y)));
      for (const QPoint esquina : {QPoint(0, 0), QPoint(imagen.width() - 1, imagen.height() - 1)})
        claro = std::max(claro, 255 - qGray(imagen.pixel(esquina)));
      QVERIFY2(claro == 0, qPrintable(rotulo->text()));  // white to its edges: no frame, no dark box
      QVERIFY2(oscuro < 80, qPrintable(rotulo->text()));
      QVERIFY2(rotulo->height() < 3 * rotulo->fontMetrics().height(), qPrintable(rotulo->text()));
    }
  }

  // A highlight too light for the white paper is darkened for the focus frame, so it still shows.
  void marcoDeFocoVisibleConUnResaltadoClaro() {
    VisorQt* visor = w->Controles().VisorFunciones;
    QPalette clara = visor->palette();
    clara.setColor(QPalette::Highlight, QColor(235, 235, 250));
    visor->setPalette(clara);
    visor->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(visor->hasFocus());
    const QImage imagen = visor->grab().toImage();
    const QColor marco = imagen.pixelColor(QPoint(1, 1) * imagen.devicePixelRatio());
    QCOMPARE(marco.rgb(), visor->ColorMarcoFoco().rgb());
    QVERIFY2(Contraste(marco, Qt::white) >= 3, qPrintable(marco.name()));  // as a thin line on white must
    QVERIFY(marco.blue() > marco.red());  // the same hue, darker
  }

  // "Gráfica oscura en pantalla", the last item of Configuración: the screen's graph on dark paper
  // with light ink, captions and scale; what is exported stays on white; kept between runs.
  void graficaOscuraSoloEnPantallaYGuardada() {
    QAction* item = w->Accion(QStringLiteral("GráficaOscura"));
    QVERIFY(item);
    QCOMPARE(w->Accion(QStringLiteral("Configuración"))->menu()->actions().last(), item);
    QVERIFY(item->isCheckable() && !item->isChecked());
    VisorQt* visor = w->Controles().VisorFunciones;
    w->Accion(QStringLiteral("MostrarCuadrícula"))->trigger();
    item->trigger();
    QVERIFY(item->isChecked());
    QCOMPARE(AjustesPrograma()->value(ClaveGraficaOscura).toBool(), true);

    const QImage imagen = visor->grab().toImage();
    // The lightest pixel around a logical point.
    const auto claro = [&](double x, double y) {
      const QPoint centro = (visor->APixel(x, y) * imagen.devicePixelRatio()).toPoint();
      int gris = 0;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) gris = std::max(gris, qGray(imagen.pixel(centro + QPoint(dx, dy))));
      return gris;
    };
    QVERIFY(claro(3, -7) < 60);  // the paper, away from the curve and the lines
    const PuntoCurva p = w->grafica.Puntos()[180];  // f0 = X^2, black on white paper, at X = 2
    QVERIFY(claro(p.x, p.y) > 200);
    QVERIFY(claro(-5, 0) > 200);  // the X axis
    QVERIFY(claro(3, -4) > 50 && claro(3, -4) < 120);  // a line of the grid, lighter than the paper
    for (QLabel* rotulo : w->Controles().Label) {
      const QImage caja = rotulo->grab().toImage();
      int claro = 0;
      for (int y = 0; y < caja.height(); ++y)
        for (int x = 0; x < caja.width(); ++x) claro = std::max(claro, qGray(caja.pixel(x, y)));
      QVERIFY2(qGray(caja.pixel(0, 0)) < 60 && claro > 180, qPrintable(rotulo->text()));
    }
    QVERIFY(Contraste(visor->ColorMarcoFoco(), visor->Papel()) >= 3);

    // The picture of the graph is the paper's, on white.
    QTemporaryDir carpeta;
    const QString png = carpeta.filePath(QStringLiteral("g.png"));
    QVERIFY(w->Controles().archivo->ExportaGrafica(png, FormatoGrafica::Png));
    QCOMPARE(QImage(png).pixelColor(3, 3), QColor(Qt::white));

    w.reset();
    w = std::make_unique<FrmGraficas>();
    w->Carga();
    QVERIFY(w->Accion(QStringLiteral("GráficaOscura"))->isChecked());
    QVERIFY(w->Controles().VisorFunciones->PapelOscuro());
    w->Accion(QStringLiteral("GráficaOscura"))->trigger();
    QVERIFY(!w->Controles().VisorFunciones->PapelOscuro());
    QCOMPARE(w->Controles().VisorFunciones->grab().toImage().pixelColor(3, 3), QColor(Qt::white));
    QCOMPARE(AjustesPrograma()->value(ClaveGraficaOscura).toBool(), false);
  }

  // Only the focused graph has a frame; a copy or export of it never does.
  void graficaEnfocadaMuestraUnMarco() {
    VisorQt* visor = w->Controles().VisorFunciones;
    w->Controles().txtfx[0]->setFocus();
    QTRY_VERIFY(!visor->hasFocus());
    const QImage sinFoco = visor->grab().toImage();
    visor->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(visor->hasFocus());
    const QImage conFoco = visor->grab().toImage();
    const qreal escala = conFoco.devicePixelRatio();
    for (const QPoint p : {QPoint(1, 1), QPoint(visor->width() - 2, visor->height() - 2)}) {
      const QPoint en = p * escala;
      QCOMPARE(sinFoco.pixelColor(en), QColor(Qt::white));
      QCOMPARE(conFoco.pixelColor(en), visor->palette().color(QPalette::Highlight));
    }
  }

  void tabuladorLlegaALaGraficaLaBarraYLasBarras() {
    std::set<QWidget*> alcanzados;
    w->Controles().txtfx[1]->setFocus(Qt::TabFocusReason);
    for (int k = 0; k < 80; ++k) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      alcanzados.insert(QApplication::focusWidget());
    }
    QVERIFY(alcanzados.count(w->Controles().VisorFunciones));
    for (QScrollBar* barra : {w->Controles().hsx, w->Controles().vsEjeY, w->Controles().hsEjeX}) QVERIFY2(alcanzados.count(barra), qPrintable(barra->objectName()));
    QVERIFY(alcanzados.count(w->Controles().Toolbar1->widgetForAction(w->Controles().Toolbar1->actions().at(0))));
    // The separators are no stops.
    for (QAction* accion : w->Controles().Toolbar1->actions())
      if (accion->isSeparator()) QVERIFY(!alcanzados.count(w->Controles().Toolbar1->widgetForAction(accion)));

    // A focused bar moves with its arrow keys (Qt's own, which step it down for Right).
    w->Controles().hsEjeX->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->Controles().hsEjeX, Qt::Key_Right);
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=11"));
  }

  void introAceptaYEscapeCancelaElMarcoDeExtremos() {
    w->Accion(QStringLiteral("FijarPuntosExtremos"))->trigger();
    QVERIFY(w->Controles().frmPuntosExtremos->isVisible());
    w->Controles().txtPuntosExtremos[0]->setText(QStringLiteral("20"));
    QTest::keyClick(w->Controles().txtPuntosExtremos[0], Qt::Key_Return);
    QVERIFY(!w->Controles().frmPuntosExtremos->isVisible());
    QCOMPARE(Vista(*w), Esperada("+X=20", "-X=-10", "+Y=10", "-Y=-10", "X=5", "f0(X)= 25"));

    w->Accion(QStringLiteral("FijarPuntosExtremos"))->trigger();
    w->Controles().txtPuntosExtremos[1]->setFocus();
    w->Controles().txtPuntosExtremos[1]->setText(QStringLiteral("0"));
    QTest::keyClick(w->Controles().txtPuntosExtremos[1], Qt::Key_Escape);
    QVERIFY(!w->Controles().frmPuntosExtremos->isVisible());
    QCOMPARE(w->Controles().txtMenosX->text(), Q("-X=-10"));
    QVERIFY(w->Controles().chkfx[0]->isEnabled());  // the rest of the window is given back

    // A refused entry leaves the frame open, as "Aceptar" does.
    w->Accion(QStringLiteral("FijarPuntosExtremos"))->trigger();
    w->Controles().txtPuntosExtremos[2]->setText(QStringLiteral("-20"));
    QTest::keyClick(w->Controles().txtPuntosExtremos[2], Qt::Key_Enter);
    QVERIFY(w->Controles().frmPuntosExtremos->isVisible());
    QCOMPARE(servicios->mensajes.size(), std::size_t{1});
  }

  void cuadriculaDesactivadaYGuardadaEntreSesiones() {
    QAction* item = w->Accion(QStringLiteral("MostrarCuadrícula"));
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    const QRgb gris = qRgb(220, 220, 220);
    const QPointF linea = w->Controles().VisorFunciones->APixel(4, -7);  // the grid line at X = 4, away from the curve
    QVERIFY(!HayColor(w->Controles().VisorFunciones->grab().toImage(), linea, gris));

    item->trigger();
    QVERIFY(item->isChecked());
    QVERIFY(w->grafica.MostrarCuadricula);
    QVERIFY(HayColor(w->Controles().VisorFunciones->grab().toImage(), linea, gris));
    QCOMPARE(w->Controles().VisorFunciones->CuadriculaActual().verticales.size(), std::size_t{11});
    QCOMPARE(AjustesPrograma()->value(ClaveCuadricula).toBool(), true);

    // On paper too, its numbers in the regional separator, before the legend.
    servicios->separador = ",";
    w->Accion(QStringLiteral("ZoomEjeY(3)"))->trigger();  // Y from -5 to 5: a step of 1
    w->Accion(QStringLiteral("ZoomEjeX(5)"))->trigger();  // X from -1,25 to 1,25: a step of 0,2
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("grafica.pdf"));
    w->DialogoImpresion = [ruta](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(ruta);
      return true;
    };
    w->Accion(QStringLiteral("ImprimirGráfica"))->trigger();
    const QStringList impresos = prueba::TextosPdf(prueba::LeePdf(ruta));
    for (const char* numero : {"-1,2", "-0,2", "0,2", "1,2", "-5", "-1", "1", "5"})
      QVERIFY2(impresos.contains(Q(numero)), numero);
    QVERIFY(impresos.indexOf(Q("5")) < impresos.indexOf(Q("f0(X)=X^2")));
    // And in an SVG export.
    const QString svg = carpeta.filePath(QStringLiteral("grafica.svg"));
    QVERIFY(w->Controles().archivo->ExportaGrafica(svg, FormatoGrafica::Svg));
    QFile archivoSvg(svg);
    QVERIFY(archivoSvg.open(QIODevice::ReadOnly));
    const QByteArray dibujo = archivoSvg.readAll();
    for (const char* numero : {">-1,2</text>", ">0,2</text>", ">-5</text>", ">5</text>"}) QVERIFY2(dibujo.contains(numero), numero);
    QVERIFY(dibujo.contains("stroke=\"#dcdcdc\""));
    servicios->separador = ".";
    w->Accion(QStringLiteral("ValoresPorDefectoEjes"))->trigger();

    // The next run starts with it shown.
    w.reset();
    w = std::make_unique<FrmGraficas>();
    w->Carga();
    QVERIFY(w->Accion(QStringLiteral("MostrarCuadrícula"))->isChecked());
    QVERIFY(!w->Controles().VisorFunciones->CuadriculaActual().Vacia());
    w->Accion(QStringLiteral("MostrarCuadrícula"))->trigger();
    QVERIFY(w->Controles().VisorFunciones->CuadriculaActual().Vacia());
    QCOMPARE(AjustesPrograma()->value(ClaveCuadricula).toBool(), false);
  }

  // The scale's numbers lie inside the graph, within its focus frame, and clear of its captions and
  // of each other, at a roomy and at the smallest size, for windows that put the axes in the
  // middle, at an edge or out of view, with short and long numbers. None is lost where there is
  // room: at the default view every number is there, the ends included.
  void numerosDeLaEscalaDentroYLejosDeLosRotulos_data() {
    QTest::addColumn<QStringList>("extremos");  // +X, -X, +Y, -Y as typed in the limits frame
    QTest::addColumn<bool>("pequena");
    QTest::addColumn<int>("perdidos");  // how many numbers may find no place
    const struct {
      const char* nombre;
      QStringList extremos;
      int perdidos, perdidosPequena;
    } ventanas[] = {
        {"por defecto", {"10", "-10", "10", "-10"}, 0, 0},
        {"ejes en el borde", {"20", "0", "10", "0"}, 0, 0},
        {"ejes fuera", {"-10", "-30", "6", "5"}, 0, 0},
        // Nine digits a number where a division is some thirty pixels wide: every other one fits.
        {"numeros largos", {"1000001", "999999", "0.001", "-0.001"}, 4, 8},
        {"asimetrica", {"1E-07", "-1E-07", "17", "-3"}, 0, 2},
    };
    for (const auto& v : ventanas) {
      QTest::addRow("%s", v.nombre) << v.extremos << false << v.perdidos;
      QTest::addRow("%s, pequeña", v.nombre) << v.extremos << true << v.perdidosPequena;
    }
  }

  void numerosDeLaEscalaDentroYLejosDeLosRotulos() {
    QFETCH(QStringList, extremos);
    QFETCH(bool, pequena);
    QFETCH(int, perdidos);
    VisorQt* visor = w->Controles().VisorFunciones;
    if (pequena) {
      w->resize(w->minimumSize());
      QTRY_COMPARE(visor->size(), visor->minimumSize());
    }
    w->Accion(QStringLiteral("MostrarCuadrícula"))->trigger();
    w->Accion(QStringLiteral("FijarPuntosExtremos"))->trigger();
    for (int k = 0; k < 4; ++k) w->Controles().txtPuntosExtremos[k]->setText(extremos[k]);
    w->Controles().Command1->click();
    QVERIFY(!w->Controles().frmPuntosExtremos->isVisible());
    QCOMPARE(w->Controles().txtMasX->text(), QStringLiteral("+X=") + extremos[0]);
    QVERIFY(servicios->mensajes.empty());

    visor->grab();  // paints the scale
    const Cuadricula& cuadricula = visor->CuadriculaActual();
    std::size_t numerados = 0;
    for (const auto* marcas : {&cuadricula.verticales, &cuadricula.horizontales})
      for (const MarcaCuadricula& m : *marcas) numerados += !m.texto.empty();
    const std::vector<NumeroColocado>& numeros = visor->NumerosEscala();
    QVERIFY2(numeros.size() + perdidos >= numerados, qPrintable(QStringLiteral("%1 de %2").arg(numeros.size()).arg(numerados)));
    const QRectF grafica = QRectF(visor->rect()).adjusted(2, 2, -2, -2);  // inside the focus frame
    for (std::size_t i = 0; i < numeros.size(); ++i) {
      const QRectF caja = AQRectF(numeros[i].caja);
      const QString texto = QString::fromStdString(numeros[i].texto);
      QVERIFY2(grafica.contains(caja), qPrintable(texto));
      for (const QLabel* rotulo : w->Controles().Label)
        QVERIFY2(!caja.intersects(QRectF(rotulo->geometry())), qPrintable(texto + QStringLiteral(" / ") + rotulo->text()));
      for (std::size_t j = 0; j < i; ++j)
        QVERIFY2(!caja.intersects(AQRectF(numeros[j].caja)), qPrintable(texto + QStringLiteral(" / ") + QString::fromStdString(numeros[j].texto)));
    }
  }

  // A picture of the graph (PNG, PDF, the clipboard) places its numbers by the same rules: with no
  // curve, nothing black (the captions' letters, the axes) lies under a number, which keeps inside
  // the picture.
  void imagenConLosNumerosLejosDeLosRotulos() {
    w->Controles().chkfx[0]->setChecked(false);
    Grafica& g = w->grafica;
    g.CambiaCuadricula(true);
    for (const std::array<double, 4> ventana : {std::array<double, 4>{10, -10, 10, -10}, {20, 0, 10, 0}}) {
      g.MasX = ventana[0];
      g.MenosX = ventana[1];
      g.MasY = ventana[2];
      g.MenosY = ventana[3];
      for (const QSize tamano : {QSize(420, 320), QSize(300, 180)}) {
        QImage imagen(tamano, QImage::Format_RGB32);
        QPainter pintor(&imagen);
        pintor.setFont(w->Controles().Label[0]->font());
        SuperficiePintor superficie(pintor, QSizeF(tamano));
        g.DibujaVista(superficie);
        pintor.end();
        QVERIFY(superficie.NumerosEscala().size() >= 20);
        for (const NumeroColocado& n : superficie.NumerosEscala()) {
          const QRect caja = AQRectF(n.caja).toAlignedRect();
          QVERIFY2(imagen.rect().contains(caja), n.texto.c_str());
          for (int y = caja.top(); y <= caja.bottom(); ++y)
            for (int x = caja.left(); x <= caja.right(); ++x)
              QVERIFY2(qGray(imagen.pixel(x, y)) > 60, qPrintable(QStringLiteral("%1 en %2,%3").arg(n.texto.c_str()).arg(x).arg(y)));
        }
      }
    }
  }

  // The printed page numbers its scale inside the graph's frame (the upper half of the page) and
  // clear of the captions it prints at their fixed places, "-X" from (-9.5, 0) and so on.
  void paginaImpresaConLosNumerosLejosDeSusRotulos() {
    QTemporaryDir carpeta;
    QPrinter impresora;
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(carpeta.filePath(QStringLiteral("pagina.pdf")));
    ImpresoraQt salida(impresora);
    salida.Dialogo = [](QPrinter&) { return true; };
    const double ancho = impresora.width(), alto = impresora.height();
    const QFontMetricsF metrica(QFont(QStringLiteral("Arial"), 12), &impresora);
    const auto rotulo = [&](double x, double y, const QString& texto) {
      return QRectF(QPointF((x + 10) / 20 * ancho, (10 - y) / 40 * alto), QSizeF(metrica.horizontalAdvance(texto), metrica.height()));
    };
    const QRectF rotulos[] = {rotulo(-9.5, 0, Q("-X")), rotulo(9.5, 0, Q("+X")), rotulo(0, 9.5, Q("+Y")), rotulo(0, -10, Q("-Y"))};
    Grafica& g = w->grafica;
    g.CambiaCuadricula(true);
    for (const std::array<double, 4> ventana : {std::array<double, 4>{10, -10, 10, -10}, {20, 0, 10, 0}, {-10, -30, 6, 5}}) {
      g.MasX = ventana[0];
      g.MenosX = ventana[1];
      g.MasY = ventana[2];
      g.MenosY = ventana[3];
      g.ImprimeGraficas(salida);
      const std::vector<NumeroColocado>& numeros = salida.NumerosEscala();
      QVERIFY(numeros.size() >= 20);
      for (const NumeroColocado& n : numeros) {
        const QRectF caja = AQRectF(n.caja);
        QVERIFY2(QRectF(0, 0, ancho, alto / 2).contains(caja), n.texto.c_str());
        for (const QRectF& r : rotulos) QVERIFY2(!caja.intersects(r), n.texto.c_str());
      }
    }
    QVERIFY(servicios->mensajes.empty());
  }

  void puntosVisiblesYLineasSuavizadas() {
    w->Accion(QStringLiteral("OrdenMenúPuntos"))->trigger();
    const QImage imagen = w->Controles().VisorFunciones->grab().toImage();
    const PuntoCurva p = w->grafica.Puntos()[180];  // X = 2, away from the axes
    const QPointF pixel = w->Controles().VisorFunciones->APixel(p.x, p.y);
    const QPoint esquina(static_cast<int>(std::floor(pixel.x())), static_cast<int>(std::floor(pixel.y())));
    for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
      QCOMPARE(imagen.pixel(esquina + d) & 0xFFFFFF, qRgb(0, 0, 0) & 0xFFFFFF);

    // Lines are smoothed: the edge of a slanted curve has shades between ink and paper.
    w->Accion(QStringLiteral("OrdenMenúLíneas"))->trigger();
    const QImage lineas = w->Controles().VisorFunciones->grab().toImage();
    const QPointF centro = w->Controles().VisorFunciones->APixel(2, 4);
    bool matiz = false;
    for (int dx = -3; dx <= 3; ++dx)
      for (int dy = -3; dy <= 3; ++dy) {
        const QRgb c = lineas.pixel(centro.toPoint() + QPoint(dx, dy));
        if (qRed(c) == qGreen(c) && qRed(c) > 20 && qRed(c) < 235) matiz = true;
      }
    QVERIFY(matiz);
  }

 private:
  // A wheel turn over the logical point (x, y).
  void Rueda(double x, double y, int giro, Qt::KeyboardModifiers teclas = {}) {
    const QPointF p = w->Controles().VisorFunciones->APixel(x, y);
    QWheelEvent evento(p, w->Controles().VisorFunciones->mapToGlobal(p), QPoint(), QPoint(0, giro), Qt::NoButton, teclas,
                       Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->Controles().VisorFunciones, &evento);
  }

  // A mouse event at the logical point (x, y).
  void Puntero(QEvent::Type tipo, double x, double y, Qt::MouseButton boton, Qt::MouseButtons botones) {
    const QPointF p = w->Controles().VisorFunciones->APixel(x, y);
    QMouseEvent evento(tipo, p, w->Controles().VisorFunciones->mapToGlobal(p), boton, botones, Qt::NoModifier);
    QApplication::sendEvent(w->Controles().VisorFunciones, &evento);
  }

  QTemporaryDir ajustes;
  std::unique_ptr<ServiciosGrabados> servicios;
  std::unique_ptr<FrmGraficas> w;
};

QTEST_MAIN(PruebaRaton)
#include "raton_test.moc"
