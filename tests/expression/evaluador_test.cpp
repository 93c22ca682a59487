/*
 * Compiles short formulas in X and checks the value and failure code each one gives at chosen
 * points. A text goes through the syntax check, is compiled to a function object or a bare
 * instruction table, and is then evaluated with a code passed by reference. An evaluation writes
 * that code only on failure, so a test that expects 0 must start from 0. The free functions take
 * no code and report failure by throwing instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "platform/prueba/servicios_grabados.h"

using namespace dorvalis;

namespace {

struct CasoEvaluacion {
  const char* texto;
  double x;
  int codigo;    // expected CódigoError
  double valor;  // expected value when código is 0
};

}  // namespace

// A few codes are easy to misjudge: X/X at 0 gives 6, not the 11 of 1/X, and ARCSIN at exactly 1
// gives 11, while beyond 1 it gives 5. (-8)^(1/3) fails with 5 although -8 has a real cube root,
// because the exponent is just the quotient 1/3.
TEST(FuncionCompilada, CodigosDeFallo) {
  Calculo cal;
  const CasoEvaluacion casos[] = {
      {"1/X", 0, 11, 0},        {"1/X", 2, 0, 0.5},        {"LOG(X)", 0, 5, 0},
      {"LOG(X)", -1, 5, 0},     {"SQR(X)", -1, 5, 0},      {"EXP(X)", 1000, 6, 0},
      {"X/X", 0, 6, 0},         {"ARCSIN(X)", 1, 11, 0},   {"ARCSIN(X)", 1.5, 5, 0},
      {"ARCSIN(X)", 0.5, 0, 0.523598775598299}, {"COSEC(X)", 0, 11, 0},
      {"(-8)^(1/3)", 0, 5, 0},  {"2^.5", 0, 0, std::sqrt(2.0)}, {"X^-1", 0, 11, 0},
      {"X^2", -3, 0, 9},        {"X^3", -2, 0, -8},        {"10^X", 400, 6, 0},
      {"X*X", 1e200, 6, 0},     {"X-X", 0, 0, 0},          {"0^0", 0, 0, 1},
      {"TAN(X)", 1, 0, std::tan(1.0)},
  };
  for (const auto& c : casos) {
    // The check and the compilation share this one string, so whatever the check leaves in it is
    // what gets compiled.
    std::string texto = c.texto;
    ASSERT_TRUE(SintaxisValida(cal, texto)) << c.texto;
    const FuncionCompilada f(texto);
    std::int16_t codigo = 0;
    const double v = f.Evalua(c.x, codigo);
    EXPECT_EQ(codigo, c.codigo) << c.texto << " at " << c.x;
    // On a failing case the table's value is only a filler and is not compared.
    if (c.codigo == 0) {
      EXPECT_NEAR(v, c.valor, 1e-14) << c.texto;
    }
  }
}

TEST(FuncionCompilada, SecanteCercaDelPoloEsFinita) {
  Calculo cal;
  std::string texto = "SEC(X)";
  ASSERT_TRUE(SintaxisValida(cal, texto));
  std::int16_t codigo = 0;
  // This X lies about 3.4e-15 past pi/2, so the secant is near -3e14: huge, negative and still
  // finite, hence the absolute value.
  EXPECT_GT(std::abs(FuncionCompilada(texto).Evalua(1.5707963267949, codigo)), 1e12);
  EXPECT_EQ(codigo, 0);
}

// The first failure stops the run; nobody but the caller clears the code.
TEST(FuncionCompilada, ElPrimerFalloDetieneYElCodigoPersiste) {
  std::int16_t codigo = 0;
  // At 0 the logarithm fails first with 5; had the run gone on, 1/(X-X) would have given 11.
  EXPECT_TRUE(std::isnan(FuncionCompilada("LOG(X)+1/(X-X)").Evalua(0, codigo)));
  EXPECT_EQ(codigo, 5);
  EXPECT_EQ(FuncionCompilada("X+1").Evalua(1, codigo), 2);
  EXPECT_EQ(codigo, 5);
}

// The compilation's code fails the first evaluation of a fresh compilation, and only that one.
TEST(FuncionCompilada, ElCodigoDeLaCompilacionFallaLaPrimeraEvaluacion) {
  Calculo cal;
  const FuncionCompilada f = CompilaFuncion(cal, "X+1E+999");
  EXPECT_EQ(f.CodigoCompilacion(), FalloDesbordamiento);
  double v = 0;
  EXPECT_FALSE(ValorEn(cal, f, 2, v));
  EXPECT_EQ(cal.CodigoError, 0);
  EXPECT_TRUE(ValorEn(cal, f, 2, v));
  // At X=2 the result is exactly 2, so the constant that overflowed adds nothing to the sum.
  EXPECT_EQ(v, 2);
}

// Only the range [0, 1) is checked, at every draw.
TEST(FuncionCompilada, SlnDeCeroEsAleatorio) {
  ServiciosGrabados servicios;
  const FuncionCompilada f("SLN(0)");
  for (int i = 0; i < 100; ++i) {
    std::int16_t codigo = 0;
    const double v = f.Evalua(0, codigo);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 1);
  }
}

TEST(FuncionesDerivadas, FallosAlLlamador) {
  EXPECT_DOUBLE_EQ(Secante(0), 1);
  EXPECT_DOUBLE_EQ(Cosecante(M_PI / 2), 1);
  EXPECT_NEAR(ArcoSeno(0.5), M_PI / 6, 1e-15);
  const struct { double (*f)(double); double x; int codigo; } casos[] = {
      {Cosecante, 0, 11}, {ArcoSeno, 1, 11}, {ArcoSeno, -1.5, 5},
  };
  for (const auto& c : casos) {
    try {
      c.f(c.x);
      // Reached only if the call returned without throwing.
      ADD_FAILURE() << c.x;
    } catch (const FalloEjecucion& f) {
      EXPECT_EQ(f.Codigo(), c.codigo);
    }
  }
}

// Whole powers may be computed without pow only where the bits are pow's own.
TEST(FuncionCompilada, PotenciasEnterasIgualesBitABitAPow) {
  std::mt19937_64 azar(99);
  std::uniform_real_distribution<double> mantisa(-2, 2);
  std::uniform_int_distribution<int> escala(-40, 40);
  // Runs past 64, the last exponent the derivation turns into a whole power, so both ways of
  // computing are compared.
  for (int n = 1; n <= 70; ++n) {
    const FuncionCompilada f("X^" + std::to_string(n));
    for (int k = 0; k < 3000; ++k) {
      // The scale narrows as n grows to keep x^n within range: for n = 70 the divisor is 9, the
      // scale at most 4, and |x| at most 32, so the power stays below 2^351.
      const double x = std::ldexp(mantisa(azar), escala(azar) / (1 + n / 8));
      std::int16_t codigo = 0;
      const double v = f.Evalua(x, codigo);
      const double esperado = std::pow(x, n);
      if (!std::isfinite(esperado)) continue;
      ASSERT_EQ(codigo, 0) << x << "^" << n;
      ASSERT_EQ(v, esperado) << x << "^" << n;
    }
  }
}

// A table evaluated on its own registers: another table run in between changes nothing in it or
// in its values, and the calculation's error code is left alone.
TEST(Evalua, SoloLeeLaTablaDada) {
  Calculo cal;
  const TablaInstrucciones f = CompilaTabla(cal, "SIN(X)*X^2+3/X");
  const TablaInstrucciones g = CompilaTabla(cal, "LOG(X)");
  const TablaInstrucciones copiaF = f, copiaG = g;
  for (double x : {0.5, 2.0, -3.0, 0.0}) {
    std::int16_t cf = 0, cg = 0;
    // Both tables run at each point, so a failure of LOG at -3 must leave f's value and code
    // untouched.
    const double vf = Evalua(f, x, cf);
    const double vg = Evalua(g, x, cg);
    EXPECT_EQ(cal.CodigoError, 0);
    if (x == 0) {
      EXPECT_EQ(cf, FalloDivisionCero);
      EXPECT_TRUE(std::isnan(vf));
    } else {
      EXPECT_EQ(cf, 0);
      // Exact equality: the expected value does the same operations in the same order as the
      // formula.
      EXPECT_EQ(vf, std::sin(x) * std::pow(x, 2) + 3 / x);
    }
    EXPECT_EQ(cg, x > 0 ? 0 : FalloArgumento);
    if (x > 0) {
      EXPECT_EQ(vg, std::log(x));
    }
  }
  EXPECT_EQ(f, copiaF);
  EXPECT_EQ(g, copiaG);
  // The code of an earlier failure stays where a later run succeeds.
  std::int16_t codigo = FalloDesbordamiento;
  EXPECT_EQ(Evalua(f, 2, codigo), std::sin(2.0) * 4 + 1.5);
  EXPECT_EQ(codigo, FalloDesbordamiento);
}
