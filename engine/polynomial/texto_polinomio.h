// Helpers the polynomial routines share for writing terms; not used outside engine/polynomial/.
#pragma once

#include <string>

namespace dorvalis {

// The value, or failure 5 for an undefined one and 6 for an infinite one.
double Finito(double valor);
// Stops a text that is being built long before it could be parsed again.
void CompruebaCrecimiento(const std::string& texto);
// Appends "+" coefficient "*X^" exponent, both as TextoNúmero writes them.
void AñadeTérmino(std::string& texto, double coeficiente, double exponente);
// coefficient "*X^" exponent.
std::string TextoTérmino(double coeficiente, double exponente);

}  // namespace dorvalis
