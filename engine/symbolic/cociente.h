// Quotients of expression texts: numbers divide numerically, a sum by a number divides its
// coefficients, anything else cancels the bases common to every term of both sides and stays as
// the fraction text "((N)/(D))". There is no polynomial division here.
#pragma once

#include <string>
#include <vector>
#include "engine/expression/calculo.h"

namespace dorvalis {

// a / b for sums or fraction texts; a zero numeric divisor is failure 11.
std::string DivideExpresiones(Calculo& cal, const std::string& a, const std::string& b);
// a / b for texts without top-level "/".
std::string DivideSumas(Calculo& cal, const std::string& a, const std::string& b);
// The reduced quotient of two sums, b not a plain number.
std::string CancelaFactores(Calculo& cal, const std::string& a, const std::string& b);
// Literal bases found in every term of s (element 0 empty, bases 1..n in order of discovery).
std::vector<std::string> BasesComunes(Calculo& cal, const std::string& s);
// Members of a that have an equivalent in b, in a's order (element 0 empty).
std::vector<std::string> IntersecaBases(Calculo& cal, const std::vector<std::string>& a,
                                        const std::vector<std::string>& b);
// The exponent of base c met most often among the factors of a and then b; the first on ties.
std::string ExponenteMasFrecuente(Calculo& cal, const std::string& c, const std::string& a, const std::string& b);
// Divides every term of a and of b by c^e.
void DividePorPotencia(Calculo& cal, std::string& a, std::string& b, const std::string& c, const std::string& e);
// Every term normalised as a monomial, signs folded.
std::string NormalizaSuma(Calculo& cal, const std::string& s);

}  // namespace dorvalis
