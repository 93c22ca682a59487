// The cost cap of the fuzz targets: the inputs that took seconds are skipped, the ordinary powers
// and products still run.
#include <gtest/gtest.h>

#include "fuzz/coste.h"

using namespace dorvalis::fuzz;

TEST(CosteFuzz, SaltaLoCaroYDejaLoCorriente) {
  struct Caso {
    const char* texto;
    bool variasVariables;
    bool caro;
  };
  const Caso casos[] = {
      // Inputs of the campaigns, each over ten seconds.
      {"10/009/-X-2/(9/X^3E015-X)^-010700", false, true},
      {"0166+X-2/(X-1/9/X*578+X^9-9/X^57E0112-X^57E00+3-X/2^+0/-X^43/07/+02+0/-X^43/07/+02)^+6", false, true},
      {"(-44/333^34^33+SLN(213)+SLN(209))^9", true, true},
      {"(X+1)^X", false, true},               // an exponent that is no number
      {"(X+1)*(X+2)^2*(X+3)^(2)", false, false},
      {"(X^2+X+1)^30", false, false},
      {"(X+1)^60-1/(X-1)^3", false, false},
      {"X^10700+333^34^33*X", false, false},   // powers of one term
      {"SIN((X+1)^4)^2", false, false},
      {"(A+B+C)^5", true, false},
      {"(A+B+C)^6", true, true},
      {"2X+3Y=5\r\n' comentario\r\nX-Y=1", true, false},  // lines of a workbench
      {"", false, false},
      {"((((", false, false},
      {")^^(-", false, false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(DemasiadoCaro(c.texto, c.variasVariables), c.caro)
        << c.texto << ": " << TerminosEstimados(c.texto, c.variasVariables);
}

TEST(CosteFuzz, ExponenteFraccionario) {
  const std::pair<const char*, bool> casos[] = {
      {"X^.08-6/X^4/3-3030", true}, {"(X+1)^(-1.25)", true}, {"X^2.0+X^3", false}, {"X^-2+2.5*X", false}, {"X^", false},
  };
  for (const auto& [texto, fraccionario] : casos) EXPECT_EQ(ExponenteFraccionario(texto), fraccionario) << texto;
}
