#include "platform/avance.h"

#include <chrono>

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
}

void ControlOperación::MarcaHueco() noexcept {
  const double ahora = Ahora();
  if (ahora - últimaMarca_ > huecoMáximo_) huecoMáximo_ = ahora - últimaMarca_;
  últimaMarca_ = ahora;
}

}  // namespace dorvalis
