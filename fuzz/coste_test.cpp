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
      {"-818165+X-165+1/(X^81E025^2-8/+1)^+330+X-16-+X-1+2*+X", false, true},
      {"(SLN(213)^SLN(186)/SLN(38)/-SLN(122)^3^1^SLN(218)^33^+SLN(213)^SLN(38)+-SLN(61)+0^SLN(186)/333+3/SLN(122))^4",
       true, true},
      {"(X+1)^X", false, true},               // an exponent that is no number
      {"(X^2.5-8)^40", false, true},          // terms that compare in pairs
      {"(X^2.5-8)^20", false, false},
      {"(X+1)^200", false, false},
      {"(X+1)*(X+2)^2*(X+3)^(2)", false, false},
      {"(X^2+X+1)^30", false, false},
      {"(X+1)^60-1/(X-1)^3", false, false},
      {"X^10700+333^34^33*X", false, false},   // powers of one term
      {"SIN((X+1)^4)^2", false, false},
      {"(A+B+C)^5", true, false},
      {"(A+B+C)^9", true, false},             // terms that merge
      {"(A+B+C+SIN(A))^5", true, true},       // a function: terms that may not
      {"2X+3Y=5\r\n' comentario\r\nX-Y=1", true, false},  // lines of a workbench
      {"", false, false},
      {"((((", false, false},
      {")^^(-", false, false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(DemasiadoCaro(c.texto, c.variasVariables), c.caro)
        << c.texto << ": " << TerminosEstimados(c.texto, c.variasVariables);
}

TEST(CosteFuzz, PotenciasQueElDivisorNoAcaba) {
  const std::pair<const char*, bool> casos[] = {
      {"X-3^6-X^5+X^-22202--13", true}, {"X^1E400", true},       {"X^.08-6/X^4/3-3030", true},
      {"(X+1)^(-1.25)", true},          {"X^90/3", true},        {"X^5E-3", true},
      {"X^2.0+X^3", false},             {"X^-2+2.5*X^64", false}, {"X^2D1", false}, {"X^", false},
  };
  for (const auto& [texto, caro] : casos) EXPECT_EQ(DivisorCaro(texto), caro) << texto;
}
