// The Edición menu: an operation's answer undone and redone in one step, find with its wrap and
// its miss, replace one and all, and the clipboard items on the box with the focus.
#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextCursor>
#include <QtTest>

#include "platform/prueba/servicios_grabados.h"
#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/archivo.h"
#include "shell/escritorio/edicion.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/trabajo.h"
#include "tests/escritorio/ventana_prueba.h"

using namespace dorvalis;

// Drives a fresh window for each test through its named actions and through key events, then reads
// the workbench, the boxes, the status bar and the clipboard. The find and replace questions are
// answered by callbacks that the tests set on the window.
class PruebaEdicion : public QObject {
  Q_OBJECT

  std::unique_ptr<FrmGraficas> w;
  std::unique_ptr<ServiciosGrabados> servicios;

  QPlainTextEdit* Mesa() const { return w->Controles().txtSalida; }
  void Elige(const char* nombre) { w->Accion(QString::fromLatin1(nombre))->trigger(); }
  // Where the selection of the workbench starts and how long it is.
  QPair<int, int> Seleccion() const {
    // selectionStart() is the lower end whichever way the selection was made, so the length is
    // never negative.
    const QTextCursor c = Mesa()->textCursor();
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
  }

 private slots:
  void init() {
    QVERIFY(AbreVentana(w, servicios));
    // A question about changes gets Descartar from this callback, as nobody is there to answer it.
    w->Controles().archivo->PreguntaCambios = [] { return RespuestaCambios::Descartar; };
  }
  void cleanup() {
    // The window goes first: left to the destructor, the services, declared after it, would be
    // destroyed before it.
    w.reset();
    servicios.reset();
  }

  void laRespuestaDeUnaOperacionSeDeshaceYRehaceEnUnPaso() {
    Mesa()->setFocus();
    QTest::keyClicks(Mesa(), QStringLiteral("12"));
    Elige("HallarDivisores");
    // The operation may still be running when trigger() returns. This keeps the event loop turning
    // until it ends, and the answer is read only then.
    QTRY_VERIFY(!w->Trabajo().EnCurso());
    const QString respondido = Mesa()->toPlainText();
    // Six for 12: 1, 2, 3, 4, 6 and 12.
    QVERIFY(respondido.contains(QStringLiteral("'Se han hallado  6 divisores.")));
    Elige("Deshacer");
    // One step back takes out the whole answer but not the 12 typed before it.
    QCOMPARE(Mesa()->toPlainText(), QStringLiteral("12"));
    Elige("Rehacer");
    QCOMPARE(Mesa()->toPlainText(), respondido);
  }

  void buscarRecorreElTextoVuelveAlPrincipioYDiceCuandoNoEsta() {
    Mesa()->setPlainText(QStringLiteral("uno dos\nUNO tres uno"));
    Mesa()->setFocus();
    QString pedido = QStringLiteral("uno");
    int preguntas = 0;
    // Holds pedido by reference, so changing that variable later changes what the next question
    // answers.
    w->Controles().edicion->PideBusqueda = [&](QString& buscado) {
      ++preguntas;
      buscado = pedido;
      return true;
    };
    // Ctrl+F asks for the text, while F3 and BuscarSiguiente reuse it: preguntas is still 1 after
    // the whole round.
    QTest::keyClick(Mesa(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(preguntas, 1);
    // The three matches start at 0, 8 and 17; the line break counts as one position.
    QCOMPARE(Seleccion(), qMakePair(0, 3));
    QTest::keyClick(Mesa(), Qt::Key_F3);
    QCOMPARE(Seleccion(), qMakePair(8, 3));  // not minding capitals
    Elige("BuscarSiguiente");
    QCOMPARE(Seleccion(), qMakePair(17, 3));
    Elige("BuscarSiguiente");
    QCOMPARE(Seleccion(), qMakePair(0, 3));  // from the start again
    QCOMPARE(preguntas, 1);

    pedido = QStringLiteral("cuatro");
    Elige("Buscar");
    // A miss leaves the selection as it was and is told in the status bar, not in a message box.
    QCOMPARE(Seleccion(), qMakePair(0, 3));
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("No se encuentra «cuatro» en el texto de trabajo"));
    QVERIFY(servicios->mensajes.empty());
  }

  void reemplazarUnoYTodosEstosEnUnSoloPasoDeDeshacer() {
    EdicionVentana& e = *w->Controles().edicion;
    Mesa()->setPlainText(QStringLiteral("a+a*a"));
    // With false a single match is replaced, the first one from the cursor, which setPlainText
    // left at the start.
    QCOMPARE(e.Reemplaza(QStringLiteral("a"), QStringLiteral("X"), false), 1);
    QCOMPARE(Mesa()->toPlainText(), QStringLiteral("X+a*a"));
    QCOMPARE(Seleccion(), qMakePair(2, 1));  // the next one, ready for another
    // A replacement that holds what is looked for is not looked at again.
    QCOMPARE(e.Reemplaza(QStringLiteral("a"), QStringLiteral("aa"), true), 2);
    QCOMPARE(Mesa()->toPlainText(), QStringLiteral("X+aa*aa"));
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Se ha reemplazado 2 veces"));
    Elige("Deshacer");
    // Both replacements go back in one step, and the X of the earlier single call stays.
    QCOMPARE(Mesa()->toPlainText(), QStringLiteral("X+a*a"));
    QCOMPARE(e.Reemplaza(QStringLiteral("b"), QStringLiteral("c"), true), 0);

    w->Controles().edicion->PideReemplazo = [](QString& buscado, QString& nuevo, bool& todos) {
      // The plus sign is looked for as plain text, not as a pattern: X+a*a becomes X-a*a.
      buscado = QStringLiteral("+");
      nuevo = QStringLiteral("-");
      todos = true;
      return true;
    };
    Mesa()->setFocus();
    QTest::keyClick(Mesa(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(Mesa()->toPlainText(), QStringLiteral("X-a*a"));
  }

  void elPortapapelesActuaSobreLaCajaConElFoco() {
    QLineEdit* caja = w->Controles().txtfx[2];
    caja->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("cos(x)"));
    Elige("Pegar");
    QCOMPARE(caja->text(), QStringLiteral("COS(X)"));  // through the key filter
    Elige("SeleccionarTodo");
    Elige("Cortar");
    QCOMPARE(caja->text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("COS(X)"));
    Elige("Deshacer");
    QCOMPARE(caja->text(), QStringLiteral("COS(X)"));
    // None of the paste, the cut or the undo reached the workbench.
    QVERIFY(Mesa()->toPlainText().isEmpty());

    // The graph copies itself.
    w->Controles().VisorFunciones->setFocus();
    // Emptied first, so that an image found below can only come from Copiar.
    QApplication::clipboard()->clear();
    Elige("Copiar");
    QTRY_VERIFY(!QApplication::clipboard()->image().isNull());
  }
};

// The class is declared in this .cpp, so the moc output that Q_OBJECT needs is included after it.
QTEST_MAIN(PruebaEdicion)
#include "edicion_test.moc"
