// Stopping and measuring a long operation. Whoever starts an operation hands it a control on the
// operation's thread; the engine's long loops poll it and tell it how far they are. The window and
// dorvalis-lote read it from other threads, so everything another thread sees is atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace dorvalis {

class ControlOperacion {
 public:
  // Any thread may ask, and so may a signal handler: a lock-free atomic store.
  void PideCancelar() noexcept { cancelar_.store(true, std::memory_order_relaxed); }
  bool CancelacionPedida() const noexcept { return cancelar_.load(std::memory_order_relaxed); }

  // The poll of the long loops: cheap enough for an inner loop.
  bool Comprueba() noexcept {
    if (vigilado_) Vigila();
    return cancelar_.load(std::memory_order_relaxed);
  }

  // How far the outermost measured loop is, in [0, 1]; negative while nothing measures.
  double Fraccion() const noexcept {
    const std::int64_t total = total_.load(std::memory_order_relaxed);
    if (total <= 0) return -1;
    const std::int64_t hecho = hecho_.load(std::memory_order_relaxed);
    return hecho <= 0 ? 0.0 : hecho >= total ? 1.0 : static_cast<double>(hecho) / static_cast<double>(total);
  }

  // For the tests and the measurements: records the longest time between two polls from now on.
  void MideHuecos();
  // Seconds of the longest gap between two polls (or from MideHuecos to the first poll).
  double HuecoMaximo() const noexcept { return huecoMaximo_; }
  // For the tests: called at every poll, on the operation's thread, before the poll reads the
  // request. It may wait there (a latch the test releases) or ask to cancel; it must not throw.
  // Set it before the operation starts.
  void AlComprobar(std::function<void(ControlOperacion&)> gancho);

 private:
  friend class TramoAvance;
  void Vigila() noexcept;

  std::atomic<bool> cancelar_{false};
  std::atomic<std::int64_t> hecho_{0};
  std::atomic<std::int64_t> total_{0};
  int profundidad_ = 0;  // nested measured loops; only the operation's thread touches it
  bool vigilado_ = false;  // a measurement or a test's hook: the only cost of a poll without them
  bool mideHuecos_ = false;
  std::function<void(ControlOperacion&)> alComprobar_;
  double ultimaMarca_ = 0;
  double huecoMaximo_ = 0;
};

// The control of the operation running on this thread, or null outside an operation.
namespace detalle_avance {
inline thread_local ControlOperacion* control = nullptr;
}
inline ControlOperacion* ControlDelHilo() noexcept { return detalle_avance::control; }

// Puts a control on this thread for its lifetime, and the previous one back afterwards.
class ControlEnHilo {
 public:
  explicit ControlEnHilo(ControlOperacion& control) noexcept : anterior_(detalle_avance::control) {
    detalle_avance::control = &control;
  }
  ~ControlEnHilo() { detalle_avance::control = anterior_; }
  ControlEnHilo(const ControlEnHilo&) = delete;
  ControlEnHilo& operator=(const ControlEnHilo&) = delete;

 private:
  ControlOperacion* anterior_;
};

// True once the operation on this thread was asked to stop; false outside an operation.
inline bool CancelacionPedida() noexcept {
  ControlOperacion* c = detalle_avance::control;
  return c && c->Comprueba();
}

// A loop of known length reports its steps. Loops nest (a power calls products that call sums);
// the outermost one is the operation's progress, the inner ones stay silent.
class TramoAvance {
 public:
  explicit TramoAvance(std::int64_t total) noexcept : control_(detalle_avance::control) {
    if (control_ && control_->profundidad_++ == 0) {
      exterior_ = true;
      control_->hecho_.store(0, std::memory_order_relaxed);
      control_->total_.store(total, std::memory_order_relaxed);
    }
  }
  ~TramoAvance() {
    if (!control_) return;
    --control_->profundidad_;
    if (exterior_) control_->total_.store(0, std::memory_order_relaxed);
  }
  void Paso(std::int64_t hecho) noexcept {
    if (exterior_) control_->hecho_.store(hecho, std::memory_order_relaxed);
  }
  TramoAvance(const TramoAvance&) = delete;
  TramoAvance& operator=(const TramoAvance&) = delete;

 private:
  ControlOperacion* control_;
  bool exterior_ = false;
};

}  // namespace dorvalis
