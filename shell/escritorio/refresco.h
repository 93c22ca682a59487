// The graph's actions and the workers that sample its slow curves. A slow curve goes to a worker
// with its compiled function and the abscissas of the view while the window keeps answering; its
// samples come back in one queued call, and the window then draws every curve again from the
// samples it keeps. A newer refresh supersedes an older one by its generation: the older worker
// is told to stop at its next piece, and whatever it hands back is dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <list>
#include <memory>

#include "graph/grafica.h"

class QObject;

namespace dorvalis {

class RefrescoGrafica final : public MuestreoAparte {
 public:
  explicit RefrescoGrafica(Grafica& grafica);
  ~RefrescoGrafica() override;
  RefrescoGrafica(const RefrescoGrafica&) = delete;
  RefrescoGrafica& operator=(const RefrescoGrafica&) = delete;

  // Runs an action on the graph inside a trap; failures are reported. Samples that arrive while
  // it runs (a message box of the action lets the loop turn) are drawn once it has returned.
  void Ejecuta(const std::function<void()>& accion);
  // The window closes: every sampling is cancelled and its worker waited for (each stops within
  // a piece); nothing that arrives afterwards is drawn.
  void Abandona();
  // A curve of the screen is still awaited from a worker.
  bool EnCurso() const;
  // Workers that have not handed back their samples yet, superseded ones included.
  std::size_t Trabajadores() const { return muestreos_.size(); }

  // The graph's MuestreoAparte.
  void Empieza(EncargoMuestreo encargo) override;
  void Cancela(int caja, std::uint64_t generacion) override;

 private:
  struct Muestreo;
  // The queued call of a worker that has finished.
  void Llega(std::uint64_t id);
  // Draws what arrived, once no action is running.
  void Vacia();
  void Recibe(Muestreo& muestreo);

  Grafica& grafica_;
  QObject* contexto_;  // where the workers' calls run; deleting it drops those still queued
  std::list<std::unique_ptr<Muestreo>> muestreos_;
  std::deque<std::unique_ptr<Muestreo>> llegados_;  // finished while an action ran
  int acciones_ = 0;
  std::uint64_t ultimo_ = 0;
};

// Runs an action inside a trap: a failure that escapes it is reported, nothing reaches Qt.
void ProtegeAccion(const std::function<void()>& accion);

}  // namespace dorvalis
