// Factorising a polynomial into the linear factors of the real roots a numeric search finds.
#pragma once

#include <optional>
#include <string>

#include "platform/servicios.h"
#include "engine/expression/calculo.h"
#include "engine/polynomial/exacto.h"

namespace dorvalis {

// The factor text of p: "(X-r)" for every root r the search meets from a to b with the step,
// "X" for the root 0, then either the leading coefficient in front (as many roots as the degree)
// or the remaining quotient as a last factor. p itself when no root is found or when an exponent
// is negative or not whole. Nothing when the product of the factors could not be loaded: its
// message is in diagnosticos and the operation ends there.
//
// The roots met are checked against p taken exactly: exacto when given (the exact load of the
// same text), else p's own decimals. Where that polynomial's real roots from a to b differ from
// what the search met, each met root becomes the exact root it approximates (written exactly when
// rational, else as its correctly rounded value), a root the search stepped over is added in its
// place, a met root that stands for none is dropped, and the last factor is p divided exactly by
// the rational roots' factors, then by the others' as closely as a double holds their roots. When that
// polynomial is too large to find its real roots (RaicesReales), the answer is the search's alone
// and sinSeparar, if given, is set where a last factor (or p itself) is left that could still
// hold real roots from a to b.
std::optional<std::string> FactorizaPolinomio(Calculo& cal, const std::string& p, double a, double b, double paso,
                                              Diagnosticos& diagnosticos, const PolinomioExacto* exacto = nullptr,
                                              bool* sinSeparar = nullptr);

}  // namespace dorvalis
