// Work a thread leaves behind for its end: the libraries that keep caches for each thread free
// them when the thread that filled them finishes.
#pragma once

namespace dorvalis {

// Runs limpieza when the calling thread ends; asking again for the same function on the same
// thread changes nothing.
void LimpiaAlTerminarHilo(void (*limpieza)());

}  // namespace dorvalis
