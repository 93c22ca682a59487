// Two functions compared on an interval, and one function tabulated by a step.
//
// Each Dev... routine appends its answer block (CR LF CR LF and apostrophe lines) to salida as it
// goes, so that what was found before a failure is still there for the caller to show.
#pragma once

#include <cstdint>
#include <string>

#include "engine/expression/calculo.h"

namespace dorvalis {

// The points of [a, b] where the graphs of f and g cross, found by the real-root search on
// f − g with the step h, from left to right: "'X=r Y=v" CR LF each, r and v rounded to
// CifrasRedondeo decimals in spaced form, or "'No se hallaron intersecciones". A change of sign
// of f − g where f or g has no value, or that does not shrink towards the point (a pole, a
// jump), is no intersection. Undefined points are stepped over; CódigoError is left at 0.
void DevIntersecciones(Calculo& cal, const std::string& f, const std::string& g, double a, double b, double h,
                       std::string& salida);

// The most rows a table may have: its row counter is a 16-bit integer.
inline constexpr int MaximoFilasTabla = 32767;

// How many rows the table from a to b by h has: a, a + h, a + 2h, ... up to b, which counts
// when the step reaches it but for the rounding of the division. Needs a ≤ b and h > 0; more
// than MáximoFilasTabla rows is failure 6.
std::int16_t FilasTabla(double a, double b, double h);

// The values of f from a to b by h: "'X=x    f(X)=v" CR LF each row, x and v rounded to
// CifrasRedondeo decimals in spaced form, or "No definida" in place of v where f has no value.
// Each abscissa is a + k·h, so the rounding of the step does not add up along the table.
void DevTablaValores(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida);

}  // namespace dorvalis
