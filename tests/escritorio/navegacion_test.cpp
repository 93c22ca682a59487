// The graph window's navigation as a user meets it: toolbar, scroll bars, point cursor, the
// window-limits frame and printing (into PDF files read back here).
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "engine/expression/expresion.h"
#include "platform/prueba/servicios_grabados.h"
#include "platform/qt/impresora_qt.h"
#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/frm_graficas.h"
#include "tests/escritorio/lector_pdf.h"
#include "tests/escritorio/ventana_prueba.h"
#include "workbench/mesa.h"

using namespace dorvalis;
using dorvalis::prueba::LeePdf;
using dorvalis::prueba::TextosPdf;

namespace {

// Decodes the literal as UTF-8, so accented texts such as "Zoom Gráfica" compare equal to what the
// widgets show.
QString Q(const char* t) { return QString::fromUtf8(t); }

// Looks through the square of side 2r+1 around p, rounded to whole pixels, and stops at the first
// match: r = 2 covers 5 x 5 = 25 pixels, which allows for rounding and line width. A p far outside
// the picture gives false, so a check that a colour is absent says something only for a point
// inside it.
bool HayColor(const QImage& imagen, QPointF p, QRgb color, int r = 2) {
  for (int dx = -r; dx <= r; ++dx)
    for (int dy = -r; dy <= r; ++dy) {
      const QPoint q(qRound(p.x()) + dx, qRound(p.y()) + dy);
      // The rectangle is tested first because QImage::pixel has no meaningful answer outside the
      // picture. The mask drops the alpha byte, so only red, green and blue are compared.
      if (imagen.rect().contains(q) && (imagen.pixel(q) & 0xFFFFFF) == (color & 0xFFFFFF)) return true;
    }
  return false;
}

// Whether a picture has any visible pixel.
bool TieneDibujo(const QIcon& icono) {
  // An empty icon gives an empty image, whose height of 0 skips the loops and yields false.
  const QImage imagen = icono.pixmap(24, 24).toImage();
  for (int y = 0; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x)
      if (qAlpha(imagen.pixel(x, y)) > 0) return true;
  return false;
}

// Clicks the arrow at the far end (right or bottom) of a scroll bar.
void PulsaFlechaFinal(QScrollBar* barra) {
  // Four pixels in from the far edge and halfway across the bar's thickness: on a horizontal bar
  // of 200 x 16 that is (196, 8). It relies on a widget style that draws an arrow button at that
  // end.
  const QPoint punto = barra->orientation() == Qt::Horizontal ? QPoint(barra->width() - 4, barra->height() / 2)
                                                               : QPoint(barra->width() / 2, barra->height() - 4);
  QTest::mouseClick(barra, Qt::LeftButton, {}, punto);
}

}  // namespace

// Drives a real window through its actions, bars and boxes, and checks the texts, the pixels of
// the grabbed view, the recorded messages and the printed PDF. Each test gets its own window and
// recorded services from init, so none depends on what another left behind. Printing tests must
// choose the behaviour of DialogoImpresion before they trigger a print action.
class PruebaNavegacion : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and skips that function if the QVERIFY fails, so
  // the tests can use w and servicios without checking them.
  void init() {
    dialogos = 0;
    aceptar = true;
    QVERIFY(AbreVentana(w, servicios));
  }

  void cleanup() {
    // The window is destroyed first, so the services outlive it.
    w.reset();
    servicios.reset();
  }

  void barraDeHerramientasConSusOnceBotones() {
    const QList<QAction*> acciones = w->Controles().Toolbar1->actions();
    QCOMPARE(acciones.size(), 11);
    // One entry per action, in toolbar order; a null key stands for a separator. Separators take
    // up a number too: "Eje Y*2" sits at index 3 and must carry 4 as its data, not 3.
    const struct {
      const char *clave, *ayuda;
    } botones[11] = {
        {"Eje X*2", "Multiplica el eje X por 2"}, {"Eje X/2", "Divide el eje X entre 2"}, {nullptr, nullptr},
        {"Eje Y*2", "Multiplica el eje Y por 2"}, {"Eje Y/2", "Divide el eje Y entre 2"}, {nullptr, nullptr},
        {"Ejes XY*2", "Multiplica ambos ejes por 2"}, {"Ejes XY/2", "Divide ambos ejes entre 2"}, {nullptr, nullptr},
        {"Zoom *2", "Aumenta el punto de la gráfica al doble"}, {"Zoom /2", "Disminuye a la mitad el punto de la gráfica"},
    };
    for (int k = 0; k < 11; ++k) {
      QAction* a = acciones[k];
      if (!botones[k].clave) {
        QVERIFY2(a->isSeparator(), qPrintable(QString::number(k + 1)));
        continue;
      }
      QVERIFY(!a->isSeparator());
      QCOMPARE(a->objectName(), Q(botones[k].clave));
      QCOMPARE(a->toolTip(), Q(botones[k].ayuda));
      QCOMPARE(a->data().toInt(), k + 1);
      QVERIFY2(TieneDibujo(a->icon()), botones[k].clave);
    }
    // Each picture is its own.
    QVERIFY(acciones[0]->icon().pixmap(24, 24).toImage() != acciones[1]->icon().pixmap(24, 24).toImage());
    QVERIFY(acciones[9]->icon().pixmap(24, 24).toImage() != acciones[10]->icon().pixmap(24, 24).toImage());

    // The graph zoom buttons follow ActualizaZoom.
    QVERIFY(!acciones[9]->isEnabled());
    QVERIFY(!acciones[10]->isEnabled());
    // Ticking the box of a function with a valid expression is what enables the two graph zoom
    // buttons and the matching menu.
    w->Controles().txtfx[0]->setText(QStringLiteral("X"));
    w->Controles().chkfx[0]->setChecked(true);
    QVERIFY(acciones[9]->isEnabled());
    QVERIFY(acciones[10]->isEnabled());
    QVERIFY(w->Controles().MenuZoomGrafica->menuAction()->isEnabled());

    // Enlarging the graph shrinks the window, so the limits go from 10 to 5. The next steps start
    // from the current limits: X doubles from 5 to 10, then index 7 ("Ejes XY/2") halves Y from 5
    // to 2.5.
    acciones[9]->trigger();
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=5"));
    QCOMPARE(w->Controles().txtMenosY->text(), Q("-Y=-5"));
    acciones[0]->trigger();
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=10"));
    acciones[7]->trigger();
    QCOMPARE(w->Controles().txtMasY->text(), Q("+Y=2.5"));
  }

  void menusDeZoomYValoresPorDefecto() {
    // The menu entries build on one another. Both axes double to 20 here; ZoomEjeX(5) then takes X
    // from 20 to 2.5, an eighth, and ZoomEjeY(1) takes Y from 20 to 80, four times as much.
    w->Accion(QStringLiteral("ZoomEjesXY(0)"))->trigger();
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=20"));
    QCOMPARE(w->Controles().txtMenosY->text(), Q("-Y=-20"));
    w->Accion(QStringLiteral("ZoomEjeX(5)"))->trigger();
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=2.5"));
    w->Accion(QStringLiteral("ZoomEjeY(1)"))->trigger();
    QCOMPARE(w->Controles().txtMasY->text(), Q("+Y=80"));
    // The bar counts hundredths of half the window's width, so 40 with X from -2.5 to 2.5 puts the
    // point at 0.4 * 2.5 = 1.
    w->Controles().hsx->setValue(40);
    QCOMPARE(w->Controles().txtX->text(), Q("X=1"));
    // The defaults must undo the point cursor as well as the limits: the bar returns to 0 and X
    // with it.
    w->Accion(QStringLiteral("ValoresPorDefectoEjes"))->trigger();
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=10"));
    QCOMPARE(w->Controles().txtMasY->text(), Q("+Y=10"));
    QCOMPARE(w->Controles().hsx->value(), 0);
    QCOMPARE(w->Controles().txtX->text(), Q("X=0"));
  }

  void zoomRedibujaLaCurva() {
    w->Controles().txtfx[0]->setText(QStringLiteral("X"));
    w->Controles().chkfx[0]->setChecked(true);
    w->Accion(QStringLiteral("ZoomEjeY(0)"))->trigger();  // Y from -20 to 20
    const QImage imagen = w->Controles().VisorFunciones->grab().toImage();
    // APixel takes positions on a fixed scale from -10 to 10, whatever the current limits are.
    // With Y reaching 20, the curve's value 6 at X = 6 is drawn at height 6 * 10 / 20 = 3; finding
    // nothing at height 6 shows that the old curve is gone.
    QVERIFY(HayColor(imagen, w->Controles().VisorFunciones->APixel(6, 3), qRgb(0, 0, 0)));
    QVERIFY(!HayColor(imagen, w->Controles().VisorFunciones->APixel(6, 6), qRgb(0, 0, 0)));
  }

  void barrasDeLosEjes() {
    QCOMPARE(w->Controles().Frame6->title(), Q("Control eje X"));
    QCOMPARE(w->Controles().Frame5->title(), Q("Control eje Y"));
    QCOMPARE(w->Controles().Frame3->title(), Q("Control punto X"));
    QCOMPARE(w->Controles().hsEjeX->toolTip(), Q("Con este control puede desplazar la gráfica a la derecha o a la izquierda"));
    QCOMPARE(w->Controles().vsEjeY->toolTip(), Q("Con este control puede desplazar la gráfica hacia arriba o hacia abajo"));
    QCOMPARE(w->Controles().hsx->toolTip(), Q("Con este control puede desplazar el punto X hacia la derecha o hacia la izquierda"));
    // Both axis bars are symmetric around 0, since they express a displacement from the present
    // window and not a position in the plane.
    for (QScrollBar* b : {w->Controles().hsEjeX, w->Controles().vsEjeY}) {
      QCOMPARE(b->minimum(), -10);
      QCOMPARE(b->maximum(), 10);
      QCOMPARE(b->singleStep(), 1);
      QCOMPARE(b->pageStep(), 10);
    }
    QCOMPARE(w->Controles().hsx->minimum(), -100);
    QCOMPARE(w->Controles().hsx->maximum(), 100);
    QCOMPARE(w->Controles().vsEjeY->orientation(), Qt::Vertical);

    w->Controles().txtfx[0]->setText(QStringLiteral("X"));
    w->Controles().chkfx[0]->setChecked(true);
    // The right arrow moves the graph to the right, so the window itself moves left: from -10..10
    // to -11..9. The bar then springs back to 0, ready for the next relative step.
    PulsaFlechaFinal(w->Controles().hsEjeX);
    QCOMPARE(w->Controles().txtMenosX->text(), Q("-X=-11"));
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=9"));
    QCOMPARE(w->Controles().hsEjeX->value(), 0);
    // The far end of a vertical bar is its bottom. The graph goes down by one, which raises the Y
    // limits to -9..11.
    PulsaFlechaFinal(w->Controles().vsEjeY);
    QCOMPARE(w->Controles().txtMenosY->text(), Q("-Y=-9"));
    QCOMPARE(w->Controles().txtMasY->text(), Q("+Y=11"));
    QCOMPARE(w->Controles().vsEjeY->value(), 0);
    // The curve and the Y axis moved right by one unit, the X axis down by one.
    const QImage imagen = w->Controles().VisorFunciones->grab().toImage();
    // Positions are on the view's fixed scale, now one unit off in both directions. The point (3,
    // 3) of the curve is looked for at (4, 2), the Y axis in column 1 and the X axis at height -1.
    QVERIFY(HayColor(imagen, w->Controles().VisorFunciones->APixel(4, 2), qRgb(0, 0, 0)));
    QVERIFY(HayColor(imagen, w->Controles().VisorFunciones->APixel(1, 5), qRgb(0, 0, 0)));
    QVERIFY(HayColor(imagen, w->Controles().VisorFunciones->APixel(-6, -1), qRgb(0, 0, 0)));

    // Dragging the thumb moves the window once, when it is let go.
    w->Controles().hsEjeX->setSliderDown(true);
    // Position -5 drags the graph five units left, yet nothing changes while the thumb is held. On
    // release the limits go from -11..9 to -6..14, and the point cursor, whose own bar is at 0,
    // lands on the new centre, X = 4.
    w->Controles().hsEjeX->setSliderPosition(-5);
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=9"));
    w->Controles().hsEjeX->setSliderDown(false);
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=14"));
    QCOMPARE(w->Controles().txtX->text(), Q("X=4"));
    QCOMPARE(w->Controles().hsEjeX->value(), 0);
    QCOMPARE(w->Controles().hsEjeX->sliderPosition(), 0);
  }

  void cursorSigueAlPulgarMientrasSeArrastra() {
    w->Controles().txtfx[0]->setText(QStringLiteral("X^2"));
    w->Controles().chkfx[0]->setChecked(true);
    // Unlike the axis bars, this one must act while the thumb is still held: position 50 of 100 in
    // a window reaching 10 gives X = 5 and f0 = 25 before any release.
    w->Controles().hsx->setSliderDown(true);
    w->Controles().hsx->setSliderPosition(50);
    QCOMPARE(w->Controles().txtX->text(), Q("X=5"));
    QCOMPARE(w->Controles().txtFxValor[0]->text(), Q("f0(X)= 25"));
    QCOMPARE(w->Controles().MenuZoomGrafica->title(), Q("Zoom Gráfica"));  // 25 is above the window
    QImage imagen = w->Controles().VisorFunciones->grab().toImage();
    // The cursor's green is looked for in the column of X = 5, below the X axis, although the
    // function's value lies outside the view. The radius of 1 keeps the search to 3 x 3 pixels;
    // the same spot must be free of green once the cursor has moved to X = 10.
    QVERIFY(HayColor(imagen, w->Controles().VisorFunciones->APixel(5, -7), qRgb(0, 255, 0), 1));
    w->Controles().hsx->setSliderPosition(100);
    w->Controles().hsx->setSliderDown(false);
    QCOMPARE(w->Controles().txtX->text(), Q("X=10"));
    PulsaFlechaFinal(w->Controles().hsx);  // already at the end
    QCOMPARE(w->Controles().txtX->text(), Q("X=10"));
    imagen = w->Controles().VisorFunciones->grab().toImage();
    QVERIFY(!HayColor(imagen, w->Controles().VisorFunciones->APixel(5, -7), qRgb(0, 255, 0), 1));
  }

  void marcoDeExtremosDesactivaElRestoYAcepta() {
    QVERIFY(!w->Controles().frmPuntosExtremos->isVisible());
    w->Accion(QStringLiteral("FijarPuntosExtremos"))->trigger();
    QVERIFY(w->Controles().frmPuntosExtremos->isVisible());
    QCOMPARE(w->Controles().frmPuntosExtremos->title(), Q("Establecimiento de puntos extremos"));
    // The boxes are ordered +X, -X, +Y, -Y, and the other tests use the same indices. The labels
    // run the opposite way, from Label8 down to Label5.
    const char* valores[4] = {"10", "-10", "10", "-10"};
    const char* etiquetas[4] = {"Punto +X=", "Punto -X=", "Punto +Y=", "Punto -Y="};
    const QLabel* labels[4] = {w->Controles().Label8, w->Controles().Label7, w->Controles().Label6, w->Controles().Label5};
    for (int k = 0; k < 4; ++k) {
      QCOMPARE(w->Controles().txtPuntosExtremos[k]->text(), Q(valores[k]));
      QCOMPARE(labels[k]->text(), Q(etiquetas[k]));
      QVERIFY(w->Controles().txtPuntosExtremos[k]->isEnabled());
      QVERIFY(w->Controles().txtPuntosExtremos[k]->toolTip().endsWith(Q(" de la ventana gráfica con relación al origen de coordenadas")));
    }
    QCOMPARE(w->Controles().txtPuntosExtremos[2]->toolTip(),
             Q("Valor del extremo superior de la ventana gráfica con relación al origen de coordenadas"));
    QCOMPARE(w->Controles().Command1->text(), Q("Aceptar"));
    QCOMPARE(w->Controles().Command2->text(), Q("Cancelar"));
    // The element type is spelled out because the pointers belong to different widget classes,
    // from which a braced list could not deduce a common type. While the frame is open these
    // controls are off, but its own Aceptar button has to stay usable.
    for (QWidget* control : std::initializer_list<QWidget*>{w->menuBar(), w->Controles().Toolbar1, w->Controles().txtfx[0], w->Controles().chkfx[2], w->Controles().txtSalida,
                                                            w->Controles().hsx, w->Controles().vsEjeY, w->Controles().hsEjeX, w->Controles().VisorFunciones, w->Controles().txtX})
      QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(w->Controles().Command1->isEnabled());

    // Typing goes through the key filter; the whole text is replaced.
    w->Controles().txtPuntosExtremos[0]->setFocus();
    w->Controles().txtPuntosExtremos[0]->selectAll();
    // The letters arrive in capitals through the key filter. On accepting, the expression is
    // evaluated, 4 * arctangent of 1 = 3.14159265 to eight decimals, and the result replaces the
    // expression in the box.
    QTest::keyClicks(w->Controles().txtPuntosExtremos[0], QStringLiteral("4*atn(1)"));
    QCOMPARE(w->Controles().txtPuntosExtremos[0]->text(), Q("4*ATN(1)"));
    QTest::mouseClick(w->Controles().Command1, Qt::LeftButton);
    QVERIFY(!w->Controles().frmPuntosExtremos->isVisible());
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=3.14159265"));
    QCOMPARE(w->Controles().txtPuntosExtremos[0]->text(), Q("3.14159265"));
    QVERIFY(servicios->mensajes.empty());
    for (QWidget* control : std::initializer_list<QWidget*>{w->menuBar(), w->Controles().Toolbar1, w->Controles().txtfx[0], w->Controles().txtSalida, w->Controles().hsx})
      QVERIFY(control->isEnabled());
    // What was off before stays off: the graph zoom has no function to follow.
    QVERIFY(!w->Controles().MenuZoomGrafica->menuAction()->isEnabled());
    QVERIFY(!w->Controles().Toolbar1->actions().at(9)->isEnabled());
    // The button is asked as well as its action, because switching the whole toolbar back on must
    // not enable a button whose action is off.
    QVERIFY(!w->Controles().Toolbar1->widgetForAction(w->Controles().Toolbar1->actions().at(10))->isEnabled());
  }

  void marcoDeExtremosRechazaYCancela() {
    w->Accion(QStringLiteral("FijarPuntosExtremos"))->trigger();
    // Equal limits are refused too, as they would leave a window without width. The frame stays
    // open with the focus on the +X box and its text selected, ready to be overwritten.
    w->Controles().txtPuntosExtremos[0]->setText(QStringLiteral("5"));
    w->Controles().txtPuntosExtremos[1]->setText(QStringLiteral("5"));
    QTest::mouseClick(w->Controles().Command1, Qt::LeftButton);
    QVERIFY(w->Controles().frmPuntosExtremos->isVisible());
    QCOMPARE(servicios->Textos(), std::vector<std::string>{"El primer número debe ser mayor que el segundo"});
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Controles().txtPuntosExtremos[0]));
    QCOMPARE(w->Controles().txtPuntosExtremos[0]->selectedText(), Q("5"));

    // Clears the recorded messages, so the next comparison sees only the one caused by the second
    // attempt.
    servicios->Olvida();
    // A limit has to be a constant. The focus now goes to the -X box, which shows that it follows
    // the faulty value and not simply the first box.
    w->Controles().txtPuntosExtremos[1]->setText(QStringLiteral("X"));
    QTest::mouseClick(w->Controles().Command1, Qt::LeftButton);
    QCOMPARE(servicios->Textos(), std::vector<std::string>{"Este dato no admite la variable X"});
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Controles().txtPuntosExtremos[1]));

    // Cancelling after two refused attempts must leave the limits at 10 and -10: nothing typed in
    // the frame reaches the view before it is accepted.
    QTest::mouseClick(w->Controles().Command2, Qt::LeftButton);
    QVERIFY(!w->Controles().frmPuntosExtremos->isVisible());
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=10"));
    QCOMPARE(w->Controles().txtMenosX->text(), Q("-X=-10"));
    QVERIFY(w->menuBar()->isEnabled());
    QVERIFY(w->Controles().txtSalida->isEnabled());
    // Reopened, the frame shows the view again, not what was typed.
    w->Accion(QStringLiteral("FijarPuntosExtremos"))->trigger();
    QCOMPARE(w->Controles().txtPuntosExtremos[0]->text(), Q("10"));
    QCOMPARE(w->Controles().txtPuntosExtremos[1]->text(), Q("-10"));
  }

  void marcoDeExtremosMantieneElCursorEnPantalla() {
    w->Accion(QStringLiteral("FijarPuntosExtremos"))->trigger();
    // X runs from 0 to 40, whose centre is 20. The point's bar stays at 0, which means the centre,
    // so the cursor moves to X = 20 instead of staying at 0 on the window's edge.
    w->Controles().txtPuntosExtremos[0]->setText(QStringLiteral("40"));
    w->Controles().txtPuntosExtremos[1]->setText(QStringLiteral("0"));
    w->Controles().txtPuntosExtremos[3]->setText(QStringLiteral("-30"));
    QTest::mouseClick(w->Controles().Command1, Qt::LeftButton);
    QCOMPARE(w->Controles().txtX->text(), Q("X=20"));
    QCOMPARE(w->Controles().txtMenosY->text(), Q("-Y=-30"));
    QCOMPARE(w->Controles().hsx->value(), 0);
  }

  void imprimirLaGraficaEnPdf() {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("grafica.pdf"));
    EnPdf(ruta);
    w->Controles().txtfx[0]->setText(QStringLiteral("X^2"));
    w->Controles().chkfx[0]->setChecked(true);
    w->Controles().txtfx[3]->setText(QStringLiteral("SIN(X)"));
    w->Controles().chkfx[3]->setChecked(true);
    // A quarter of the way to the right limit: 25 / 100 * 10 = 2.5, the value expected in the
    // printed text.
    w->Controles().hsx->setValue(25);
    w->Accion(QStringLiteral("ImprimirGráfica"))->trigger();
    QCOMPARE(dialogos, 1);
    QVERIFY(servicios->mensajes.empty());
    const auto paginas = LeePdf(ruta);
    QCOMPARE(paginas.size(), std::size_t{1});
    // The order is that of drawing: axis labels, then the ticked functions by index, then the
    // cursor's value and the four limits. The colour checks below index into this list, so 4 and 5
    // are the two functions and 6 the cursor. The extra parentheses keep the macro from splitting
    // its argument at the commas inside the braces.
    QCOMPARE(TextosPdf(paginas), (QStringList{Q("-X"), Q("+X"), Q("+Y"), Q("-Y"), Q("f0(X)=X^2"), Q("f3(X)=SIN(X)"),
                                              Q(" X= 2.5 "), Q("+X= 10 "), Q("-X=-10 "), Q("+Y= 10 "), Q("-Y=-10 ")}));
    const auto& textos = paginas[0];
    QCOMPARE(textos[4].color, QColor(0, 0, 0));
    QCOMPARE(textos[5].color, QColor(0, 0, 255));
    QCOMPARE(textos[6].color, QColor(0, 255, 0));
    QCOMPARE(textos[7].color, QColor(0, 0, 0));

    // Nothing ticked: axes, labels, cursor and the five values.
    w->Controles().chkfx[0]->setChecked(false);
    w->Controles().chkfx[3]->setChecked(false);
    // Prints over the same path, so the file read back holds only this second document.
    w->Accion(QStringLiteral("ImprimirGráfica"))->trigger();
    QCOMPARE(TextosPdf(LeePdf(ruta)), (QStringList{Q("-X"), Q("+X"), Q("+Y"), Q("-Y"), Q(" X= 2.5 "), Q("+X= 10 "),
                                                   Q("-X=-10 "), Q("+Y= 10 "), Q("-Y=-10 ")}));
  }

  void imprimirElTextoEnTrozosDeOchenta() {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("texto.pdf"));
    EnPdf(ruta);
    // A different letter for each stretch shows where the cuts fall: 200 characters must come out
    // as 80, 80 and 40, and a cut in the wrong place would mix letters. The line of exactly 80
    // that follows must remain a single piece.
    const std::string largo = std::string(80, 'a') + std::string(80, 'b') + std::string(40, 'c');
    w->CajaSalida().PonTexto("X^2-2,0,2\r\n\r\n'Solución en X= 1.41421356\r\n" + largo + "\r\n" + std::string(80, 'd') + "\r\n");
    w->Accion(QStringLiteral("ImprimirTexto"))->trigger();
    QVERIFY(servicios->mensajes.empty());
    const auto paginas = LeePdf(ruta);
    QCOMPARE(paginas.size(), std::size_t{1});
    // The empty line prints nothing visible; every other line is one drawn text.
    QCOMPARE(TextosPdf(paginas), (QStringList{Q("X^2-2,0,2"), Q("'Solución en X= 1.41421356"), QString(80, QLatin1Char('a')),
                                              QString(80, QLatin1Char('b')), QString(40, QLatin1Char('c')),
                                              QString(80, QLatin1Char('d'))}));

    // A long workbench goes on to further pages.
    std::string muchas;
    for (int k = 1; k <= 120; ++k) muchas += "linea " + std::to_string(k) + "\r\n";
    w->CajaSalida().PonTexto(muchas);
    w->Accion(QStringLiteral("ImprimirTexto"))->trigger();
    const auto varias = LeePdf(ruta);
    // Has to come before the use of varias[1], which needs a second page.
    QVERIFY(varias.size() >= 2);
    const QStringList textos = TextosPdf(varias);
    QCOMPARE(textos.size(), 120);
    QCOMPARE(textos.front(), Q("linea 1"));
    QCOMPARE(textos.back(), Q("linea 120"));
    // Each line is one drawn text, so the size of the first page is also the number of its last
    // line. If that page held 60 lines, the second would have to begin with "linea 61"; a line
    // lost or repeated at the page break would show here.
    QCOMPARE(varias[1].front().texto, QStringLiteral("linea %1").arg(varias[0].size() + 1));
  }

  void mesaVaciaImprimeUnDocumentoVacio() {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("vacio.pdf"));
    EnPdf(ruta);
    w->Accion(QStringLiteral("ImprimirTexto"))->trigger();
    QVERIFY(QFile::exists(ruta));
    const auto paginas = LeePdf(ruta);
    // LeePdf gives no pages for a file it cannot read, so one page without texts means a readable
    // blank document and not a failed reading.
    QCOMPARE(paginas.size(), std::size_t{1});
    QVERIFY(paginas[0].empty());
    QVERIFY(servicios->mensajes.empty());
  }

  void cancelarElDialogoNoImprimeNiAvisa() {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("nada.pdf"));
    EnPdf(ruta);
    // The hook reads this flag when it is called, so it can be set after EnPdf. The refusals still
    // count in dialogos, which reaches 2 with one print action each.
    aceptar = false;
    w->CajaSalida().PonTexto("hola");
    w->Accion(QStringLiteral("ImprimirTexto"))->trigger();
    w->Accion(QStringLiteral("ImprimirGráfica"))->trigger();
    QCOMPARE(dialogos, 2);
    QVERIFY(!QFile::exists(ruta));
    QVERIFY(servicios->mensajes.empty());
  }

  // The system dialog, driven as a user would: the last entry of its printer list writes a PDF
  // file, for the graph and for the text alike.
  void dialogoDelSistemaImprimeEnUnArchivoPdf() {
    QTemporaryDir carpeta;
    int vistos = 0;
    QString ruta;
    // Runs inside the event loop of the open dialog. If some other modal window is up, or none, it
    // returns without counting, and the final check on vistos fails. It takes ruta by reference,
    // so the same lambda writes to whichever path is current when it runs.
    const auto eligeArchivo = [&] {
      auto* dialogo = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialogo) return;
      ++vistos;
      // A failed check below leaves the dialog open: close it, or the test would wait on it.
      const auto cierra = qScopeGuard([dialogo] { if (dialogo->isVisible()) dialogo->reject(); });
      // A failing QVERIFY returns from this lambda only, not from the test function around it.
      QVERIFY(dialogo->testOption(QAbstractPrintDialog::PrintToFile));
      QVERIFY(!dialogo->testOption(QAbstractPrintDialog::PrintSelection));
      QVERIFY(!dialogo->testOption(QAbstractPrintDialog::PrintPageRange));
      QVERIFY(!dialogo->testOption(QAbstractPrintDialog::PrintCurrentPage));
      // These two names are the object names Qt gives the widgets inside its own dialog, so the
      // test depends on that dialog being used rather than a native one of the platform.
      auto* impresoras = dialogo->findChild<QComboBox*>(QStringLiteral("printers"));
      auto* archivo = dialogo->findChild<QLineEdit*>(QStringLiteral("filename"));
      QVERIFY(impresoras && archivo);
      impresoras->setCurrentIndex(impresoras->count() - 1);
      QVERIFY(archivo->isEnabled());
      archivo->setText(ruta);
      dialogo->accept();
    };
    // Empties the hook, so the window opens the system dialog itself.
    w->DialogoImpresion = nullptr;
    w->Controles().txtfx[0]->setText(QStringLiteral("X^2"));
    w->Controles().chkfx[0]->setChecked(true);
    ruta = carpeta.filePath(QStringLiteral("grafica.pdf"));
    // Queued before the trigger because the trigger does not return until the dialog is closed;
    // the timer fires once the dialog's event loop is running.
    QTimer::singleShot(0, eligeArchivo);
    w->Accion(QStringLiteral("ImprimirGráfica"))->trigger();
    QVERIFY(servicios->mensajes.empty());
    QVERIFY(TextosPdf(LeePdf(ruta)).contains(Q("f0(X)=X^2")));

    w->CajaSalida().PonTexto("X^2-2,0,2\r\n");
    ruta = carpeta.filePath(QStringLiteral("texto.pdf"));
    QTimer::singleShot(0, eligeArchivo);
    w->Accion(QStringLiteral("ImprimirTexto"))->trigger();
    QVERIFY(servicios->mensajes.empty());
    QCOMPARE(TextosPdf(LeePdf(ruta)), QStringList{Q("X^2-2,0,2")});
    QCOMPARE(vistos, 2);
  }

  void impresoraNoDisponiblePreguntaSiReintentar() {
    // A system printer nobody chose: Qt cannot start a document on it.
    w->DialogoImpresion = [&](QPrinter& p) {
      ++dialogos;
      p.setOutputFormat(QPrinter::NativeFormat);
      p.setPrinterName(QString());
      return true;
    };
    w->CajaSalida().PonTexto("hola");
    // The answers are used in order, one for each message: the first failure is retried and the
    // second ends the printing. Without the final Cancelar the retries would have no planned end.
    servicios->respuestas = {Respuesta::Reintentar, Respuesta::Cancelar};
    // Qt's own notices of the failed start, once a try.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    // Each ignoreMessage takes one matching message and fails the test if it never comes, so the
    // two begin() entries require two failed starts.
    QTest::ignoreMessage(QtWarningMsg, "QPrinter::setPrinterName: Cannot be changed while printer is active");
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    w->Accion(QStringLiteral("ImprimirTexto"))->trigger();
    QCOMPARE(dialogos, 2);  // retrying starts again at the dialog
    QCOMPARE(servicios->mensajes.size(), std::size_t{2});
    QCOMPARE(servicios->mensajes[0].clase, ClaseMensaje::Reintentar);
    QCOMPARE(servicios->mensajes[0].texto,
             std::string("Se produjo el siguiente error: La impresora no está disponible o no está preparada"));
  }

 private:
  // Prints through a dialog that answers at once and sends the document to a PDF file.
  void EnPdf(const QString& ruta) {
    // The path is copied into the hook, which runs after EnPdf has returned, while dialogos and
    // aceptar are reached through this and read at the time of the call. Returning false stands
    // for a cancelled dialog, and the count goes up before that decision so that cancelled dialogs
    // are included.
    w->DialogoImpresion = [this, ruta](QPrinter& p) {
      ++dialogos;
      if (!aceptar) return false;
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(ruta);
      return true;
    };
  }

  // Declared before w, so that destruction in reverse order also removes the window before the
  // services.
  std::unique_ptr<ServiciosGrabados> servicios;
  std::unique_ptr<FrmGraficas> w;
  int dialogos = 0;
  bool aceptar = true;
};

// Creates the QApplication the widgets need and runs the private slots. The class is declared in a
// .cpp file, so its moc output has to be included after it.
QTEST_MAIN(PruebaNavegacion)
#include "navegacion_test.moc"
