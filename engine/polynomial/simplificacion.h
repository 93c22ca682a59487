// Cancelling a rational function: the polynomial greatest common divisor, then the integer
// content of the coefficients.
#pragma once

#include <optional>
#include <string>

#include "engine/expression/calculo.h"
#include "engine/polynomial/exacto.h"

namespace dorvalis {

// N/D with their greatest common divisor (made monic) cancelled and the integer content removed:
// "(N)/(D)", or the polynomial alone when D becomes 1, -1 or N becomes 0. D empty gives N.
std::string SimplificaFuncionRacional(Calculo& cal, std::string numerador, std::string denominador);

// The same, mended by the exact load of the function: when the answer above keeps more degree
// (numerator and denominator added) than the exact function with its exact greatest common divisor
// cancelled, or overflows or divides by a zero remainder, the answer is that exact numerator and
// denominator, then the integer content and the rest as above.
std::string SimplificaFuncionRacional(Calculo& cal, const std::string& numerador, const std::string& denominador,
                                      const std::optional<FuncionExacta>& exacta);

// Divides every coefficient of both texts by the greatest common divisor of them all, when all are
// whole numbers and none is 1 or -1; otherwise leaves both as they are.
void ReduceCoeficientes(std::string& numerador, std::string& denominador);

}  // namespace dorvalis
