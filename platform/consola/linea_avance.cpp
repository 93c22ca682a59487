/*
 * Keeps the progress line and other messages apart on standard error through one mutex and a flag
 * that tells whether a line is showing.
 */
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

// The caller must keep the returned lock until its message is written, and must not draw or erase
// the line meanwhile: the mutex is not recursive.
std::unique_lock<std::mutex> ReservaErrorEstandar() {
  std::unique_lock<std::mutex> reserva(cerrojo);
  Borra();
  return reserva;
}

void DibujaLineaAvance(const std::string& texto) {
  const std::lock_guard<std::mutex> reserva(cerrojo);
  std::cerr << "\r\x1b[K" << texto << std::flush;
  visible = true;
}

void BorraLineaAvance() {
  const std::lock_guard<std::mutex> reserva(cerrojo);
  Borra();
}

}  // namespace dorvalis
