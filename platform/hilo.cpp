/*
 * Keeps a list of cleanup functions for each thread and runs it when the thread ends.
 */
#include "platform/hilo.h"

#include <algorithm>
#include <vector>

namespace dorvalis {

namespace {

class Limpiezas {
 public:
  ~Limpiezas() {
    // Last registered runs first.
    for (auto it = funciones_.rbegin(); it != funciones_.rend(); ++it) (*it)();
  }
  void Anade(void (*limpieza)()) {
    if (std::find(funciones_.begin(), funciones_.end(), limpieza) == funciones_.end()) funciones_.push_back(limpieza);
  }

 private:
  std::vector<void (*)()> funciones_;
};

}  // namespace

void LimpiaAlTerminarHilo(void (*limpieza)()) {
  // Built on a thread's first request; its destructor runs at thread exit.
  thread_local Limpiezas limpiezas;
  limpiezas.Anade(limpieza);
}

}  // namespace dorvalis
