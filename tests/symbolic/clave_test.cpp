#include <gtest/gtest.h>

#include <string>

#include "engine/symbolic/clave.h"
#include "engine/symbolic/desarrollo.h"
#include "engine/symbolic/multivariable.h"
#include "tests/symbolic/comun_prueba.h"
#include "tests/symbolic/referencia/algebra.h"
#include "tests/symbolic/referencia/desarrollo.h"

namespace dorvalis::prueba {
namespace {

using ClaveTest = SimbolicoTest;

TEST_F(ClaveTest, LasPotenciasDeVariablesTienenClave) {
  struct Caso {
    const char* a;
    const char* b;
    bool iguales;
  };
  const Caso casos[] = {
      {"X^2", "X^2", true},
      {"X", "X^1", true},
      {"SLN(65)*SLN(66)", "SLN(66)*SLN(65)", true},
      {"SLN(65)^2*X^.5", "X^0.5*SLN(65)^2", true},
      {"X^0", "SLN(65)^0", true},  // both are 1
      {"X^700", "X^701", false},
      {"X^-55", "X^-56", false},
      {"SLN(65)", "SLN(66)", false},
      {"SLN(65)", "SLN(065)", false},  // the comparison took them for two variables as well
      {"", "", true},
      {"", "X^0", false},  // a constant term is like constants only
  };
  for (const auto& c : casos) {
    std::string ca, cb;
    ASSERT_TRUE(ClaveLiteral(c.a, ca)) << c.a;
    ASSERT_TRUE(ClaveLiteral(c.b, cb)) << c.b;
    EXPECT_EQ(ca == cb, c.iguales) << c.a << " / " << c.b;
  }
}

TEST_F(ClaveTest, LoDemasQuedaParaLaComparacionNumerica) {
  for (const char* l : {"X*X", "X^2*X", "SIN(X)", "X^X", "X^(1+X)", "X^1E-05", "(X)", "2^X", "X^+2",
                        "((1)/(X))", "SLN(A)", "SLN()", "X-X", "Y"}) {
    std::string c;
    EXPECT_FALSE(ClaveLiteral(l, c)) << l;
  }
  // Without keys on both sides the numbers decide, as before.
  EXPECT_TRUE(Semejantes(cal, "X^2", "X*X"));
  EXPECT_TRUE(Semejantes(cal, "X", "(X)"));
  EXPECT_FALSE(Semejantes(cal, "SIN(X)", "COS(X)"));
}

// A literal with functions has the key of its factors: the same factors in any order, a plain
// exponent read as a number. Other keys leave the question to the values.
TEST_F(ClaveTest, LosProductosDeFactoresTienenClave) {
  struct Caso {
    const char* a;
    const char* b;
    bool iguales;
  };
  const Caso casos[] = {
      {"EXP(X)^2*SIN(X)*X", "SIN(X)*X*EXP(X)^2", true},
      {"SIN(X)^1*COS(X)", "COS(X)*SIN(X)", true},
      {"SIN(X)^(2)*X^X", "X^X*SIN(X)^2.0", true},
      {"((1)/(X))*SIN(X)", "SIN(X)*((1)/(X))", true},
      {"SIN(X)^2^3", "SIN(X)^8", false},  // (SIN(X)^2)^3: only a plain exponent is read
      {"SIN(X+1)", "SIN(1+X)", false},
      {"SIN(X)*SIN(X)", "SIN(X)^2", false},
      {"SIN(X)^0", "COS(X)^0", false},
      {"SIN(X)*2", "SIN(X)*3", false},
  };
  for (const auto& c : casos) {
    std::string ca, cb;
    ASSERT_EQ(ClaveDe(c.a, ca), TipoClave::Factores) << c.a;
    ASSERT_EQ(ClaveDe(c.b, cb), TipoClave::Factores) << c.b;
    EXPECT_EQ(ca == cb, c.iguales) << c.a << " / " << c.b;
  }
  // A sign or a sum at the top would make the factors depend on their place.
  for (const char* l : {"X+1", "SIN(X)*-X", "-SIN(X)", "SIN(X)**X", "SIN(X", "SIN(X))", "SIN(X)^", "EXP(X)-1*SIN(X)",
                        "SIN(X)/-X"}) {
    std::string c;
    EXPECT_EQ(ClaveDe(l, c), TipoClave::Ninguna) << l;
  }
  std::string c;
  EXPECT_EQ(ClaveDe("X^2*SLN(65)", c), TipoClave::Potencias);
  // Equal keys are alike without values: these have none anywhere. Unequal ones compare values.
  EXPECT_TRUE(Semejantes(cal, "SQR(-X^2-1)*SIN(X)", "SIN(X)*SQR(-X^2-1)"));
  EXPECT_FALSE(Equivalentes(cal, "SQR(-X^2-1)*SIN(X)", "SIN(X)*SQR(-X^2-1)"));
  EXPECT_TRUE(Semejantes(cal, "SIN(X+1)*X", "X*SIN(1+X)"));
  EXPECT_FALSE(Semejantes(cal, "SIN(X+1)*X", "X*SIN(2+X)"));
}

// Ten random points could not tell these powers apart: under some seeds the like-term collection
// took them for one. The key keeps them apart under every seed.
TEST_F(ClaveTest, PotenciasAltasNoSeConfundenConNingunaSemilla) {
  struct Caso {
    const char* texto;
    int cifras;
    const char* respuesta;
  };
  const Caso casos[] = {
      {"X^700+X^701", 8, "X^700+X^701"},
      {"X^-55+X^-56", 15, "X^-55+X^-56"},
      {"X^-570+X^-571", 8, "X^-570+X^-571"},
      {"X^(-5)+X^(-6)", 0, "X^-5+X^-6"},
  };
  for (const auto& c : casos) {
    bool antesFallaba = false;
    for (std::uint64_t semilla = 1; semilla <= 20; ++semilla) {
      cal.CifrasRedondeo = static_cast<std::int16_t>(c.cifras);
      servicios.Siembra(semilla);
      EXPECT_EQ(Desarrolla(cal, c.texto, DesarrolloCompleto), c.respuesta) << c.texto << " semilla " << semilla;
      servicios.Siembra(semilla);
      antesFallaba = antesFallaba || Desarrolla(cal, c.texto, [&](std::string& t) {
                       referencia::Modulo.cal.CifrasRedondeo = cal.CifrasRedondeo;
                       referencia::CompilaExpresion(t);
                       referencia::DesarrolloCompleto(t);
                     }) != c.respuesta;
    }
    EXPECT_TRUE(antesFallaba) << c.texto << ": the reference no longer shows the mended fault";
  }
}

// Multivariable powers whose expansion cannot fit in the text limit end with the overflow before
// multiplying out; those that can fit are left alone.
TEST_F(ClaveTest, PotenciaQueNoCabeDesbordaSinMultiplicar) {
  struct Caso {
    const char* base;
    int exponente;
    bool seguro;
  };
  const Caso casos[] = {
      {"A+B+C+D+E+F+G+H", 12, true},  // 50 388 terms
      {"A-B", 1000, true},            // 1 001 terms of 38 characters at the least
      {"X+Y", 3000, true},
      {"X+1", 3000, true},
      {"A-B", 700, false},  // it fits
      {"A+B+C+1", 6, false},
      {"X+1", 1000, false},
      {"A+B+C+D+E+F+G+H", 5, false},
      {".5*A+B", 5000, false},   // coefficients below 1 can fall to 0
      {"A+A", 20000, false},     // the same variable twice: fewer terms
      {"A^2+B", 20000, false},   // only plain variables are counted
      {"SIN(A)+B", 20000, false},
  };
  for (const auto& c : casos) {
    const std::string base = SustituyeVariables(c.base);
    EXPECT_EQ(DesbordaSeguro(base, c.exponente), c.seguro) << c.base << "^" << c.exponente;
  }
  EXPECT_EQ(CodigoDe([&] { Desarrolla(cal, SustituyeVariables("(A+B+C+D+E+F+G+H)^12"), DesarrolloCompleto, true); }),
            FalloDesbordamiento);
}

}  // namespace
}  // namespace dorvalis::prueba
