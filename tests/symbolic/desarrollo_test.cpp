/*
 * Checks the two expansions of a compiled text and the text routines under them. The complete one
 * multiplies sums and powers out and gathers quotients over one denominator; the simplified one
 * collects like terms but keeps products and powers of sums as they are. Texts pass the syntax
 * check and are compiled into a table before an engine walks it, and the engine writes its answer
 * over the text it is given. Expected answers are exact texts, so a change in the order of terms
 * breaks them even when the value is the same.
 */
#include "engine/symbolic/desarrollo.h"

#include <cmath>

#include "engine/expression/funcion.h"
#include "tests/symbolic/comun_prueba.h"

using namespace dorvalis;
using namespace dorvalis::prueba;

namespace {

struct Caso {
  const char *entrada, *salida;
};

class DesarrolloTest : public SimbolicoTest {};

TEST_F(DesarrolloTest, DesarrolloCompleto) {
  // A negative power is expanded as a positive one and put below: "(X+1)^-2" gives the square
  // under 1. Fractions are added by multiplying denominators without reducing, so 1/X+1/X becomes
  // (X+X)/(X*X), and a zero numerator keeps its denominator.
  const Caso casos[] = {
      {"(X+1)^2", "2*X+X^2+1"},
      {"(X+1)*(X-1)", "X^2-1"},
      {"X*X*X", "X^3"},
      {"X^2*X^3", "X^5"},
      {"X^2*X^-2", "1"},
      {"2*(X+3)", "2*X+6"},
      {"-(X-1)", "1-X"},
      {"SIN(3)", ".141120008059867"},
      {"SIN(X)^2", "SIN(X)^2"},
      {"(X+1)^0", "(1)/(1)"},
      {"(X+1)^(-1)", "(1)/(X+1)"},
      {"(X+1)^-2", "(1)/(2*X+X^2+1)"},
      {"(X+1)^X", "(X+1)^X"},
      {"(X+1)^(2*X)", "(X+1)^(2*X)"},
      {"(X+1)^.5", "(X+1)^.5"},
      {"(-X)^2", "1*X^2"},
      {"(-X)^3", "-1*X^3"},
      {"(-2*X)^2", "4*X^2"},
      {"(X^2)^3", "X^6"},
      {"(3*X^2)^2", "9*X^4"},
      {"X^X", "X^X"},
      {"1/X+1/X", "(2*X)/(X^2)"},
      {"1/X-1/X", "(0)/(X^2)"},
      {"2^X+X", "2^X+X"},
      {"2+3", "5"},
      {"2^.5", "1.4142135623731"},
      {"SIN(1E-05)", "SIN(1E-05)"},
      {"X^1E-05", "X^1E-05"},
      {"SIN(X+1)*2", "2*SIN(X+1)"},
      {"(X+1)^3", "3*X+3*X^2+X^3+1"},
  };
  for (const auto& c : casos) EXPECT_EQ(Desarrolla(cal, c.entrada, DesarrolloCompleto), c.salida) << c.entrada;
  // All the cases share one cal, so this also checks that no error code is left pending after the
  // last.
  EXPECT_EQ(cal.CodigoError, 0);
}

// Powers of a signed power: "-X^2" is -(X^2), so its sign is raised apart from the base.
TEST_F(DesarrolloTest, PotenciaDeUnaPotenciaConSigno) {
  // With an even or odd count the sign becomes a written coefficient: (-1)^3 gives "-1*X^6",
  // (-1)^2 gives "1*X^4". With X as exponent the sign cannot be settled, so the base stays whole.
  const Caso casos[] = {
      {"(-X^2)^3", "-1*X^6"},
      {"(-X^2)^2", "1*X^4"},
      {"(-2^X)^2", "1*2^(2*X)"},
      {"(-X)^X", "(-X)^X"},
      {"(-X^2)^X", "(-X^2)^X"},
  };
  for (const auto& c : casos) EXPECT_EQ(Desarrolla(cal, c.entrada, DesarrolloCompleto), c.salida) << c.entrada;
}

// Powers group to the left ("X^X^2" is (X^X)^2), so a power in an exponent keeps its parentheses.
TEST_F(DesarrolloTest, PotenciaEnElExponenteVaEntreParentesis) {
  // Exponents of nested powers multiply: (X^X)^X has exponent X*X. At X=3, X^(X^2) is 3^9=19683,
  // while X^X^2 would read as 27^2=729.
  const Caso casos[] = {
      {"X^(X^2)", "X^(X^2)"},
      {"(X^X)^X", "X^(X^2)"},
      {"(2^X)^X", "2^(X^2)"},
      {"X^(-X^2)", "X^(-X^2)"},
      {"SIN(X^(2^X))", "SIN(X^(2^X))"},
  };
  for (const auto& c : casos) EXPECT_EQ(Desarrolla(cal, c.entrada, DesarrolloCompleto), c.salida) << c.entrada;
  // A power is wrapped, but a function call already closes itself and stays as it is.
  EXPECT_EQ(Parentiza("X^2"), "(X^2)");
  EXPECT_EQ(Parentiza("SIN(X^2)"), "SIN(X^2)");
}

// An exponent that is a function text of a number keeps its value instead of reading as 0.
TEST_F(DesarrolloTest, ExponenteFuncionDeUnNumeroQuedaComoPotencia) {
  EXPECT_EQ(Desarrolla(cal, "(X+1)^LOG(1E+20)", DesarrolloCompleto), "(X+1)^LOG(1E+20)");
  EXPECT_EQ(Desarrolla(cal, "(X+1)^SIN(1E-05)", DesarrolloCompleto), "(X+1)^SIN(1E-05)");
}

TEST_F(DesarrolloTest, UnaTablaSirveParaLosDosDesarrollos) {
  // The comparisons of like terms compile tables of their own: the one given is walked as it came.
  std::string s = "(X+1)^3-SIN(X)/X+2.5";
  ASSERT_TRUE(SintaxisValida(cal, s));
  const TablaInstrucciones tabla = CompilaTabla(cal, s);
  DesarrolloCompleto(cal, tabla, s);
  // The first walk left its answer in s, so the starting text is restored in the same call; the
  // assignment yields s itself, which the engine then overwrites.
  DesarrolloSimplificado(cal, tabla, s = "(X+1)^3-SIN(X)/X+2.5");
  EXPECT_EQ(s, "(X+1)^3-((SIN(X))/(X))+2.5");
  std::int16_t codigo = 0;
  // At X=1 the terms are 2^3=8, sin(1)/1 and 2.5. A table altered by either walk would give
  // another value or leave a code.
  EXPECT_DOUBLE_EQ(Evalua(tabla, 1, codigo), 8 - std::sin(1.0) + 2.5);
  EXPECT_EQ(codigo, 0);
}

TEST_F(DesarrolloTest, FallosTerminanElDesarrollo) {
  const struct {
    const char* entrada;
    int codigo;
    // When false, the simplified expansion must finish without throwing: it keeps "(X+1)^40000" as
    // a power, while the complete one has to multiply it out and the count overflows.
    bool simplificado;  // also fails in the simplified expansion
  } casos[] = {
      {"LOG(0)", FalloArgumento, true},
      {"SQR(-1)", FalloArgumento, true},
      {"ARCSIN(2)", FalloArgumento, true},
      {"(-8)^(1/3)", FalloArgumento, true},
      {"1/0", FalloDivisionCero, true},
      {"X/0", FalloDivisionCero, false},  // the simplified one writes "(X)/(0)"
      {"0^-1", FalloDivisionCero, true},
      {"0/0", FalloDesbordamiento, true},
      {"EXP(1000)", FalloDesbordamiento, true},
      {"10^400", FalloDesbordamiento, true},
      {"1E+300*X*1E+300", FalloDesbordamiento, true},
      {"(X+1)^40000", FalloDesbordamiento, false},
  };
  for (const auto& c : casos) {
    // Text and table are made anew for each engine, since the one before may have overwritten the
    // text.
    for (auto motor : {DesarrolloCompleto, DesarrolloSimplificado}) {
      std::string s = c.entrada;
      ASSERT_TRUE(SintaxisValida(cal, s)) << c.entrada;
      const TablaInstrucciones tabla = CompilaTabla(cal, s);
      const int esperado = motor == DesarrolloCompleto || c.simplificado ? c.codigo : 0;
      EXPECT_EQ(CodigoDe([&] { motor(cal, tabla, s); }), esperado) << c.entrada;
    }
  }
}

// 2.5 counts as 2 and 3.5 as 4, which tells this rounding from both truncation and rounding halves
// up. An empty exponent counts as 0, and 32768 is already too large.
TEST_F(DesarrolloTest, PotenciaEnteraRedondeaLaCuentaAlParMasCercano) {
  EXPECT_EQ(PotenciaEntera(cal, "X+1", "2.5"), "2*X+X^2+1");
  EXPECT_EQ(PotenciaEntera(cal, "X+1", "3.5"), PotenciaEntera(cal, "X+1", "4"));
  EXPECT_EQ(PotenciaEntera(cal, "X+1", ""), "1");
  EXPECT_EQ(CodigoDe([&] { PotenciaEntera(cal, "X+1", "32768"); }), FalloDesbordamiento);
}

TEST_F(DesarrolloTest, RutinasDeTexto) {
  EXPECT_EQ(CambiaSigno("X-2"), "-X+2");
  EXPECT_EQ(CambiaSigno(""), "");
  EXPECT_EQ(Parentiza("-1"), "-1");
  EXPECT_EQ(Parentiza("2*X"), "(2*X)");
  EXPECT_EQ(Parentiza("X+1"), "(X+1)");
  EXPECT_EQ(EnvuelveFuncion("SIN", "X+1"), "SIN(X+1)");
  // A function of a number is evaluated when it can be written as a plain number; LOG(1E+20) below
  // stays as text.
  EXPECT_EQ(EnvuelveFuncion("SQR", "4"), "2");
  EXPECT_EQ(EnvuelveFuncion("LOG", "1E+20"), "LOG(1E+20)");
  EXPECT_EQ(MultiplicaSumas(cal, "X+1", ""), "");
  // The whole number is brought over the denominator: 1/X+1 becomes (1+X)/X.
  EXPECT_EQ(SumaExpresiones(cal, "((1)/(X))", "1"), "((1+X)/(X))");
  EXPECT_EQ(RestaExpresiones(cal, "1", "((1)/(X))"), "((X-1)/(X))");
  // The coefficient is raised and the exponents multiply: 3^2=9 and 2*2=4.
  EXPECT_EQ(PotenciaMonomio(cal, "3*X^2", "2"), "9*X^4");
  EXPECT_EQ(PotenciaMonomio(cal, "X", "3"), "X^3");
  EXPECT_EQ(PotenciaMonomio(cal, "X", "X"), "X^X");
  EXPECT_EQ(PotenciaMonomio(cal, "X^2", ".5"), "X");
  EXPECT_EQ(PotenciaMonomio(cal, "-X", "2"), "1*X^2");
  EXPECT_EQ(PotenciaMonomio(cal, "-X", "3"), "-1*X^3");
}

TEST_F(DesarrolloTest, DesarrolloSimplificado) {
  // Quotients of numbers keep 15 digits here, where the complete expansion stops at 8 decimals.
  // X/X is not cancelled, so in the last case the -1 joins the fraction as (X-X)/X and leaves a 0
  // over X.
  const Caso casos[] = {
      {"(X+1)^2", "(X+1)^2"},
      {"X^2", "(X)^2"},
      {"X^1", "X"},
      {"(X+1)*(X-1)", "(X+1)*(X-1)"},
      {"(X+1)*(X+1)", "(X+1)^2"},
      {"2*X+3*X", "5*X"},
      {"2*X-X", "X"},
      {"X+1-1", "X"},
      {"X/X", "(X)/(X)"},
      {"6/4", "1.5"},
      {"1/3", ".333333333333333"},
      {"2^10", "1024"},
      {"X^0", "1"},
      {"SIN(X)*SIN(X)", "SIN(X)^2"},
      {"2*X*3*X", "6*X^2"},
      {"(X+1)^X", "(X+1)^(X)"},
      {"SIN(2)", ".909297426825682"},
      {".6+X/X-1", ".6+((0)/(X))"},
  };
  for (const auto& c : casos) EXPECT_EQ(Desarrolla(cal, c.entrada, DesarrolloSimplificado), c.salida) << c.entrada;
}

TEST_F(DesarrolloTest, RutinasSimples) {
  // The sum is wrapped in parentheses and not distributed over the fraction.
  EXPECT_EQ(MultiplicaSimple(cal, "X+1", "((1)/(X))"), "(X+1)*((1)/(X))");
  // Two numbers are divided at once; anything else becomes a fraction text with its own outer
  // parentheses.
  EXPECT_EQ(DivideSimple(cal, "1", "4"), ".25");
  EXPECT_EQ(DivideSimple(cal, "X", "2"), "((X)/(2))");
  EXPECT_EQ(CodigoDe([&] { DivideSimple(cal, "1", "0"); }), FalloDivisionCero);
  EXPECT_EQ(PotenciaSimple(cal, "X", "(2)"), "(X)^2");
  // Exponent 1 is dropped, but the base keeps the parentheses it was given.
  EXPECT_EQ(PotenciaSimple(cal, "X+1", "1"), "(X+1)");
  EXPECT_EQ(CodigoDe([&] { PotenciaSimple(cal, "-8", ".5"); }), FalloArgumento);
}

}  // namespace
