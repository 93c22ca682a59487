// The watch over one workbench operation of dorvalis-lote: the time limit of --limite, SIGINT and
// SIGTERM, and the progress line on a terminal. Each of the three may cancel the operation or
// show how far it is; none of them writes to standard output.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/avance.h"

namespace dorvalis {

struct LimiteLote {
  double segundos = 0;
  std::string texto;  // as the user wrote it, for the message
};

class VigilanciaLote {
 public:
  // Watches the operation about to run on this thread, from now until destruction.
  VigilanciaLote(const std::string& operacion, const std::optional<LimiteLote>& limite);
  ~VigilanciaLote();
  VigilanciaLote(const VigilanciaLote&) = delete;
  VigilanciaLote& operator=(const VigilanciaLote&) = delete;

  // True when the limit or a signal asked the operation to stop, even if it ended before it
  // noticed: its answer is then not written.
  bool Interrumpida() const;
  // Exit status and the one line for standard error of an interrupted operation.
  int Estado() const;
  std::string Motivo() const;

 private:
  void Vigila();

  ControlOperacion control_;
  ControlEnHilo enHilo_;
  std::string operacion_;
  std::optional<LimiteLote> limite_;
  bool terminal_;
  std::mutex cerrojo_;
  std::condition_variable aviso_;
  bool fin_ = false;
  std::thread vigia_;
};

}  // namespace dorvalis
