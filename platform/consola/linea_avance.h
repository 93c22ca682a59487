// The one-line progress indicator of dorvalis-lote on a terminal's standard error. Messages and
// selections written there take the same lock first, which wipes the line, so that nothing is
// ever written into the middle of it.
#pragma once

#include <mutex>
#include <string>

namespace dorvalis {

// Holds standard error for one message; the progress line, if shown, is erased first.
std::unique_lock<std::mutex> ReservaErrorEstandar();

// Writes the line in place of the previous one (the caller has checked that standard error is a
// terminal); Borra erases it.
void DibujaLineaAvance(const std::string& texto);
void BorraLineaAvance();

}  // namespace dorvalis
