// The context of one calculation: the settings every routine of the engine reads and the little
// it keeps between calls. The code that runs a calculation owns one and hands it down the calls;
// two calculations never share one, so each may run on its own thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace dorvalis {

struct ProductoLeido;
struct MemoriaComparaciones;

struct Calculo {
  // Decimals of every rounded result, 0..15.
  std::int16_t CifrasRedondeo = 8;
  // 0, or the code (5, 6, 11) of the last failing evaluation or number read that nobody has taken
  // yet: the next evaluation fails with it.
  std::int16_t CodigoError = 0;
  // One more four-character name the syntax check accepts ("SLN(" while linear equations are read).
  std::string FuncionAdicional;
  // Nesting of the symbolic routines that call each other on fraction texts (bounded).
  int Profundidad = 0;
  // The last product of sums the symbolic engine made on parsed terms, with its text.
  std::shared_ptr<ProductoLeido> UltimoProducto;
  // While a symbolic walk runs, the points its comparisons of like terms share and the values of
  // the texts compared there (AmbitoComparaciones); empty otherwise.
  std::shared_ptr<MemoriaComparaciones> Comparaciones;
};

// Calculo with the given rounding.
inline Calculo CalculoConCifras(int cifras) {
  Calculo c;
  c.CifrasRedondeo = static_cast<std::int16_t>(cifras);
  return c;
}

}  // namespace dorvalis
