/*
 * Turns exceptions into a failure code with its Spanish description, and measures UTF-8 text
 * against 16-bit limits. TraduceFallo and EsCancelacion rethrow the stored exception to select a
 * handler by its type. The text functions build on BytesCaracter, whose 0 means that no valid
 * character starts at that byte.
 */
#include "engine/expression/fallo.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace dorvalis {

std::string DescripcionFallo(int codigo) {
  switch (codigo) {
    case FalloArgumento: return "Argumento no válido para una función matemática";
    case FalloDesbordamiento: return "Desbordamiento, un resultado está fuera del rango permitido";
    case FalloMemoria: return "Memoria insuficiente";
    case FalloIndice: return "Índice fuera del intervalo permitido";
    case FalloDivisionCero: return "División por cero";
    case FalloPila: return "Anidamiento demasiado profundo";
    default: return "Error de ejecución";
  }
}

bool EsCancelacion(std::exception_ptr excepcion) {
  try {
    // Rethrowing a null pointer is undefined, so a null one skips the throw and counts as no
    // cancellation.
    if (excepcion) std::rethrow_exception(excepcion);
  } catch (const OperacionCancelada&) {
    return true;
  } catch (...) {
  }
  return false;
}

FalloTraducido TraduceFallo(std::exception_ptr excepcion) {
  int codigo = FalloInterno;
  try {
    // A null pointer, a plain std::runtime_error and a cancellation all keep FalloInterno, so
    // callers must ask EsCancelacion to tell a cancellation apart.
    if (excepcion) std::rethrow_exception(excepcion);
  } catch (const FalloEjecucion& fallo) {
    return {fallo.Codigo(), fallo.Descripcion()};
  } catch (const std::bad_alloc&) {
    codigo = FalloMemoria;
  } catch (const std::out_of_range&) {
    codigo = FalloIndice;
  } catch (const std::overflow_error&) {
    codigo = FalloDesbordamiento;
  } catch (const std::range_error&) {
    codigo = FalloDesbordamiento;
  } catch (const std::length_error&) {
    codigo = FalloDesbordamiento;
  } catch (const std::domain_error&) {
    codigo = FalloArgumento;
  } catch (const std::invalid_argument&) {
    codigo = FalloArgumento;
  } catch (...) {
  }
  return {codigo, DescripcionFallo(codigo)};
}

std::size_t BytesCaracter(const std::string& texto, std::size_t i) {
  if (i >= texto.size()) return 0;
  // Past the end this reads 0, which is no continuation byte, so a character cut short by the end
  // of the text is rejected below.
  const auto byte = [&](std::size_t k) { return i + k < texto.size() ? static_cast<unsigned char>(texto[i + k]) : 0u; };
  const unsigned b = byte(0);
  if (b < 0x80) return 1;
  // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
  std::size_t largo = 0;
  unsigned bajo = 0x80, alto = 0xBF;
  // C0 and C1 could only begin overlong forms, so they fall through to the final 0.
  if (b >= 0xC2 && b <= 0xDF) largo = 2;
  else if (b >= 0xE0 && b <= 0xEF) largo = 3, bajo = b == 0xE0 ? 0xA0 : 0x80, alto = b == 0xED ? 0x9F : 0xBF;
  else if (b >= 0xF0 && b <= 0xF4) largo = 4, bajo = b == 0xF0 ? 0x90 : 0x80, alto = b == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  if (byte(1) < bajo || byte(1) > alto) return 0;
  for (std::size_t k = 2; k < largo; ++k)
    if ((byte(k) & 0xC0) != 0x80) return 0;
  return largo;
}

int LongitudCaracteres(const std::string& texto) {
  long long n = 0;
  std::size_t i = 0;
  while (i < texto.size()) {
    // ASCII eight bytes at a time: the workbench text is mostly ASCII, and long.
    while (i + 8 <= texto.size()) {
      std::uint64_t ocho;
      std::memcpy(&ocho, texto.data() + i, 8);
      // The mask tests the top bit of each byte, so byte order does not matter; a hit leaves the
      // block to the one-character step below.
      if (ocho & 0x8080808080808080u) break;
      i += 8;
      n += 8;
    }
    if (i >= texto.size()) break;
    // A byte that starts no valid character is one character by itself, as it is quoted.
    const std::size_t largo = BytesCaracter(texto, i);
    i += largo ? largo : 1;
    ++n;
  }
  // Saturating keeps a huge count above any limit it is compared with, where a plain cast could
  // turn it negative.
  return n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(n);
}

std::string CaracterCitado(const std::string& texto, std::size_t i) {
  const std::size_t largo = BytesCaracter(texto, i);
  return largo ? texto.substr(i, largo) : std::string(CaracterSustituto);
}

// 20000 two-byte characters take 40000 bytes, so they are counted, and pass; 32767 ASCII
// characters throw.
void CompruebaLongitud(const std::string& texto) {
  // Bytes bound characters from above: only long texts need the count.
  if (texto.size() >= static_cast<std::size_t>(LimiteTexto) && LongitudCaracteres(texto) >= LimiteTexto)
    LanzaFallo(FalloDesbordamiento);
}

std::int16_t Entero16(long long valor) {
  // Checked before the cast, which would wrap: 32767 passes, 32768 throws.
  if (valor < -32768 || valor > 32767) LanzaFallo(FalloDesbordamiento);
  return static_cast<std::int16_t>(valor);
}

}  // namespace dorvalis
