// A latch for the tests: work hooked to it (a poll of an operation, a piece of a curve) waits
// there until the test opens it or the work's control is cancelled. A test thus arranges "the
// work is still running" instead of hoping that an input is slow enough.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/avance.h"

namespace dorvalis {

class Cerrojo {
 public:
  // On the worker: waits while the latch is closed and the control not cancelled.
  void Espera(const ControlOperacion& control) {
    std::unique_lock<std::mutex> cierre(mutex_);
    if (abierto_) return;
    ++esperando_;
    ++llegadas_;
    // A cancellation sets an atomic and notifies nobody: it is looked at every millisecond.
    while (!abierto_ && !control.CancelacionPedida()) cambio_.wait_for(cierre, std::chrono::milliseconds(1));
    if (!abierto_) ++canceladas_;
    --esperando_;
  }

  void Abre() {
    {
      const std::lock_guard<std::mutex> cierre(mutex_);
      abierto_ = true;
    }
    cambio_.notify_all();
  }

  bool Abierto() const {
    const std::lock_guard<std::mutex> cierre(mutex_);
    return abierto_;
  }
  // Some work is waiting at the latch right now.
  bool HayEspera() const {
    const std::lock_guard<std::mutex> cierre(mutex_);
    return esperando_ > 0;
  }
  // How many times work stopped at the closed latch.
  int Llegadas() const {
    const std::lock_guard<std::mutex> cierre(mutex_);
    return llegadas_;
  }
  // How many of those waits a cancellation ended, the latch still closed.
  int Canceladas() const {
    const std::lock_guard<std::mutex> cierre(mutex_);
    return canceladas_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable cambio_;
  bool abierto_ = false;
  int esperando_ = 0;
  int llegadas_ = 0;
  int canceladas_ = 0;
};

}  // namespace dorvalis
