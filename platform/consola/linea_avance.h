// The one-line progress indicator of dorvalis-lote on a terminal's standard error. Messages and
// selections written there take the same lock first, which wipes the line, so that nothing is
// ever written into the middle of it.
#pragma once

#include <mutex>
#include <string>

namespace dorvalis {

// Holds standard error for one message; the progress line, if shown, is erased first.
std::unique_lock<std::mutex> ReservaErrorEstándar();

// Writes the line in place of the previous one (the caller has checked that standard error is a
// terminal); Borra erases it.
void DibujaLíneaAvance(const std::string& texto);
void BorraLíneaAvance();

}  // namespace dorvalis
