// Round steps for the scale of the graph: 1, 2 or 5 times a power of ten, about ten divisions
// across the range.
#pragma once

#include <vector>

namespace dorvalis {

struct PasoEscala {
  double paso = 1;
  double primera = 0;  // the first multiple of the step at or above the lower end
  int mantisa = 1;     // paso = mantisa · 10^exponente
  int exponente = 0;
};

// For a finite range mínimo < máximo. The step whose number of divisions is nearest to ten
// (by ratio) among 1, 2 and 5 times a power of ten.
PasoEscala CalculaPaso(double minimo, double maximo);

// The multiples of the step inside [mínimo, máximo], at most a few dozen; each is the nearest
// double to its decimal value, so 0.3 is 0.3 and not 3 · 0.1.
std::vector<double> ValoresEscala(double minimo, double maximo);

}  // namespace dorvalis
