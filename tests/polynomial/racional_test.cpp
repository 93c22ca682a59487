#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/polynomial/factorizacion.h"
#include "engine/polynomial/lagrange.h"
#include "engine/polynomial/polinomio.h"
#include "engine/polynomial/racional.h"
#include "engine/polynomial/simplificacion.h"
#include "platform/prueba/servicios_grabados.h"

namespace dorvalis {
namespace {

const std::string NoRacional =
    "Se esperaba una función racional de la variable X \r\nEjemplo :\r\n12*X^3+(1/3)*X^2-2";
const std::string PorCero = "Se intentó dividir por cero, la operación solicitada será cancelada";
const std::string Argumento = "El argumento de una función es invalido, la operación solicitada será cancelada";
const std::string Desborde = "Se produjo un desbordamiento, la operación solicitada será cancelada";

class Racionales : public ::testing::Test {
 protected:
  void SetUp() override {
  }

  // Checks, compiles and loads the text as an operation does; the text as it then stands, the
  // load's messages in diagnosticos.
  std::string Carga(std::string texto) {
    EXPECT_TRUE(SintaxisValida(cal, texto)) << texto;
    diagnosticos.clear();
    CargaFuncionRacional(cal, CompilaTabla(cal, texto), texto, diagnosticos);
    return texto;
  }
  std::vector<std::string> Textos() const {
    std::vector<std::string> r;
    for (const Diagnostico& d : diagnosticos) r.push_back(d.Texto);
    return r;
  }
  Diagnosticos diagnosticos;

  ServiciosGrabados servicios;
  Calculo cal;
};

TEST_F(Racionales, LoadsExpressionsAsPolynomialsOrQuotients) {
  const std::pair<const char*, const char*> casos[] = {
      {"12*X^3+(1/3)*X^2-2", "12*X^3+.33333333*X^2-2"},
      {"(X^2-1)/(X-1)", "X+1"},  // divides exactly
      {"1/X", "X^-1"},
      {"(X^2+1)/X", "(X^2+1)/(X)"},
      {"(X+1)^-1", "(1)/(X+1)"},
      {"(X+1)^0", "1"},
      {"X^0.5", "X^.5"},
      {"X^4^.5", "X^2"},  // an even power of |X| is one of X
      {"SIN(0)+X", "X"},
      {"2^3*X-X", "7*X"},
      {"(2*X)^-2", ".25*X^-2"},
      {"X^2*X^3/X", "X^4"},
      {"1/X+1/X", "2*X^-1"},
      {"(1/X+1)/(X+1)", "X^-1"},
      {"(X-1)/(X+1)-(X-1)/(X+1)", "(0)/(2*X+X^2+1)"},  // the expansion's order,
  };
  for (auto [texto, cargado] : casos) {
    SCOPED_TRACE(texto);
    cal.CodigoError = 0;
    EXPECT_EQ(Carga(texto), cargado);
    EXPECT_EQ(cal.CodigoError, 0);
  }
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST_F(Racionales, PowersOfSumsAreExpanded) {
  // Whatever order the expansion writes, the loaded square is (X+1)^2.
  const std::string cuadrado = Carga("(X+1)^2");
  EXPECT_EQ(FormatoPolinomio(cal, NormalizaPolinomio(cuadrado)), "X^2+2*X+1");
  const std::string inverso = Carga("(X-1)^-2");
  std::string n, d;
  SeparaFuncionRacional(inverso, n, d);
  EXPECT_EQ(n, "1");
  EXPECT_EQ(FormatoPolinomio(cal, NormalizaPolinomio(d)), "X^2-2*X+1");
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST_F(Racionales, NegativePowerIsNotRoundedBeforeItIsInverted) {
  // Dividing by a small power multiplies by the positive one; a coefficient that is no power keeps
  // the rounding of the division, and a lone small power that of the display.
  const struct {
    int cifras;
    const char* texto;
    const char* cargado;
  } casos[] = {
      {15, "1/8^-14", "4398046511104"},
      {8, "1/2^-30", "1073741824"},  // 2^-30 rounded to 8 decimals is 0
      {8, "X/3^-1", "3*X"},
      {15, "48/5/709/709/X/172/8^-14+102/3", "34+488326.321089801*X^-1"},
      {8, "8^-14", "0"},
      {8, "1/(2*X)^-3", "8*X^3"},
      {8, "1/(X+1)^-2", "X^2+2*X+1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    cal.CifrasRedondeo = static_cast<std::int16_t>(c.cifras);
    EXPECT_EQ(Carga(c.texto), c.cargado);
    EXPECT_EQ(cal.CodigoError, 0);
  }
  EXPECT_TRUE(servicios.mensajes.empty());
}

// The value of a checked text at x, compiled afresh.
double Valor(const std::string& texto, double x) {
  std::int16_t codigo = 0;
  const double v = FuncionCompilada(texto).Evalua(x, codigo);
  EXPECT_EQ(codigo, 0) << texto << " at " << x;
  return v;
}

TEST_F(Racionales, LoadedTextsTakeTheValuesOfTheExpression) {
  // Sums, products and quotients of quotients go through the symbolic product and back through
  // the term parser: any text the parser misread would show here as a wrong value.
  const char* casos[] = {
      "(X^-1+1)/(X+1)+1/(X^.5+2)",
      "(X^2+1)/(X-1)*(X+3)/(X^3-2)",
      "((X+1)/(X-2))^-2",
      "(.5*X+2)/(X^2+1)-3/(X+1)",
      "(X^1.5+X)^3-X/(X+4)",
      "((X+1)/(2*X))^3/((X-3)/(X^2+1))",
      "(2.5*X^3-X)^2*(X-.25)",
      "9/X/859/.06/X^8.50166E-07+X-2/86",  // an exponent sum in exponent form
  };
  for (const char* c : casos) {
    SCOPED_TRACE(c);
    std::string original = c;
    ASSERT_TRUE(SintaxisValida(cal, original));
    const std::string cargado = Carga(c);
    ASSERT_EQ(cal.CodigoError, 0);
    for (double x : {.3, 1.7, 2.9, 5.5}) {
      const double esperado = Valor(original, x);
      EXPECT_NEAR(Valor(cargado, x), esperado, 1e-6 * (1 + std::fabs(esperado))) << cargado << " at " << x;
    }
  }
}

struct CasoFallo {
  const char* texto;
  int codigo;
  std::string mensaje;
};

TEST_F(Racionales, FailedLoadsKeepTheTextAndSayWhy) {
  const CasoFallo casos[] = {
      {"SIN(X)", FalloNoRacional, NoRacional},
      {"LOG(X)", FalloArgumento, Argumento},  // LOG is tried at 0 before X is noticed
      {"X/0", FalloDivisionCero, PorCero},
      {"(X+1)^0.5", FalloNoRacional, NoRacional},
      {"(X+1)^0.00001", FalloNoRacional, NoRacional},  // "1E-05" is no integer either
      {"2^X", FalloNoRacional, NoRacional},
      {"(X+1)^(30000*X)", FalloNoRacional, NoRacional},
      {"(X+1)^40000", FalloDesbordamiento, Desborde},
      {"0^-1*X", FalloDivisionCero, PorCero},
      {"(-2)^0.5*X", FalloArgumento, Argumento},
      {"X^2^.5", FalloNoRacional, NoRacional},  // |X|, not X
      {"(3/X^2)^1.5", FalloNoRacional, NoRacional},
      {"SQR(-1)+X", FalloArgumento, Argumento},
      {"1E+300*X*1E+300", FalloDesbordamiento, Desborde},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    servicios.Olvida();
    std::string texto = c.texto;
    ASSERT_TRUE(SintaxisValida(cal, texto));
    const std::string comprobado = texto;
    const TablaInstrucciones tabla = CompilaTabla(cal, texto);
    diagnosticos.clear();
    CargaFuncionRacional(cal, tabla, texto, diagnosticos);
    EXPECT_EQ(texto, comprobado);
    EXPECT_EQ(cal.CodigoError, c.codigo);
    EXPECT_EQ(Textos(), std::vector<std::string>{c.mensaje});
    EXPECT_TRUE(servicios.mensajes.empty());
    cal.CodigoError = 0;
  }
}

TEST_F(Racionales, ArithmeticOnTexts) {
  EXPECT_EQ(SumaRacional(cal, "X", "1"), "1*X^1+1*X^0");
  EXPECT_EQ(RestaRacional(cal, "X", "X"), "0*X^1");
  EXPECT_EQ(MultiplicaRacional("X+1", "X-1"), "1*X^2+0*X^1-1*X^0");
  EXPECT_EQ(MultiplicaRacional("(X)/(X+1)", "2"), "(2*X^1)/(X+1)");
  EXPECT_EQ(DivideRacional(cal, "X^2-1", "X+1"), "1*X^1-1*X^0");
  EXPECT_EQ(DivideRacional(cal, "X", "X+1"), "(X)/(X+1)");
  EXPECT_EQ(PotenciaRacional(cal, "2*X", "3"), "8*X^3");
  EXPECT_EQ(PotenciaRacional(cal, "(X)/(2)", "-1"), "(1*X^-1)/(.5*X^0)");
}

TEST_F(Racionales, SimplifiesByThePolynomialGcdAndTheIntegerContent) {
  const struct {
    const char* n;
    const char* d;
    const char* resultado;
  } casos[] = {
      {"X^2-1", "X^2+2*X+1", "(X-1)/(X+1)"},
      {"2*X+2", "4*X^2+2", "(X+1)/(2*X^2+1)"},  // GCD 6, then content 2
      {"X^2-1", "X-1", "X+1"},
      {"X+1", "-X-1", "-1"},
      {"X-1", "1-X", "-1"},  // a denominator out of order
      {"0", "X^2+2*X+1", "0"},  // no GCD of 0 is needed
      {"X^2+1", "", "X^2+1"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(SimplificaFuncionRacional(cal, c.n, c.d), c.resultado) << c.n << " / " << c.d;
}

TEST_F(Racionales, IntegerContent) {
  const struct {
    const char* n;
    const char* d;
    const char* nr;
    const char* dr;
  } casos[] = {
      {"6*X^1+4*X^0", "2*X^2", "3*X^1+2*X^0", "1*X^2"},
      {"6*X^1+4*X^0", "X", "6*X^1+4*X^0", "X"},       // a coefficient 1 stops it
      {"6*X^1+4.5*X^0", "3", "6*X^1+4.5*X^0", "3"},   // so does a fraction
      {"-4*X^1+0*X^0", "0", "1*X^1+0*X^0", "0*X^0"},     // only zeros beside: the sign changes
      {"0*X^1", "0", "0*X^1", "0"},                  // nothing to divide by
  };
  for (const auto& c : casos) {
    std::string n = c.n, d = c.d;
    ReduceCoeficientes(n, d);
    EXPECT_EQ(n, c.nr) << c.n << " / " << c.d;
    EXPECT_EQ(d, c.dr) << c.n << " / " << c.d;
  }
}

TEST_F(Racionales, FactorisesOverTheRootsFound) {
  const struct {
    const char* p;
    double a, b;
    const char* factores;
  } casos[] = {
      {"X^3-X", -2, 2, "(X+1)*X*(X-1)"},
      {"2*X^2-8", -3, 3, "2*(X+2)*(X-2)"},
      {"-X^2+1", -2, 2, "-(X+1)*(X-1)"},
      {"X^3-2*X", -1, 2, "X*(X-1.41421356)*(X+1.41421356)"},
      {"X^2+1", -5, 5, "X^2+1"},
      {"X^.5+1", -5, 5, "X^.5+1"},
      {"X^-1+1", -5, 5, "X^-1+1"},
      {"1-X^2", -2, 2, "-(X+1)*(X-1)"},  // degree and leading coefficient wherever they stand
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.p);
    const auto f = FactorizaPolinomio(cal, c.p, c.a, c.b, (c.b - c.a) / 1000, diagnosticos);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(*f, c.factores);
  }
}

TEST_F(Racionales, FactorisingWithFewDecimalsMovesOnPastEachRoot) {
  // The rounded root 1 lies behind the start of the next search; it must not be met again.
  cal.CifrasRedondeo = 0;
  const auto f = FactorizaPolinomio(cal, "X^2-2", -3, 3, .006, diagnosticos);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(*f, "(X+1)*(X-1)");
}

TEST_F(Racionales, LagrangeText) {
  EXPECT_EQ(TextoLagrange({0, 2, 8, 6, 216}), "8*(X-6)/-4+216*(X-2)/4");
  EXPECT_EQ(TextoLagrange({0, -1, 1, 1, 1}), "1*(X-1)/-2+1*(X+1)/2");
  std::string p;
  ASSERT_TRUE(DevPolLagrange(cal, {0, 2, 4, 3, 9, 4, 16, 5, 25}, p, diagnosticos));
  EXPECT_EQ(p, "X^2");
  ASSERT_TRUE(DevPolLagrange(cal, {0, 2, 8, 6, 216}, p, diagnosticos));
  EXPECT_EQ(p, "52*X-96");
  p = "sin cambio";
  EXPECT_FALSE(DevPolLagrange(cal, {0, 2, 4, 2, 5}, p, diagnosticos));
  EXPECT_EQ(p, "sin cambio");
  EXPECT_EQ(cal.CodigoError, 0);
  EXPECT_EQ(Textos(), std::vector<std::string>{PorCero});
}

TEST_F(Racionales, LagrangeOfManyPointsOverflowsEarly) {
  std::vector<double> v{0};
  for (int i = 1; i <= 4000; ++i) {
    v.push_back(i);
    v.push_back(i);
  }
  try {
    TextoLagrange(v);
    FAIL() << "no overflow";
  } catch (const FalloEjecucion& f) {
    EXPECT_EQ(f.Codigo(), FalloDesbordamiento);
  }
}

}  // namespace
}  // namespace dorvalis
