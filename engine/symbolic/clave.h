// Like terms and equal bases decided by structure where structure alone decides it: a literal part
// that is a product of powers of X and of numbered variables "SLN(k)", each at most once, with
// plain numeric exponents, has a canonical key, and two such literals are alike exactly when
// their keys are equal. Everything else (functions, symbolic exponents, quotients, repeated
// bases) is left to the numeric comparison of Equivalentes.
#pragma once

#include <string>
#include "engine/expression/calculo.h"

namespace dorvalis {

// True when the literal has a key, written to clave. The empty literal (a constant term) has the
// empty key; every other literal's key is not empty, also when all its powers are 0.
bool ClaveLiteral(const std::string& literal, std::string& clave);
// Equivalentes, decided by the keys when both texts have one.
bool Semejantes(Calculo& cal, const std::string& p, const std::string& q);

}  // namespace dorvalis
