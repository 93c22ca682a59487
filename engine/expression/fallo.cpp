#include "engine/expression/fallo.h"

#include <limits>
#include <new>

namespace dorvalis {

std::string DescripciónFallo(int código) {
  switch (código) {
    case FalloArgumento: return "Argumento no válido para una función matemática";
    case FalloDesbordamiento: return "Desbordamiento, un resultado está fuera del rango permitido";
    case FalloMemoria: return "Memoria insuficiente";
    case FalloÍndice: return "Índice fuera del intervalo permitido";
    case FalloDivisiónCero: return "División por cero";
    case FalloPila: return "Anidamiento demasiado profundo";
    default: return "Error de ejecución";
  }
}

bool EsCancelación(std::exception_ptr excepción) {
  try {
    if (excepción) std::rethrow_exception(excepción);
  } catch (const OperaciónCancelada&) {
    return true;
  } catch (...) {
  }
  return false;
}

FalloTraducido TraduceFallo(std::exception_ptr excepción) {
  int código = FalloInterno;
  try {
    if (excepción) std::rethrow_exception(excepción);
  } catch (const FalloEjecución& fallo) {
    return {fallo.Código(), fallo.Descripción()};
  } catch (const std::bad_alloc&) {
    código = FalloMemoria;
  } catch (const std::out_of_range&) {
    código = FalloÍndice;
  } catch (const std::overflow_error&) {
    código = FalloDesbordamiento;
  } catch (const std::range_error&) {
    código = FalloDesbordamiento;
  } catch (const std::length_error&) {
    código = FalloDesbordamiento;
  } catch (const std::domain_error&) {
    código = FalloArgumento;
  } catch (const std::invalid_argument&) {
    código = FalloArgumento;
  } catch (...) {
  }
  return {código, DescripciónFallo(código)};
}

int LongitudCaracteres(const std::string& texto) {
  long long n = 0;
  for (unsigned char c : texto)
    if ((c & 0xC0) != 0x80) ++n;  // count every byte that starts a character
  return n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(n);
}

void CompruebaLongitud(const std::string& texto) {
  // Bytes bound characters from above: only long texts need the count.
  if (texto.size() >= static_cast<std::size_t>(LímiteTexto) && LongitudCaracteres(texto) >= LímiteTexto)
    LanzaFallo(FalloDesbordamiento);
}

std::int16_t Entero16(long long valor) {
  if (valor < -32768 || valor > 32767) LanzaFallo(FalloDesbordamiento);
  return static_cast<std::int16_t>(valor);
}

}  // namespace dorvalis
