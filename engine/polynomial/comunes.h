// The greatest common divisor and least common multiple of a list of loaded polynomials, with
// Euclid's algorithm on the texts, mended by the exact polynomials where it is certainly wrong.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/expression/calculo.h"
#include "engine/polynomial/exacto.h"

namespace dorvalis {

// f and exactas hold the loaded texts and their exact loads from index 1 (element 0 unused); an
// exact load may be missing. When every function has an exact load that is a non-zero
// polynomial and the exact greatest common divisor has a higher degree than the one Euclid's
// algorithm on the texts leaves (or that algorithm overflows or divides by a zero remainder), the
// answer is the exact one in the scale of McdExacto; otherwise it is Euclid's, exactly as before.
std::string McdFunciones(Calculo& cal, const std::vector<std::string>& f,
                         const std::vector<std::optional<FuncionExacta>>& exactas);

// The same rule for the least common multiple: one function after the other, the product divided
// by the greatest common divisor; the exact answer divides by the exact one in McdExacto's scale.
// It is also the answer where the text division leaves a quotient, which no polynomial multiple is.
std::string McmFunciones(Calculo& cal, const std::vector<std::string>& f,
                         const std::vector<std::optional<FuncionExacta>>& exactas);

// The degree of a polynomial text, -1 for "0".
double GradoTexto(Calculo& cal, const std::string& texto);

}  // namespace dorvalis
