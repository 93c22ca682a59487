#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/derivative/deriva.h"
#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "platform/prueba/servicios_grabados.h"

using namespace dorvalis;

namespace {

struct Caso {
  const char* texto;
  const char* derivada;
};

// Texts as Sintaxis leaves them; the derivative keeps the rules' parentheses and factor order.
const Caso kReglas[] = {
    {"X", "1"},
    {"5", "0"},
    {"X^2", "2*X^(2-1)*1"},
    {"X^2+3*X", "(2*X^(2-1)*1+3*1)"},
    {"SIN(X)", "1*COS(X)"},
    {"COS(X)", "-1*SIN(X)"},
    {"EXP(2*X)", "2*1*EXP(2*X)"},
    {"LOG(X)", "1/(X)"},
    {"X*SIN(X)", "(X*1*COS(X)+SIN(X)*1)"},
    {"(X+1)/(X-1)", "((X-1)*1-(X+1)*1)/(X-1)^2"},
    {"3*X^2-2*X+1", "(3*2*X^(2-1)*1-2*1)"},
    {"1/X", "-1*1/X^2"},
    {"X/2", "2*1/2^2"},
    {"X-1", "1"},
    {"-X", "-1"},
    {"-X^2", "-2*X^(2-1)*1"},
    {"X-2-X", "(1-1)"},
    {"2*-X", "2*-1"},
    {"X^-1", "-1*X^(-1-1)*1"},
    {"2^X", "2^X*1*LOG(2)"},
    {"X^X", "(X^X*1*LOG(X)+X*X^(X-1)*1)"},
    {"SEC(X)", "-1*-1*SIN(X)/COS(X)^2"},
    {"COSEC(X)", "-1*1*COS(X)/SIN(X)^2"},
    {"TAN(X)", "1/COS(X)^2"},
    {"ATN(X)", "1/(1+(X)^2)"},
    {"SQR(X)", "1/(2*SQR(X))"},
    {"1E-05*X", "1E-05*1"},
    // Powers chain from the left as compiled, (X^2)^3: the last "^" splits.
    {"X^2^3", "3*X^2^(3-1)*2*X^(2-1)*1"},
    // A sign after the exponent marker is the number's, not a difference or a sum.
    {"X*1E+15", "1E+15*1"},
    {"X-1E-05", "1"},
    // Enclosing parentheses are peeled however deep; a constant argument gives 0.
    {"((((X))))", "1"},
    {"SIN(2)", "0"},
    {"EXP(2)*X", "(EXP(2)*1+X*0)"},
    {"X/2/X", "(X*2*1/2^2-X/2*1)/X^2"},
    {"-5", "0"},
    // A sign after "*" or "/" goes with the operand that follows it, before its power, as compiled.
    {"2*-X^2", "2*2*(-X)^(2-1)*-1"},
    {"X*-1.2E-05^0/5", "(-1.2E-05)^0/5*1"},
    {"2*-SIN(X)^2", "2*2*(-SIN(X))^(2-1)*-1*COS(X)"},
    {"3*5^2/X", "3*-(5^2)*1/X^2"},
    {"3*COS(2^X)", "3*-(2^X)*1*LOG(2)*SIN(2^X)"},
    {"2*COS(X)", "2*-1*SIN(X)"},  // no power after the sign: written as the rules give it
};

}  // namespace

TEST(Deriva, TextosDeLasReglas) {
  for (const auto& c : kReglas) EXPECT_EQ(Deriva(c.texto), c.derivada) << c.texto;
}

TEST(Deriva, ReglasQueNoSeAplicanDejanElTexto) {
  std::string t = "SIN(X+1)";
  EXPECT_TRUE(ReglaSuma(t));
  EXPECT_TRUE(ReglaResta(t));
  EXPECT_TRUE(ReglaProducto(t));
  EXPECT_TRUE(ReglaCociente(t));
  EXPECT_TRUE(ReglaPotencia(t));
  EXPECT_EQ(t, "SIN(X+1)");
  std::string resta = "X-1-X";  // split at the last top-level "-"
  EXPECT_FALSE(ReglaResta(resta));
  EXPECT_EQ(resta, "(D(X-1)D-D(X)D)");
}

TEST(Deriva, ExtraeLaPeticionMasALaIzquierda) {
  std::string antes, despues, w = "(D(X)D+D(X^2)D)";
  ExtraeDerivada(antes, w, despues);
  EXPECT_EQ(antes, "(");
  EXPECT_EQ(w, "X");
  EXPECT_EQ(despues, "+D(X^2)D)");
}

TEST(Deriva, FueraDeParentesisGuardaLaProfundidad) {
  const std::string t = "(X)+1";
  const bool esperado[] = {false, false, true, true, true};
  std::int16_t profundidad = 7;
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(FueraDeParentesis(t, i, profundidad), esperado[i - 1]) << i;
  EXPECT_FALSE(FueraDeParentesis("((", 1, profundidad));  // i = 1 starts again from depth 0
  EXPECT_FALSE(FueraDeParentesis("((", 2, profundidad));
  EXPECT_EQ(profundidad, 2);
}

TEST(Deriva, FuncionDesconocidaDaUnTrozoVacio) {
  EXPECT_EQ(DerivaFuncion("FOO(X)"), "");
  EXPECT_EQ(DerivaFuncion("COS(3)"), "0");
}

// The derivative text compiles and agrees with a central difference quotient.
TEST(Deriva, ValorNumericoCoincideConElCocienteIncremental) {
  struct Numerico {
    const char* texto;
    double x;
  };
  const Numerico casos[] = {
      {"X^3-2*X^2+X", 1.7},  {"SIN(X)*COS(X)", .4},    {"(X+1)/(X-1)", 3},
      {"EXP(-X*X/2)", .8},   {"LOG(X^2+1)*ATN(X)", 2}, {"SQR(X)/X^X", 1.3},
      {"SEC(X)-COSEC(X)", 1}, {"ARCSIN(X/2)", .6},     {"TAN(2*X)^2", .3},
      // Regression: chained powers were differentiated as X^(2^3) while they compile as (X^2)^3.
      {"X^2^3", 1.1},        {"2^-X^2", .7},           {"X^X^2", 1.2},
      // Regression: a sign after "*" or "/" was taken for the whole power that follows it, -(X^2),
      // while the compiler binds it to the base, (-X)^2.
      {"2*-X^2", .9},        {"2/-X^2", 1.3},          {"X*-2^2/5", .5},
      {"2*-(X+1)^3*X", .4},  {"2*-SIN(X)^2", .6},      {"X*-1.5E-01^2", 1.1},
      // Regression: a rule's own sign ("-u*v'/v^2", "-u'*SIN(u)") written after "*" in front of a
      // power was read by the compiler as the base's.
      {"3*5^2/X", 1.3},      {"3*COS(2^X)", .4},       {"-1^4/2^X*8^2", .7},
  };
  for (const auto& c : casos) {
    std::string f = c.texto;
    ASSERT_TRUE(SintaxisValida(f)) << c.texto;
    const std::string d = Deriva(f);
    auto valor = [](const std::string& t, double x) {
      std::int16_t codigo = 0;
      const double v = FuncionCompilada(t).Evalua(x, codigo);
      EXPECT_EQ(codigo, 0) << t << " at " << x;
      return v;
    };
    const double e = 1e-5;
    const double cociente = (valor(f, c.x + e) - valor(f, c.x - e)) / (2 * e);
    const double derivada = valor(d, c.x);
    EXPECT_NEAR(derivada, cociente, 1e-6 * (1 + std::fabs(cociente))) << c.texto << " -> " << d;
  }
}

TEST(Deriva, TextoDemasiadoLargoEsDesbordamiento) {
  const auto codigo = [](const std::string& t) {
    try {
      Deriva(t);
    } catch (const FalloEjecucion& f) {
      return f.Codigo();
    }
    return 0;
  };
  std::string largo = "X";
  while (largo.size() < 32766) largo += "+X";
  EXPECT_EQ(codigo(largo), 6);
  // Short enough to start with, but the working text outgrows the limit.
  std::string producto = "X";
  for (int i = 0; i < 600; ++i) producto += "*SIN(X)";
  EXPECT_EQ(codigo(producto), 6);
  EXPECT_EQ(codigo("X*SIN(X)"), 0);
}
