// The main window as a user meets it: menus, start-up state, plotting, key filter, help, About.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QAccessible>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "engine/expression/expresion.h"
#include "operaciones/registro.h"
#include "engine/integers/primos.h"
#include "platform/prueba/servicios_grabados.h"
#include "platform/qt/servicios_qt.h"
#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/for_acerca_de.h"
#include "shell/escritorio/form_ayuda.h"
#include "shell/escritorio/frm_dorvalis.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/trabajo.h"
#include "tests/escritorio/ventana_prueba.h"
#include "shell/escritorio/menus.h"
#include "workbench/mesa.h"

using namespace dorvalis;

namespace {

// Captions here carry accents, as in "Zoom Gráfica", so literals are decoded as UTF-8 before they
// are compared with the widgets' texts.
QString Q(const char* t) { return QString::fromUtf8(t); }

// A committed expected text, one line per row.
QStringList Fijo(const char* archivo) {
  // CARPETA_FIJOS is pasted to "/" at compile time, so it has to be defined as a string literal.
  QFile f(QStringLiteral(CARPETA_FIJOS "/") + Q(archivo));
  // An unreadable file comes back as one row naming its path, so the failed comparison shows what
  // could not be opened instead of an empty list.
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(no se puede leer %1)").arg(f.fileName())};
  QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  // A final newline leaves an empty last piece after the split: "a\nb\n" gives "a", "b", "". Only
  // that one is dropped, so a blank row before it still counts.
  if (!lineas.isEmpty() && lineas.back().isEmpty()) lineas.removeLast();
  return lineas;
}

// The live text; when it differs from the committed one it is also written beside the test
// program, in the same layout, for a look.
QStringList Guarda(const QStringList& lineas, const char* archivo) {
  // The rows come back unchanged on both ways out, so the call can stand as the live side of a
  // QCOMPARE.
  if (lineas == Fijo(archivo)) return lineas;
  QFile f(QCoreApplication::applicationDirPath() + QLatin1Char('/') + Q(archivo) + QStringLiteral(".real"));
  // Ends with a newline as Fijo expects, so the written file would read back as the same rows. A
  // failure to write is ignored, because the caller's comparison reports the difference anyway.
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write((lineas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
  return lineas;
}

// Searches by object name, the link between a QAction and its menu row. Null when no row has that
// name, which Aplana checks before it reads the operation.
const ElementoMenu* FilaDe(const QString& nombre) {
  for (const ElementoMenu& e : ArbolMenus())
    if (Q(e.nombre) == nombre) return &e;
  return nullptr;
}

// One line per item: indented by level, caption ("-" for a separator), object name, then the
// check mark of a tickable item, any shortcut, and the workbench operation it runs.
void Aplana(const QList<QAction*>& acciones, int nivel, QStringList& filas) {
  // Depth first: an item's row comes straight before the rows of its submenu, so the order of the
  // list is the order on the screen.
  for (QAction* a : acciones) {
    // Levels count from 1, so a top menu has no indent and an item at level 3 has 2 * (3 - 1) = 4
    // spaces.
    QString fila = QString(2 * (nivel - 1), QLatin1Char(' ')) + (a->isSeparator() ? QStringLiteral("-") : a->text());
    fila += QLatin1Char('\t') + a->objectName();
    if (a->isCheckable()) fila += a->isChecked() ? QStringLiteral("\t(x)") : QStringLiteral("\t( )");
    if (!a->shortcut().isEmpty()) fila += QLatin1Char('\t') + a->shortcut().toString();
    if (const ElementoMenu* e = FilaDe(a->objectName()); e && e->operacion) fila += QStringLiteral("\t= ") + Q(e->operacion);
    filas.push_back(fila);
    if (a->menu()) Aplana(a->menu()->actions(), nivel + 1, filas);
  }
}

// Names in the table's own order, repeats included; Ordenadas makes them comparable with the
// menu's.
std::vector<std::string> OperacionesDeLaTabla() {
  std::vector<std::string> nombres;
  for (const FilaOperacion& fila : Operaciones()) nombres.emplace_back(fila.nombre);
  return nombres;
}

// Sorting lets two lists match whatever their order, while a name that appears twice in just one
// of them still makes the comparison fail.
QStringList Ordenadas(const std::vector<std::string>& nombres) {
  QStringList lista;
  for (const auto& n : nombres) lista.push_back(QString::fromStdString(n));
  lista.sort();
  return lista;
}

// Whether a pixel of the colour lies within r pixels of p.
bool HayColor(const QImage& imagen, QPointF p, QRgb color, int r = 2) {
  // With r = 2 this looks at a square of 5 x 5 = 25 pixels, which absorbs the rounding of a curve
  // point to whole pixels.
  for (int dx = -r; dx <= r; ++dx)
    for (int dy = -r; dy <= r; ++dy) {
      const QPoint q(qRound(p.x()) + dx, qRound(p.y()) + dy);
      // Points close to the edge reach outside the picture, and pixel() needs valid coordinates,
      // so contains() comes first. The mask drops the alpha byte; red, green and blue must match
      // exactly, so a blended shade of the colour does not count.
      if (imagen.rect().contains(q) && (imagen.pixel(q) & 0xFFFFFF) == (color & 0xFFFFFF)) return true;
    }
  return false;
}

}  // namespace

// Drives a real window through clicks, keys and menu actions, and reads the result from its
// widgets, from grabbed pictures and from the recorded services. Each test starts from the window
// that init opens and cleanup destroys, so no test may rely on what another left. Operations run
// by the menus finish later: a test has to wait for Trabajo().EnCurso() to turn false before it
// reads their result.
class PruebaVentana : public QObject {
  Q_OBJECT

 private slots:
  // A QVERIFY that fails here makes Qt Test skip the test function, so the tests can use w without
  // checking it.
  void init() {
    QVERIFY(AbreVentana(w, servicios));
  }

  // The window goes first, so the services still exist while it is being torn down.
  void cleanup() {
    w.reset();
    servicios.reset();
  }

  void arbolDeMenusComoElFijo() {
    FrmGraficas nueva;  // before the start-up refreshes the graph zoom caption
    QStringList filas;
    // Guarda stands on the live side, so a changed menu leaves its full listing beside the program
    // as well as failing the comparison.
    Aplana(nueva.menuBar()->actions(), 1, filas);
    QCOMPARE(Guarda(filas, "arbol_menus.txt"), Fijo("arbol_menus.txt"));
  }

  // A 1920x1080 screen at 200 % is 960x540 logical pixels: the window fits it, with the graph,
  // the workbench and the status line in view and the right column reachable by scrolling.
  void cabeEnUnaPantallaPequena() {
    // The larger of the layout's hint and the explicit minimum, taken separately for width and
    // height, is what really limits how small the window can get.
    const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
    QVERIFY2(minimo.width() <= 960 && minimo.height() <= 540,
             qPrintable(QStringLiteral("%1x%2").arg(minimo.width()).arg(minimo.height())));
    w->resize(960, 540);
    // The window system may apply a resize later, so the size is polled before any position is
    // measured.
    QTRY_COMPARE(w->size(), QSize(960, 540));
    const QRect ventana = w->rect();
    for (QWidget* control : {static_cast<QWidget*>(w->Controles().VisorFunciones), static_cast<QWidget*>(w->Controles().txtSalida),
                             static_cast<QWidget*>(w->statusBar()), static_cast<QWidget*>(w->Controles().hsEjeX)}) {
      // Positions are taken in the window's coordinates, since the controls sit inside nested
      // containers. The height is checked too, because a control squeezed to nothing would show
      // nothing even at a valid position.
      const QRect donde(control->mapTo(w.get(), QPoint(0, 0)), control->size());
      QVERIFY2(ventana.contains(donde) && donde.height() > 0, qPrintable(control->objectName()));
    }
    // Focusing a box low in the column scrolls it into view.
    w->Controles().txtMasY->setFocus(Qt::TabFocusReason);
    // Comparing the full height means that a box only partly scrolled into view does not pass.
    QTRY_VERIFY(w->Controles().txtMasY->visibleRegion().boundingRect().height() == w->Controles().txtMasY->height());
  }

  // Checks what Carga leaves before any input: no function ticked, the view from -10 to 10 on both
  // axes, the cursor at 0 and the zoom menu disabled.
  void estadoAlArrancar() {
    QCOMPARE(w->windowTitle(), Q("Dorvalis"));
    QCOMPARE(w->Controles().MenuZoomGrafica->title(), Q("Zoom Gráfica"));
    QVERIFY(!w->Controles().MenuZoomGrafica->menuAction()->isEnabled());
    QCOMPARE(w->Controles().txtX->text(), Q("X=0"));
    QCOMPARE(w->Controles().txtMasX->text(), Q("+X=10"));
    QCOMPARE(w->Controles().txtMenosX->text(), Q("-X=-10"));
    QCOMPARE(w->Controles().txtMasY->text(), Q("+Y=10"));
    QCOMPARE(w->Controles().txtMenosY->text(), Q("-Y=-10"));
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(w->Controles().txtFxValor[i]->text(), QStringLiteral("f%1(X)=(No activada)").arg(i));
      QCOMPARE(w->Controles().chkfx[i]->text(), QStringLiteral("f%1(X)=").arg(i));
      QVERIFY(!w->Controles().chkfx[i]->isChecked());
    }
    QCOMPARE(w->CifrasRedondeo(), 8);
    QCOMPARE(w->grafica.PuntosATrazar, 300);
    QCOMPARE(servicios->esperado, 2.0);  // the splash stays two seconds
  }

  // With the desktop's services the start-up returns at once: the splash stays up while the
  // loop turns, and once two seconds have passed it is gone, the view is in place and the rest of
  // the start-up (showing the window) runs.
  void elArranqueEsperaSinDetenerElBucle() {
    // Declared before the window, so it outlives it; these services really wait, whereas the
    // recorder only notes the time asked for.
    ServiciosQt escritorio;
    FijaServicios(&escritorio);
    FrmGraficas nueva;
    QElapsedTimer reloj;
    reloj.start();
    // -1 means that the continuation has not run. Finding it still there right after Carga shows
    // that the call returned before the wait was over.
    qint64 alSeguir = -1;
    nueva.Carga([&] { alSeguir = reloj.elapsed(); });
    QCOMPARE(alSeguir, qint64{-1});
    // A QPointer becomes null when its object is destroyed, so the later check can see the splash
    // go without touching a dead widget.
    const QPointer<FrmDorvalis> presentacion = nueva.findChild<FrmDorvalis*>();
    QVERIFY(presentacion && presentacion->isVisible());
    int vueltas = 0;
    QTimer latido;
    // This timer fires only while the event loop turns, so its count shows that the loop was alive
    // during the wait.
    latido.setInterval(10);
    QObject::connect(&latido, &QTimer::timeout, [&] { ++vueltas; });
    latido.start();
    QTRY_VERIFY_WITH_TIMEOUT(alSeguir >= 0, 20000);
    // The recorder is put back before the checks below, because a failing one returns from the
    // function at once and escritorio is a local.
    FijaServicios(servicios.get());
    // The clock started just before Carga, so the two seconds are a lower bound; the long timeout
    // above only allows for a slow machine.
    QVERIFY2(alSeguir >= 2000, qPrintable(QString::number(alSeguir)));
    QVERIFY(vueltas > 0);
    QTRY_VERIFY(!presentacion);
    QCOMPARE(nueva.Controles().txtMasX->text(), Q("+X=10"));
    QCOMPARE(nueva.Controles().txtFxValor[0]->text(), Q("f0(X)=(No activada)"));
  }

  // Every operation item names a row of the table, and every row has its item.
  void menuYTablaDeOperacionesCoinciden() {
    // An operation item without a name enters as an empty string, since a std::string cannot be
    // built from null, and so still counts in the comparison.
    std::vector<std::string> delMenu;
    for (const ElementoMenu& e : ArbolMenus())
      if (e.accion == AccionMenu::Operacion) delMenu.push_back(e.operacion ? e.operacion : "");
    QCOMPARE(Ordenadas(delMenu), Ordenadas(OperacionesDeLaTabla()));
  }

  // Choosing the item does what running its operation by name does, on the same workbench.
  void cadaOperacionDelMenuEjecutaLaSuya() {
    const std::string datos = "12\r\n18";
    for (const ElementoMenu& e : ArbolMenus()) {
      if (e.accion != AccionMenu::Operacion) continue;
      QAction* a = w->Accion(Q(e.nombre));
      QVERIFY2(a, e.nombre);
      w->CajaSalida().PonTexto(datos);
      // Messages of the previous operation are dropped, so what is recorded from here belongs to
      // this one alone.
      servicios->Olvida();
      a->trigger();
      // The trigger returns while the work may still be on its worker; the text and the messages
      // are complete only once it has ended.
      QTRY_VERIFY(!w->Trabajo().EnCurso());
      const auto desdeElMenu = std::make_pair(servicios->Textos(), w->CajaSalida().Texto());
      // The operation must have left a message or changed the text. Otherwise two runs that both
      // do nothing would compare equal and prove nothing.
      QVERIFY2(desdeElMenu != std::make_pair(std::vector<std::string>{}, datos), e.nombre);

      // The second run needs the same starting text and an empty record, because the first may
      // have written to the box.
      w->CajaSalida().PonTexto(datos);
      servicios->Olvida();
      // This workbench points at the window's own text box, so the direct run writes where the
      // menu's run did and both results are read the same way.
      Mesa mesa = MesaDe(*w);
      EjecutaInstrucciones(mesa, e.operacion);
      QVERIFY2(desdeElMenu == std::make_pair(servicios->Textos(), w->CajaSalida().Texto()), e.nombre);
    }
  }

  void activarXCuadradoDibujaLaCurvaEnNegro() {
    // Typed key by key instead of set, so the text passes the key filter, which turns the x into a
    // capital.
    QTest::keyClicks(w->Controles().txtfx[0], QStringLiteral("x^2"));
    QCOMPARE(w->Controles().txtfx[0]->text(), Q("X^2"));
    QTest::mouseClick(w->Controles().chkfx[0], Qt::LeftButton);
    QVERIFY(w->Controles().chkfx[0]->isChecked());
    QVERIFY(w->Controles().txtfx[0]->isReadOnly());
    // The value is taken at the cursor, which starts at X=0, so X^2 gives 0.
    QCOMPARE(w->Controles().txtFxValor[0]->text(), Q("f0(X)= 0"));
    QCOMPARE(w->Controles().MenuZoomGrafica->title(), Q("Zoom Gráfica f0(X)"));
    QVERIFY(w->Controles().MenuZoomGrafica->menuAction()->isEnabled());

    // The sampled abscissas stay within 3 of the origin: 3 * 3 = 9 still fits under the upper
    // limit of 10, whereas 4 * 4 = 16 would lie outside the view.
    const QImage imagen = w->Controles().VisorFunciones->grab().toImage();
    for (double x : {-3.0, -2.0, -1.5, 1.0, 2.5, 3.0})
      QVERIFY2(HayColor(imagen, w->Controles().VisorFunciones->APixel(x, x * x), qRgb(0, 0, 0)), qPrintable(QString::number(x)));
    // Below the axis there is no curve.
    for (double x : {-2.0, 2.0, 4.0}) QVERIFY(!HayColor(imagen, w->Controles().VisorFunciones->APixel(x, -x * x), qRgb(0, 0, 0)));

    // Unticking removes the curve and frees the box.
    QTest::mouseClick(w->Controles().chkfx[0], Qt::LeftButton);
    QVERIFY(!w->Controles().txtfx[0]->isReadOnly());
    // The curve was found at x = 2.5 above, where 2.5 * 2.5 = 6.25, so its absence at that same
    // point shows that it was erased.
    const QImage limpia = w->Controles().VisorFunciones->grab().toImage();
    QVERIFY(!HayColor(limpia, w->Controles().VisorFunciones->APixel(2.5, 6.25), qRgb(0, 0, 0)));
    QCOMPARE(w->Controles().txtFxValor[0]->text(), Q("f0(X)=(No activada)"));
  }

  void cadaFuncionEnSuColor() {
    w->Controles().txtfx[1]->setText(QStringLiteral("X+1"));
    w->Controles().txtfx[3]->setText(QStringLiteral("0-X"));
    w->Controles().chkfx[1]->setChecked(true);
    w->Controles().chkfx[3]->setChecked(true);
    const QImage imagen = w->Controles().VisorFunciones->grab().toImage();
    // At x = 4 the two lines are at 5 and -4, too far apart for the tolerance of HayColor to take
    // one for the other.
    QVERIFY(HayColor(imagen, w->Controles().VisorFunciones->APixel(4, 5), qRgb(255, 0, 255)));
    QVERIFY(HayColor(imagen, w->Controles().VisorFunciones->APixel(4, -4), qRgb(0, 0, 255)));
  }

  // "2X" has no operator between the number and the variable. The refusal has to undo the whole
  // click: tick, read-only box, activation flag and value all end as they were, with a single
  // warning.
  void funcionNoValidaAvisaYQuedaSinMarcar() {
    w->Controles().txtfx[1]->setText(QStringLiteral("2X"));
    QTest::mouseClick(w->Controles().chkfx[1], Qt::LeftButton);
    QVERIFY(!w->Controles().chkfx[1]->isChecked());
    QVERIFY(!w->Controles().txtfx[1]->isReadOnly());
    QVERIFY(!w->grafica.FuncionActivada[1]);
    QCOMPARE(servicios->mensajes.size(), std::size_t{1});
    QCOMPARE(servicios->mensajes[0].clase, ClaseMensaje::Aviso);
    QCOMPARE(servicios->mensajes[0].texto, std::string("Error de lógica en la expresión, verifique la sintaxis"));
    QCOMPARE(w->Controles().txtFxValor[1]->text(), Q("f1(X)=(No activada)"));
  }

  void filtroDeTeclasEnLasCajas() {
    QTest::keyClicks(w->Controles().txtfx[2], QStringLiteral("sin(x)"));
    QCOMPARE(w->Controles().txtfx[2]->text(), Q("SIN(X)"));
    // A refused key leaves the text alone and beeps once. The beeps add up over the whole test, so
    // each later count includes the earlier ones.
    QTest::keyClick(w->Controles().txtfx[2], ' ');
    QCOMPARE(w->Controles().txtfx[2]->text(), Q("SIN(X)"));
    QCOMPARE(servicios->pitidos, 1);
    QTest::keyClick(w->Controles().txtfx[2], Qt::Key_Backspace);
    QCOMPARE(w->Controles().txtfx[2]->text(), Q("SIN(X"));

    // Letters composed by an input method (dead keys) pass the same filter.
    QInputMethodEvent compuesta;
    // Composed text arrives as an input method event and not as a key press, so a filter placed
    // only on keys would let it through.
    compuesta.setCommitString(Q("é"));
    QApplication::sendEvent(w->Controles().txtfx[2], &compuesta);
    QCOMPARE(w->Controles().txtfx[2]->text(), Q("SIN(XÉ"));
    QInputMethodEvent espacio;
    espacio.setCommitString(Q(" "));
    QApplication::sendEvent(w->Controles().txtfx[2], &espacio);
    QCOMPARE(w->Controles().txtfx[2]->text(), Q("SIN(XÉ"));
    QCOMPARE(servicios->pitidos, 2);
    w->Controles().txtfx[2]->clear();

    w->Controles().txtSalida->setFocus();
    QTest::keyClicks(w->Controles().txtSalida, QStringLiteral("x^2-2,0,2"));
    QTest::keyClick(w->Controles().txtSalida, Qt::Key_Return);
    QTest::keyClicks(w->Controles().txtSalida, QStringLiteral("a"));
    // Sent by hand so that the event carries the non-ASCII letter as its text.
    QKeyEvent ene(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, QString::fromUtf8("ñ"));
    QApplication::sendEvent(w->Controles().txtSalida, &ene);
    QTest::keyClicks(w->Controles().txtSalida, QStringLiteral("o 1"));
    // Enter reads back as "\r\n", and the space before the 1 is refused, which is the third beep.
    QCOMPARE(w->CajaSalida().Texto(), std::string("X^2-2,0,2\r\nAÑO1"));
    QCOMPARE(servicios->pitidos, 3);

    // Editing shortcuts are not typing.
    QTest::keyClick(w->Controles().txtSalida, Qt::Key_A, Qt::ControlModifier);
    // 9 characters, one paragraph separator and 4 more make 14: the selection counts the line
    // break as one character, although Texto gives it as two.
    QCOMPARE(w->Controles().txtSalida->textCursor().selectedText().size(), 14);
    QTest::keyClicks(w->Controles().txtSalida, QStringLiteral("z"));
    QCOMPARE(w->CajaSalida().Texto(), std::string("Z"));
    // One undo brings back both lines, so replacing the selection by a typed letter has to be a
    // single step in the undo history.
    QTest::keyClick(w->Controles().txtSalida, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->CajaSalida().Texto(), std::string("X^2-2,0,2\r\nAÑO1"));

    // Pasted text goes through the same filter: capitals, no spaces (one beep each), its line
    // ends as Enter.
    QGuiApplication::clipboard()->setText(QStringLiteral("\nsin(x) + 1 'nota"));
    // The caret goes to the end first, so the paste adds to the text instead of splitting it.
    QTest::keyClick(w->Controles().txtSalida, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w->Controles().txtSalida, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->CajaSalida().Texto(), std::string("X^2-2,0,2\r\nAÑO1\r\nSIN(X)+1'NOTA"));
    // The pasted text holds three spaces, so the count goes from 3 to 6.
    QCOMPARE(servicios->pitidos, 6);
  }

  void alEnfocarUnaFuncionSeSeleccionaEntera() {
    w->Controles().txtfx[3]->setText(QStringLiteral("SIN(X)+1"));
    w->Controles().txtfx[3]->setCursorPosition(2);
    // The focus must leave the box first, or giving it focus again would change nothing. The
    // reason is neither Tab nor a shortcut, for which QLineEdit selects everything by itself, so
    // the selection has to come from the window's own handling.
    w->Controles().txtfx[2]->setFocus(Qt::OtherFocusReason);
    w->Controles().txtfx[3]->setFocus(Qt::OtherFocusReason);
    QCOMPARE(w->Controles().txtfx[3]->selectedText(), QStringLiteral("SIN(X)+1"));

    w->Controles().txtfx[2]->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(w->Controles().txtfx[3], Qt::LeftButton, {}, QPoint(10, 5));
    // A mouse press gives the focus and then places the caret, which would drop a selection made
    // too early; the check polls because the selection may come after the click's events.
    QTRY_COMPARE(w->Controles().txtfx[3]->selectedText(), QStringLiteral("SIN(X)+1"));
  }

  void seleccionaLineaEnLaMesa() {
    w->CajaSalida().PonTexto("'nota 12\r\nX^2-2,0,2\r\n12");
    SeleccionaLinea(MesaDe(*w), w->CajaSalida(), "12");
    QCOMPARE(w->Controles().txtSalida->textCursor().selectedText(), Q("12"));
    // "'nota " takes 6 characters, so the match is the 12 inside the note and not the last line:
    // the first occurrence in the text wins.
    QCOMPARE(w->CajaSalida().InicioSeleccion(), 6);
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Controles().txtSalida));
  }

  void redondeoDelMenu() {
    w->Accion(QStringLiteral("RedondeoNúmeros(2)"))->trigger();
    QCOMPARE(w->CifrasRedondeo(), 2);
    // The sixteen items behave as one exclusive group, so exactly the chosen one is ticked.
    for (int j = 0; j < 16; ++j)
      QCOMPARE(w->Accion(QStringLiteral("RedondeoNúmeros(%1)").arg(j))->isChecked(), j == 2);
    w->Accion(QStringLiteral("RedondeoNúmeros(2)"))->trigger();  // the ticked item stays ticked
    QVERIFY(w->Accion(QStringLiteral("RedondeoNúmeros(2)"))->isChecked());
    w->Controles().txtfx[0]->setText(QStringLiteral("X+1/3"));
    w->Controles().chkfx[0]->setChecked(true);
    // At X=0 the value is 1/3, rounded to the two digits chosen above and written without a
    // leading zero.
    QCOMPARE(w->Controles().txtFxValor[0]->text(), Q("f0(X)= .33"));
  }

  void puntosATrazarYMetodoDelMenu() {
    w->Controles().txtfx[0]->setText(QStringLiteral("SIN(X)"));
    w->Controles().chkfx[0]->setChecked(true);
    // 300 steps need 301 points, because both ends of the view are sampled; likewise 4800 give
    // 4801 below.
    QCOMPARE(w->Controles().VisorFunciones->NumeroTrazos(), std::size_t{301});
    w->Accion(QStringLiteral("NúmeroPuntos(5)"))->trigger();
    QCOMPARE(w->grafica.PuntosATrazar, 4800);
    QCOMPARE(w->Controles().VisorFunciones->NumeroTrazos(), std::size_t{4801});
    for (int j = 0; j < 6; ++j) QCOMPARE(w->Accion(QStringLiteral("NúmeroPuntos(%1)").arg(j))->isChecked(), j == 5);

    // Changes only how the samples are drawn: the other method loses its tick and the number of
    // strokes stays the same.
    w->Accion(QStringLiteral("OrdenMenúPuntos"))->trigger();
    QVERIFY(w->grafica.DibujoPorPuntos);
    QVERIFY(w->Accion(QStringLiteral("OrdenMenúPuntos"))->isChecked());
    QVERIFY(!w->Accion(QStringLiteral("OrdenMenúLíneas"))->isChecked());
    QCOMPARE(w->Controles().VisorFunciones->NumeroTrazos(), std::size_t{4801});
  }

  // What a screen reader hears: every control that takes the focus or shows a value has a name,
  // the focusable ones each their own; the graph says what it plots and where the cursor is.
  void cadaControlTieneNombreAccesible() {
    w->Accion(QStringLiteral("Contenido"))->trigger();
    w->Accion(QStringLiteral("FijarPuntosExtremos"))->trigger();
    // The help window and the status line are the window's children too.
    const QList<QWidget*> controles = w->findChildren<QWidget*>();
    // Makes sure that the search really reaches into the help window; otherwise its controls would
    // go unchecked without notice.
    QVERIFY(controles.contains(w->Controles().formAyuda->txtAyuda));
    std::map<QString, QString> nombres;  // name -> object
    for (QWidget* control : controles) {
      // Tests the Tab bit alone, so controls that take focus only by click count as not focusable
      // here, while strong and wheel focus include the bit.
      const bool enfocable = control->focusPolicy() & Qt::TabFocus;
      const bool muestraValor = qobject_cast<QLineEdit*>(control) || qobject_cast<QProgressBar*>(control);
      if (!enfocable && !muestraValor) continue;
      if (qobject_cast<QMenu*>(control)) continue;
      QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(control);
      QVERIFY(accesible);
      const QString nombre = accesible->text(QAccessible::Name);
      const QString quien = control->objectName() + QLatin1Char(' ') + control->metaObject()->className();
      QVERIFY2(!nombre.isEmpty(), qPrintable(quien));
      // Boxes that only show a value need a name but may share it; uniqueness is asked of the
      // controls that Tab reaches.
      if (!enfocable) continue;
      // emplace does not overwrite, so for a repeated name donde is the first control that had it
      // and the message can name both.
      const auto [donde, nuevo] = nombres.emplace(nombre, quien);
      QVERIFY2(nuevo, qPrintable(nombre + QStringLiteral(": ") + quien + QStringLiteral(" y ") + donde->second));
    }
    QCOMPARE(nombres.count(Q("f2(X)")), std::size_t{1});
    QCOMPARE(nombres.count(Q("Extremo izquierdo")), std::size_t{1});

    QAccessibleInterface* grafica = QAccessible::queryAccessibleInterface(w->Controles().VisorFunciones);
    QCOMPARE(grafica->role(), QAccessible::Graphic);
    w->Controles().txtfx[1]->setText(QStringLiteral("X^2"));
    w->Controles().chkfx[1]->setChecked(true);
    // The scroll bar counts tenths: 25 puts the cursor at X=2.5, where X^2 is 6.25. The
    // description is read after this, so it must follow the current state.
    w->Controles().hsx->setValue(25);
    const QString descripcion = grafica->text(QAccessible::Description);
    for (const char* parte : {"f1(X)=X^2", "X=2.5", "f1(X)= 6.25", "+X=10"})
      QVERIFY2(descripcion.contains(Q(parte)), qPrintable(descripcion));
  }

  // The values at the cursor and the window's limits are read-only, yet Tab reaches them.
  void tabuladorLlegaALosValoresYExtremos() {
    std::set<QWidget*> alcanzados;
    w->Controles().txtfx[0]->setFocus(Qt::TabFocusReason);
    for (int k = 0; k < 80; ++k) {
      // Each key goes to whatever holds the focus at that moment, as for a user; the set ignores
      // the repeats once the Tab order comes round again.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      alcanzados.insert(QApplication::focusWidget());
    }
    for (QWidget* caja : {static_cast<QWidget*>(w->Controles().txtX), static_cast<QWidget*>(w->Controles().txtFxValor[3]),
                          static_cast<QWidget*>(w->Controles().txtMenosX), static_cast<QWidget*>(w->Controles().txtMasY)})
      QVERIFY2(alcanzados.count(caja), qPrintable(caja->objectName()));
  }

  void textoDeAyuda() {
    w->Accion(QStringLiteral("Contenido"))->trigger();
    FormAyuda* ayuda = w->Controles().formAyuda;
    QVERIFY(ayuda->isVisible());
    // Not modal, so the main window stays usable while the help is open.
    QVERIFY(!ayuda->isModal());
    QCOMPARE(ayuda->windowTitle(), Q("Temas de ayuda"));
    QCOMPARE(ayuda->Label1->text(), Q("SELECCIONE UN TEMA DE AYUDA"));
    QCOMPARE(ayuda->cmdAyuda[0]->text(), Q("TIPO DE NOTACIÓN ACEPTADA POR EL PROGRAMA"));
    // Each further topic opens with its button's caption; the buttons without one are no Tab stops.
    std::set<std::string> temas;
    for (int i = 1; i < 6; ++i) {
      QVERIFY(!ayuda->cmdAyuda[i]->text().isEmpty());
      QTest::mouseClick(ayuda->cmdAyuda[i], Qt::LeftButton);
      const QString texto = Q(ayuda->CajaAyuda().Texto().c_str());
      QVERIFY2(texto.startsWith(ayuda->cmdAyuda[i]->text()), qPrintable(texto.left(60)));
      // Five different texts must end up in the set, so two buttons that opened the same topic
      // would be noticed.
      temas.insert(ayuda->CajaAyuda().Texto());
    }
    QCOMPARE(temas.size(), std::size_t{5});
    for (int i = 6; i < 8; ++i) {
      QVERIFY(ayuda->cmdAyuda[i]->text().isEmpty());
      QCOMPARE(ayuda->cmdAyuda[i]->focusPolicy(), Qt::NoFocus);
    }

    QTest::mouseClick(ayuda->cmdAyuda[0], Qt::LeftButton);
    // The help text separates its lines with "\r\n"; splitting on it gives rows without a stray
    // carriage return, comparable with those of Fijo.
    const QStringList lineas = Q(ayuda->CajaAyuda().Texto().c_str()).split(QStringLiteral("\r\n"));
    QCOMPARE(Guarda(lineas, "ayuda_notacion.txt"), Fijo("ayuda_notacion.txt"));

    const std::string esperado = ayuda->CajaAyuda().Texto();
    QTest::mouseClick(ayuda->cmdAyuda[6], Qt::LeftButton);  // a button with no topic leaves the text
    QCOMPARE(ayuda->CajaAyuda().Texto(), esperado);
  }

  // The help window is larger than the test screen: it opens inside the screen's free area, and
  // Esc closes it.
  void ayudaDentroDeLaPantallaYEscapeLaCierra() {
    FormAyuda* ayuda = w->Controles().formAyuda;
    const QRect libre = w->screen()->availableGeometry();
    // A check of the test's own premise: if the window fitted as it is, opening inside the screen
    // would show nothing.
    QVERIFY(ayuda->width() > libre.width() || ayuda->height() > libre.height());
    w->Accion(QStringLiteral("Contenido"))->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(ayuda));
    QVERIFY2(libre.contains(ayuda->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(ayuda->x()).arg(ayuda->y()).arg(ayuda->width()).arg(ayuda->height())));
    ayuda->txtAyuda->setFocus();
    // The key goes to the text box, which holds the focus, so Esc must work from inside it and
    // close the help alone.
    QTest::keyClick(ayuda->txtAyuda, Qt::Key_Escape);
    QVERIFY(!ayuda->isVisible());
    QVERIFY(w->isVisible());
  }

  // The help is a window of its own, so leaving the program has to close it as well and not only
  // the main one.
  void salirCierraTambienLaAyuda() {
    w->Accion(QStringLiteral("Contenido"))->trigger();
    QVERIFY(w->Controles().formAyuda->isVisible());
    w->Accion(QStringLiteral("Salir"))->trigger();
    QVERIFY(!w->isVisible());
    QVERIFY(!w->Controles().formAyuda->isVisible());
  }

  // The window loads Primos.Dvs at start-up with the batch program's loader: a FIFO there must
  // not block the start. Should the load wait, the FIFO's other end is opened after 10 s.
  void tablaDePrimosEspecialNoDetieneElArranque() {
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    const std::string fifo = carpeta.filePath(QStringLiteral("Primos.Dvs")).toStdString();
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    // Set before the new window calls Carga, which looks for the table in this folder; the window
    // opened by init has already loaded its own.
    servicios->carpeta = carpeta.path().toStdString();
    std::atomic<bool> cargado{false}, desatascado{false};
    // Between this start and the join there must be no QVERIFY or QCOMPARE: a failing one returns,
    // and destroying a thread that has not been joined ends the program.
    std::thread vigia([&] {
      for (int i = 0; i < 1000 && !cargado; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (cargado) return;
      // Marked before the FIFO is opened, so a start that had to be rescued is always seen as a
      // failure.
      desatascado = true;
      // Opening the writing end and closing it releases a reader stuck on the FIFO. With
      // O_NONBLOCK the open fails at once when nobody is reading, so the watcher cannot hang
      // itself.
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
    // Declared outside the block so that the shared table outlives the window it came from.
    std::shared_ptr<const EstadoPrimos> primos;
    {
      FrmGraficas nueva;
      nueva.Carga();
      primos = nueva.Primos();
    }
    // Tells the watcher to stop; without it the join would last the full 1000 * 10 ms and the
    // rescue flag would be set.
    cargado = true;
    vigia.join();
    QVERIFY(!desatascado);
    QVERIFY(primos && !primos->DelArchivo);
    // Nothing could be read from the FIFO, so the table has to be the one the sieve computes.
    QCOMPARE(primos->Tabla, CribaPrimos());
  }

  void acercaDeEsModalYSeCierra() {
    // Starts as "?" because the box's title is expected to be empty: an empty title at the end
    // then proves that it was really read.
    QString titulo = QStringLiteral("?"), texto;
    bool modal = false, bloqueaLaVentana = false;
    // Queued before the item is triggered, since the trigger does not return until the modal box
    // closes; the timer fires inside the box's own loop.
    QTimer::singleShot(0, [&] {
      auto* caja = qobject_cast<ForAcercaDe*>(QApplication::activeModalWidget());
      // If the box is not the active modal widget it is still looked for among the visible windows
      // and closed, so the test fails on its checks instead of waiting for ever.
      if (!caja) {
        for (QWidget* v : QApplication::topLevelWidgets())
          if (auto* c = qobject_cast<ForAcercaDe*>(v); c && c->isVisible()) caja = c;
      }
      if (!caja) return;
      modal = caja->isModal();
      bloqueaLaVentana = QApplication::activeModalWidget() == caja;
      titulo = caja->windowTitle();
      texto = caja->Label1->text();
      QCOMPARE(caja->Command1->text(), Q("Cerrar"));
      // Closing the box lets the trigger below return, and only then are the captured values
      // checked.
      QTest::mouseClick(caja->Command1, Qt::LeftButton);
    });
    w->Accion(QStringLiteral("AcercaDe"))->trigger();
    QVERIFY(modal);
    QVERIFY(bloqueaLaVentana);
    QVERIFY(titulo.isEmpty());
    QVERIFY(texto.contains(Q("Dorvalis")));
    QVERIFY(texto.contains(QStringLiteral(DORVALIS_VERSION)));
    QVERIFY(texto.contains(Q("sugerencias")));
    QVERIFY(!texto.contains(QLatin1Char('@')));
  }

 private:
  // Members are destroyed in reverse order, so the window goes before its services here too, as in
  // cleanup.
  std::unique_ptr<ServiciosGrabados> servicios;
  std::unique_ptr<FrmGraficas> w;
};

// Creates the QApplication that the widgets need and runs the private slots as tests. The class is
// declared in a source file, so its generated moc code has to be included after it.
QTEST_MAIN(PruebaVentana)
#include "ventana_test.moc"
