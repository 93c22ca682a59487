#include "shell/escritorio/trabajo.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <optional>
#include <thread>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "engine/expression/expresion.h"
#include "engine/expression/fallo.h"
#include "engine/integers/primos.h"
#include "operaciones/registro.h"
#include "platform/qt/delegados_qt.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/menus.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

constexpr int SegundosAvisoCancelada = 4;

// Esc anywhere in the window cancels the running operation. A filter rather than a shortcut: a
// frame of the window may have an Esc shortcut of its own, which then keeps its key.
class FiltroEscape : public QObject {
 public:
  FiltroEscape(QWidget& ventana, std::function<bool()> accion) : ventana_(ventana), accion_(std::move(accion)) {}

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Escape) return false;
    auto* control = qobject_cast<QWidget*>(objeto);
    return control && control->window() == &ventana_ && accion_();
  }

 private:
  QWidget& ventana_;
  std::function<bool()> accion_;
};

}  // namespace

// One operation's run: what the worker works on, and what a cancellation puts back.
struct TrabajoVentana::Corrida {
  Corrida(CajaTexto& caja, QObject* contexto) : caja(caja, contexto), servicios(ServiciosActivos(), contexto) {}

  ControlOperacion control;
  CajaDelegada caja;
  ServiciosDelegados servicios;
  std::string textoInicial;
  int inicioSeleccion = 0;
  int longitudSeleccion = 0;
  std::int16_t cifras = 8;
  EstadoPrimos primos;
  std::atomic<bool> terminada{false};
  FinOperacion fin = FinOperacion::Terminada;
  // A failure that got past the operation's own trap (its report itself failing, say): the window
  // puts the workbench back and reports it.
  std::optional<FalloTraducido> fallo;
  std::thread hilo;
  QElapsedTimer reloj;
};

TrabajoVentana::TrabajoVentana(FrmGraficas& ventana) : ventana_(ventana), contexto_(new QObject) {
  linea_ = new QWidget;
  linea_->setObjectName(QStringLiteral("LíneaOperación"));
  auto* fila = new QHBoxLayout(linea_);
  fila->setContentsMargins(4, 0, 4, 0);
  titulo_ = new QLabel(linea_);
  titulo_->setObjectName(QStringLiteral("lblOperación"));
  segundos_ = new QLabel(linea_);
  segundos_->setObjectName(QStringLiteral("lblSegundos"));
  indicacion_ = new QLabel(QStringLiteral("Esc o Cancelar para detener"), linea_);
  indicacion_->setObjectName(QStringLiteral("lblDetener"));
  barra_ = new QProgressBar(linea_);
  barra_->setObjectName(QStringLiteral("barraAvance"));
  barra_->setMaximumWidth(200);
  barra_->setTextVisible(false);
  cancelar_ = new QPushButton(QStringLiteral("Cancelar"), linea_);
  cancelar_->setObjectName(QStringLiteral("cmdCancelarOperación"));
  cancelar_->setFocusPolicy(Qt::NoFocus);
  fila->addWidget(titulo_);
  fila->addWidget(segundos_);
  fila->addWidget(barra_);
  fila->addWidget(indicacion_);
  fila->addWidget(cancelar_);
  fila->addStretch();
  QObject::connect(cancelar_, &QPushButton::clicked, contexto_, [this] { Cancela(); });

  // Beside whatever else the status bar shows, and only while an operation runs.
  ventana_.statusBar()->addWidget(linea_, 1);
  linea_->hide();

  reloj_ = new QTimer(contexto_);
  reloj_->setInterval(100);
  QObject::connect(reloj_, &QTimer::timeout, contexto_, [this] { Actualiza(); });

  escape_ = new FiltroEscape(ventana_, [this] {
    if (!bloqueada_) return false;
    Cancela();
    return true;
  });
  escape_->setParent(contexto_);
  if (QCoreApplication* aplicacion = QCoreApplication::instance()) aplicacion->installEventFilter(escape_);
}

TrabajoVentana::~TrabajoVentana() {
  if (corrida_) {
    // The worker may be waiting for a call on this thread: keep answering until it has gone
    // (its end may be handled meanwhile, which takes the run away).
    corrida_->control.PideCancelar();
    while (corrida_ && !corrida_->terminada) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    if (corrida_) corrida_->hilo.join();
  }
  delete contexto_;
}

void TrabajoVentana::Ejecuta(const QString& titulo, const std::string& operacion) {
  if (corrida_) return;
  CajaTextoMultilinea& caja = ventana_.CajaSalida();
  corrida_ = std::make_unique<Corrida>(caja, contexto_);
  Corrida* c = corrida_.get();
  c->textoInicial = caja.Texto();
  c->inicioSeleccion = caja.InicioSeleccion();
  c->longitudSeleccion = caja.LongitudSeleccion();
  c->cifras = Expresion.CifrasRedondeo;
  c->primos = Primos;
  titulo_->setText(titulo);
  if (AlEmpezar) AlEmpezar(c->control);
  c->reloj.start();

  const TablaOperaciones tabla = Operaciones();
  QObject* contexto = contexto_;
  c->hilo = std::thread([this, c, tabla, operacion, contexto] {
    // The worker starts from the window's settings; its engine state is its own.
    FijaServiciosDelHilo(&c->servicios);
    {
      const ControlEnHilo enHilo(c->control);
      Expresion.CifrasRedondeo = c->cifras;
      Primos = c->primos;
      Mesa.txtSalida = &c->caja;
      try {
        c->fin = EjecutaInstrucciones(tabla, operacion);
      } catch (...) {
        c->fallo = TraduceFalloActual();
      }
      Mesa.txtSalida = nullptr;
    }
    FijaServiciosDelHilo(nullptr);
    c->terminada = true;
    QMetaObject::invokeMethod(contexto, [this] { Termina(); }, Qt::QueuedConnection);
  });

  // A short operation ends here, inside its click as before; user input waits meanwhile.
  QEventLoop bucle;
  esperando_ = &bucle;
  QTimer::singleShot(MilisegundosSinLinea, &bucle, &QEventLoop::quit);
  bucle.exec(QEventLoop::ExcludeUserInputEvents);
  esperando_ = nullptr;
  if (corrida_) {
    Bloquea();
    MuestraLinea();
  }
}

void TrabajoVentana::Cancela() {
  if (corrida_) corrida_->control.PideCancelar();
}

bool TrabajoVentana::Deten(int milisegundos) {
  if (!corrida_) return true;
  Cancela();
  QEventLoop bucle;
  QEventLoop* anterior = esperando_;
  esperando_ = &bucle;
  QTimer::singleShot(milisegundos, &bucle, &QEventLoop::quit);
  if (corrida_) bucle.exec(QEventLoop::ExcludeUserInputEvents);
  esperando_ = anterior;
  return !corrida_;
}

void TrabajoVentana::Termina() {
  if (!corrida_ || !corrida_->terminada) return;
  std::unique_ptr<Corrida> c = std::move(corrida_);
  c->hilo.join();
  reloj_->stop();
  linea_->hide();
  Desbloquea();
  if (c->fin == FinOperacion::Cancelada || c->fallo) {
    // Everything as before the click: the text and its selection. The settings are the window's
    // own; the worker changed only its copies.
    CajaTextoMultilinea& caja = ventana_.CajaSalida();
    if (caja.Texto() != c->textoInicial) caja.PonTexto(c->textoInicial);
    caja.Selecciona(c->inicioSeleccion, c->longitudSeleccion);
    if (c->fallo) MensajeErrorGeneral(c->fallo->codigo, c->fallo->descripcion);
    else ventana_.statusBar()->showMessage(QStringLiteral("Operación cancelada"), SegundosAvisoCancelada * 1000);
  } else {
    // The next operation draws its random points on from where this one stopped.
    c->servicios.DevuelveGenerador();
  }
  if (esperando_) esperando_->quit();
}

void TrabajoVentana::MuestraLinea() {
  ventana_.statusBar()->clearMessage();
  Actualiza();
  linea_->show();
  reloj_->start();
}

void TrabajoVentana::Actualiza() {
  if (!corrida_) return;
  segundos_->setText(QStringLiteral("%1 s").arg(corrida_->reloj.elapsed() / 1000));
  const double fraccion = corrida_->control.Fraccion();
  if (fraccion < 0) {
    barra_->setRange(0, 0);  // busy
  } else {
    barra_->setRange(0, 1000);
    barra_->setValue(static_cast<int>(std::lround(fraccion * 1000)));
  }
}

void TrabajoVentana::Bloquea() {
  if (bloqueada_) return;
  bloqueada_ = true;
  // The text is locked, not greyed: it stays readable while the answer is being worked out.
  soloLecturaAntes_ = ventana_.txtSalida->isReadOnly();
  ventana_.txtSalida->setReadOnly(true);
  // The operations, and the setting that changes their results.
  desactivadas_.clear();
  auto desactiva = [this](QAction* a) {
    if (a && a->isEnabled()) {
      a->setEnabled(false);
      desactivadas_.emplace_back(a);
    }
  };
  for (const ElementoMenu& e : ArbolMenus()) {
    const QString nombre = QString::fromUtf8(e.nombre);
    // Opening a file would replace the text the operation works on.
    if (e.accion == AccionMenu::Operacion || e.accion == AccionMenu::RedondeoNumeros || e.accion == AccionMenu::Abrir ||
        nombre == QStringLiteral("OrdenCifrasRedondeo"))
      desactiva(ventana_.Accion(nombre));
  }
}

void TrabajoVentana::Desbloquea() {
  if (!bloqueada_) return;
  bloqueada_ = false;
  ventana_.txtSalida->setReadOnly(soloLecturaAntes_);
  for (const QPointer<QAction>& a : desactivadas_)
    if (a) a->setEnabled(true);
  desactivadas_.clear();
}

}  // namespace dorvalis
