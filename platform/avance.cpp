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

void ControlOperación::MideHuecos() {
  huecoMáximo_ = 0;
  últimaMarca_ = Ahora();
  mideHuecos_ = true;
  vigilado_ = true;
}

void ControlOperación::AlComprobar(std::function<void(ControlOperación&)> gancho) {
  alComprobar_ = std::move(gancho);
  vigilado_ = mideHuecos_ || alComprobar_;
}

void ControlOperación::Vigila() noexcept {
  if (alComprobar_) alComprobar_(*this);
  if (!mideHuecos_) return;
  const double ahora = Ahora();
  if (ahora - últimaMarca_ > huecoMáximo_) huecoMáximo_ = ahora - últimaMarca_;
  últimaMarca_ = ahora;
}

}  // namespace dorvalis
