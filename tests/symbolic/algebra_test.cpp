#include "engine/symbolic/algebra.h"

#include <cmath>

#include "tests/symbolic/comun_prueba.h"

using namespace dorvalis;
using namespace dorvalis::prueba;

namespace {

using Lista = std::vector<std::string>;

class AlgebraTest : public SimbolicoTest {};

TEST_F(AlgebraTest, SeparaTerminosRespetaSignosDeExponentesYParentesis) {
  const struct {
    const char* texto;
    Lista terminos;
  } casos[] = {
      {"-X+1E-05*X-2", {"-X", "+1E-05*X", "-2"}},
      {"", {}},
      {"X^-1+(A-B)", {"X^-1", "+(A-B)"}},
      {"3*X^2-X+1E-05*X", {"3*X^2", "-X", "+1E-05*X"}},
      {"2*-X+SIN(X-1)", {"2*-X", "+SIN(X-1)"}},
      {"((1)/(X-1))-1", {"((1)/(X-1))", "-1"}},
  };
  for (const auto& c : casos) {
    Lista t;
    SeparaTerminos(c.texto, t);
    EXPECT_EQ(Piezas(t), c.terminos) << c.texto;
  }
}

TEST_F(AlgebraTest, SeparaFactoresSoloEnAsteriscosDeNivelCero) {
  const struct {
    const char* texto;
    Lista factores;
  } casos[] = {
      {"", {""}},
      {"2*(X+1)*SIN(X*2)", {"2", "(X+1)", "SIN(X*2)"}},
      {"X/2*3", {"X/2", "3"}},
      {"-X^2", {"-X^2"}},
  };
  for (const auto& c : casos) {
    Lista f;
    SeparaFactores(c.texto, f);
    EXPECT_EQ(Piezas(f), c.factores) << c.texto;
  }
}

TEST_F(AlgebraTest, SeparaBaseExponente) {
  const struct {
    const char *factor, *base, *exponente;
  } casos[] = {
      {"(X+1)^2", "(X+1)", "2"}, {"X+1", "X+1", "1"},     {"2*X^3", "2*X^3", "1"},
      {"X^2^3", "X", "2^3"},     {"-X^2", "-X", "2"},     {"X", "X", "1"},
      {"X^(X+1)", "X", "(X+1)"}, {"", "", "1"},
  };
  for (const auto& c : casos) {
    std::string b = "?", e = "?";
    SeparaBaseExponente(c.factor, b, e);
    EXPECT_EQ(b, c.base) << c.factor;
    EXPECT_EQ(e, c.exponente) << c.factor;
  }
}

TEST_F(AlgebraTest, SeparaCoeficienteLeeElNumeroInicial) {
  const struct {
    const char *termino, *coeficiente, *literal;
  } casos[] = {
      {"-.5*X^2", "-.5", "X^2"}, {"+X", "1", "X"},         {"7", "7", ""},
      {"2^X", "1", "2^X"},       {"-2^X", "-1", "2^X"},    {"+2^X", "1", "2^X"},
      {"+3*X", "3", "X"},        {"1E+20*X", "1E+20", "X"}, {"-1E-05", "-1E-05", ""},
      {"SIN(X)", "1", "SIN(X)"}, {"-X", "-1", "X"},        {"", "1", ""},
  };
  for (const auto& c : casos) {
    std::string k, l;
    SeparaCoeficiente(c.termino, k, l);
    EXPECT_EQ(k, c.coeficiente) << c.termino;
    EXPECT_EQ(l, c.literal) << c.termino;
  }
}

TEST_F(AlgebraTest, FraccionesYParentesis) {
  EXPECT_EQ(PosicionDivision("(X+1)/(X-1)"), 6);
  EXPECT_EQ(PosicionDivision("((1)/(X))"), 0);
  EXPECT_EQ(PosicionDivision("X"), 0);
  std::string n, d;
  SeparaFraccion("(X+1)/(X-1)", n, d);
  EXPECT_EQ(n, "X+1");
  EXPECT_EQ(d, "X-1");
  // A text that is not "(N)/(D)" would read outside itself: it is refused instead.
  EXPECT_EQ(CodigoDe([&] { SeparaFraccion("X+1", n, d); }), FalloArgumento);

  const struct {
    const char *entrada, *salida;
  } casos[] = {
      {"((X+1))", "X+1"}, {"(X+1)*(X-1)", "(X+1)*(X-1)"}, {"()", ""},
      {"((X))", "X"},     {"((1)/(X))", "(1)/(X)"},       {"(X)^2", "(X)^2"},
  };
  for (const auto& c : casos) EXPECT_EQ(QuitaParentesis(c.entrada), c.salida) << c.entrada;
}

TEST_F(AlgebraTest, Limpiadores) {
  const struct {
    std::string (*rutina)(const std::string&);
    const char *entrada, *salida;
  } casos[] = {
      {LimpiaMonomio, "1*X", "X"},        {LimpiaMonomio, "-1*X", "-X"},
      {LimpiaMonomio, "0*X", "0"},        {LimpiaMonomio, "-1", "-1"},
      {LimpiaMonomio, "+3*X", "+3*X"},    {LimpiaMonomio, "1", "1"},
      {LimpiaPotencia, "X^0", "1"},       {LimpiaPotencia, "X^1", "X"},
      {LimpiaPotencia, "X^(2)", "X^2"},   {LimpiaPotencia, "X^(2*X)", "X^(2*X)"},
      {LimpiaPotencia, "(X)^(1)", "(X)"}, {LimpiaPotencia, "X^(-1)", "X^-1"},
      {LimpiaSuma, "0*X+1*X-1*X^2+0", "X-X^2"}, {LimpiaSuma, "0*X+0", "0"},
      {LimpiaSuma, "", "0"},
  };
  for (const auto& c : casos) EXPECT_EQ(c.rutina(c.entrada), c.salida) << c.entrada;
}

TEST_F(AlgebraTest, NormalizaMonomioUneBasesIguales) {
  const struct {
    const char *entrada, *salida;
  } casos[] = {
      {"2*X*3", "6*X"},         {"X*X", "X^2"},           {"-1*X", "-X"},
      {"0*X", "0"},             {".5*2", "1"},            {"X^2*X^3", "X^5"},
      {"X^2*X^-2", "1"},        {"3*X^2*.5", "1.5*X^2"},  {"SIN(X)*X*X", "X^2*SIN(X)"},
      {"X^X*X", "X^(X+1)"},     {"(X+1)*(X+1)", "(X+1)^2"}, {"X*X^(2)", "X^3"},
  };
  for (const auto& c : casos) EXPECT_EQ(NormalizaMonomio(cal, c.entrada), c.salida) << c.entrada;
}

TEST_F(AlgebraTest, NormalizaMonomioRedondeaYDesborda) {
  cal.CifrasRedondeo = 2;
  EXPECT_EQ(NormalizaMonomio(cal, ".123*X*2"), ".25*X");
  cal.CifrasRedondeo = 8;
  EXPECT_EQ(CodigoDe([&] { NormalizaMonomio(cal, "1E+300*X*1E+300"); }), FalloDesbordamiento);
}

TEST_F(AlgebraTest, SumaAgrupadaConservaElOrden) {
  const struct {
    const char *a, *b, *suma;
  } casos[] = {
      {"X+1", "-X", "1"},
      {"X", "-X", "0"},
      {"2", "3", "5"},
      {"X^2+X", "X+1", "2*X+X^2+1"},
      {"", "", "0"},
      {"X+X", "X", "2*X+X"},  // a term of a is collected by one term of b only
      {"SIN(X)", "X", "SIN(X)+X"},
      // A literal worth 0 everywhere is no constant: the constant keeps its own coefficient.
      {".6", "((0)/(X))", ".6+((0)/(X))"},
      {"((0)/(X))", "2", "((0)/(X))+2"},
      // Functions: the same factors in another order by key, other texts by value; b's term takes
      // the first of a that is like it either way.
      {"2*COS(X)*EXP(X)^9", "EXP(X)^9*COS(X)", "3*EXP(X)^9*COS(X)"},
      {"SIN(1+X)*X+2*X*SIN(X+1)", "3*SIN(X+1)*X", "4*SIN(X+1)*X+2*X*SIN(X+1)"},
      {"X^2+5*X*SIN(X)", "SIN(X)*X+X*X", "6*SIN(X)*X+2*X*X"},
  };
  for (const auto& c : casos) EXPECT_EQ(SumaAgrupada(cal, c.a, c.b), c.suma) << c.a << " + " << c.b;
  EXPECT_EQ(CodigoDe([&] { SumaAgrupada(cal, "1E+308*X", "1E+308*X"); }), FalloDesbordamiento);
}

// Sums of two numbers, the exponents of every product, take a short way that must answer as the
// splitting and clean-up of the general one do: coefficients read to 15 digits, the sum rounded.
TEST_F(AlgebraTest, SumaAgrupadaDeDosNumeros) {
  const struct {
    const char *a, *b, *suma;
  } casos[] = {
      {"3", "1", "4"},
      {"-2", "2", "0"},
      {".5", "-.25", ".25"},
      {"+3", "-1", "2"},
      {"1E+20", "1", "1E+20"},
      {"1.5E-07", "1.5E-07", "3E-07"},
      {"0.30000000000000004", "0", ".3"},       // read back to 15 digits first
      {"1.000000004", "1.000000004", "2.00000001"},  // then rounded to the decimals
      {"2D2", "1", "201"},
      {"1e5", "1", "100001"},
      {"-.", "7", "7"},
      {"1e+5", "1", "2+5"},  // a lower-case exponent sign starts a term of its own
      {"2^3", "1", "2^3+1"},
  };
  for (const auto& c : casos) EXPECT_EQ(SumaAgrupada(cal, c.a, c.b), c.suma) << c.a << " + " << c.b;
  EXPECT_EQ(CodigoDe([&] { SumaAgrupada(cal, "1E+308", "1E+308"); }), FalloDesbordamiento);
}

TEST_F(AlgebraTest, EquivalentesComparaValores) {
  EXPECT_TRUE(Equivalentes(cal, "X^2", "X^(2)"));
  EXPECT_TRUE(Equivalentes(cal, "X^2", "X*X"));
  EXPECT_TRUE(Equivalentes(cal, "", ""));
  EXPECT_FALSE(Equivalentes(cal, "", "X-X"));  // 0 at every point proves nothing
  EXPECT_FALSE(Equivalentes(cal, "X", "X+.3"));
  EXPECT_FALSE(Equivalentes(cal, "SIN(X)", "COS(X)"));
  // Points where neither text has a value are skipped; where only one has, they differ.
  EXPECT_TRUE(Equivalentes(cal, "LOG(X)", "2*LOG(X)-LOG(X)"));
  EXPECT_FALSE(Equivalentes(cal, "1", "LOG(X)*0+1"));
  EXPECT_FALSE(Equivalentes(cal, "LOG(X)*0+1", "1"));
  EXPECT_FALSE(Equivalentes(cal, "SQR(-X^2-1)", "LOG(-X^2-1)"));  // never compared
  EXPECT_TRUE(Equivalentes(cal, "SQR(-X^2-1)", "SQR(-X^2-1)"));
  EXPECT_EQ(cal.CodigoError, 0);
}

// ARCSIN is defined on [-1, 1] only: a third of the draws have no point there.
TEST_F(AlgebraTest, EquivalentesNoIgualaTextosConDominioDistinto) {
  for (int semilla = 1; semilla <= 30; ++semilla) {
    servicios.Siembra(static_cast<std::uint64_t>(semilla));
    EXPECT_FALSE(Equivalentes(cal, "ARCSIN(X)", "")) << semilla;
    EXPECT_FALSE(Equivalentes(cal, "X", "ARCSIN(X)")) << semilla;
    EXPECT_EQ(SumaAgrupada(cal, "2", "ARCSIN(X)"), "2+ARCSIN(X)") << semilla;
  }
}

// The values compare by their relative difference, whatever the program's decimals: rounded to
// them, small values were alike and large ones apart for their last bits.
TEST_F(AlgebraTest, EquivalentesNoDependeDeLasCifras) {
  struct Caso {
    const char* p;
    const char* q;
    bool iguales;
  };
  const Caso casos[] = {
      {"X", "X+.00001", false},
      {"((1)/(X))", "((2*X)/(X^2))", false},
      {"SIN(X)^40", "SIN(X)^41", false},
      {"((0)/(X))", "((0)/(X^2))", false},        // 0 wherever defined
      {"EXP(X)^30", "EXP(X)^29*EXP(X)", true},    // up to 1E+143
      {"SIN(X+1)", "SIN(1+X)", true},
      {"SIN(X)^40*X", "X*SIN(X)^20*SIN(X)^20", true},
  };
  for (const int cifras : {0, 8, 15}) {
    cal.CifrasRedondeo = static_cast<std::int16_t>(cifras);
    for (std::uint64_t semilla = 1; semilla <= 10; ++semilla) {
      servicios.Siembra(semilla);
      for (const auto& c : casos)
        EXPECT_EQ(Equivalentes(cal, c.p, c.q), c.iguales) << c.p << " / " << c.q << ", " << cifras << " cifras, semilla " << semilla;
    }
  }
}

// Regression: numbered variables compared by rounded values were one variable at 0 decimals
// (X(1)+X(2)=3 was refused as not linear), and long products in another order were two.
TEST_F(AlgebraTest, EquivalentesDistingueVariablesConCualquierNumeroDeCifras) {
  std::string grande = "SLN(65)", grandeAlReves = "SLN(70)";
  for (int k = 66; k <= 70; ++k) grande += "*SLN(" + std::to_string(k) + ")^7";
  for (int k = 69; k >= 65; --k) grandeAlReves += "*SLN(" + std::to_string(k) + ")" + (k == 65 ? "" : "^7");
  grandeAlReves = "SLN(70)^6*" + grandeAlReves;
  for (int cifras : {0, 8, 15}) {
    cal.CifrasRedondeo = static_cast<std::int16_t>(cifras);
    for (int semilla = 1; semilla <= 20; ++semilla) {
      servicios.Siembra(static_cast<std::uint64_t>(semilla));
      EXPECT_FALSE(Equivalentes(cal, "SLN(1)", "SLN(2)")) << cifras << " " << semilla;
      EXPECT_FALSE(Equivalentes(cal, "SLN(66)*SLN(84)", "SLN(72)*SLN(77)")) << cifras << " " << semilla;
      EXPECT_TRUE(Equivalentes(cal, grande, grandeAlReves)) << cifras << " " << semilla;
    }
  }
}

TEST_F(AlgebraTest, EquivalentesTrataCadaVariableNumeradaComoVariable) {
  // B*T and H*M have the same value as constants (5544), yet they are different products.
  EXPECT_FALSE(Equivalentes(cal, "SLN(66)*SLN(84)", "SLN(72)*SLN(77)"));
  EXPECT_FALSE(Equivalentes(cal, "SLN(65)^200", "SLN(66)^200"));
  EXPECT_FALSE(Equivalentes(cal, "SLN(1)", "1"));
  EXPECT_TRUE(Equivalentes(cal, "SLN(65)*SLN(66)", "SLN(66)*SLN(65)"));
  EXPECT_TRUE(Equivalentes(cal, "SLN(65)^2", "SLN(65)*SLN(65)"));
}

TEST_F(AlgebraTest, DevIndiceSlnRedondeaAEntero16) {
  const struct {
    const char* texto;
    int indice;
  } casos[] = {
      {"SLN(65)", 65}, {"SLN(2.5)", 2}, {"SLN(3.5)", 4}, {"SLN(2.6)", 3},
      {"SLN(32767)", 32767}, {"SLN(-4)", -4}, {"(7)", 7},
  };
  for (const auto& c : casos) EXPECT_EQ(DevIndiceSln(c.texto), c.indice) << c.texto;
  EXPECT_EQ(CodigoDe([&] { DevIndiceSln("SLN(32768)"); }), FalloDesbordamiento);
  EXPECT_EQ(CodigoDe([&] { DevIndiceSln("SLN(1E+300)"); }), FalloDesbordamiento);
}

TEST_F(AlgebraTest, TextosDe32767CaracteresDesbordan) {
  Lista t;
  const std::string largo(32766, 'X');
  EXPECT_EQ(CodigoDe([&] { SeparaTerminos(largo, t); }), 0);
  EXPECT_EQ(CodigoDe([&] { SeparaTerminos(largo + "X", t); }), FalloDesbordamiento);
  EXPECT_EQ(CodigoDe([&] { SeparaFactores(largo + "X", t); }), FalloDesbordamiento);
  EXPECT_EQ(CodigoDe([&] { QuitaParentesis(largo + "X"); }), FalloDesbordamiento);
}

}  // namespace
