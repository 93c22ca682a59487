// The services of dorvalis-lote: every message box is one line on standard error, and the
// retry/cancel box answers Cancel since nobody is there to retry.
#pragma once

#include <iostream>
#include <optional>
#include <ostream>
#include <string>

#include "platform/servicios.h"

namespace dorvalis {

// A text on one line: each CR LF (and any lone LF) becomes the two characters \n, a lone CR \r,
// a byte that starts no valid UTF-8 character U+FFFD.
std::string EnUnaLinea(const std::string& texto);

class ServiciosConsola : public Servicios {
 public:
  explicit ServiciosConsola(std::ostream& salida = std::cerr) : salida_(salida) {}

  // "aviso: ", "error: ", "mensaje: " or "reintentar: " and the text, on one line.
  Respuesta Muestra(ClaseMensaje clase, const std::string& texto) override;
  void Pitido() override {}
  // The separator given with --separador, else the one of the user's locale.
  std::string SeparadorDecimal() override;
  void FijaSeparador(const std::string& separador) { separador_ = separador; }

 private:
  std::ostream& salida_;
  std::optional<std::string> separador_;
};

// The decimal separator of the user's locale, "." when it gives none. Leaves the numeric
// locale of the program as it found it, so number conversions keep their ".".
std::string SeparadorDelEntorno();

}  // namespace dorvalis
