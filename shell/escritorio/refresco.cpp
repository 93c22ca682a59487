#include "shell/escritorio/refresco.h"

#include <algorithm>
#include <thread>
#include <utility>

#include <QMetaObject>
#include <QObject>

#include "engine/expression/fallo.h"

namespace dorvalis {

void ProtegeAccion(const std::function<void()>& accion) {
  try {
    accion();
  } catch (...) {
    const FalloTraducido fallo = TraduceFalloActual();
    InformaFalloDibujo(fallo.codigo, fallo.descripcion);
  }
}

// One curve on its worker: the encargo, which only the worker touches until it is joined, the
// box and generation it was asked for, and the control that tells it to stop.
struct RefrescoGrafica::Muestreo {
  std::uint64_t id = 0;
  int caja = 0;
  std::uint64_t generacion = 0;
  EncargoMuestreo encargo;
  ControlOperacion control;
  std::function<void(const ControlOperacion&)> antes;
  bool completo = false;
  std::exception_ptr fallo;
  std::thread hilo;
};

RefrescoGrafica::RefrescoGrafica(Grafica& grafica) : grafica_(grafica), contexto_(new QObject) {}

RefrescoGrafica::~RefrescoGrafica() {
  Abandona();
  delete contexto_;
}

void RefrescoGrafica::Empieza(EncargoMuestreo encargo) {
  auto muestreo = std::make_unique<Muestreo>();
  Muestreo* m = muestreo.get();
  m->id = ++ultimo_;
  m->caja = encargo.caja;
  m->generacion = encargo.generacion;
  m->encargo = std::move(encargo);
  m->antes = grafica_.AntesDeCadaTrozo;
  // The worker's call names its run, which Abandona may have ended before the call runs.
  m->hilo = std::thread([this, m, id = m->id, contexto = contexto_] {
    try {
      m->completo = MuestreaEncargo(m->encargo, m->control, m->antes);
    } catch (...) {
      m->fallo = std::current_exception();
    }
    QMetaObject::invokeMethod(contexto, [this, id] { Llega(id); }, Qt::QueuedConnection);
  });
  muestreos_.push_back(std::move(muestreo));
}

void RefrescoGrafica::Cancela(int caja, std::uint64_t generacion) {
  for (const auto& m : muestreos_)
    if (m->caja == caja && m->generacion == generacion) m->control.PideCancelar();
}

void RefrescoGrafica::Llega(std::uint64_t id) {
  const auto it = std::find_if(muestreos_.begin(), muestreos_.end(), [id](const auto& m) { return m->id == id; });
  if (it == muestreos_.end()) return;
  std::unique_ptr<Muestreo> m = std::move(*it);
  muestreos_.erase(it);
  // It has handed back its call: what is left of it is its return.
  m->hilo.join();
  llegados_.push_back(std::move(m));
  if (acciones_ == 0) Vacia();
}

void RefrescoGrafica::Vacia() {
  // Samples that arrive under a message box of this drawing wait in the queue for their turn.
  ++acciones_;
  while (!llegados_.empty()) {
    const std::unique_ptr<Muestreo> m = std::move(llegados_.front());
    llegados_.pop_front();
    Recibe(*m);
  }
  --acciones_;
}

void RefrescoGrafica::Recibe(Muestreo& m) {
  if (m.fallo) {
    if (!grafica_.MuestreoVigente(m.caja, m.generacion)) return;
    grafica_.RecibeMuestras(std::move(m.encargo), false);
    ProtegeAccion([&] { std::rethrow_exception(m.fallo); });
    return;
  }
  if (grafica_.RecibeMuestras(std::move(m.encargo), m.completo)) ProtegeAccion([this] { grafica_.CompletaDibujo(); });
}

void RefrescoGrafica::Ejecuta(const std::function<void()>& accion) {
  ++acciones_;
  ProtegeAccion(accion);
  --acciones_;
  if (acciones_ == 0) Vacia();
}

bool RefrescoGrafica::EnCurso() const { return grafica_.MuestreoPendiente() || !llegados_.empty(); }

void RefrescoGrafica::Abandona() {
  grafica_.CancelaMuestreos();
  for (const auto& m : muestreos_) m->control.PideCancelar();
  for (const auto& m : muestreos_) m->hilo.join();
  muestreos_.clear();
  llegados_.clear();
}

}  // namespace dorvalis
