// The product of two sums multiplied out on parsed terms, for sums whose terms are numbers times
// powers of X and of numbered variables with plain exponents: the same text as the term-by-term
// route of MultiplicaSumas (each product normalised, each row collected into the result), without
// writing and reading every intermediate text.
#pragma once

#include <string>
#include <vector>

#include "platform/avance.h"
#include "engine/expression/calculo.h"

namespace dorvalis {

// ta and tb as Términos splits them. False, with nothing computed that counts, when a term falls
// outside that form; the caller then takes the term-by-term route.
// texto is the sum ta was split from.
bool MultiplicaSumasPorClave(Calculo& cal, const std::string& texto, const std::vector<std::string>& ta,
                             const std::vector<std::string>& tb, std::string& resultado);

// The first products of a power loop (r = r * base, as MultiplicaExpresiones makes each) on parsed
// terms: how many were made, r being the text after them; the rest is left to the term-by-term
// route. Product k (from 0) counts as step primerPaso + k of avance, when given.
int PotenciaPorClave(Calculo& cal, const std::string& base, int veces, std::string& r, TramoAvance* avance = nullptr,
                     int primerPaso = 0);

}  // namespace dorvalis
