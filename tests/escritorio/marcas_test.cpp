// Live syntax marks: a fault in a function box or in the workbench's current data line is
// underlined at its character as the user types, with its message as tooltip and on the status
// line, and no box; the boxes of plotting and of the operations stay. Ayuda > Ejemplos writes
// a line that its operation answers.
#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolTip>
#include <QtTest>

#include "operaciones/ejemplos.h"
#include "platform/prueba/servicios_grabados.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/marcas.h"
#include "shell/escritorio/menus.h"
#include "shell/escritorio/trabajo.h"
#include "tests/escritorio/ventana_prueba.h"

using namespace dorvalis;

namespace {

const QString Logica = QStringLiteral("Error de lógica en la expresión, verifique la sintaxis");
const QString Parentesis = QStringLiteral("Desequilibrio de paréntesis abiertos y cerrados");

// Pixels of the mark's red in a picture of a box.
int PuntosRojos(const QImage& imagen) {
  int n = 0;
  for (int y = 0; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x) {
      const QColor c = imagen.pixelColor(x, y);
      if (c.red() > c.green() + 40 && c.red() > c.blue() + 40) ++n;  // the wave is drawn smoothed
    }
  return n;
}

// Types the text key by key; QTest::keyClicks takes ASCII only.
void Teclea(QWidget* caja, const QString& texto) {
  for (const QChar c : texto) {
    if (c.unicode() < 128) {
      QTest::keyClicks(caja, QString(c));
    } else {
      QTest::sendKeyEvent(QTest::Press, caja, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, caja, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

}  // namespace

class PruebaMarcas : public QObject {
  Q_OBJECT

  std::unique_ptr<FrmGraficas> w;
  std::unique_ptr<ServiciosGrabados> servicios;

  QPlainTextEdit* Mesa() const { return w->Controles().txtSalida; }
  MarcasSintaxis& Marcas() const { return *w->Controles().marcas; }
  QString Estado() const { return w->statusBar()->currentMessage(); }
  void SinCajas() {
    QVERIFY(servicios->mensajes.empty());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

 private slots:
  void init() { QVERIFY(AbreVentana(w, servicios)); }
  void cleanup() {
    w.reset();
    servicios.reset();
  }

  void marcaEnUnaCajaDeFuncion_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("producto implícito") << "2x" << 1 << Logica;
    QTest::newRow("paréntesis abierto") << "sin(x" << 3 << Parentesis;
    QTest::newRow("final") << "x+" << 1 << QStringLiteral("No está permitido terminar con: +");
    QTest::newRow("tras plegar signos") << "x--+*2" << 4 << Logica;
    QTest::newRow("tras reescribir números") << "0.0000001+1e400" << 10
                                             << QStringLiteral("Un número de doble precisión está fuera del rango permitido");
    QTest::newRow("correcta") << "x^2" << -1 << QString();
  }
  void marcaEnUnaCajaDeFuncion() {
    QFETCH(QString, tecleado);
    QFETCH(int, inicio);
    QFETCH(QString, mensaje);
    QLineEdit* caja = w->Controles().txtfx[1];
    const QString ayuda = caja->toolTip();
    caja->setFocus();
    QTest::keyClicks(caja, tecleado);
    QCOMPARE(caja->text(), tecleado.toUpper());
    const MarcaSintaxis marca = Marcas().MarcaFuncion(1);
    QCOMPARE(marca.inicio, inicio);
    QCOMPARE(marca.mensaje, mensaje);
    QCOMPARE(caja->toolTip(), inicio >= 0 ? mensaje : ayuda);
    QCOMPARE(Estado(), mensaje);
    // The underline is drawn, and goes with the fault.
    QCOMPARE(PuntosRojos(caja->grab().toImage()) > 0, inicio >= 0);
    SinCajas();
    caja->clear();
    QCOMPARE(Marcas().MarcaFuncion(1).inicio, -1);
    QCOMPARE(caja->toolTip(), ayuda);
    QCOMPARE(Estado(), QString());
    QCOMPARE(PuntosRojos(caja->grab().toImage()), 0);
  }

  // Ticking the box shows the check's message as a box, as it always has.
  void alDibujarElAvisoSigueSiendoUnaCaja() {
    QTest::keyClicks(w->Controles().txtfx[0], QStringLiteral("2x"));
    SinCajas();
    w->Controles().chkfx[0]->click();
    QCOMPARE(servicios->Textos(), std::vector<std::string>{Logica.toStdString()});
    QVERIFY(!w->Controles().chkfx[0]->isChecked());
  }

  // The line under a comment, typed: the mark at its character, counted from the line's start.
  void marcaEnLaLineaActualDeLaMesa_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("tras dos comas") << "x^2,0,2x" << 7 << Logica;
    QTest::newRow("paréntesis abierto") << "sin(x,0,1" << 3 << Parentesis;
    QTest::newRow("dos iguales") << "2*x(1)+x(2)==3" << 12 << QStringLiteral("Sólo se permite un sólo signo igual");
    QTest::newRow("varias letras") << "(a+b)^^2" << 6 << Logica;
    QTest::newRow("tras una letra acentuada") << "ñ+1,x^^2" << 6 << Logica;
    QTest::newRow("sistema lineal") << "2*x(1)+x(2)=3" << -1 << QString();
    QTest::newRow("números") << "12,18,30" << -1 << QString();
  }
  void marcaEnLaLineaActualDeLaMesa() {
    QFETCH(QString, tecleado);
    QFETCH(int, inicio);
    QFETCH(QString, mensaje);
    Mesa()->setFocus();
    QTest::keyClicks(Mesa(), QStringLiteral("'nota 2x"));
    QTest::keyClick(Mesa(), Qt::Key_Return);
    Teclea(Mesa(), tecleado);
    QCOMPARE(Mesa()->textCursor().block().text(), tecleado.toUpper());
    const int linea = Mesa()->textCursor().block().position();
    const MarcaSintaxis marca = Marcas().MarcaMesa();
    QCOMPARE(marca.inicio, inicio < 0 ? -1 : linea + inicio);
    QCOMPARE(marca.mensaje, mensaje);
    QCOMPARE(Estado(), mensaje);
    const auto marcas = Mesa()->extraSelections();
    QCOMPARE(marcas.size(), inicio < 0 ? 0 : 1);
    if (inicio >= 0) {
      QCOMPARE(marcas[0].format.underlineStyle(), QTextCharFormat::WaveUnderline);
      QCOMPARE(marcas[0].cursor.selectionStart(), linea + inicio);
      QCOMPARE(marcas[0].cursor.selectionEnd(), linea + inicio + 1);
    }
    SinCajas();
  }

  // The tooltip over the marked character; only the line with the cursor is checked, and a
  // fixed line loses its mark.
  void laMarcaDeLaMesaSigueAlCursor() {
    Mesa()->setFocus();
    QTest::keyClicks(Mesa(), QStringLiteral("'nota 2x"));
    QTest::keyClick(Mesa(), Qt::Key_Return);
    QTest::keyClicks(Mesa(), QStringLiteral("x^2,0,2x"));
    const int marcado = Mesa()->textCursor().block().position() + 7;
    QCOMPARE(Marcas().MarcaMesa().inicio, marcado);

    QTextCursor sobre(Mesa()->document());
    sobre.setPosition(marcado);
    const QRect donde = Mesa()->cursorRect(sobre);
    const QPoint punto(donde.right() + 2, donde.center().y());
    QHelpEvent ayuda(QEvent::ToolTip, punto, Mesa()->viewport()->mapToGlobal(punto));
    QCoreApplication::sendEvent(Mesa()->viewport(), &ayuda);
    QTRY_COMPARE(QToolTip::text(), Logica);
    QToolTip::hideText();

    QTest::keyClick(Mesa(), Qt::Key_Up);
    QCOMPARE(Marcas().MarcaMesa().inicio, -1);
    QVERIFY(Mesa()->extraSelections().isEmpty());
    QCOMPARE(Estado(), QString());
    QTest::keyClick(Mesa(), Qt::Key_Down);
    QCOMPARE(Marcas().MarcaMesa().inicio, marcado);
    QCOMPARE(Estado(), Logica);
    QTest::keyClick(Mesa(), Qt::Key_End);
    QTest::keyClick(Mesa(), Qt::Key_Backspace);
    QCOMPARE(Marcas().MarcaMesa().inicio, -1);
    QVERIFY(Mesa()->extraSelections().isEmpty());
    QCOMPARE(Estado(), QString());
    SinCajas();
  }

  // Each example goes on a line of its own at the end, selected; its operation answers it
  // with no message.
  void cadaEjemploDaSuRespuestaEnLaVentana() {
    const auto ejemplos = Ejemplos();
    for (std::size_t j = 0; j < ejemplos.size(); ++j) {
      const EjemploOperacion& e = ejemplos[j];
      const QString linea = QString::fromUtf8(e.linea);
      Mesa()->setPlainText(QStringLiteral("'Ejemplo"));
      w->Accion(QStringLiteral("Ejemplo(%1)").arg(j))->trigger();
      QCOMPARE(Mesa()->toPlainText(), QStringLiteral("'Ejemplo\n") + linea);
      QCOMPARE(Mesa()->textCursor().selectedText(), linea);
      QCOMPARE(Marcas().MarcaMesa().inicio, -1);
      QAction* operacion = nullptr;
      for (const ElementoMenu& fila : ArbolMenus())
        if (fila.accion == AccionMenu::Operacion && std::string(fila.operacion) == e.operacion)
          operacion = w->Accion(QString::fromUtf8(fila.nombre));
      QVERIFY2(operacion, e.operacion);
      operacion->trigger();
      QTRY_VERIFY_WITH_TIMEOUT(!w->Trabajo().EnCurso(), 60000);
      const QString respuesta = Mesa()->toPlainText().mid(QStringLiteral("'Ejemplo\n").size() + linea.size());
      QVERIFY2(respuesta.startsWith(QStringLiteral("\n\n'")) && respuesta.size() > 4, e.operacion);
      QVERIFY2(servicios->mensajes.empty(), e.operacion);
    }
  }
};

QTEST_MAIN(PruebaMarcas)
#include "marcas_test.moc"
