// Cancelling a rational function: the polynomial greatest common divisor, then the integer
// content of the coefficients.
#pragma once

#include <string>
#include "engine/expression/calculo.h"

namespace dorvalis {

// N/D with their greatest common divisor (made monic) cancelled and the integer content removed:
// "(N)/(D)", or the polynomial alone when D becomes 1, -1 or N becomes 0. D empty gives N.
std::string SimplificaFuncionRacional(Calculo& cal, std::string numerador, std::string denominador);

// Divides every coefficient of both texts by the greatest common divisor of them all, when all are
// whole numbers and none is 1 or -1; otherwise leaves both as they are.
void ReduceCoeficientes(std::string& numerador, std::string& denominador);

}  // namespace dorvalis
