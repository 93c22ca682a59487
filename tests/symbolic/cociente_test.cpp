/*
 * Checks quotients of sums, from the complete expansion down to the routines it is built on.
 * Common bases are found first, then the exponent to cancel for each, then both sides are divided
 * by that power. Answers are compared letter for letter, so the order of terms and the written
 * form count as much as the value.
 */
#include "engine/symbolic/cociente.h"

#include "engine/symbolic/desarrollo.h"
#include "tests/symbolic/comun_prueba.h"

using namespace dorvalis;
using namespace dorvalis::prueba;

namespace {

using Lista = std::vector<std::string>;

class CocienteTest : public SimbolicoTest {};

TEST_F(CocienteTest, CocientesDelDesarrolloCompleto) {
  // In "(X*SIN(X))/(X^2*SIN(X))" X has exponents 1 and 2, so X^1 is cancelled and one X stays
  // below. "(X^2-1)/(X-1)" is left whole: the terms without X leave no common base, and sums are
  // not factored.
  const struct {
    const char *entrada, *salida;
  } casos[] = {
      {"6/4", "1.5"},
      {"1/3", ".33333333"},
      {"(4*X+2)/2", "2*X+1"},
      {"(X+1)/(X+1)", "1"},
      {"(X^2+X)/X", "X+1"},
      {"X^2/X", "(1)/(X^-1)"},  // the exponent met first among the most frequent is cancelled
      {"(2*X)/(4*X)", ".5"},
      {"(-X)/X", "-1"},
      {"2^X/(2*X)", "(2^X)/(2*X)"},
      {"1/X", "(1)/(X)"},
      {"(X^2-1)/(X-1)", "(X^2-1)/(X-1)"},
      {"(1/X)/(1/X)", "1"},
      {"(X+1)/1E+20", "(X+1)/(1E+20)"},
      {"(X*SIN(X))/(X^2*SIN(X))", "(1)/(X)"},
      {"(X^3+X^2)/(X^2)", "X+1"},
      {"(X^2+3*X)/(X*SIN(X))", "(X+3)/(SIN(X))"},
  };
  for (const auto& c : casos) EXPECT_EQ(Desarrolla(cal, c.entrada, DesarrolloCompleto), c.salida) << c.entrada;
}

TEST_F(CocienteTest, DivisionNumerica) {
  EXPECT_EQ(DivideSumas(cal, "1", "3"), ".33333333");
  EXPECT_EQ(DivideSumas(cal, "X-3*X^2", "-2"), "-.5*X+1.5*X^2");
  EXPECT_EQ(CodigoDe([&] { DivideSumas(cal, "X", "0"); }), FalloDivisionCero);
  EXPECT_EQ(CodigoDe([&] { DivideSumas(cal, "1", "0"); }), FalloDivisionCero);
  // A zero numerator changes the code: 0/0 reports overflow, not division by zero.
  EXPECT_EQ(CodigoDe([&] { DivideSumas(cal, "0", "0"); }), FalloDesbordamiento);
  // With no decimals 1/3 rounds to 0, and the zero terms stay written.
  cal.CifrasRedondeo = 0;
  EXPECT_EQ(DivideSumas(cal, "X+1", "3"), "0+0");
}

TEST_F(CocienteTest, BasesYExponentes) {
  EXPECT_EQ(Piezas(BasesComunes(cal, "X^2+X")), (Lista{"X"}));
  EXPECT_EQ(Piezas(BasesComunes(cal, "3*X*SIN(X)")), (Lista{"X", "SIN(X)"}));
  // A base must appear in every term; the X of 2^X is an exponent and does not count.
  EXPECT_EQ(Piezas(BasesComunes(cal, "2^X+X")), Lista{});
  EXPECT_EQ(Piezas(BasesComunes(cal, "X^2+1")), Lista{});
  EXPECT_EQ(Piezas(BasesComunes(cal, "")), Lista{});
  EXPECT_EQ(Piezas(IntersecaBases(cal, {"", "X", "SIN(X)"}, {"", "SIN(X)", "COS(X)"})), (Lista{"SIN(X)"}));
  // Exponents are counted over both sums: here 2 and 1 tie and the first met wins, below 1 appears
  // twice.
  EXPECT_EQ(ExponenteMasFrecuente(cal, "X", "X^2", "X"), "2");
  EXPECT_EQ(ExponenteMasFrecuente(cal, "X", "X^2+X", "X"), "1");
  EXPECT_EQ(ExponenteMasFrecuente(cal, "X", "X^3+2*X^3", "X^2"), "3");

  // Both texts are rewritten in place.
  std::string a = "X^2+X", b = "X";
  DividePorPotencia(cal, a, b, "X", "1");
  EXPECT_EQ(a, "X+1");
  EXPECT_EQ(b, "1");
  EXPECT_EQ(NormalizaSuma(cal, "X*X+2*3"), "X^2+6");
}

}  // namespace
