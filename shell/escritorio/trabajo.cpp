#include "shell/escritorio/trabajo.h"

#include <atomic>
#include <cmath>
#include <functional>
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
  FiltroEscape(QWidget& ventana, std::function<bool()> acción) : ventana_(ventana), acción_(std::move(acción)) {}

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Escape) return false;
    auto* control = qobject_cast<QWidget*>(objeto);
    return control && control->window() == &ventana_ && acción_();
  }

 private:
  QWidget& ventana_;
  std::function<bool()> acción_;
};

}  // namespace

// One operation's run: what the worker works on, and what a cancellation puts back.
struct TrabajoVentana::Corrida {
  Corrida(CajaTexto& caja, QObject* contexto) : caja(caja, contexto), servicios(ServiciosActivos(), contexto) {}

  ControlOperación control;
  CajaDelegada caja;
  ServiciosDelegados servicios;
  std::string textoInicial;
  int inicioSelección = 0;
  int longitudSelección = 0;
  std::int16_t cifras = 8;
  EstadoPrimos primos;
  std::atomic<bool> terminada{false};
  FinOperación fin = FinOperación::Terminada;
  std::thread hilo;
  QElapsedTimer reloj;
};

TrabajoVentana::TrabajoVentana(FrmGráficas& ventana) : ventana_(ventana), contexto_(new QObject) {
  línea_ = new QWidget;
  línea_->setObjectName(QStringLiteral("LíneaOperación"));
  auto* fila = new QHBoxLayout(línea_);
  fila->setContentsMargins(4, 0, 4, 0);
  título_ = new QLabel(línea_);
  título_->setObjectName(QStringLiteral("lblOperación"));
  segundos_ = new QLabel(línea_);
  segundos_->setObjectName(QStringLiteral("lblSegundos"));
  indicación_ = new QLabel(QStringLiteral("Esc o Cancelar para detener"), línea_);
  indicación_->setObjectName(QStringLiteral("lblDetener"));
  barra_ = new QProgressBar(línea_);
  barra_->setObjectName(QStringLiteral("barraAvance"));
  barra_->setMaximumWidth(200);
  barra_->setTextVisible(false);
  cancelar_ = new QPushButton(QStringLiteral("Cancelar"), línea_);
  cancelar_->setObjectName(QStringLiteral("cmdCancelarOperación"));
  cancelar_->setFocusPolicy(Qt::NoFocus);
  fila->addWidget(título_);
  fila->addWidget(segundos_);
  fila->addWidget(barra_);
  fila->addWidget(indicación_);
  fila->addWidget(cancelar_);
  fila->addStretch();
  QObject::connect(cancelar_, &QPushButton::clicked, contexto_, [this] { Cancela(); });

  // Beside whatever else the status bar shows, and only while an operation runs.
  ventana_.statusBar()->addWidget(línea_, 1);
  línea_->hide();

  reloj_ = new QTimer(contexto_);
  reloj_->setInterval(100);
  QObject::connect(reloj_, &QTimer::timeout, contexto_, [this] { Actualiza(); });

  escape_ = new FiltroEscape(ventana_, [this] {
    if (!bloqueada_) return false;
    Cancela();
    return true;
  });
  escape_->setParent(contexto_);
  if (QCoreApplication* aplicación = QCoreApplication::instance()) aplicación->installEventFilter(escape_);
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

void TrabajoVentana::Ejecuta(const QString& título, const std::string& operación) {
  if (corrida_) return;
  CajaTextoMultilínea& caja = ventana_.CajaSalida();
  corrida_ = std::make_unique<Corrida>(caja, contexto_);
  Corrida* c = corrida_.get();
  c->textoInicial = caja.Texto();
  c->inicioSelección = caja.InicioSelección();
  c->longitudSelección = caja.LongitudSelección();
  c->cifras = Expresión.CifrasRedondeo;
  c->primos = Primos;
  título_->setText(título);
  if (AlEmpezar) AlEmpezar(c->control);
  c->reloj.start();

  const TablaOperaciones tabla = Operaciones();
  QObject* contexto = contexto_;
  c->hilo = std::thread([this, c, tabla, operación, contexto] {
    // The worker starts from the window's settings; its engine state is its own.
    FijaServiciosDelHilo(&c->servicios);
    {
      const ControlEnHilo enHilo(c->control);
      Expresión.CifrasRedondeo = c->cifras;
      Primos = c->primos;
      Mesa.txtSalida = &c->caja;
      try {
        c->fin = EjecutaInstrucciones(tabla, operación);
      } catch (...) {
        // The trap lets nothing out; should anything come, the workbench is put back.
        c->fin = FinOperación::Cancelada;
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
  QTimer::singleShot(MilisegundosSinLínea, &bucle, &QEventLoop::quit);
  bucle.exec(QEventLoop::ExcludeUserInputEvents);
  esperando_ = nullptr;
  if (corrida_) {
    Bloquea();
    MuestraLínea();
  }
}

void TrabajoVentana::Cancela() {
  if (corrida_) corrida_->control.PideCancelar();
}

bool TrabajoVentana::Detén(int milisegundos) {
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
  línea_->hide();
  Desbloquea();
  if (c->fin == FinOperación::Cancelada) {
    // Everything as before the click: the text, its selection, the settings.
    CajaTextoMultilínea& caja = ventana_.CajaSalida();
    if (caja.Texto() != c->textoInicial) caja.PonTexto(c->textoInicial);
    caja.Selecciona(c->inicioSelección, c->longitudSelección);
    Expresión.CifrasRedondeo = c->cifras;
    ventana_.statusBar()->showMessage(QStringLiteral("Operación cancelada"), SegundosAvisoCancelada * 1000);
  } else {
    // The next operation draws its random points on from where this one stopped.
    c->servicios.DevuelveGenerador();
  }
  if (esperando_) esperando_->quit();
}

void TrabajoVentana::MuestraLínea() {
  ventana_.statusBar()->clearMessage();
  Actualiza();
  línea_->show();
  reloj_->start();
}

void TrabajoVentana::Actualiza() {
  if (!corrida_) return;
  segundos_->setText(QStringLiteral("%1 s").arg(corrida_->reloj.elapsed() / 1000));
  const double fracción = corrida_->control.Fracción();
  if (fracción < 0) {
    barra_->setRange(0, 0);  // busy
  } else {
    barra_->setRange(0, 1000);
    barra_->setValue(static_cast<int>(std::lround(fracción * 1000)));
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
  for (const ElementoMenú& e : ÁrbolMenús()) {
    const QString nombre = QString::fromUtf8(e.nombre);
    // Opening a file would replace the text the operation works on.
    if (e.acción == AcciónMenú::Operación || e.acción == AcciónMenú::RedondeoNúmeros || e.acción == AcciónMenú::Abrir ||
        nombre == QStringLiteral("OrdenCifrasRedondeo"))
      desactiva(ventana_.Acción(nombre));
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
