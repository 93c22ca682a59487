#include "platform/consola/linea_avance.h"

#include <iostream>

namespace dorvalis {

namespace {

std::mutex cerrojo;
bool visible = false;

// Carriage return and "erase to the end of the line".
void Borra() {
  if (!visible) return;
  std::cerr << "\r\x1b[K" << std::flush;
  visible = false;
}

}  // namespace

std::unique_lock<std::mutex> ReservaErrorEstándar() {
  std::unique_lock<std::mutex> reserva(cerrojo);
  Borra();
  return reserva;
}

void DibujaLíneaAvance(const std::string& texto) {
  const std::lock_guard<std::mutex> reserva(cerrojo);
  std::cerr << "\r\x1b[K" << texto << std::flush;
  visible = true;
}

void BorraLíneaAvance() {
  const std::lock_guard<std::mutex> reserva(cerrojo);
  Borra();
}

}  // namespace dorvalis
