#include "shell/escritorio/trabajo.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "engine/expression/fallo.h"
#include "operaciones/registro.h"
#include "platform/consola/caja_memoria.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/menus.h"
#include "workbench/corrida.h"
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

// One operation's run: the worker's copy of the workbench, its context and its result.
struct TrabajoVentana::Corrida {
  ControlOperacion control;
  CajaMemoria caja;
  ContextoOperacion contexto;
  ResultadoOperacion resultado;
  std::atomic<bool> terminada{false};
  bool aplicando = false;  // the result is being applied: its messages are up
  // What goes in front of the worker's text in the window: empty, or for a run on one line the
  // window's text up to where the line begins.
  std::string previo;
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
  barra_->setAccessibleName(QStringLiteral("Avance de la operación"));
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
  Deten();
  delete contexto_;
}

void TrabajoVentana::Ejecuta(const QString& titulo, const std::string& operacion) {
  if (corrida_) return;
  CajaTextoMultilinea& caja = ventana_.CajaSalida();
  corrida_ = std::make_unique<Corrida>();
  corrida_->caja.PonTexto(caja.Texto());
  corrida_->caja.Selecciona(caja.InicioSeleccion(), caja.LongitudSeleccion());
  Empieza(titulo, operacion);
}

void TrabajoVentana::EjecutaSobreLinea(const QString& titulo, const std::string& operacion, const std::string& linea) {
  if (corrida_) return;
  corrida_ = std::make_unique<Corrida>();
  std::string previo = ventana_.CajaSalida().Texto();
  if (!previo.empty() && !previo.ends_with(CRLF)) previo += CRLF;
  corrida_->previo = std::move(previo);
  corrida_->caja.PonTexto(linea);
  Empieza(titulo, operacion);
}

void TrabajoVentana::Empieza(const QString& titulo, const std::string& operacion) {
  Corrida* c = corrida_.get();
  c->contexto = ContextoDe(ventana_.CifrasRedondeo(), ventana_.Primos());
  c->contexto.Control = &c->control;
  titulo_->setText(titulo);
  if (AlEmpezar) AlEmpezar(c->control);
  // The text waits for the answer: what the user typed meanwhile would be lost under it.
  Bloquea();
  c->reloj.start();

  const TablaOperaciones tabla = Operaciones();
  QObject* contexto = contexto_;
  c->hilo = std::thread([this, c, tabla, operacion, contexto] {
    c->resultado = CorreOperacion(tabla, operacion, c->caja, c->contexto);
    c->terminada = true;
    QMetaObject::invokeMethod(contexto, [this, c] { Termina(c); }, Qt::QueuedConnection);
  });
  QTimer::singleShot(MilisegundosSinLinea, contexto_, [this, c] {
    if (corrida_.get() == c && !c->aplicando) MuestraLinea();
  });
}

void TrabajoVentana::Cancela() {
  if (corrida_) corrida_->control.PideCancelar();
}

void TrabajoVentana::Deten() {
  if (!corrida_ || corrida_->aplicando) return;
  Cancela();
  corrida_->hilo.join();
  Cierra();
}

void TrabajoVentana::Termina(Corrida* corrida) {
  // A run that Deten ended already, or a newer one, is not this call's.
  if (corrida_.get() != corrida || !corrida->terminada || corrida->aplicando) return;
  corrida->hilo.join();
  reloj_->stop();
  linea_->hide();
  const ResultadoOperacion& r = corrida->resultado;
  if (r.Fallo) {
    corrida->aplicando = true;
    MensajeErrorGeneral(r.Fallo->codigo, r.Fallo->descripcion);
  } else if (r.Fin == FinOperacion::Cancelada) {
    ventana_.statusBar()->showMessage(QStringLiteral("Operación cancelada"), SegundosAvisoCancelada * 1000);
  } else {
    Aplica(*corrida);
  }
  Cierra();
}

void TrabajoVentana::Aplica(Corrida& c) {
  c.aplicando = true;
  // The answer, the selection and the focus the operation left, then its messages in order,
  // modal over the window; the next operation draws its random points on from this one's.
  CajaTextoMultilinea& caja = ventana_.CajaSalida();
  const std::string texto = c.previo + c.caja.Texto();
  if (caja.Texto() != texto) caja.PonTexto(texto);
  caja.Selecciona(LongitudCaracteres(c.previo) + c.caja.InicioSeleccion(), c.caja.LongitudSeleccion());
  if (c.caja.enfoques > 0) caja.Enfoca();
  if (AlAplicar) AlAplicar();
  ventana_.MuestraResultado(c.resultado.Grafico);
  Servicios& servicios = ServiciosActivos();
  servicios.Generador() = c.resultado.Generador;
  for (const AvisoOperacion& aviso : c.resultado.Avisos) {
    if (aviso.pitido) servicios.Pitido();
    else servicios.Muestra(aviso.clase, aviso.texto);
  }
}

void TrabajoVentana::Cierra() {
  if (!corrida_) return;
  if (corrida_->hilo.joinable()) corrida_->hilo.join();
  corrida_.reset();
  reloj_->stop();
  linea_->hide();
  Desbloquea();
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
  soloLecturaAntes_ = ventana_.Controles().txtSalida->isReadOnly();
  ventana_.Controles().txtSalida->setReadOnly(true);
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
    // Opening a file or writing an example would change the text the operation works on.
    if (e.accion == AccionMenu::Operacion || e.accion == AccionMenu::RedondeoNumeros || e.accion == AccionMenu::Abrir ||
        e.accion == AccionMenu::Ejemplo ||
        nombre == QStringLiteral("OrdenCifrasRedondeo"))
      desactiva(ventana_.Accion(nombre));
  }
}

void TrabajoVentana::Desbloquea() {
  if (!bloqueada_) return;
  bloqueada_ = false;
  ventana_.Controles().txtSalida->setReadOnly(soloLecturaAntes_);
  for (const QPointer<QAction>& a : desactivadas_)
    if (a) a->setEnabled(true);
  desactivadas_.clear();
}

}  // namespace dorvalis
