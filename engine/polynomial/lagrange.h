// The Lagrange interpolation polynomial of a list of points.
#pragma once

#include <string>
#include <vector>

#include "platform/servicios.h"
#include "engine/expression/calculo.h"

namespace dorvalis {

// valores holds x1, y1, x2, y2, ... from index 1 (element 0 unused). Writes the Lagrange form,
// compiles and loads it; true with the loaded polynomial in resultado, false when the load failed
// (its message in diagnosticos, CódigoError back to 0).
bool DevPolLagrange(Calculo& cal, const std::vector<double>& valores, std::string& resultado, Diagnosticos& diagnosticos);

// The Lagrange form itself: "8*(X-6)/-4+216*(X-2)/4" for (2, 8) and (6, 216).
std::string TextoLagrange(const std::vector<double>& valores);

}  // namespace dorvalis
