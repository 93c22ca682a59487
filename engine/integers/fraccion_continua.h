// Decimal numbers written as fractions: the best convergent of their continued fraction.
#pragma once

#include <string>

namespace dorvalis {

// x >= 0. The number text of x when it has no decimals; otherwise "(p/q)", with "E-s" after p when
// x is written in exponent form ("1.5E-07" gives "(3E-7/2)", "1E-08" gives "(1E-8)").
std::string FraccionContinua(double x);
// The expression with every number replaced by FracciónContinua of its value; signs stay outside.
void ConvFrCont(const std::string& expresion, std::string& resultado);

}  // namespace dorvalis
