#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/polynomial/polinomio.h"

namespace dorvalis {
namespace {

class Polinomios : public ::testing::Test {
 protected:
  void SetUp() override {
  }
  Calculo cal;
};

// The code of the failure f ends with, 0 when it ends normally.
template <class F>
int CodigoDe(F f) {
  try {
    f();
  } catch (const FalloEjecucion& e) {
    return e.Codigo();
  }
  return 0;
}

struct CasoTerminos {
  std::string texto;
  std::vector<std::pair<double, double>> terminos;  // coefficient, exponent
};

TEST_F(Polinomios, ParsesTermsWithTheirOwnSigns) {
  const CasoTerminos casos[] = {
      {"", {}},
      {"0", {{0, 0}}},
      {"X", {{1, 1}}},
      {"-X^2", {{-1, 2}}},
      {"3*X", {{3, 1}}},
      {"2.5E-3*X^2", {{0.0025, 2}}},  // the "-" after "E" belongs to the number
      {"X^-2", {{1, -2}}},
      {"12*X^3+.5*X^2-X+7", {{12, 3}, {0.5, 2}, {-1, 1}, {7, 0}}},
      {"1E+20*X-1.5E-07", {{1e20, 1}, {-1.5e-07, 0}}},
      {"-2*X^1.5-X^1", {{-2, 1.5}, {-1, 1}}},
      // Regression: the symbolic product writes an exponent in exponent form in parentheses, and
      // "X^(8.5E-07)" was read as X^0, "X^(-1E-07)" split into two terms.
      {"1.2*X^(8.5E-07)-3", {{1.2, 8.5e-07}, {-3, 0}}},
      {"X^(-1E-07)+2*X", {{1, -1e-07}, {2, 1}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const ListaTerminos t = LeeTerminos(c.texto);
    ASSERT_EQ(t.size(), c.terminos.size() + 1);
    for (std::size_t i = 0; i < c.terminos.size(); ++i) {
      EXPECT_DOUBLE_EQ(t[i + 1].Coeficiente, c.terminos[i].first);
      EXPECT_DOUBLE_EQ(t[i + 1].Exponente, c.terminos[i].second);
    }
  }
  EXPECT_FALSE(LeeTerminos("7")[1].ContieneX);
  EXPECT_TRUE(LeeTerminos("-X")[1].ContieneX);
}

TEST_F(Polinomios, NormalAndDisplayForms) {
  const std::pair<const char*, const char*> normal[] = {
      {"X^2+3-2*X", "1*X^2-2*X^1+3*X^0"},
      {"X+X+X", "3*X^1"},
      {"X-X", "0*X^1"},
      {"X^-1+X^.5+2", "1*X^.5+2*X^0+1*X^-1"},
      {"", ""},
  };
  for (auto [texto, esperado] : normal) EXPECT_EQ(NormalizaPolinomio(texto), esperado) << texto;

  const std::pair<const char*, const char*> pantalla[] = {
      {"1*X^2-2*X^1+3*X^0", "X^2-2*X+3"},
      {"-1*X^0", "-1"},
      {"0*X^1", "0"},
      {"1E-09*X^2+1", "1"},  // rounds to 0 with 8 decimals and goes
      {"0.5*X^2", ".5*X^2"},
      {"-1*X^1+1*X^0", "-X+1"},
      {"1*X^-2-1*X^3", "X^-2-X^3"},  // no sorting
      {"", "0"},
  };
  for (auto [texto, esperado] : pantalla) EXPECT_EQ(FormatoPolinomio(cal, texto), esperado) << texto;

  EXPECT_EQ(FormatoFuncionRacional(cal, "(1*X^1+1*X^0)/(1*X^1-1*X^0)"), "(X+1)/(X-1)");
  EXPECT_EQ(FormatoFuncionRacional(cal, "2*X^1"), "2*X");
  cal.CifrasRedondeo = 2;
  EXPECT_EQ(FormatoPolinomio(cal, "1.004*X^2.001+.333*X"), "X^2+.33*X");
}

TEST_F(Polinomios, NormalFormOverflowsWhenCoefficientsDo) {
  EXPECT_EQ(CodigoDe([&] { NormalizaPolinomio("1E+308*X+1E+308*X"); }), FalloDesbordamiento);
}

struct CasoDivision {
  const char* dividendo;
  const char* divisor;
  const char* cociente;
  const char* resto;
  const char* escalado;
};

TEST_F(Polinomios, LongDivision) {
  const CasoDivision casos[] = {
      {"X^2-1", "X-1", "1*X^1+1*X^0", "0", "1*X^1+1*X^0"},
      {"X^2+1", "X", "1*X^1", "1", "1*X^1"},
      {"1", "X", "1*X^-1", "0", "1*X^-1"},  // the first step is always made
      {"2*X^2-2", "4*X+4", ".5*X^1-.5*X^0", "0", "2*X^1-2*X^0"},
      {"X^2-1", "-2*X-2", "-.5*X^1+.5*X^0", "0", "1*X^1-1*X^0"},
      {"6", "3", "2*X^0", "0", "6*X^0"},
      // A divisor out of order still divides by its leading term.
      {"X^2+2*X+1", "1+X", "1*X^1+1*X^0", "0", "1*X^1+1*X^0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.dividendo) + " / " + c.divisor);
    std::string q, r, ql;
    DividePolinomios(cal, c.dividendo, c.divisor, q, r, ql);
    EXPECT_EQ(q, c.cociente);
    EXPECT_EQ(r, c.resto);
    EXPECT_EQ(ql, c.escalado);
  }
}

TEST_F(Polinomios, GreatestCommonDivisorKeepsTheDivisionsScale) {
  const struct {
    const char* a;
    const char* b;
    const char* mcd;
  } tabla[] = {
      {"X^2-1", "X^2+2*X+1", "-2*X-2"},
      {"X+1", "X+2", "-1"},
      {"0", "5", "5"},
      {"2*X+2", "4*X+4", "4*X+4"},
      {"4*X+4", "2*X+2", "2*X+2"},
      {"X^3-X", "X^2-1", "X^2-1"},
      {"X+1", "X^2-1", "X+1"},  // the higher degree is reduced first
  };
  for (const auto& c : tabla) EXPECT_EQ(McdPolinomios(cal, c.a, c.b), c.mcd) << c.a << " , " << c.b;

  EXPECT_EQ(CodigoDe([&] { McdPolinomios(cal, "X+1", "0"); }), FalloDivisionCero);
  EXPECT_EQ(CodigoDe([&] { McdPolinomios(cal, "0", "X+1"); }), FalloDivisionCero);
  EXPECT_EQ(CodigoDe([&] { McdPolinomios(cal, "5", "0"); }), FalloDivisionCero);
  EXPECT_EQ(CodigoDe([&] {
              std::string q, r, ql;
              DividePolinomios(cal, "X^2", "0", q, r, ql);
            }),
            FalloDivisionCero);
}

TEST_F(Polinomios, EndlessReductionsEndWithOverflow) {
  // Exponents a hundred-millionth apart would take a hundred million steps.
  EXPECT_EQ(CodigoDe([&] { McdPolinomios(cal, "X+1", "X^.00000001+1"); }), FalloDesbordamiento);
  EXPECT_EQ(CodigoDe([&] {
              std::string q, r, ql;
              DividePolinomios(cal, "X", "X^.00000001+1", q, r, ql);
            }),
            FalloDesbordamiento);
  // Coefficients at the edge of the range overflow instead of wrapping round.
  EXPECT_EQ(CodigoDe([&] {
              std::string q, r, ql;
              DividePolinomios(cal, "1E+308*X^2", ".001*X", q, r, ql);
            }),
            FalloDesbordamiento);
}

}  // namespace
}  // namespace dorvalis
