// Like terms and equal bases decided by structure where structure decides it. A literal part that
// is a product of powers of X and of numbered variables "SLN(k)", each at most once, with plain
// numeric exponents, has a canonical key, and two such literals are alike exactly when their keys
// are equal. Any other product of factors (functions, quotients, symbolic exponents, repeated
// bases) has a key of its factors: the factor texts sorted, a plain numeric exponent written as a
// number. Equal keys of factors are the same product in another order, so alike; different
// ones can still be alike (SIN(X+1) and SIN(1+X)), which the numeric comparison of Equivalentes
// decides.
#pragma once

#include <string>
#include "engine/expression/calculo.h"

namespace dorvalis {

// True when the literal has a key, written to clave. The empty literal (a constant term) has the
// empty key; every other literal's key is not empty, also when all its powers are 0.
bool ClaveLiteral(const std::string& literal, std::string& clave);
// True when the literal, which has no key of ClaveLiteral, is a product of factors each with a
// text of its own (no leading sign, nothing empty), its key of factors written to clave. The keys
// of the two kinds never meet: this one starts with "#", ClaveLiteral's with "@" or is empty.
bool ClaveFactores(const std::string& literal, std::string& clave);
// Which key a literal has, written to clave.
enum class TipoClave { Ninguna, Potencias, Factores };
TipoClave ClaveDe(const std::string& literal, std::string& clave);
// Equivalentes, decided by the keys when both texts have a key of powers, and alike without a
// numeric test when both have the same key of factors.
bool Semejantes(Calculo& cal, const std::string& p, const std::string& q);

}  // namespace dorvalis
