// Polynomials of X held as text, and the two scratch term lists they are parsed into.
//
// Input text: terms joined by "+" and "-", each a number, or an optional number and "*"
// followed by "X", optionally "^" and a number ("12*X^3+.5*X^2-X+7", "X^-1").
// Normal form: "3*X^2-2*X^1+5*X^0", exponents strictly falling, zero terms kept.
// Display form: "3*X^2-2*X+5", rounded to CifrasRedondeo decimals, zero terms dropped, "0" when
// nothing is left. A rational function is "(N)/(D)", split at its first "/".
//
// Texts of 32 767 characters or more, and counts beyond 32 767, end with the overflow failure.
// Nothing here shows a message or catches a failure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include "engine/expression/calculo.h"

namespace dorvalis {

struct Termino {
  double Coeficiente = 0;
  bool ContieneX = false;  // whether the term's text holds X; informational only
  double Exponente = 0;    // 0 for a term without X; any real value
  bool operator==(const Termino&) const = default;
};

// Element 0 of a term list is empty; the terms are 1..n.
using ListaTerminos = std::vector<Termino>;

// The terms of a polynomial text, element 0 empty. An empty text has none; "0" has one.
ListaTerminos LeeTerminos(const std::string& texto);

std::string NormalizaPolinomio(const std::string& texto);
std::string FormatoPolinomio(Calculo& cal, const std::string& texto);
// A polynomial in display form, or "(" display numerator ")/(" display denominator ")".
std::string FormatoFuncionRacional(Calculo& cal, const std::string& texto);
// Numerator and denominator of "(N)/(D)"; a text without "/" is all numerator, D empty.
void SeparaFuncionRacional(const std::string& texto, std::string& numerador, std::string& denominador);
bool EsCociente(const std::string& texto);

// Long division. The first reduction step is always made ("1" by "X" gives "1*X^-1", remainder
// "0"); the scaled quotient is the quotient times the divisor's leading coefficient. A zero
// divisor is failure 11.
void DividePolinomios(Calculo& cal, const std::string& dividendo, const std::string& divisor, std::string& cociente,
                      std::string& resto, std::string& cocienteEscalado);
// The last non-zero divisor of Euclid's algorithm, in display form, with the scale the division
// left (not made monic): ("2*X+2", "4*X+4") gives "4*X+4".
std::string McdPolinomios(Calculo& cal, const std::string& a, const std::string& b);

// The leading term of a list: the one with the highest exponent, the first among equals.
Termino TerminoPrincipal(const ListaTerminos& terminos);

}  // namespace dorvalis
