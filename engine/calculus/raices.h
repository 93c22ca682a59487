// The real-root search on the compiled expression: a fixed-step scan for the first change of
// sign, refined by halving the step until it no longer moves the abscissa.
#pragma once

#include <string>

#include "engine/expression/funcion.h"
#include "engine/expression/calculo.h"

namespace dorvalis {

inline constexpr const char* NoSeHalloSolucion = "No se halló solución";

// The leftmost change of sign of the function from a to b (extended by one step),
// scanned with the step h: the root rounded to CifrasRedondeo decimals in spaced form (" 1.5",
// "-2", " 0"), or NoSeHallóSolución. Undefined points are stepped over; CódigoError is left at 0.
// A change is only reported once it has been bracketed: a step too small to move the abscissa
// ends the search without a root. An abscissa or step beyond the double range is failure 6.
std::string BuscaRaices(Calculo& cal, const FuncionCompilada& funcion, double a, double b, double h);
// The same, also giving the unrounded abscissa of the root (unchanged when none is found), so
// that a caller can move on past it whatever the rounding.
std::string BuscaRaices(Calculo& cal, const FuncionCompilada& funcion, double a, double b, double h, double& raiz);

// The text of a root: the value rounded to CifrasRedondeo decimals, a space in front unless it is
// negative; a value that rounds to zero is " 0".
std::string TextoRaiz(Calculo& cal, double x);

}  // namespace dorvalis
