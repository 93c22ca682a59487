/*
 * Queues boxes and beeps in one list without blocking, and waits in short sleeps that a
 * cancellation can end early.
 */
#include "platform/servicios_diferidos.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace dorvalis {

ServiciosDiferidos::ServiciosDiferidos(std::string carpeta, std::string separador, const GeneradorUniforme& generador)
    : carpeta_(std::move(carpeta)), separador_(std::move(separador)) {
  // Replaces the clock-seeded generator of the base, so the draws carry on the given one's
  // sequence.
  Generador() = generador;
}

Respuesta ServiciosDiferidos::Muestra(ClaseMensaje clase, const std::string& texto) {
  avisos_.push_back({false, clase, texto});
  return Respuesta::Aceptar;
}

void ServiciosDiferidos::Pitido() { avisos_.push_back({true, ClaseMensaje::Mensaje, {}}); }

void ServiciosDiferidos::Espera(double segundos) {
  using namespace std::chrono;
  const auto fin = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(std::max(segundos, 0.0)));
  // Slices of at most 20 ms let a long wait notice a cancellation soon.
  while (steady_clock::now() < fin && !CancelacionPedida())
    std::this_thread::sleep_for(std::min<steady_clock::duration>(milliseconds(20), fin - steady_clock::now()));
}

}  // namespace dorvalis
