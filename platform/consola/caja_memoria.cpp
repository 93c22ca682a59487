#include "platform/consola/caja_memoria.h"

#include <algorithm>
#include <climits>

#include "platform/consola/linea_avance.h"
#include "platform/consola/servicios_consola.h"

namespace dorvalis {

namespace {

bool Continuación(unsigned char c) { return (c & 0xC0) == 0x80; }

int Caracteres(const std::string& texto) {
  long long n = 0;
  for (unsigned char c : texto)
    if (!Continuación(c)) ++n;
  return static_cast<int>(std::min<long long>(n, INT_MAX));
}

// Byte offset of the character at position car (from 0); the size of the text past the end.
std::size_t Byte(const std::string& texto, int car) {
  int n = -1;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (!Continuación(static_cast<unsigned char>(texto[i])) && ++n == car) return i;
  }
  return texto.size();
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
  const auto reserva = ReservaErrorEstándar();
  *informe_ << "selección: " << EnUnaLínea(TextoSeleccionado()) << '\n' << std::flush;
}

std::string CajaMemoria::TextoSeleccionado() const {
  const std::size_t desde = Byte(texto_, inicio_);
  return texto_.substr(desde, Byte(texto_, inicio_ + longitud_) - desde);
}

}  // namespace dorvalis
