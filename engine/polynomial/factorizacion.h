// Factorising a polynomial into the linear factors of the real roots a numeric search finds.
#pragma once

#include <optional>
#include <string>

#include "platform/servicios.h"
#include "engine/expression/calculo.h"

namespace dorvalis {

// The factor text of p: "(X-r)" for every root r the search meets from a to b with the step,
// "X" for the root 0, then either the leading coefficient in front (as many roots as the degree)
// or the remaining quotient as a last factor. p itself when no root is found or when an exponent
// is negative or not whole. Nothing when the product of the factors could not be loaded: its
// message is in diagnosticos and the operation ends there.
std::optional<std::string> FactorizaPolinomio(Calculo& cal, const std::string& p, double a, double b, double paso,
                                              Diagnosticos& diagnosticos);

}  // namespace dorvalis
