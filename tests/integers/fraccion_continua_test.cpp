/*
 * Pins how decimal numbers become reduced fractions in text, first one double at a time, then
 * inside whole expressions. In the expression table the syntax check runs first on the same
 * string, and the conversion reads what it leaves there. Both conversions report overflow by
 * throwing, so those cases catch the failure and compare its code.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/expression/expresion.h"
#include "engine/integers/fraccion_continua.h"

namespace dorvalis {
namespace {

TEST(FraccionContinua, Table) {
  // The digits are taken as written, so 0.333 is 333/1000 and not 1/3; 123.456 is 123456/1000
  // divided through by 8.
  const std::pair<double, const char*> casos[] = {
      {0.75, "(3/4)"},
      {0.1, "(1/10)"},
      {0.333, "(333/1000)"},
      {2.5, "(5/2)"},
      {0.5, "(1/2)"},
      {0.142857, "(142857/1000000)"},
      {9.69907, "(969907/100000)"},  // the scaled 969907.0000000001 is rounded first
      {123.456, "(15432/125)"},
      {3, "3"},
      {0, "0"},
      {1.5e20, "1.5E+20"},
      {1.5e-7, "(3E-7/2)"},
      {1.25e-5, "(5E-5/4)"},
      {1e-8, "(1E-8)"},    // one-digit mantissa: the power of ten stays
      {3e-12, "(3E-12)"},
  };
  for (const auto& [x, esperado] : casos) EXPECT_EQ(FraccionContinua(x), esperado) << x;
}

TEST(FraccionContinua, ValueBeyondTheScalingOverflows) {
  try {
    FraccionContinua(4.9e-324);
    // Without this a quiet return would pass, since the check in the handler would not run.
    FAIL() << "no failure";
  } catch (const FalloEjecucion& e) {
    EXPECT_EQ(e.Codigo(), FalloDesbordamiento);
  }
}

TEST(ConvFrCont, Table) {
  Calculo cal;
  const std::pair<const char*, const char*> casos[] = {
      {"0.75*X^2+1.5*X-2", "(3/4)*X^2+(3/2)*X-2"},
      {"X+3", "X+3"},
      {"0.00000015*X", "(3E-7/2)*X"},
      {"SIN(0.5*X)", "SIN((1/2)*X)"},
      {"-0.5*X", "-(1/2)*X"},
      {"0.00000001*X+0.1", "(1E-8)*X+(1/10)"},
      {"X^2.5/0.25", "X^(5/2)/(1/4)"},
  };
  for (const auto& [entrada, esperado] : casos) {
    std::string texto = entrada;
    ASSERT_TRUE(SintaxisValida(cal, texto)) << entrada;
    std::string resultado;
    ConvFrCont(texto, resultado);
    EXPECT_EQ(resultado, esperado) << entrada << " normalised to " << texto;
    EXPECT_EQ(cal.CodigoError, 0);
  }
}

TEST(ConvFrCont, ResultTooLongForTheTextOverflows) {
  // Each three-character .5+ becomes the six-character (1/2)+, so 10000 of them grow from 30000
  // characters to 60000.
  std::string texto;
  while (texto.size() < 30000) texto += ".5+";
  texto += "1";
  std::string resultado = "sin tocar";
  try {
    ConvFrCont(texto, resultado);
    FAIL() << "no failure";
  } catch (const FalloEjecucion& e) {
    EXPECT_EQ(e.Codigo(), FalloDesbordamiento);
  }
  // A failed conversion leaves the caller's output string as it was.
  EXPECT_EQ(resultado, "sin tocar");
}

}  // namespace
}  // namespace dorvalis
