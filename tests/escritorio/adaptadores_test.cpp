/*
 * Drives real Qt objects through the program's adapters and checks both ends: what the adapter
 * reports and what the widget, box or picture holds. The text tests fix the unit of positions:
 * characters, with CR LF as two and an emoji as one, whatever Qt stores. The message and wait
 * tests depend on the event loop, so their timers are set before the call under test. The surface
 * test draws in logical coordinates, turns them into pixels with APixel and looks for black in a
 * grabbed picture.
 */
#include <vector>

// The Qt adapters: what the program sees of Qt's text boxes, message boxes, clock and surface.
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "platform/qt/cajas_qt.h"
#include "platform/qt/servicios_qt.h"
#include "platform/qt/superficie_qt.h"
#include "tests/escritorio/avisos_plataforma.h"

using namespace dorvalis;

namespace {
// Looks for one pure black pixel in the square of side 2r+1 round p, nine pixels by default, which
// absorbs rounding and line width. Pixels outside the picture are skipped, so p may lie on or past
// its edge.
bool Negro(const QImage& imagen, QPointF p, int r = 1) {
  for (int dx = -r; dx <= r; ++dx)
    for (int dy = -r; dy <= r; ++dy) {
      const QPoint q(qRound(p.x()) + dx, qRound(p.y()) + dy);
      // The bounds test must come before the pixel is read. The mask drops the alpha byte, so only
      // the colour decides.
      if (imagen.rect().contains(q) && (imagen.pixel(q) & 0xFFFFFF) == 0) return true;
    }
  return false;
}
}  // namespace

class PruebaAdaptadores : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { CallaAvisosDePlataforma(); }
  void multilineaEnCrLfYCaracteres() {
    QPlainTextEdit control;
    CajaTextoMultilinea caja(&control);
    // The literal is split before the b because a hexadecimal escape takes in every hex digit
    // after it: \x80b would be one escape.
    const std::string texto = "añ\r\n\xF0\x9F\x98\x80" "b\r\n\r\nfin";  // a ñ CR LF 😀 b CR LF CR LF f i n
    caja.PonTexto(texto);
    QCOMPARE(caja.Texto(), texto);
    // Three CR LF pairs make four blocks; the empty line is one of them.
    QCOMPARE(control.blockCount(), 4);

    // Character 4 is the emoji, after a, ñ, CR and LF. Qt stores the break as one position and the
    // emoji as two units, so there the same selection starts at 3 and is 3 long.
    caja.Selecciona(4, 2);
    QCOMPARE(control.textCursor().selectedText(), QString::fromUtf8("\xF0\x9F\x98\x80" "b"));
    QCOMPARE(caja.InicioSeleccion(), 4);
    QCOMPARE(caja.LongitudSeleccion(), 2);

    // A selection over a line break counts it as two characters.
    caja.Selecciona(1, 4);
    QCOMPARE(caja.LongitudSeleccion(), 4);
    QCOMPARE(control.textCursor().selectedText(), QString::fromUtf8("ñ\u2029\xF0\x9F\x98\x80"));

    // Out of range: clamped, no crash.
    caja.Selecciona(1000, 5);
    // The text has 13 characters: 2 + 2 + 2 + 4 + 3, so 13 is the position after the last one.
    QCOMPARE(caja.InicioSeleccion(), 13);
    QCOMPARE(caja.LongitudSeleccion(), 0);
  }

  void multilineaAnadeSinPerderElDeshacer() {
    QPlainTextEdit control;
    CajaTextoMultilinea caja(&control);
    caja.PonTexto("X^2-2,0,2");
    QCOMPARE(control.textCursor().position(), 0);
    caja.SigueAlFinal(true);
    caja.PonTexto("X^2-2,0,2\r\n\r\n'Solución en X= 1.41421356");
    QCOMPARE(caja.Texto(), std::string("X^2-2,0,2\r\n\r\n'Solución en X= 1.41421356"));
    // characterCount includes the closing paragraph separator, hence the last cursor position is
    // one less.
    QCOMPARE(control.textCursor().position(), control.document()->characterCount() - 1);
    // One undo takes back the whole addition and leaves the earlier text, so extending a text must
    // not reset the undo history.
    control.undo();
    QCOMPARE(caja.Texto(), std::string("X^2-2,0,2"));
    caja.PonTexto("otro");
    QCOMPARE(caja.Texto(), std::string("otro"));
    caja.PonTexto("");
    QCOMPARE(caja.Texto(), std::string());
  }

  void bloqueoDeLasCajas() {
    QPlainTextEdit multi;
    QLineEdit linea;
    CajaTextoMultilinea a(&multi);
    CajaTextoLinea b(&linea);
    a.PonBloqueada(true);
    b.PonBloqueada(true);
    QVERIFY(a.Bloqueada() && multi.isReadOnly());
    QVERIFY(b.Bloqueada() && linea.isReadOnly());
    b.PonTexto("X");  // the program still writes a locked box
    QCOMPARE(b.Texto(), std::string("X"));
  }

  void lineaEnCaracteres() {
    QLineEdit control;
    CajaTextoLinea caja(&control);
    caja.PonTexto("\xF0\x9F\x98\x80" "SIN(X)");
    // The emoji is one character here but two units in QLineEdit, so SIN starts at 1 for the
    // adapter and at 2 for Qt.
    caja.Selecciona(1, 3);
    QCOMPARE(control.selectedText(), QStringLiteral("SIN"));
    QCOMPARE(caja.InicioSeleccion(), 1);
    QCOMPARE(caja.LongitudSeleccion(), 3);
    caja.Selecciona(0, 7);
    QCOMPARE(caja.LongitudSeleccion(), 7);
    caja.Selecciona(2, 0);
    QCOMPARE(caja.InicioSeleccion(), 2);
    QCOMPARE(caja.LongitudSeleccion(), 0);
  }

  // A row gives the message class, the icon and buttons expected, the button to press and the
  // answer it must yield. Reintentar has two rows, one for each of its buttons.
  void cajasDeMensaje_data() {
    QTest::addColumn<int>("clase");
    QTest::addColumn<int>("icono");
    QTest::addColumn<int>("botones");
    QTest::addColumn<int>("pulsar");
    QTest::addColumn<int>("respuesta");
    QTest::newRow("aviso") << int(ClaseMensaje::Aviso) << int(QMessageBox::Warning) << int(QMessageBox::Ok)
                           << int(QMessageBox::Ok) << int(Respuesta::Aceptar);
    QTest::newRow("error") << int(ClaseMensaje::Error) << int(QMessageBox::Critical) << int(QMessageBox::Ok)
                           << int(QMessageBox::Ok) << int(Respuesta::Aceptar);
    QTest::newRow("mensaje") << int(ClaseMensaje::Mensaje) << int(QMessageBox::NoIcon) << int(QMessageBox::Ok)
                             << int(QMessageBox::Ok) << int(Respuesta::Aceptar);
    QTest::newRow("reintentar") << int(ClaseMensaje::Reintentar) << int(QMessageBox::Critical)
                                << int(QMessageBox::Retry | QMessageBox::Cancel) << int(QMessageBox::Retry)
                                << int(Respuesta::Reintentar);
    QTest::newRow("cancelar") << int(ClaseMensaje::Reintentar) << int(QMessageBox::Critical)
                              << int(QMessageBox::Retry | QMessageBox::Cancel) << int(QMessageBox::Cancel)
                              << int(Respuesta::Cancelar);
  }

  void cajasDeMensaje() {
    QFETCH(int, clase);
    QFETCH(int, icono);
    QFETCH(int, botones);
    QFETCH(int, pulsar);
    QFETCH(int, respuesta);
    ServiciosQt servicios;
    QString titulo, texto;
    // Starts at -1 because 0 is a real value, NoIcon: a box never seen cannot pass for one without
    // an icon.
    int iconoVisto = -1, botonesVistos = -1;
    // Must be queued before Muestra, which blocks until the box is answered; the timer fires
    // inside the box's own loop, reads it and presses the button.
    QTimer::singleShot(0, [&] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!caja) return;
      titulo = caja->windowTitle();
      texto = caja->text();
      iconoVisto = caja->icon();
      botonesVistos = int(caja->standardButtons());
      caja->button(QMessageBox::StandardButton(pulsar))->click();
    });
    const Respuesta r = servicios.Muestra(ClaseMensaje(clase), "Primera\r\nSegunda línea");
    QCOMPARE(titulo, QStringLiteral("Dorvalis"));
    QCOMPARE(texto, QString::fromUtf8("Primera\nSegunda línea"));
    QCOMPARE(iconoVisto, icono);
    QCOMPARE(botonesVistos, botones);
    QCOMPARE(int(r), respuesta);
  }

  // The wait of the desktop returns at once; the loop goes on (a timer due inside the wait fires
  // first) and the continuation comes once its time has passed, from the loop, also with no time
  // to wait.
  void trasSigueDesdeElBucleCuandoPasaSuTiempo() {
    ServiciosQt servicios;
    std::vector<int> orden;
    QElapsedTimer reloj;
    reloj.start();
    qint64 alSeguir = -1;
    // Due at 20 ms, well inside the 150 ms wait: order 1, 2 shows that the loop kept running
    // meanwhile.
    QTimer::singleShot(20, Qt::PreciseTimer, [&] { orden.push_back(1); });
    servicios.Tras(0.15, [&] {
      alSeguir = reloj.elapsed();
      orden.push_back(2);
    });
    QVERIFY(orden.empty());
    QTRY_COMPARE(orden.size(), std::size_t{2});
    QCOMPARE(orden, (std::vector<int>{1, 2}));
    QVERIFY2(alSeguir >= 150, qPrintable(QString::number(alSeguir)));

    bool ya = false;
    servicios.Tras(0, [&] { ya = true; });
    QVERIFY(!ya);
    QTRY_VERIFY(ya);
  }

  void superficieConMarcoLogico() {
    VisorQt visor;
    visor.resize(400, 300);
    // The axes are hidden because the Y axis would pass through (0, -5), where the picture must
    // not be black.
    visor.MuestraForma(Forma::EjeX, false);
    visor.MuestraForma(Forma::EjeY, false);
    QCOMPARE(visor.APixel(-10, 10), QPointF(0, 0));
    // The frame runs from -10 to 10 both ways with y upwards: x = 0 in 400 pixels gives 10/20 ·
    // 400 = 200.
    QCOMPARE(visor.APixel(0, 0), QPointF(200, 150));
    QCOMPARE(visor.APixel(10, -10), QPointF(400, 300));

    visor.PonPunto(-5, 5, {0, 0, 0});
    visor.LineaHasta(5, 5, {0, 0, 0});
    QImage imagen = visor.grab().toImage();
    QVERIFY(Negro(imagen, visor.APixel(-5, 5)));
    QVERIFY(Negro(imagen, visor.APixel(0, 5)));
    QVERIFY(!Negro(imagen, visor.APixel(0, -5)));

    // A resize redraws the same logical picture.
    visor.resize(800, 200);
    // At 800 by 200 the point (2.5, 5) falls on pixel (500, 50), which is black only if the line
    // was drawn again at the new scale.
    imagen = visor.grab().toImage();
    QVERIFY(Negro(imagen, visor.APixel(2.5, 5)));

    // Clearing removes the drawing but not the shapes.
    visor.MueveForma(Forma::EjeY, -2, -10, -2, 10);
    visor.MuestraForma(Forma::EjeY, true);
    visor.Borra();
    imagen = visor.grab().toImage();
    QVERIFY(!Negro(imagen, visor.APixel(2.5, 5)));
    // The moved axis stands at x = -2, pixel 320 of 800, away from the erased line's test point at
    // 500.
    QVERIFY(Negro(imagen, visor.APixel(-2, 3)));
    QCOMPARE(visor.NumeroTrazos(), std::size_t{0});
  }
};

QTEST_MAIN(PruebaAdaptadores)
#include "adaptadores_test.moc"
