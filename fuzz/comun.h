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
}

[[noreturn]] inline void Falla(const char* que, const std::string& detalle = {}) {
  std::fprintf(stderr, "\n*** propiedad incumplida: %s\n%s\n", que, detalle.c_str());
  std::abort();
}

// A failure code the engine may leave after an evaluation or a number read.
inline void CompruebaCodigo(int codigo) {
  if (codigo != 0 && codigo != FalloArgumento && codigo != FalloDesbordamiento && codigo != FalloDivisionCero)
    Falla("CódigoError fuera de 0, 5, 6, 11", std::to_string(codigo));
}

// The codes a run-time failure of the engine may carry.
inline void CompruebaFallo(const FalloEjecucion& f) {
  switch (f.Codigo()) {
    case FalloArgumento: case FalloMemoria: case FalloDesbordamiento: case FalloIndice:
    case FalloDivisionCero: case FalloPila:
      return;
    default:
      Falla("código de fallo desconocido", std::to_string(f.Codigo()) + " " + f.what());
  }
}

inline std::string Texto(const std::uint8_t* datos, std::size_t tamano) {
  return std::string(reinterpret_cast<const char*>(datos), tamano);
}

// The points every compiled text is evaluated at: ordinary values, the poles and edges of the
// functions, and the ends of the double range.
inline constexpr double PuntosX[] = {0.0, 1.0, -1.0, 0.5, 2.0, -2.5, 3.14159265358979, 1e-300,
                                     -7e10, 1e300, -1.7976931348623157e308};

}  // namespace dorvalis::fuzz
