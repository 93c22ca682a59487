// "Hallar polinomio de Lagrange": the interpolating polynomial of pairs of values.
#pragma once

#include <array>

#include "workbench/mesa.h"

namespace dorvalis {

void ResolverPolinomioLagrange();

inline constexpr std::array<FilaOperacion, 1> OperacionesLagrange{{
    {"Hallar polinomio de Lagrange", ResolverPolinomioLagrange},
}};

}  // namespace dorvalis
