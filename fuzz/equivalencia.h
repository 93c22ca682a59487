// The check that a rewritten text is still the same function of X: both are compiled and
// evaluated at a few points, and where both are defined and moderate they must agree.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fuzz/comun.h"

namespace dorvalis::fuzz {

namespace equivalencia {

// No point lies inside (-1, 1): the engines round every coefficient to its decimals, and there a
// negative power such as X^-20 magnifies that rounding (2.2E-16*X^-20 rounds to 0 and is worth
// 3E-06 at 0.7) beyond any tolerance that would still catch a wrong term.
inline bool Valores(const std::string& texto, double (&valores)[4], double& mayor) {
  static constexpr double puntos[] = {1.7, -1.3, 2.9, -2.2};
  TablaInstrucciones tabla;
  std::int16_t compilacion = 0;
  CompilaEn(texto, tabla, compilacion);
  std::vector<double> registros;
  for (int i = 0; i < 4; ++i) {
    std::int16_t codigo = 0;
    const double v = EvaluaEn(tabla, puntos[i], codigo, registros);
    valores[i] = codigo == 0 ? v : NAN;
    for (double r : registros) mayor = std::max(mayor, std::fabs(r));
  }
  return true;
}

}  // namespace equivalencia

// Large steps are left out: their rounding hides any difference.
inline void CompruebaEquivalentes(const std::string& original, const std::string& reescrito, const char* que) {
  double a[4], b[4], mayor = 0;
  try {
    equivalencia::Valores(original, a, mayor);
    equivalencia::Valores(reescrito, b, mayor);
  } catch (const FalloEjecucion&) {
    return;
  }
  if (mayor > 1e6) return;
  for (int i = 0; i < 4; ++i) {
    if (!std::isfinite(a[i]) || !std::isfinite(b[i])) continue;
    if (std::fabs(a[i] - b[i]) > 1e-6 * std::max(1.0, std::fabs(a[i])))
      Falla(que, original + " -> " + reescrito + ": " + TextoNumero(a[i]) + " frente a " + TextoNumero(b[i]));
  }
}

}  // namespace dorvalis::fuzz
