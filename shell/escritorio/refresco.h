// The graph's actions, one at a time. A slow curve is sampled on a worker while the window keeps
// answering; an action that arrives meanwhile waits until the drawing in progress has returned,
// and one that changes the view or the functions cancels that drawing first. A drawing that lost a
// curve that way is made again once nothing else waits, so what the window finally shows is what
// the actions would have left one after another.
#pragma once

#include <deque>
#include <functional>

#include "graph/grafica.h"

namespace dorvalis {

class RefrescoGrafica {
 public:
  // What an action does to the graph.
  enum class Clase {
    Cambia,  // changes the view, the functions or what they show: a newer action cancels its drawing
    Lee,     // draws the graph elsewhere (printer, file, clipboard): always to its end
  };

  explicit RefrescoGrafica(Grafica& grafica);
  RefrescoGrafica(const RefrescoGrafica&) = delete;
  RefrescoGrafica& operator=(const RefrescoGrafica&) = delete;

  // Runs the action now, or after the one whose slow curve is being sampled. An action called
  // from inside the running one (a signal of a control it moves) is part of it and runs at once.
  // Failures are trapped and reported.
  void Ejecuta(std::function<void()> accion, Clase clase = Clase::Cambia);
  // The graph's MientrasCalcula: the window's events, user input included while an action can
  // take the input's turn.
  void MientrasCalcula();
  // The window closes: the drawing in progress is cancelled and nothing that waits runs.
  void Abandona();
  // An action is running (its slow curve is being sampled, when this is asked from an event).
  bool EnCurso() const { return enCurso_; }

 private:
  struct Pendiente {
    std::function<void()> accion;
    Clase clase;
  };
  void Corre(const Pendiente& pendiente);
  bool EsperaCambio() const;

  Grafica& grafica_;
  std::deque<Pendiente> cola_;
  bool enCurso_ = false;
  bool esperando_ = false;  // inside the event loop that a slow sampling turns
  bool abandonada_ = false;
};

// Runs an action inside a trap: a failure that escapes it is reported, nothing reaches Qt.
void ProtegeAccion(const std::function<void()>& accion);

}  // namespace dorvalis
