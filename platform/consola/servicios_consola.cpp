/*
 * Writes each message as a single line and finds the decimal separator of the user's locale.
 */
#include "platform/consola/servicios_consola.h"

#include <clocale>

#include "engine/expression/fallo.h"
#include "platform/consola/linea_avance.h"

namespace dorvalis {

std::string EnUnaLinea(const std::string& texto) {
  std::string r;
  r.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // The pair is taken together and the extra step skips the LF; otherwise one line break would
    // give both \r and \n.
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
      r += "\\n";
      ++i;
    } else if (texto[i] == '\n') {
      r += "\\n";
    } else if (texto[i] == '\r') {
      r += "\\r";
    } else if (const std::size_t largo = BytesCaracter(texto, i)) {
      r.append(texto, i, largo);
      // The loop adds the last 1 itself.
      i += largo - 1;
    } else {
      r += CaracterSustituto;
    }
  }
  return r;
}

Respuesta ServiciosConsola::Muestra(ClaseMensaje clase, const std::string& texto) {
  const char* clave = "mensaje";
  switch (clase) {
    case ClaseMensaje::Aviso: clave = "aviso"; break;
    case ClaseMensaje::Error: clave = "error"; break;
    case ClaseMensaje::Mensaje: clave = "mensaje"; break;
    case ClaseMensaje::Reintentar: clave = "reintentar"; break;
  }
  // Held until the function returns, so the progress line cannot be drawn into the message.
  const auto reserva = ReservaErrorEstandar();
  salida_ << clave << ": " << EnUnaLinea(texto) << '\n' << std::flush;
  return clase == ClaseMensaje::Reintentar ? Respuesta::Cancelar : Respuesta::Aceptar;
}

std::string ServiciosConsola::SeparadorDecimal() {
  // Asked of the environment once at most; a separator set earlier through FijaSeparador wins.
  if (!separador_) separador_ = SeparadorDelEntorno();
  return *separador_;
}

std::string SeparadorDelEntorno() {
  const char* actual = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the string it returned.
  const std::string anterior = actual ? actual : "C";
  std::string separador = ".";
  if (std::setlocale(LC_NUMERIC, "")) {
    const std::lconv* formato = std::localeconv();
    // Also copied before the old locale is restored, since that may invalidate what localeconv
    // points to.
    if (formato && formato->decimal_point && *formato->decimal_point) separador = formato->decimal_point;
  }
  std::setlocale(LC_NUMERIC, anterior.c_str());
  return separador;
}

}  // namespace dorvalis
