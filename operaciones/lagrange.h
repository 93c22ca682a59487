// "Hallar polinomio de Lagrange": the interpolating polynomial of pairs of values.
#pragma once

#include <array>

#include "workbench/mesa.h"

namespace dorvalis {

void ResolverPolinomioLagrange(Mesa& mesa);

inline constexpr std::array<FilaOperacion, 1> OperacionesLagrange{{
    {"Hallar polinomio de Lagrange", ResolverPolinomioLagrange},
}};

}  // namespace dorvalis
