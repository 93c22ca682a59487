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
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "engine/expression/expresion.h"
#include "engine/expression/fallo.h"
#include "operaciones/registro.h"
#include "graph/grafica.h"
#include "platform/consola/caja_memoria.h"
#include "platform/prueba/cerrojo.h"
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

using namespace dorvalis;

namespace {

QString Q(const char* t) { return QString::fromUtf8(t); }

const char* const Pesada = "(A+B+C+D+E+SIN(F))^6";
const char* const OperacionPesada = "Desarrollo completo multivariable";

// Counts the ticks of a 10 ms timer of the window's event loop: ticks that arrive while work is
// held on a worker show that the loop went on turning meanwhile.
class Latido {
 public:
  Latido() {
    temporizador_.setInterval(10);
    QObject::connect(&temporizador_, &QTimer::timeout, [this] { ++vueltas_; });
    temporizador_.start();
  }
  int Vueltas() const { return vueltas_; }

 private:
  QTimer temporizador_;
  int vueltas_ = 0;
};

// Counts the paint events of a widget.
class ContadorPintadas : public QObject {
 public:
  explicit ContadorPintadas(QWidget* w) { w->installEventFilter(this); }
  int Pintadas() const { return pintadas_; }

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::Paint) ++pintadas_;
    return false;
  }

 private:
  int pintadas_ = 0;
};

// Calls the action at each turn of the window's loop (every 5 ms) until it answers true.
void CadaVuelta(QObject* contexto, std::function<bool()> accion) {
  auto* t = new QTimer(contexto);
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, t, [t, accion = std::move(accion)] {
    if (accion()) t->deleteLater();
  });
  t->start();
}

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

// The curve that the tests hold on its worker: any function does, the latch makes it slow.
const char* const Curva = "SIN(X)";

// Pixels of f1's magenta in a picture of the graph.
int PixelesMagenta(const QImage& imagen) {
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
  std::unique_ptr<FrmGraficas> w;
  // Destroyed after the window, which stops the work that may still wait at it.
  std::unique_ptr<Cerrojo> cerrojo_;

  Cerrojo& NuevoCerrojo() {
    cerrojo_ = std::make_unique<Cerrojo>();
    return *cerrojo_;
  }

  QAction* AccionDe(const char* operacion) {
    for (const ElementoMenu& e : ArbolMenus())
      if (e.operacion && std::string(e.operacion) == operacion) return w->Accion(Q(e.nombre));
    return nullptr;
  }

  void Arranca(std::unique_ptr<ServiciosGrabados> s) {
    QVERIFY(AbreVentana(w, servicios, std::move(s)));
  }

  // The next operation stops at its first poll that knows its progress (or at any poll, when
  // conAvance is false) until the latch opens or the operation is cancelled.
  void RetieneOperacion(Cerrojo& cerrojo, bool conAvance = true) {
    w->Trabajo().AlEmpezar = [&cerrojo, conAvance](ControlOperacion& control) {
      control.AlComprobar([&cerrojo, conAvance](ControlOperacion& c) {
        if (!conAvance || c.Fraccion() >= 0) cerrojo.Espera(c);
      });
    };
  }

  // Every curve is sampled on the worker, which waits at the latch before each piece of points.
  void RetieneCurvas(Cerrojo& cerrojo) {
    w->grafica.AntesDeCadaTrozo = [&cerrojo](const ControlOperacion& c) { cerrojo.Espera(c); };
  }

  QWidget* Linea() { return w->Trabajo().Linea(); }

  // The points, the picture and the boxes the window shows against those of the same state drawn
  // afresh, wholly on the window's thread.
  void ComparaConDibujoDirecto() {
    const std::vector<PuntoCurva> puntos = w->grafica.Puntos();
    const QImage imagen = w->Controles().VisorFunciones->grab().toImage();
    std::vector<QString> cajas;
    for (QLineEdit* caja : w->Controles().txtFxValor) cajas.push_back(caja->text());
    for (QLineEdit* caja : {w->Controles().txtMasX, w->Controles().txtMenosX, w->Controles().txtMasY, w->Controles().txtMenosY, w->Controles().txtX}) cajas.push_back(caja->text());

    MuestreoAparte* const aparte = std::exchange(w->grafica.Aparte, nullptr);
    w->grafica.OlvidaMuestras();
    w->grafica.DibujarActivadas();
    w->grafica.ActualizaFunciones();
    w->grafica.Aparte = aparte;
    QCOMPARE(w->grafica.Puntos().size(), puntos.size());
    for (std::size_t j = 0; j < puntos.size(); ++j) {
      QCOMPARE(w->grafica.Puntos()[j].x, puntos[j].x);
      QCOMPARE(w->grafica.Puntos()[j].y, puntos[j].y);
    }
    QCOMPARE(w->Controles().VisorFunciones->grab().toImage(), imagen);
    std::size_t k = 0;
    for (QLineEdit* caja : w->Controles().txtFxValor) QCOMPARE(caja->text(), cajas[k++]);
    for (QLineEdit* caja : {w->Controles().txtMasX, w->Controles().txtMenosX, w->Controles().txtMasY, w->Controles().txtMenosY, w->Controles().txtX}) QCOMPARE(caja->text(), cajas[k++]);
  }

  int MagentaEnPantalla() { return PixelesMagenta(w->Controles().VisorFunciones->grab().toImage()); }

  QWidget* Boton(const char* nombre) {
    for (QAction* a : w->Controles().Toolbar1->actions())
      if (a->objectName() == Q(nombre)) return w->Controles().Toolbar1->widgetForAction(a);
    return nullptr;
  }

 private slots:
  void init() { Arranca(std::make_unique<ServiciosGrabados>()); }
  void cleanup() {
    w.reset();
    cerrojo_.reset();
    servicios.reset();
  }

  void unaOperacionRapidaTerminaSinLineaDeEstado() {
    w->CajaSalida().PonTexto("12");
    AccionDe("Hallar divisores")->trigger();
    // The click returns at once; the line would only come after its delay.
    QVERIFY(!Linea()->isVisible());
    QTRY_VERIFY(!w->Trabajo().EnCurso());
    QVERIFY(w->CajaSalida().Texto().find("'Se han hallado  6 divisores.") != std::string::npos);
    QVERIFY(!Linea()->isVisible());
  }

  void cancelarUnaOperacionLargaLoDejaTodoComoEstaba_data() {
    QTest::addColumn<bool>("conEscape");
    QTest::newRow("botón Cancelar") << false;
    QTest::newRow("tecla Esc") << true;
  }

  void cancelarUnaOperacionLargaLoDejaTodoComoEstaba() {
    QFETCH(bool, conEscape);
    w->Accion(QStringLiteral("RedondeoNúmeros(4)"))->trigger();
    const std::string texto = Pesada;
    w->CajaSalida().PonTexto(texto);
    w->CajaSalida().Selecciona(3, 4);
    w->Controles().txtSalida->setFocus();
    QAction* accion = AccionDe(OperacionPesada);
    QVERIFY(accion);

    Cerrojo& cerrojo = NuevoCerrojo();
    RetieneOperacion(cerrojo);
    Latido latido;
    accion->trigger();
    // Still running once the click has returned: the window is the user's again, and after a
    // moment the status line shows the operation.
    QVERIFY(w->Trabajo().EnCurso());
    QTRY_VERIFY(Linea()->isVisible());
    QCOMPARE(Linea()->findChild<QLabel*>(QStringLiteral("lblOperación"))->text(), Q("Desarrollar totalmente"));
    QCOMPARE(Linea()->findChild<QLabel*>(QStringLiteral("lblDetener"))->text(), Q("Esc o Cancelar para detener"));
    QVERIFY(Linea()->findChild<QPushButton*>(QStringLiteral("cmdCancelarOperación"))->isVisible());
    QVERIFY(Linea()->findChild<QProgressBar*>(QStringLiteral("barraAvance"))->isVisible());
    QVERIFY(w->Controles().txtSalida->isReadOnly());
    QVERIFY(w->Controles().txtSalida->isEnabled());
    QVERIFY(!accion->isEnabled());
    QVERIFY(!AccionDe("Hallar divisores")->isEnabled());
    QVERIFY(!w->Accion(QStringLiteral("RedondeoNúmeros(8)"))->isEnabled());
    QVERIFY(!w->Accion(QStringLiteral("Abrir"))->isEnabled());

    // The window's own evaluations go on meanwhile, on their own engine state.
    w->Controles().txtfx[0]->setText(QStringLiteral("X^2+1"));
    QTest::mouseClick(w->Controles().chkfx[0], Qt::LeftButton);
    QCOMPARE(w->Controles().txtFxValor[0]->text(), Q("f0(X)= 1"));
    const int vueltas = latido.Vueltas();
    QTRY_VERIFY(latido.Vueltas() >= vueltas + 3);
    QVERIFY(cerrojo.HayEspera());
    QVERIFY(w->Trabajo().EnCurso());
    QVERIFY(Linea()->findChild<QLabel*>(QStringLiteral("lblSegundos"))->text().endsWith(QStringLiteral(" s")));
    // The products of the power are counted: a progress bar, not a busy one.
    QCOMPARE(Linea()->findChild<QProgressBar*>(QStringLiteral("barraAvance"))->maximum(), 1000);

    QElapsedTimer parada;
    parada.start();
    if (conEscape) QTest::keyClick(w->Controles().txtSalida, Qt::Key_Escape);
    else QTest::mouseClick(Linea()->findChild<QPushButton*>(QStringLiteral("cmdCancelarOperación")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!w->Trabajo().EnCurso(), 1000);
    QVERIFY2(parada.elapsed() < 200, qPrintable(QString::number(parada.elapsed())));

    QCOMPARE(w->CajaSalida().Texto(), texto);
    QCOMPARE(w->CajaSalida().InicioSeleccion(), 3);
    QCOMPARE(w->CajaSalida().LongitudSeleccion(), 4);
    QCOMPARE(w->CifrasRedondeo(), 4);
    QVERIFY(w->Accion(QStringLiteral("RedondeoNúmeros(4)"))->isChecked());
    QVERIFY(accion->isEnabled());
    QVERIFY(AccionDe("Hallar divisores")->isEnabled());
    QVERIFY(w->Accion(QStringLiteral("RedondeoNúmeros(8)"))->isEnabled());
    QVERIFY(w->Accion(QStringLiteral("Abrir"))->isEnabled());
    QVERIFY(!w->Controles().txtSalida->isReadOnly());
    QVERIFY(!Linea()->isVisible());
    QCOMPARE(w->statusBar()->currentMessage(), Q("Operación cancelada"));
    QVERIFY(servicios->mensajes.empty());

    // And the next operation runs as ever.
    w->Trabajo().AlEmpezar = nullptr;
    w->CajaSalida().PonTexto("12");
    AccionDe("Hallar divisores")->trigger();
    QTRY_VERIFY(!w->Trabajo().EnCurso());
    QVERIFY(w->CajaSalida().Texto().find("'Se han hallado  6 divisores.") != std::string::npos);
  }

  void escEnElMarcoDeExtremosCierraElMarcoYNoLaOperacion() {
    Cerrojo& cerrojo = NuevoCerrojo();
    RetieneOperacion(cerrojo);
    w->CajaSalida().PonTexto(Pesada);
    AccionDe(OperacionPesada)->trigger();
    QVERIFY(w->Trabajo().EnCurso());
    w->Accion(QStringLiteral("FijarPuntosExtremos"))->trigger();
    QVERIFY(w->Controles().frmPuntosExtremos->isVisible());
    QTest::keyClick(w->Controles().txtPuntosExtremos[0], Qt::Key_Escape);
    QVERIFY(!w->Controles().frmPuntosExtremos->isVisible());
    QVERIFY(w->Trabajo().EnCurso());
    QTest::keyClick(w->Controles().txtSalida, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!w->Trabajo().EnCurso(), 1000);
    QCOMPARE(w->CajaSalida().Texto(), std::string(Pesada));
  }

  void unaOperacionLargaTerminaConLaMismaRespuesta() {
    const std::string texto = "(X+1)^700*(X-1)^300";
    CajaMemoria directa;
    directa.PonTexto(texto);
    Mesa mesa = MesaDe(*w);
    mesa.txtSalida = &directa;
    EjecutaInstrucciones(mesa, "Desarrollo completo");

    Cerrojo& cerrojo = NuevoCerrojo();
    RetieneOperacion(cerrojo, false);
    w->CajaSalida().PonTexto(texto);
    AccionDe("Desarrollo completo")->trigger();
    QVERIFY(w->Trabajo().EnCurso());
    QVERIFY(w->Controles().txtSalida->isReadOnly());
    QTRY_VERIFY(cerrojo.Llegadas() > 0);
    cerrojo.Abre();
    QTRY_VERIFY_WITH_TIMEOUT(!w->Trabajo().EnCurso(), 60000);
    // Appended while the box was locked, as it is without a worker.
    QCOMPARE(w->CajaSalida().Texto(), directa.Texto());
    QVERIFY(!w->Controles().txtSalida->isReadOnly());
    QVERIFY(AccionDe("Desarrollo completo")->isEnabled());
  }

  void unMensajeDeLaOperacionEsModalEnElHiloDeLaVentana() {
    cleanup();
    auto propios = std::make_unique<ServiciosConCajas>();
    ServiciosConCajas* cajas = propios.get();
    Arranca(std::move(propios));
    w->CajaSalida().PonTexto("abc");

    Latido latido;
    bool vista = false, esperaba = false;
    int vueltasConLaCaja = 0;
    // Looks for the box while it is up, checks that the operation is waiting for it, answers it.
    QTimer buscador;
    buscador.setInterval(20);
    QObject::connect(&buscador, &QTimer::timeout, [&] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!caja || vista) return;
      vista = true;
      esperaba = w->Trabajo().EnCurso();
      const int antes = latido.Vueltas();
      // Answered once the window's timers have fired a few times under the box.
      CadaVuelta(caja, [&, caja, antes] {
        if (latido.Vueltas() < antes + 3) return false;
        vueltasConLaCaja = latido.Vueltas() - antes;
        caja->button(QMessageBox::Ok)->click();
        return true;
      });
    });
    buscador.start();
    AccionDe("Hallar divisores")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!w->Trabajo().EnCurso(), 2000);

    QVERIFY(vista);
    QVERIFY(esperaba);
    QCOMPARE(cajas->hilo, w->thread());
    QCOMPARE(cajas->mensajes.size(), std::size_t{1});
    QVERIFY(vueltasConLaCaja >= 3);
    QCOMPARE(w->CajaSalida().Texto(), std::string("abc"));
    QVERIFY(AccionDe("Hallar divisores")->isEnabled());
  }

  void cerrarLaVentanaDuranteUnaOperacionLaCancelaYTermina() {
    Cerrojo& cerrojo = NuevoCerrojo();
    RetieneOperacion(cerrojo);
    w->CajaSalida().PonTexto(Pesada);
    w->Controles().txtSalida->document()->setModified(false);  // no question about unsaved changes
    AccionDe(OperacionPesada)->trigger();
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
    Cerrojo& cerrojo = NuevoCerrojo();
    RetieneCurvas(cerrojo);
    w->grafica.CambiaPuntosATrazar(5);
    w->Controles().txtfx[0]->setText(Q(Curva));

    // The click returns with the curve on its worker: the tick, the value at the cursor and the
    // zoom are there at once, and the window's timers fire and it paints while the curve waits.
    QTest::mouseClick(w->Controles().chkfx[0], Qt::LeftButton);
    QVERIFY(w->Controles().chkfx[0]->isChecked());
    QVERIFY(w->Refresco().EnCurso());
    QCOMPARE(w->Controles().txtFxValor[0]->text(), Q("f0(X)= 0"));
    QVERIFY(w->Controles().MenuZoomGrafica->isEnabled());
    QTRY_VERIFY(cerrojo.HayEspera());
    Latido latido;
    ContadorPintadas pintadas(w->Controles().VisorFunciones);
    w->Controles().VisorFunciones->update();
    QTRY_VERIFY(latido.Vueltas() >= 3 && pintadas.Pintadas() > 0);
    QVERIFY(cerrojo.HayEspera());
    QVERIFY(w->Refresco().EnCurso());

    cerrojo.Abre();
    QTRY_VERIFY(!w->Refresco().EnCurso());
    QCOMPARE(w->Refresco().Trabajadores(), std::size_t{0});
    QCOMPARE(cerrojo.Canceladas(), 0);
    QVERIFY(w->grafica.Puntos().size() > 4000);
    ComparaConDibujoDirecto();
    QVERIFY(servicios->mensajes.empty());
  }

  // Each row acts while f1's curve is held on its worker: the action is attended at once, a
  // sampling it supersedes stops without drawing anything, and the end is the picture of the
  // newest state, as drawn directly.
  void unaEntradaDuranteUnaCurvaLentaSeAtiendeYLaSustituye_data() {
    QTest::addColumn<int>("entrada");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("final");
    QTest::addColumn<int>("canceladas");
    QTest::newRow("botón Eje X*2") << 0 << "txtMásX" << "+X=20" << 1;
    QTest::newRow("tecla + en la gráfica") << 1 << "txtMásX" << "+X=8" << 1;
    QTest::newRow("tres clics seguidos") << 2 << "txtMásX" << "+X=80" << 3;
    // Another curve keeps f1's abscissas: f1's sampling goes on.
    QTest::newRow("escribir y marcar otra función") << 3 << "txtFxValor(2)" << "f2(X)= 0" << 0;
  }

  void unaEntradaDuranteUnaCurvaLentaSeAtiendeYLaSustituye() {
    QFETCH(int, entrada);
    QFETCH(QString, caja);
    QFETCH(QString, final);
    QFETCH(int, canceladas);
    auto* vigilada = w->findChild<QLineEdit*>(caja);
    QVERIFY(vigilada);
    w->grafica.CambiaPuntosATrazar(4);
    w->Controles().txtfx[1]->setText(Q(Curva));
    Cerrojo& cerrojo = NuevoCerrojo();
    RetieneCurvas(cerrojo);
    QTest::mouseClick(w->Controles().chkfx[1], Qt::LeftButton);
    QVERIFY(w->Controles().chkfx[1]->isChecked());
    QTRY_VERIFY(cerrojo.HayEspera());

    switch (entrada) {
      case 0: QTest::mouseClick(Boton("Eje X*2"), Qt::LeftButton); break;
      case 1: QTest::keyClick(w->Controles().VisorFunciones, Qt::Key_Plus); break;
      case 2:
        for (int k = 0; k < 3; ++k) QTest::mouseClick(Boton("Eje X*2"), Qt::LeftButton);
        break;
      default:
        QTest::keyClicks(w->Controles().txtfx[2], QStringLiteral("X*0"));
        QCOMPARE(w->Controles().txtfx[2]->text(), QStringLiteral("X*0"));
        QTest::mouseClick(w->Controles().chkfx[2], Qt::LeftButton);
    }
    // Attended before any sampling came back.
    QCOMPARE(vigilada->text(), final);
    // The superseded samplings end by their cancel, the latch still closed, and leave nothing on
    // the screen.
    QTRY_COMPARE(cerrojo.Canceladas(), canceladas);
    QTRY_COMPARE(w->Refresco().Trabajadores(), std::size_t(entrada == 3 ? 2 : 1));
    QCOMPARE(MagentaEnPantalla(), 0);
    QVERIFY(w->Refresco().EnCurso());

    cerrojo.Abre();
    QTRY_VERIFY(!w->Refresco().EnCurso());
    QCOMPARE(cerrojo.Canceladas(), canceladas);
    QCOMPARE(vigilada->text(), final);
    QVERIFY(w->Controles().chkfx[1]->isChecked());
    QVERIFY(MagentaEnPantalla() > 100);
    ComparaConDibujoDirecto();
    QVERIFY(servicios->mensajes.empty());
  }

  // The copy needs every curve: it samples here the one still on its worker, whole, and the
  // screen goes on waiting for its own.
  void copiarLaGraficaDuranteUnaCurvaLentaLaCopiaEntera() {
    w->grafica.CambiaPuntosATrazar(4);
    w->Controles().txtfx[1]->setText(Q(Curva));
    Cerrojo& cerrojo = NuevoCerrojo();
    RetieneCurvas(cerrojo);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(w->Controles().chkfx[1], Qt::LeftButton);
    QTRY_VERIFY(cerrojo.HayEspera());
    w->Controles().archivo->CopiarGraficaAccion->trigger();
    const QImage copiada = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QVERIFY(PixelesMagenta(copiada) > 100);
    QCOMPARE(MagentaEnPantalla(), 0);
    QVERIFY(w->Refresco().EnCurso());
    cerrojo.Abre();
    QTRY_VERIFY(!w->Refresco().EnCurso());
    QCOMPARE(copiada, w->Controles().archivo->ImagenDeGrafica().convertToFormat(QImage::Format_RGB32));
    ComparaConDibujoDirecto();
  }

  // A drag during a slow curve: every move is attended as it comes, each supersedes the sampling
  // of the one before, and the end is the curve of where the drag left the view.
  void unArrastreDuranteUnaCurvaLentaNoDetieneLaVentana() {
    w->grafica.CambiaPuntosATrazar(4);
    w->Controles().txtfx[1]->setText(Q(Curva));
    Cerrojo& cerrojo = NuevoCerrojo();
    RetieneCurvas(cerrojo);
    QTest::mouseClick(w->Controles().chkfx[1], Qt::LeftButton);
    QTRY_VERIFY(cerrojo.HayEspera());
    const QString antes = w->Controles().txtMasX->text();
    QPoint p(200, 200);
    QTest::mousePress(w->Controles().VisorFunciones, Qt::LeftButton, {}, p);
    QString mitad;
    for (int k = 0; k < 30; ++k) {
      p += QPoint(5, 0);
      QMouseEvent movida(QEvent::MouseMove, p, w->Controles().VisorFunciones->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
      QApplication::sendEvent(w->Controles().VisorFunciones, &movida);
      if (k == 14) mitad = w->Controles().txtMasX->text();
    }
    QTest::mouseRelease(w->Controles().VisorFunciones, Qt::LeftButton, {}, p);
    QVERIFY(mitad != antes);
    QVERIFY(w->Controles().txtMasX->text() != mitad);
    QTRY_COMPARE(w->Refresco().Trabajadores(), std::size_t{1});
    QVERIFY(cerrojo.Canceladas() >= 1);
    QCOMPARE(MagentaEnPantalla(), 0);
    cerrojo.Abre();
    QTRY_VERIFY(!w->Refresco().EnCurso());
    QVERIFY(MagentaEnPantalla() > 100);
    ComparaConDibujoDirecto();
  }

  // A failure on the worker is reported once, on the window's thread, and the curve stays out.
  void unFalloDelTrabajadorSeInformaEnLaVentana() {
    QThread* hiloDelFallo = nullptr;
    w->grafica.AntesDeCadaTrozo = [&](const ControlOperacion&) {
      hiloDelFallo = QThread::currentThread();
      throw FalloEjecucion(FalloDesbordamiento);
    };
    w->Controles().txtfx[1]->setText(Q(Curva));
    QTest::mouseClick(w->Controles().chkfx[1], Qt::LeftButton);
    QVERIFY(w->Controles().chkfx[1]->isChecked());
    QTRY_VERIFY(!w->Refresco().EnCurso());
    QVERIFY(hiloDelFallo && hiloDelFallo != w->thread());
    QCOMPARE(servicios->Textos(),
             std::vector<std::string>{TextoErrorInesperado(FalloDesbordamiento, DescripcionFallo(FalloDesbordamiento))});
    QCOMPARE(MagentaEnPantalla(), 0);
    QCOMPARE(w->Refresco().Trabajadores(), std::size_t{0});
  }

  // Closing the window, or destroying it, while a curve waits on its worker: the worker is told to
  // stop and waited for, nothing of it is drawn afterwards, and the latch never had to open.
  void cerrarDuranteUnaCurvaLentaTerminaEnseguida_data() {
    QTest::addColumn<bool>("destruir");
    QTest::newRow("cerrar") << false;
    QTest::newRow("destruir") << true;
  }

  void cerrarDuranteUnaCurvaLentaTerminaEnseguida() {
    QFETCH(bool, destruir);
    w->grafica.CambiaPuntosATrazar(5);
    w->Controles().txtfx[1]->setText(Q(Curva));
    w->Controles().txtSalida->document()->setModified(false);  // no question about unsaved changes
    Cerrojo& cerrojo = NuevoCerrojo();
    RetieneCurvas(cerrojo);
    QTest::mouseClick(w->Controles().chkfx[1], Qt::LeftButton);
    QTRY_VERIFY(cerrojo.HayEspera());
    QElapsedTimer reloj;
    reloj.start();
    if (destruir) {
      w.reset();
    } else {
      QVERIFY(w->close());
      QVERIFY(!w->isVisible());
      QVERIFY(!w->Refresco().EnCurso());
      QCOMPARE(w->Refresco().Trabajadores(), std::size_t{0});
    }
    const qint64 duro = reloj.elapsed();
    // Within the bound of a cancel, well inside the second the program has to end.
    QVERIFY2(duro < 200, qPrintable(QString::number(duro)));
    QCOMPARE(cerrojo.Canceladas(), 1);
    QVERIFY(!cerrojo.Abierto());
    // A call the worker had queued finds nothing to draw.
    QTest::qWait(20);
    if (w) QCOMPARE(MagentaEnPantalla(), 0);
    QVERIFY(servicios->mensajes.empty());
  }

  // Closing with unsaved changes during an operation: the operation is cancelled before the
  // question, which is then about the text as it stays; cancelling the question keeps the
  // window open, with nothing appended behind it.
  void cerrarConCambiosDuranteUnaOperacionCancelaAntesDePreguntar() {
    Cerrojo& cerrojo = NuevoCerrojo();
    RetieneOperacion(cerrojo);
    w->CajaSalida().PonTexto(Pesada);
    w->Controles().txtSalida->document()->setModified(true);
    AccionDe(OperacionPesada)->trigger();
    QTRY_VERIFY(cerrojo.HayEspera());
    bool enCursoAlPreguntar = true;
    int preguntas = 0;
    w->Controles().archivo->PreguntaCambios = [&] {
      ++preguntas;
      enCursoAlPreguntar = w->Trabajo().EnCurso();
      return RespuestaCambios::Cancelar;
    };
    QVERIFY(!w->close());
    QCOMPARE(preguntas, 1);
    QVERIFY(!enCursoAlPreguntar);
    QCOMPARE(cerrojo.Canceladas(), 1);
    QVERIFY(w->isVisible());
    QTest::qWait(20);
    QCOMPARE(w->CajaSalida().Texto(), std::string(Pesada));
    QVERIFY(!w->Controles().txtSalida->isReadOnly());
    QVERIFY(AccionDe(OperacionPesada)->isEnabled());
    w->Controles().archivo->PreguntaCambios = [] { return RespuestaCambios::Descartar; };
  }

  void destruirLaVentanaDuranteUnaOperacionEsperaAlTrabajador() {
    Cerrojo& cerrojo = NuevoCerrojo();
    RetieneOperacion(cerrojo);
    w->CajaSalida().PonTexto(Pesada);
    AccionDe(OperacionPesada)->trigger();
    QVERIFY(w->Trabajo().EnCurso());
    QElapsedTimer reloj;
    reloj.start();
    w.reset();
    QVERIFY2(reloj.elapsed() < 1000, qPrintable(QString::number(reloj.elapsed())));
  }
};

QTEST_MAIN(PruebaTrabajo)
#include "trabajo_test.moc"
