// Workbench operations from the menus run off the window's thread: the window keeps answering,
// a long run shows its status line and can be cancelled, and a cancelled run leaves everything as
// it was.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

// moc cannot read the engine's accented enumerations; it needs none of these.
#ifndef Q_MOC_RUN
#include "engine/expression/expresion.h"
#include "operaciones/registro.h"
#include "graph/grafica.h"
#include "platform/consola/caja_memoria.h"
#include "platform/prueba/servicios_grabados.h"
#include "platform/qt/servicios_qt.h"
#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/archivo.h"
#include "shell/escritorio/frm_graficas.h"
#include "tests/escritorio/ventana_prueba.h"
#include "shell/escritorio/menus.h"
#include "shell/escritorio/refresco.h"
#include "shell/escritorio/trabajo.h"
#include "workbench/mesa.h"
#endif

using namespace dorvalis;

namespace {

QString Q(const char* t) { return QString::fromUtf8(t); }

const char* const Pesada = "(A+B+C+D+E+SIN(F))^6";
const char* const OperaciónPesada = "Desarrollo completo multivariable";

// Counts the window's event loop: the longest time between two ticks of a 10 ms timer.
class Latido {
 public:
  Latido() {
    reloj_.start();
    temporizador_.setInterval(10);
    QObject::connect(&temporizador_, &QTimer::timeout, [this] {
      máximo_ = std::max(máximo_, reloj_.restart());
    });
    temporizador_.start();
  }
  qint64 HuecoMáximo() const { return máximo_; }

 private:
  QTimer temporizador_;
  QElapsedTimer reloj_;
  qint64 máximo_ = 0;
};

// Records every message box and also shows it for real, modal over the window, remembering the
// thread it ran on.
class ServiciosConCajas : public ServiciosGrabados {
 public:
  Respuesta Muestra(ClaseMensaje clase, const std::string& texto) override {
    hilo = QThread::currentThread();
    ServiciosGrabados::Muestra(clase, texto);
    return ServiciosQt().Muestra(clase, texto);
  }
  QThread* hilo = nullptr;
};

// A function of 32 006 characters whose points take a fraction of a millisecond each: 5 001 calls
// of sines, cosines and arc tangents, each of another value (the same one twice is computed once);
// the terms, added and taken away in turn, nearly cancel, so that the curve is SIN(X)'s.
std::string FunciónLenta() {
  std::string texto = "SIN(X)";
  for (int k = 1000; texto.size() < 32000; ++k)
    texto += (k % 2 != 0 ? "-" : "+") + ("SIN(COS(SIN(COS(ATN(X+" + std::to_string(k) + ")))))");
  return texto;
}

// Pixels of f1's magenta in a picture of the graph.
int PíxelesMagenta(const QImage& imagen) {
  int n = 0;
  for (int y = 0; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x) {
      const QRgb p = imagen.pixel(x, y);
      if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) > 200) ++n;
    }
  return n;
}

}  // namespace

class PruebaTrabajo : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ServiciosGrabados> servicios;
  std::unique_ptr<FrmGráficas> w;

  QAction* AcciónDe(const char* operación) {
    for (const ElementoMenú& e : ÁrbolMenús())
      if (e.operación && std::string(e.operación) == operación) return w->Acción(Q(e.nombre));
    return nullptr;
  }

  void Arranca(std::unique_ptr<ServiciosGrabados> s) {
    QVERIFY(AbreVentana(w, servicios, std::move(s)));
  }

  QWidget* Línea() { return w->Trabajo().Línea(); }

  // The points, the picture and the boxes the window shows against those of the same state drawn
  // wholly on the window's thread.
  void ComparaConDibujoDirecto() {
    const std::vector<PuntoCurva> puntos = w->gráfica.PuntosCurva;
    const QImage imagen = w->VisorFunciones->grab().toImage();
    std::vector<QString> cajas;
    for (QLineEdit* caja : w->txtFxValor) cajas.push_back(caja->text());
    for (QLineEdit* caja : {w->txtMásX, w->txtMenosX, w->txtMásY, w->txtMenosY, w->txtX}) cajas.push_back(caja->text());

    const std::function<void()> mientras = std::exchange(w->gráfica.MientrasCalcula, nullptr);
    w->gráfica.DibujarActivadas();
    w->gráfica.ActualizaFunciones();
    w->gráfica.MientrasCalcula = mientras;
    QCOMPARE(w->gráfica.PuntosCurva.size(), puntos.size());
    for (std::size_t j = 0; j < puntos.size(); ++j) {
      QCOMPARE(w->gráfica.PuntosCurva[j].x, puntos[j].x);
      QCOMPARE(w->gráfica.PuntosCurva[j].y, puntos[j].y);
    }
    QCOMPARE(w->VisorFunciones->grab().toImage(), imagen);
    std::size_t k = 0;
    for (QLineEdit* caja : w->txtFxValor) QCOMPARE(caja->text(), cajas[k++]);
    for (QLineEdit* caja : {w->txtMásX, w->txtMenosX, w->txtMásY, w->txtMenosY, w->txtX}) QCOMPARE(caja->text(), cajas[k++]);
  }

  QWidget* Botón(const char* nombre) {
    for (QAction* a : w->Toolbar1->actions())
      if (a->objectName() == Q(nombre)) return w->Toolbar1->widgetForAction(a);
    return nullptr;
  }

 private slots:
  void init() { Arranca(std::make_unique<ServiciosGrabados>()); }
  void cleanup() {
    w.reset();
    servicios.reset();
  }

  void unaOperacionRapidaTerminaEnSuClicSinLineaDeEstado() {
    w->CajaSalida().PonTexto("12");
    AcciónDe("Hallar divisores")->trigger();
    QVERIFY(!w->Trabajo().EnCurso());
    QVERIFY(w->CajaSalida().Texto().find("'Se han hallado  6 divisores.") != std::string::npos);
    QVERIFY(!Línea()->isVisible());
  }

  void cancelarUnaOperacionLargaLoDejaTodoComoEstaba_data() {
    QTest::addColumn<bool>("conEscape");
    QTest::newRow("botón Cancelar") << false;
    QTest::newRow("tecla Esc") << true;
  }

  void cancelarUnaOperacionLargaLoDejaTodoComoEstaba() {
    QFETCH(bool, conEscape);
    w->Acción(QStringLiteral("RedondeoNúmeros(4)"))->trigger();
    const std::string texto = Pesada;
    w->CajaSalida().PonTexto(texto);
    w->CajaSalida().Selecciona(3, 4);
    w->txtSalida->setFocus();
    QAction* acción = AcciónDe(OperaciónPesada);
    QVERIFY(acción);

    Latido latido;
    acción->trigger();
    // Still running once the click has returned: the window is the user's again.
    QVERIFY(w->Trabajo().EnCurso());
    QVERIFY(Línea()->isVisible());
    QCOMPARE(Línea()->findChild<QLabel*>(QStringLiteral("lblOperación"))->text(), Q("Desarrollar totalmente"));
    QCOMPARE(Línea()->findChild<QLabel*>(QStringLiteral("lblDetener"))->text(), Q("Esc o Cancelar para detener"));
    QVERIFY(Línea()->findChild<QPushButton*>(QStringLiteral("cmdCancelarOperación"))->isVisible());
    QVERIFY(Línea()->findChild<QProgressBar*>(QStringLiteral("barraAvance"))->isVisible());
    QVERIFY(w->txtSalida->isReadOnly());
    QVERIFY(w->txtSalida->isEnabled());
    QVERIFY(!acción->isEnabled());
    QVERIFY(!AcciónDe("Hallar divisores")->isEnabled());
    QVERIFY(!w->Acción(QStringLiteral("RedondeoNúmeros(8)"))->isEnabled());
    QVERIFY(!w->Acción(QStringLiteral("Abrir"))->isEnabled());

    // The window's own evaluations go on meanwhile, on their own engine state.
    w->txtfx[0]->setText(QStringLiteral("X^2+1"));
    QTest::mouseClick(w->chkfx[0], Qt::LeftButton);
    QCOMPARE(w->txtFxValor[0]->text(), Q("f0(X)= 1"));
    QTest::qWait(400);
    QVERIFY(w->Trabajo().EnCurso());
    QVERIFY2(latido.HuecoMáximo() < 100, qPrintable(QString::number(latido.HuecoMáximo())));
    QVERIFY(Línea()->findChild<QLabel*>(QStringLiteral("lblSegundos"))->text().endsWith(QStringLiteral(" s")));
    // The products of the power are counted: a progress bar, not a busy one.
    QCOMPARE(Línea()->findChild<QProgressBar*>(QStringLiteral("barraAvance"))->maximum(), 1000);

    QElapsedTimer parada;
    parada.start();
    if (conEscape) QTest::keyClick(w->txtSalida, Qt::Key_Escape);
    else QTest::mouseClick(Línea()->findChild<QPushButton*>(QStringLiteral("cmdCancelarOperación")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!w->Trabajo().EnCurso(), 1000);
    QVERIFY2(parada.elapsed() < 200, qPrintable(QString::number(parada.elapsed())));

    QCOMPARE(w->CajaSalida().Texto(), texto);
    QCOMPARE(w->CajaSalida().InicioSelección(), 3);
    QCOMPARE(w->CajaSalida().LongitudSelección(), 4);
    QCOMPARE(Expresión.CifrasRedondeo, 4);
    QVERIFY(w->Acción(QStringLiteral("RedondeoNúmeros(4)"))->isChecked());
    QVERIFY(acción->isEnabled());
    QVERIFY(AcciónDe("Hallar divisores")->isEnabled());
    QVERIFY(w->Acción(QStringLiteral("RedondeoNúmeros(8)"))->isEnabled());
    QVERIFY(w->Acción(QStringLiteral("Abrir"))->isEnabled());
    QVERIFY(!w->txtSalida->isReadOnly());
    QVERIFY(!Línea()->isVisible());
    QCOMPARE(w->statusBar()->currentMessage(), Q("Operación cancelada"));
    QVERIFY(servicios->mensajes.empty());

    // And the next operation runs as ever.
    w->CajaSalida().PonTexto("12");
    AcciónDe("Hallar divisores")->trigger();
    QVERIFY(w->CajaSalida().Texto().find("'Se han hallado  6 divisores.") != std::string::npos);
  }

  void escEnElMarcoDeExtremosCierraElMarcoYNoLaOperacion() {
    w->CajaSalida().PonTexto(Pesada);
    AcciónDe(OperaciónPesada)->trigger();
    QVERIFY(w->Trabajo().EnCurso());
    w->Acción(QStringLiteral("FijarPuntosExtremos"))->trigger();
    QVERIFY(w->frmPuntosExtremos->isVisible());
    QTest::keyClick(w->txtPuntosExtremos[0], Qt::Key_Escape);
    QVERIFY(!w->frmPuntosExtremos->isVisible());
    QVERIFY(w->Trabajo().EnCurso());
    QTest::keyClick(w->txtSalida, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!w->Trabajo().EnCurso(), 1000);
    QCOMPARE(w->CajaSalida().Texto(), std::string(Pesada));
  }

  void unaOperacionLargaTerminaConLaMismaRespuesta() {
    const std::string texto = "(X+1)^700*(X-1)^300";
    CajaMemoria directa;
    directa.PonTexto(texto);
    Mesa.txtSalida = &directa;
    EjecutaInstrucciones("Desarrollo completo");
    Mesa.txtSalida = &w->CajaSalida();

    w->CajaSalida().PonTexto(texto);
    AcciónDe("Desarrollo completo")->trigger();
    QVERIFY(w->Trabajo().EnCurso());
    QVERIFY(w->txtSalida->isReadOnly());
    QTRY_VERIFY_WITH_TIMEOUT(!w->Trabajo().EnCurso(), 60000);
    // Appended while the box was locked, as it is without a worker.
    QCOMPARE(w->CajaSalida().Texto(), directa.Texto());
    QVERIFY(!w->txtSalida->isReadOnly());
    QVERIFY(AcciónDe("Desarrollo completo")->isEnabled());
  }

  void unMensajeDeLaOperacionEsModalEnElHiloDeLaVentana() {
    cleanup();
    auto propios = std::make_unique<ServiciosConCajas>();
    ServiciosConCajas* cajas = propios.get();
    Arranca(std::move(propios));
    w->CajaSalida().PonTexto("abc");

    Latido latido;
    bool vista = false, esperaba = false;
    qint64 huecoConLaCaja = 0;
    // Looks for the box while it is up, checks that the operation is waiting for it, answers it.
    QTimer buscador;
    buscador.setInterval(20);
    QObject::connect(&buscador, &QTimer::timeout, [&] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!caja || vista) return;
      vista = true;
      esperaba = w->Trabajo().EnCurso();
      QTimer::singleShot(250, caja, [&, caja] {
        huecoConLaCaja = latido.HuecoMáximo();
        caja->button(QMessageBox::Ok)->click();
      });
    });
    buscador.start();
    AcciónDe("Hallar divisores")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!w->Trabajo().EnCurso(), 2000);

    QVERIFY(vista);
    QVERIFY(esperaba);
    QCOMPARE(cajas->hilo, w->thread());
    QCOMPARE(cajas->mensajes.size(), std::size_t{1});
    QVERIFY2(huecoConLaCaja < 100, qPrintable(QString::number(huecoConLaCaja)));
    QCOMPARE(w->CajaSalida().Texto(), std::string("abc"));
    QVERIFY(AcciónDe("Hallar divisores")->isEnabled());
  }

  void cerrarLaVentanaDuranteUnaOperacionLaCancelaYTermina() {
    w->CajaSalida().PonTexto(Pesada);
    w->txtSalida->document()->setModified(false);  // no question about unsaved changes
    AcciónDe(OperaciónPesada)->trigger();
    QVERIFY(w->Trabajo().EnCurso());
    QElapsedTimer reloj;
    reloj.start();
    QVERIFY(w->close());
    QVERIFY(!w->Trabajo().EnCurso());
    QVERIFY2(reloj.elapsed() < 1000, qPrintable(QString::number(reloj.elapsed())));
    QCOMPARE(w->CajaSalida().Texto(), std::string(Pesada));
    QVERIFY(servicios->mensajes.empty());
  }

  void unaCurvaLentaNoDetieneLaVentanaYSeDibujaIgual() {
    w->gráfica.CambiaPuntosATrazar(5);
    w->txtfx[0]->setText(QString::fromStdString(FunciónLenta()));

    // The loop is timed from its first turn inside the click: what comes before (checking and
    // compiling 32 000 characters, painting them in the box) is every click's work, curve or not.
    std::optional<Latido> latido;
    bool dentro = false;
    QTimer::singleShot(0, w.get(), [&] {
      dentro = w->Refresco().EnCurso();
      latido.emplace();
    });
    QElapsedTimer reloj;
    reloj.start();
    QTest::mouseClick(w->chkfx[0], Qt::LeftButton);
    const qint64 duró = reloj.elapsed();
    // One more tick, which measures the gap up to the end of the click.
    QTest::qWait(30);
    QVERIFY(w->chkfx[0]->isChecked());
    QVERIFY2(duró > 300, qPrintable(QString::number(duró)));
    QVERIFY2(dentro, "el bucle no giró durante el clic");
    QVERIFY2(latido->HuecoMáximo() < 100, qPrintable(QString::number(latido->HuecoMáximo())));
    const std::vector<PuntoCurva> puntos = w->gráfica.PuntosCurva;
    const QImage imagen = w->VisorFunciones->grab().toImage();
    const QString valor = w->txtFxValor[0]->text();
    QVERIFY(puntos.size() > 4000);

    // The same curve sampled wholly on the window's thread.
    w->gráfica.MientrasCalcula = nullptr;
    w->gráfica.DibujarActivadas();
    w->gráfica.ActualizaFunciones();
    QVERIFY(w->gráfica.PuntosCurva.size() == puntos.size());
    for (std::size_t j = 0; j < puntos.size(); ++j) {
      QCOMPARE(w->gráfica.PuntosCurva[j].x, puntos[j].x);
      QCOMPARE(w->gráfica.PuntosCurva[j].y, puntos[j].y);
    }
    QCOMPARE(w->VisorFunciones->grab().toImage(), imagen);
    QCOMPARE(w->txtFxValor[0]->text(), valor);
  }

  // Each row acts while f1's slow curve is being sampled: the action must show within 100 ms, the
  // drawing it cancelled must leave no piece of its curve, and the end must be what the same
  // state draws directly.
  void unaEntradaDuranteUnaCurvaLentaSeAtiendeYLaSustituye_data() {
    QTest::addColumn<int>("entrada");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("final");
    QTest::newRow("botón Eje X*2") << 0 << "txtMásX" << "+X=20";
    QTest::newRow("tecla + en la gráfica") << 1 << "txtMásX" << "+X=8";
    QTest::newRow("tres clics seguidos") << 2 << "txtMásX" << "+X=80";
    QTest::newRow("escribir y marcar otra función") << 3 << "txtFxValor(2)" << "f2(X)= 0";
  }

  void unaEntradaDuranteUnaCurvaLentaSeAtiendeYLaSustituye() {
    QFETCH(int, entrada);
    QFETCH(QString, caja);
    QFETCH(QString, final);
    auto* vigilada = w->findChild<QLineEdit*>(caja);
    QVERIFY(vigilada);
    w->gráfica.CambiaPuntosATrazar(4);
    w->txtfx[1]->setText(QString::fromStdString(FunciónLenta()));
    w->gráfica.PuntosCurva.clear();

    QElapsedTimer reloj;
    qint64 cuándo = -1, atendida = -1;
    bool durante = false;
    int magentaAlAtender = -1;
    const QString antes = vigilada->text();
    QObject::connect(vigilada, &QLineEdit::textChanged, vigilada, [&](const QString& texto) {
      if (atendida >= 0 || texto == antes || texto.endsWith(QStringLiteral("(No activada)"))) return;
      atendida = reloj.elapsed();
      magentaAlAtender = PíxelesMagenta(w->VisorFunciones->grab().toImage());
    });
    QTimer::singleShot(150, w.get(), [&] {
      durante = w->Refresco().EnCurso() && w->gráfica.PuntosCurva.size() <= 1;
      cuándo = reloj.elapsed();
      switch (entrada) {
        case 0: QTest::mouseClick(Botón("Eje X*2"), Qt::LeftButton); break;
        case 1: QTest::keyClick(w->VisorFunciones, Qt::Key_Plus); break;
        case 2:
          for (int k = 0; k < 3; ++k) QTest::mouseClick(Botón("Eje X*2"), Qt::LeftButton);
          break;
        default:
          QTest::keyClicks(w->txtfx[2], QStringLiteral("X*0"));
          // Typing is the box's at once; it waits for no drawing.
          QCOMPARE(w->txtfx[2]->text(), QStringLiteral("X*0"));
          QTest::mouseClick(w->chkfx[2], Qt::LeftButton);
      }
    });
    reloj.start();
    QTest::mouseClick(w->chkfx[1], Qt::LeftButton);
    QVERIFY(!w->Refresco().EnCurso());

    QVERIFY2(durante, "la entrada llegó después del muestreo");
    QVERIFY(atendida >= 0);
    QVERIFY2(atendida - cuándo < 100, qPrintable(QString::number(atendida - cuándo)));
    QCOMPARE(magentaAlAtender, 0);
    QCOMPARE(vigilada->text(), final);
    QVERIFY(w->chkfx[1]->isChecked());
    QVERIFY(PíxelesMagenta(w->VisorFunciones->grab().toImage()) > 100);
    ComparaConDibujoDirecto();
    QVERIFY(servicios->mensajes.empty());
  }

  void copiarLaGraficaDuranteUnaCurvaLentaEsperaSuTurnoYLaCopiaEntera() {
    w->gráfica.CambiaPuntosATrazar(4);
    w->txtfx[1]->setText(QString::fromStdString(FunciónLenta()));
    QGuiApplication::clipboard()->clear();
    bool durante = false, esperó = false;
    QTimer::singleShot(150, w.get(), [&] {
      durante = w->Refresco().EnCurso();
      w->archivo->CopiarGráficaAcción->trigger();
      esperó = QGuiApplication::clipboard()->image().isNull();
    });
    QTest::mouseClick(w->chkfx[1], Qt::LeftButton);
    QVERIFY(durante);
    QVERIFY(esperó);
    const QImage copiada = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QVERIFY(PíxelesMagenta(copiada) > 100);
    QCOMPARE(copiada, w->archivo->ImagenDeGráfica().convertToFormat(QImage::Format_RGB32));
    ComparaConDibujoDirecto();
  }

  // The moves of a drag pile up while the window is busy and arrive together; during a slow
  // curve each waits its turn, and working them off must not freeze the window either.
  void unArrastreDuranteUnaCurvaLentaNoDetieneLaVentana() {
    w->gráfica.CambiaPuntosATrazar(4);
    w->txtfx[1]->setText(QString::fromStdString(FunciónLenta()));
    bool durante = false;
    // The window's loop is timed from the drag on.
    std::optional<Latido> latido;
    QTimer::singleShot(150, w.get(), [&] {
      durante = w->Refresco().EnCurso();
      latido.emplace();
      QPoint p(200, 200);
      QTest::mousePress(w->VisorFunciones, Qt::LeftButton, {}, p);
      for (int k = 0; k < 30; ++k) {
        p += QPoint(5, 0);
        QMouseEvent movida(QEvent::MouseMove, p, w->VisorFunciones->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(w->VisorFunciones, &movida);
      }
      QTest::mouseRelease(w->VisorFunciones, Qt::LeftButton, {}, p);
    });
    const QString antes = w->txtMásX->text();
    QTest::mouseClick(w->chkfx[1], Qt::LeftButton);
    QTest::qWait(30);
    QVERIFY(durante);
    QVERIFY(w->txtMásX->text() != antes);
    QVERIFY2(latido->HuecoMáximo() < 100, qPrintable(QString::number(latido->HuecoMáximo())));
    ComparaConDibujoDirecto();
  }

  void cerrarDuranteUnaCurvaLentaTerminaEnseguida() {
    w->gráfica.CambiaPuntosATrazar(5);
    w->txtfx[1]->setText(QString::fromStdString(FunciónLenta()));
    w->txtSalida->document()->setModified(false);  // no question about unsaved changes
    QElapsedTimer reloj;
    bool durante = false, cerrada = false;
    QTimer::singleShot(150, w.get(), [&] {
      durante = w->Refresco().EnCurso();
      reloj.start();
      cerrada = w->close();
    });
    QTest::mouseClick(w->chkfx[1], Qt::LeftButton);
    const qint64 duró = reloj.elapsed();
    QVERIFY(durante);
    QVERIFY(cerrada);
    QVERIFY(!w->isVisible());
    // Within the bound of a cancel, well inside the second the program has to end.
    QVERIFY2(duró < 200, qPrintable(QString::number(duró)));
    QVERIFY(servicios->mensajes.empty());
  }

  void destruirLaVentanaDuranteUnaOperacionEsperaAlTrabajador() {
    w->CajaSalida().PonTexto(Pesada);
    AcciónDe(OperaciónPesada)->trigger();
    QVERIFY(w->Trabajo().EnCurso());
    QElapsedTimer reloj;
    reloj.start();
    w.reset();
    QVERIFY2(reloj.elapsed() < 1000, qPrintable(QString::number(reloj.elapsed())));
  }
};

QTEST_MAIN(PruebaTrabajo)
#include "trabajo_test.moc"
