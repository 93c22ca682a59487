// Run-time failures: an exception that carries the failure code and its description.
// Engines throw it; only the traps of user actions catch it, and every trap learns what to report
// from the one translator TraduceFallo.
#pragma once

#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/avance.h"

namespace dorvalis {

enum CodigoFallo : std::int16_t {
  FalloArgumento = 5,     // invalid argument to a mathematical function
  FalloMemoria = 7,       // out of memory
  FalloDesbordamiento = 6,  // overflow: doubles out of range, 16- or 32-bit counters
  FalloIndice = 9,        // array index out of range
  FalloDivisionCero = 11,
  FalloPila = 28,         // nesting too deep
  FalloInterno = 51,      // any other exception: a fault of the program, not of the data
};

// The description shown to the user next to the code.
std::string DescripcionFallo(int codigo);

class FalloEjecucion : public std::runtime_error {
 public:
  explicit FalloEjecucion(int codigo) : FalloEjecucion(codigo, DescripcionFallo(codigo)) {}
  FalloEjecucion(int codigo, const std::string& descripcion)
      : std::runtime_error(descripcion), codigo_(codigo) {}
  int Codigo() const { return codigo_; }
  std::string Descripcion() const { return what(); }

 private:
  int codigo_;
};

// A cancelled operation unwinds with this. It is no failure: traps recognise it, report nothing
// and restore what they restore for a failure. Not a std::exception, so that no handler of
// library errors takes it for one of them.
class OperacionCancelada {};

// True for a cancellation.
bool EsCancelacion(std::exception_ptr excepcion);

// The poll of the long loops: throws the cancellation once the operation on this thread was asked
// to stop.
inline void CompruebaCancelacion() {
  if (CancelacionPedida()) throw OperacionCancelada{};
}

// A loop of known length: reports step hecho of its total (when it is the outermost one) and polls.
inline void AvanzaPaso(TramoAvance& tramo, std::int64_t hecho) {
  tramo.Paso(hecho);
  CompruebaCancelacion();
}

// What a trap reports of an exception.
struct FalloTraducido {
  int codigo = 0;
  std::string descripcion;
};

// The one mapping from an exception to what the user is told. A FalloEjecución carries its own
// code and description; out of memory is 7; the standard library's index errors are 9, its
// overflow, range and length errors 6, its domain and argument errors 5; anything else is 51.
// The description is always the program's own, never a library's what() text.
FalloTraducido TraduceFallo(std::exception_ptr excepcion);
// The same for the exception being handled; call it inside a catch block only.
inline FalloTraducido TraduceFalloActual() { return TraduceFallo(std::current_exception()); }

[[noreturn]] inline void LanzaFallo(int codigo) { throw FalloEjecucion(codigo); }

// Doubles do not trap: a result without real value is failure 5, an infinite one failure 6.
inline double Finito(double v) {
  if (std::isnan(v)) LanzaFallo(FalloArgumento);
  if (std::isinf(v)) LanzaFallo(FalloDesbordamiento);
  return v;
}

// The 16-bit limits: a text of 32 767 characters or more, or a count beyond 32 767, overflows.
inline constexpr int LimiteTexto = 32767;
// Characters (code points) of a UTF-8 text; each byte that starts no valid character counts one.
int LongitudCaracteres(const std::string& texto);
// Bytes of the valid UTF-8 character at byte i, 0 when none starts there.
std::size_t BytesCaracter(const std::string& texto, std::size_t i);
// How a message quotes the character at byte i: itself, or U+FFFD for an invalid byte.
inline constexpr const char* CaracterSustituto = "\xEF\xBF\xBD";
std::string CaracterCitado(const std::string& texto, std::size_t i);
// Throws the overflow failure when the text is too long for the 16-bit positions.
void CompruebaLongitud(const std::string& texto);
// Converts a count to the 16-bit range, or throws the overflow failure.
std::int16_t Entero16(long long valor);

}  // namespace dorvalis
