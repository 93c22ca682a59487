// Algebra on expression texts: every value is a text in the expression grammar, read as a sum of
// signed terms, a term as a product of factors, a factor as base and exponent, a term as numeric
// coefficient and literal part, a quotient as the fraction text "((N)/(D))". Like terms and equal
// bases are recognised by their keys (clave.h) and, where the keys do not decide, numerically by
// Equivalentes.
//
// Splitters fill growable arrays whose element 0 is empty and never read; pieces are 1..n.
// Positions and counts are 16-bit: a text of 32 767 characters or more, or more than 32 767
// pieces, throws the overflow failure. Nothing is caught here.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/calculo.h"

namespace dorvalis {


// ---- Splitters -------------------------------------------------------------------------------

// Terms of a sum text, each keeping its own leading sign; an empty text gives no terms.
void SeparaTerminos(const std::string& s, std::vector<std::string>& terminos);
// Factors of a term (top-level "*"); an empty text gives one empty factor.
void SeparaFactores(const std::string& t, std::vector<std::string>& factores);
// Base and exponent, split at the first top-level "^"; exponent "1" when there is none or when
// f has more than one term or factor.
void SeparaBaseExponente(const std::string& f, std::string& base, std::string& exponente);
// Numeric coefficient (as TextoNúmero writes it) and literal part ("" for a pure number).
void SeparaCoeficiente(const std::string& t, std::string& coeficiente, std::string& literal);
// 1-based position of the first top-level "/", 0 when there is none.
std::int16_t PosicionDivision(const std::string& s);
// Numerator and denominator of "(N)/(D)".
void SeparaFraccion(const std::string& s, std::string& numerador, std::string& denominador);
// s without every pair of parentheses that encloses it whole.
std::string QuitaParentesis(const std::string& s);

// ---- Cleaners --------------------------------------------------------------------------------

// A term with coefficient 1, -1 or 0 written the short way.
std::string LimpiaMonomio(const std::string& t);
// A factor with a numeric exponent 0 or 1 written the short way, a plain exponent unparenthesised.
std::string LimpiaPotencia(const std::string& p);
// The sum without zero terms, each term cleaned; "0" when nothing is left.
std::string LimpiaSuma(const std::string& s);

// ---- Monomials and sums ----------------------------------------------------------------------

// Coefficient times the literal factors, equal bases merged into one power.
std::string NormalizaMonomio(Calculo& cal, const std::string& t);
// a + b with like terms collected: collected terms in b's order, then the rest of a, then of b.
std::string SumaAgrupada(Calculo& cal, const std::string& a, const std::string& b);
// True when p and q take the same values at ten random points of [-10, 11): equal texts at once;
// otherwise both defined at the same points, and equal within a relative 1E-10 at each point
// where one of them is not negligible (1E-200 or more in magnitude), such a point found at least
// once. The program's decimals do not enter. The texts are compiled into tables of their own.
// Outside an AmbitoComparaciones the points are drawn afresh at every call; inside one, they are
// the scope's.
bool Equivalentes(Calculo& cal, const std::string& p, const std::string& q);

// ---- Comparisons of one walk -----------------------------------------------------------------

// The values of a text at the ten points of a scope: bit i of definidos set where point i + 1
// has a value, valores[i] that value (0 where there is none).
struct Huella {
  std::uint16_t definidos = 0;
  std::array<double, 10> valores{};
};

// Equivalentes of two texts other than each other, from their values (the texts of p and q
// unequal, neither holding a pending failure).
bool HuellasIguales(const Huella& p, const Huella& q);

// For the life of the object, Equivalentes on cal draws its ten points and the lines of the
// numbered variables once, at its first comparison, and compiles and evaluates each text once:
// later comparisons of that text read its stored values. A scope inside another takes the
// outer one's points and values.
class AmbitoComparaciones {
 public:
  explicit AmbitoComparaciones(Calculo& cal);
  ~AmbitoComparaciones();
  AmbitoComparaciones(const AmbitoComparaciones&) = delete;
  AmbitoComparaciones& operator=(const AmbitoComparaciones&) = delete;

 private:
  Calculo& cal_;
  bool propio_;
};

// The values of texto at the points of cal's scope, as Equivalentes compares them; false, with
// nothing drawn, when no scope is open or the text is one Equivalentes compiles another way. The
// failures are Equivalentes's.
bool HuellaDe(Calculo& cal, const std::string& texto, Huella& huella);

// ---- Numbered variables ----------------------------------------------------------------------

// The number after the first "(" of t ("SLN(65)" gives 65), rounded to the nearest 16-bit
// integer, halves to even; beyond the 16-bit range it is the overflow failure.
std::int16_t DevIndiceSln(const std::string& t);

}  // namespace dorvalis
