// The numeric and symbolic calculus of one function of X: solutions, extrema, inflection points
// and area on an interval; derivative, tangent and secant.
#pragma once

#include <array>

#include "workbench/mesa.h"

namespace dorvalis {

void ResolverSolucionesEcuacion(Mesa& mesa);
void ResolverMaximosEcuacion(Mesa& mesa);
void ResolverMinimosEcuacion(Mesa& mesa);
void ResolverPuntosInflexion(Mesa& mesa);
void ResolverArea(Mesa& mesa);
void ResolverDerivada(Mesa& mesa);
void ResolverTangente(Mesa& mesa);
void ResolverSecante(Mesa& mesa);

inline constexpr std::array<FilaOperacion, 8> OperacionesCalculo{{
    {"Hallar soluciones ecuación", ResolverSolucionesEcuacion},
    {"Hallar máximos", ResolverMaximosEcuacion},
    {"Hallar mínimos", ResolverMinimosEcuacion},
    {"Hallar puntos de inflexión", ResolverPuntosInflexion},
    {"Hallar área", ResolverArea},
    {"Derivar", ResolverDerivada},
    {"Hallar tangente", ResolverTangente},
    {"Hallar secante", ResolverSecante},
}};

}  // namespace dorvalis
