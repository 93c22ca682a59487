/*
 * Holds the slow part of a poll, which Comprueba enters only while a hook or a measurement is
 * active.
 */
#include "platform/avance.h"

#include <chrono>
#include <utility>

namespace dorvalis {

namespace {

double Ahora() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void ControlOperacion::MideHuecos() {
  huecoMaximo_ = 0;
  ultimaMarca_ = Ahora();
  mideHuecos_ = true;
  vigilado_ = true;
}

void ControlOperacion::AlComprobar(std::function<void(ControlOperacion&)> gancho) {
  alComprobar_ = std::move(gancho);
  // Recomputed so that an empty hook turns watching off again, unless gaps are being measured.
  vigilado_ = mideHuecos_ || alComprobar_;
}

void ControlOperacion::Vigila() noexcept {
  if (alComprobar_) alComprobar_(*this);
  if (!mideHuecos_) return;
  // Read after the hook, so time spent waiting there counts in the gap.
  const double ahora = Ahora();
  if (ahora - ultimaMarca_ > huecoMaximo_) huecoMaximo_ = ahora - ultimaMarca_;
  ultimaMarca_ = ahora;
}

}  // namespace dorvalis
