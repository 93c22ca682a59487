// Faults found by trying the window as a new user would: each test failed before its mend.
#include <memory>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "engine/expression/expresion.h"
#include "platform/prueba/servicios_grabados.h"
#include "platform/qt/impresora_qt.h"
#include "shell/escritorio/ajustes.h"
#include "shell/escritorio/form_ayuda.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/trabajo.h"
#include "tests/escritorio/lector_pdf.h"
#include "tests/escritorio/ventana_prueba.h"
#include "workbench/mesa.h"

using namespace dorvalis;
using dorvalis::prueba::AnchoPaginaPdf;
using dorvalis::prueba::LeePdf;

namespace {

QString Q(const char* t) { return QString::fromUtf8(t); }

QStringList TextosDe(const QList<QAbstractButton*>& botones) {
  QStringList r;
  for (QAbstractButton* b : botones) r << b->text();
  r.sort();
  return r;
}

}  // namespace

class PruebaFallos : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Whatever the locale: an English one here.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(CargaTraduccionesQt(*QCoreApplication::instance()));
  }

  void init() {
    QVERIFY(AbreVentana(w, servicios));
  }

  void cleanup() {
    w.reset();
    servicios.reset();
  }

  // Fault 1: the right part of a line of 80 capitals was lost on paper.
  void textoImpresoCortadoAlBordeDelPapel() {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("texto.pdf"));
    EnPdf(ruta);
    const QString capitales = QString(80, QLatin1Char('W')), cifras = QString(80, QLatin1Char('8'));
    w->CajaSalida().PonTexto((capitales + QStringLiteral("\r\n") + cifras).toStdString());
    w->Accion(QStringLiteral("ImprimirTexto"))->trigger();
    QVERIFY(servicios->mensajes.empty());
    const auto paginas = LeePdf(ruta);
    QCOMPARE(paginas.size(), std::size_t{1});
    QCOMPARE(paginas[0].size(), std::size_t{2});
    const double ancho = AnchoPaginaPdf(ruta);
    QVERIFY(ancho > 500);
    // Whole, and ending well inside the paper: a margin beyond the printer's own.
    for (const auto& linea : paginas[0]) {
      QCOMPARE(linea.texto.size(), 80);
      QVERIFY2(linea.izquierda > 0 && linea.derecha < ancho - 30,
               qPrintable(QStringLiteral("%1 .. %2 of %3").arg(linea.izquierda).arg(linea.derecha).arg(ancho)));
    }
    QCOMPARE(paginas[0][0].texto, capitales);
    // The widest line sets the size: it uses most of the width.
    QVERIFY(paginas[0][0].derecha > ancho * 0.7);

    // The legend of the graph page likewise, its first line from the centre.
    std::string suma = "X";
    for (int k = 0; k < 30; ++k) suma += "+X";
    w->Controles().txtfx[0]->setText(QString::fromStdString(suma));
    w->Controles().chkfx[0]->setChecked(true);
    w->Accion(QStringLiteral("ImprimirGráfica"))->trigger();
    const auto grafica = LeePdf(ruta);
    QCOMPARE(grafica.size(), std::size_t{1});
    QCOMPARE(grafica[0][4].texto, QString::fromStdString("f0(X)=" + suma));
    QVERIFY2(grafica[0][4].derecha < ancho - 30, qPrintable(QString::number(grafica[0][4].derecha)));
  }

  // Fault 2: Alt+N, Alt+E, Alt+Y and Alt+X typed small letters into the boxes.
  void altConLetraEscribiaEnLasCajas() {
    w->Controles().txtfx[0]->setFocus();
    QTest::keyClicks(w->Controles().txtfx[0], QStringLiteral("x+"));
    for (const Qt::Key tecla : {Qt::Key_N, Qt::Key_E, Qt::Key_Y, Qt::Key_X}) QTest::keyClick(w->Controles().txtfx[0], tecla, Qt::AltModifier);
    QCOMPARE(w->Controles().txtfx[0]->text(), Q("X+"));
    w->Controles().txtSalida->setFocus();
    QTest::keyClicks(w->Controles().txtSalida, QStringLiteral("x"));
    QTest::keyClick(w->Controles().txtSalida, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(w->CajaSalida().Texto(), std::string("X"));
    // AltGr (Ctrl+Alt) still types, and a menu's own key still opens it.
    QKeyEvent altGr(QEvent::KeyPress, Qt::Key_BracketLeft, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("["));
    QApplication::sendEvent(w->Controles().txtSalida, &altGr);
    QCOMPARE(w->CajaSalida().Texto(), std::string("X["));
    QCOMPARE(servicios->pitidos, 0);
  }

  // Fault 3: pasted text skipped the filter and was refused ("Error de sintáxis: 'x'").
  void textoPegadoSinPasarPorElFiltro() {
    QGuiApplication::clipboard()->setText(QStringLiteral("sin(x)"));
    w->Controles().txtfx[1]->setFocus();
    QTest::keyClick(w->Controles().txtfx[1], Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->Controles().txtfx[1]->text(), Q("SIN(X)"));
    w->Controles().chkfx[1]->setChecked(true);
    QVERIFY(w->Controles().chkfx[1]->isChecked());
    QCOMPARE(w->Controles().txtFxValor[1]->text(), Q("f1(X)= 0"));

    // Shift+Insert and the box's own menu paste the same way.
    QGuiApplication::clipboard()->setText(QStringLiteral("cos(x)"));
    w->Controles().txtfx[2]->setFocus();
    QTest::keyClick(w->Controles().txtfx[2], Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(w->Controles().txtfx[2]->text(), Q("COS(X)"));
    w->Controles().txtfx[2]->clear();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), w->Controles().txtfx[2]->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w->Controles().txtfx[2], &menu);
    auto* emergente = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(emergente);
    QAction* pegar = nullptr;
    for (QAction* a : emergente->actions())
      if (a->text().startsWith(Q("&Pegar"))) pegar = a;
    QVERIFY(pegar);
    pegar->trigger();
    emergente->close();
    QCOMPARE(w->Controles().txtfx[2]->text(), Q("COS(X)"));

    // Dropped text too.
    w->Controles().txtfx[3]->clear();
    QMimeData datos;
    datos.setText(QStringLiteral("exp(x) / 2"));
    QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->Controles().txtfx[3], &entra);
    QDropEvent soltar(QPointF(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->Controles().txtfx[3], &soltar);
    QCOMPARE(w->Controles().txtfx[3]->text(), Q("EXP(X)/2"));

    // In the workbench, a pasted equation is solved as a typed one.
    QGuiApplication::clipboard()->setText(QStringLiteral("x^2-4,-3,3"));
    w->Controles().txtSalida->setFocus();
    QTest::keyClick(w->Controles().txtSalida, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->CajaSalida().Texto(), std::string("X^2-4,-3,3"));
    servicios->Olvida();
    w->Accion(QStringLiteral("HallarSoluciones"))->trigger();
    QTRY_VERIFY(!w->Trabajo().EnCurso());
    QVERIFY2(servicios->mensajes.empty(), servicios->mensajes.empty() ? "" : servicios->mensajes[0].texto.c_str());
    QVERIFY(w->CajaSalida().Texto().size() > std::string("X^2-4,-3,3").size());
  }

  // Fault 4: the standard buttons and the print dialog spoke English.
  void dialogosDelSistemaEnIngles() {
    QMessageBox caja(QMessageBox::Critical, Q("Dorvalis"), Q("x"), QMessageBox::Retry | QMessageBox::Cancel);
    QCOMPARE(TextosDe(caja.buttons()), (QStringList{Q("Cancelar"), Q("Reintentar")}));
    QMessageBox aviso(QMessageBox::Warning, Q("Dorvalis"), Q("x"), QMessageBox::Ok);
    QCOMPARE(TextosDe(aviso.buttons()), QStringList{Q("Aceptar")});

    QPrinter impresora;
    QStringList botones;
    QTimer::singleShot(0, [&] {
      auto* dialogo = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialogo) return;
      for (QDialogButtonBox* caja : dialogo->findChildren<QDialogButtonBox*>()) botones << TextosDe(caja->buttons());
      dialogo->reject();
    });
    ImpresoraQt::DialogoDelSistema(impresora, w.get());
    QVERIFY(botones.contains(Q("Cancelar")));
    QVERIFY(!botones.contains(Q("Cancel")));
  }

  // Fault 5: the print dialog offered page ranges and page sets.
  void dialogoDeImpresionConRangosDePaginas() {
    QPrinter impresora;
    QStringList visibles;
    bool visto = false;
    QTimer::singleShot(0, [&] {
      auto* dialogo = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialogo) return;
      visto = true;
      // The options are folded away at first: unfold them as the user would.
      for (QPushButton* b : dialogo->findChildren<QPushButton*>())
        if (b->text().contains(QStringLiteral(">>"))) b->click();
      for (const char* nombre : {"gbPrintRange", "printRange", "pagesRadioButton", "pagesLineEdit", "pageSetCombo"})
        if (QWidget* control = dialogo->findChild<QWidget*>(QLatin1String(nombre)); control && control->isVisible())
          visibles << QLatin1String(nombre);
      dialogo->reject();
    });
    ImpresoraQt::DialogoDelSistema(impresora, w.get());
    QVERIFY(visto);
    QCOMPARE(visibles, QStringList{});
  }

  // Fault 6: samples just outside the window were printed between the graph and the legend.
  void curvaImpresaFueraDelMarco() {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("grafica.pdf"));
    EnPdf(ruta);
    w->Controles().txtfx[0]->setText(QStringLiteral("X^3"));
    w->Controles().chkfx[0]->setChecked(true);
    w->Accion(QStringLiteral("ImprimirGráfica"))->trigger();
    QVERIFY(servicios->mensajes.empty());
    // The curve's path is drawn inside a clipping rectangle of the upper half of the page.
    QVERIFY(prueba::RecortesPdf(ruta) >= 1);
  }

  // Fault 7: the help window was announced as a filler.
  void ayudaAnunciadaComoRelleno() {
    w->Accion(QStringLiteral("Contenido"))->trigger();
    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(w->Controles().formAyuda);
    QVERIFY(accesible);
    QCOMPARE(accesible->role(), QAccessible::Window);
    QCOMPARE(accesible->text(QAccessible::Name), Q("Temas de ayuda"));
  }

 private:
  void EnPdf(const QString& ruta) {
    w->DialogoImpresion = [ruta](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(ruta);
      return true;
    };
  }

  std::unique_ptr<ServiciosGrabados> servicios;
  std::unique_ptr<FrmGraficas> w;
};

QTEST_MAIN(PruebaFallos)
#include "fallos_test.moc"
