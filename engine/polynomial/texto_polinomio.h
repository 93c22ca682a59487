// Helpers the polynomial routines share for writing terms; not used outside engine/polynomial/.
#pragma once

#include <string>

#include "engine/expression/fallo.h"

namespace dorvalis {

// Stops a text that is being built long before it could be parsed again.
void CompruebaCrecimiento(const std::string& texto);
// Appends "+" coefficient "*X^" exponent, both as TextoNúmero writes them.
void AnadeTermino(std::string& texto, double coeficiente, double exponente);
// coefficient "*X^" exponent.
std::string TextoTermino(double coeficiente, double exponente);

}  // namespace dorvalis
