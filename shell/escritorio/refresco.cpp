#include "shell/escritorio/refresco.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>

#include "engine/expression/fallo.h"

namespace dorvalis {

void ProtegeAcción(const std::function<void()>& acción) {
  try {
    acción();
  } catch (...) {
    const FalloTraducido fallo = TraduceFalloActual();
    InformaFalloDibujo(fallo.código, fallo.descripción);
  }
}

RefrescoGráfica::RefrescoGráfica(Gráfica& gráfica) : gráfica_(gráfica) {}

void RefrescoGráfica::Ejecuta(std::function<void()> acción, Clase clase) {
  if (esperando_) {
    // Never in the middle of another drawing: it waits for its turn, and a change makes the
    // drawing in progress give up its slow curve and return.
    if (abandonada_) return;
    cola_.push_back({std::move(acción), clase});
    if (clase == Clase::Cambia && gráfica_.ControlRefresco) gráfica_.ControlRefresco->PideCancelar();
    return;
  }
  if (enCurso_) {
    ProtegeAcción(acción);
    return;
  }
  enCurso_ = true;
  Corre({std::move(acción), clase});
  for (;;) {
    while (!cola_.empty() && !abandonada_) {
      // Input that came in a burst (a drag, the wheel) is worked off without freezing the window.
      MientrasCalcula();
      if (cola_.empty() || abandonada_) break;
      const Pendiente siguiente = std::move(cola_.front());
      cola_.pop_front();
      Corre(siguiente);
    }
    if (abandonada_ || !gráfica_.DibujoIncompleto) break;
    Corre({[this] { gráfica_.CompletaDibujo(); }, Clase::Cambia});
  }
  cola_.clear();
  abandonada_ = false;
  enCurso_ = false;
}

bool RefrescoGráfica::EsperaCambio() const {
  return std::any_of(cola_.begin(), cola_.end(), [](const Pendiente& p) { return p.clase == Clase::Cambia; });
}

void RefrescoGráfica::Corre(const Pendiente& pendiente) {
  ControlOperación control;
  // A change already waiting takes the place of this one's drawing.
  if (EsperaCambio()) control.PideCancelar();
  gráfica_.ControlRefresco = pendiente.clase == Clase::Cambia ? &control : nullptr;
  ProtegeAcción(pendiente.acción);
  gráfica_.ControlRefresco = nullptr;
}

void RefrescoGráfica::MientrasCalcula() {
  const bool antes = esperando_;
  // Outside an action (the start-up) nobody would run what the user asks meanwhile.
  esperando_ = enCurso_;
  QCoreApplication::processEvents(esperando_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  esperando_ = antes;
}

void RefrescoGráfica::Abandona() {
  if (!enCurso_) return;
  abandonada_ = true;
  cola_.clear();
  if (gráfica_.ControlRefresco) gráfica_.ControlRefresco->PideCancelar();
}

}  // namespace dorvalis
