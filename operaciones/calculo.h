// The numeric and symbolic calculus of one function of X: solutions, extrema, inflection points
// and area on an interval; derivative, tangent and secant.
#pragma once

#include <array>

#include "workbench/mesa.h"

namespace dorvalis {

void ResolverSolucionesEcuación();
void ResolverMáximosEcuación();
void ResolverMínimosEcuación();
void ResolverPuntosInflexión();
void ResolverArea();
void ResolverDerivada();
void ResolverTangente();
void ResolverSecante();

inline constexpr std::array<FilaOperación, 8> OperacionesCálculo{{
    {"Hallar soluciones ecuación", ResolverSolucionesEcuación},
    {"Hallar máximos", ResolverMáximosEcuación},
    {"Hallar mínimos", ResolverMínimosEcuación},
    {"Hallar puntos de inflexión", ResolverPuntosInflexión},
    {"Hallar área", ResolverArea},
    {"Derivar", ResolverDerivada},
    {"Hallar tangente", ResolverTangente},
    {"Hallar secante", ResolverSecante},
}};

}  // namespace dorvalis
