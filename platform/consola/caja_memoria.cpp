#include "platform/consola/caja_memoria.h"

#include <algorithm>
#include <climits>

#include "engine/expression/fallo.h"
#include "platform/consola/linea_avance.h"
#include "platform/consola/servicios_consola.h"

namespace dorvalis {

namespace {

// Characters count as the engine counts them: an invalid byte is one.
int Caracteres(const std::string& texto) { return LongitudCaracteres(texto); }

// Byte offset of the character at position car (from 0); the size of the text past the end.
std::size_t Byte(const std::string& texto, int car) {
  std::size_t i = 0;
  for (int n = 0; n < car && i < texto.size(); ++n) {
    const std::size_t largo = BytesCaracter(texto, i);
    i += largo ? largo : 1;
  }
  return std::min(i, texto.size());
}

}  // namespace

void CajaMemoria::PonTexto(const std::string& texto) {
  texto_ = texto;
  // Replacing the text puts the caret at its start, as a box does.
  inicio_ = 0;
  longitud_ = 0;
}

void CajaMemoria::Selecciona(int inicio, int longitud) {
  const int total = Caracteres(texto_);
  inicio_ = std::clamp(inicio, 0, total);
  longitud_ = std::clamp(longitud, 0, total - inicio_);
  if (!informe_) return;
  const auto reserva = ReservaErrorEstandar();
  *informe_ << "selección: " << EnUnaLinea(TextoSeleccionado()) << '\n' << std::flush;
}

std::string CajaMemoria::TextoSeleccionado() const {
  const std::size_t desde = Byte(texto_, inicio_);
  return texto_.substr(desde, Byte(texto_, inicio_ + longitud_) - desde);
}

}  // namespace dorvalis
