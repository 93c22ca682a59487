#include "shell/escritorio/refresco.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>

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

RefrescoGrafica::RefrescoGrafica(Grafica& grafica) : grafica_(grafica) {}

void RefrescoGrafica::Ejecuta(std::function<void()> accion, Clase clase) {
  if (esperando_) {
    // Never in the middle of another drawing: it waits for its turn, and a change makes the
    // drawing in progress give up its slow curve and return.
    if (abandonada_) return;
    cola_.push_back({std::move(accion), clase});
    if (clase == Clase::Cambia && grafica_.ControlRefresco) grafica_.ControlRefresco->PideCancelar();
    return;
  }
  if (enCurso_) {
    ProtegeAccion(accion);
    return;
  }
  enCurso_ = true;
  Corre({std::move(accion), clase});
  for (;;) {
    while (!cola_.empty() && !abandonada_) {
      // Input that came in a burst (a drag, the wheel) is worked off without freezing the window.
      MientrasCalcula();
      if (cola_.empty() || abandonada_) break;
      const Pendiente siguiente = std::move(cola_.front());
      cola_.pop_front();
      Corre(siguiente);
    }
    if (abandonada_ || !grafica_.DibujoIncompleto) break;
    Corre({[this] { grafica_.CompletaDibujo(); }, Clase::Cambia});
  }
  cola_.clear();
  abandonada_ = false;
  enCurso_ = false;
}

bool RefrescoGrafica::EsperaCambio() const {
  return std::any_of(cola_.begin(), cola_.end(), [](const Pendiente& p) { return p.clase == Clase::Cambia; });
}

void RefrescoGrafica::Corre(const Pendiente& pendiente) {
  ControlOperacion control;
  // A change already waiting takes the place of this one's drawing.
  if (EsperaCambio()) control.PideCancelar();
  grafica_.ControlRefresco = pendiente.clase == Clase::Cambia ? &control : nullptr;
  ProtegeAccion(pendiente.accion);
  grafica_.ControlRefresco = nullptr;
}

void RefrescoGrafica::MientrasCalcula() {
  const bool antes = esperando_;
  // Outside an action (the start-up) nobody would run what the user asks meanwhile.
  esperando_ = enCurso_;
  QCoreApplication::processEvents(esperando_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  esperando_ = antes;
}

void RefrescoGrafica::Abandona() {
  if (!enCurso_) return;
  abandonada_ = true;
  cola_.clear();
  if (grafica_.ControlRefresco) grafica_.ControlRefresco->PideCancelar();
}

}  // namespace dorvalis
