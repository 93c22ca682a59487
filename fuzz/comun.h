// What every fuzz target shares: the recording services, a clean engine state for each input,
// and the checks that end the run with a report when a property fails.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/expression/expresion.h"
#include "platform/prueba/servicios_grabados.h"

namespace dorvalis::fuzz {

// Installed once for the whole run; each input starts with no messages and a fixed seed, so a
// saved input replays the same way.
inline ServiciosGrabados& Servicios() {
  static ServiciosGrabados* servicios = new ServiciosGrabados;
  return *servicios;
}

inline void Prepara() {
  auto& s = Servicios();
  s.Olvida();
  s.respuestas.clear();
  s.Siembra(12345);
  ReiniciaExpresión();
}

[[noreturn]] inline void Falla(const char* qué, const std::string& detalle = {}) {
  std::fprintf(stderr, "\n*** propiedad incumplida: %s\n%s\n", qué, detalle.c_str());
  std::abort();
}

// A failure code the engine may leave after an evaluation or a number read.
inline void CompruebaCódigo(int código) {
  if (código != 0 && código != FalloArgumento && código != FalloDesbordamiento && código != FalloDivisiónCero)
    Falla("CódigoError fuera de 0, 5, 6, 11", std::to_string(código));
}

// The codes a run-time failure of the engine may carry.
inline void CompruebaFallo(const FalloEjecución& f) {
  switch (f.Código()) {
    case FalloArgumento: case FalloMemoria: case FalloDesbordamiento: case FalloÍndice:
    case FalloDivisiónCero: case FalloPila:
      return;
    default:
      Falla("código de fallo desconocido", std::to_string(f.Código()) + " " + f.what());
  }
}

inline std::string Texto(const std::uint8_t* datos, std::size_t tamaño) {
  return std::string(reinterpret_cast<const char*>(datos), tamaño);
}

// The points every compiled text is evaluated at: ordinary values, the poles and edges of the
// functions, and the ends of the double range.
inline constexpr double PuntosX[] = {0.0, 1.0, -1.0, 0.5, 2.0, -2.5, 3.14159265358979, 1e-300,
                                     -7e10, 1e300, -1.7976931348623157e308};

}  // namespace dorvalis::fuzz
