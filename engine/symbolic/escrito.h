// The value a number keeps once written and read back, as the symbolic routines round every
// coefficient they write: TextoNúmero, then the reading of SeparaCoeficiente.
#pragma once

#include <cstddef>

namespace dorvalis {

// The value read back from TextoNúmero(v) (v itself for a whole number below 1E+15), and in
// cifras the length of that text. Failures are those of the text route (an overflow when the
// 15 digits round past the largest double).
double LeidoDeTexto(double v, int& cifras);
// LeidoDeTexto(Redondea(Finito(v), decimales)) without the length: how the products and sums of
// the symbolic routines round their numbers.
double LeidoRedondeado(double v, int decimales);
// LeidoRedondeado of each of the n numbers, in place.
void LeidosRedondeados(double* v, std::size_t n, int decimales);

}  // namespace dorvalis
