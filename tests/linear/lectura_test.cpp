// Reading the equations: the equals sign, the variables, both sides, the linearity check.
#include <string>
#include <vector>

#include "tests/linear/lineal_prueba.h"

namespace dorvalis::prueba {
namespace {

using Lectura = LinealTest;

// Keeps the message texts in their order and drops the class, so a test can compare several
// messages at once.
std::vector<std::string> Textos(const Diagnosticos& d) {
  std::vector<std::string> r;
  for (const Diagnostico& x : d) r.push_back(x.Texto);
  return r;
}

TEST_F(Lectura, Sustituye1WritesBothCasesAsSln) {
  // Only an x followed directly by an opening parenthesis is replaced: the lone X stays, and so
  // does the one inside EXP.
  EXPECT_EQ(Sustituye1("2*X(1)+x(2)=X"), "2*SLN(1)+SLN(2)=X");
  EXPECT_EQ(Sustituye1("EXP(X(1))-X(X(2))"), "EXP(SLN(1))-SLN(SLN(2))");
  EXPECT_EQ(Sustituye1("X+1=2"), "X+1=2");
}

struct CasoIgualdad {
  const char* texto;
  const char* mensaje;  // "" when accepted
};

TEST_F(Lectura, IgualdadCorrectaNeedsOneInnerEqualsSign) {
  // A sign at either end gives the same message, even when it is the whole text. Two signs side by
  // side count as two, not as an operator.
  const CasoIgualdad casos[] = {
      {"SLN(1)=2", ""},
      {"=SLN(1)", "No se permite comenzar o terninar con el signo '='"},
      {"SLN(1)=", "No se permite comenzar o terninar con el signo '='"},
      {"=", "No se permite comenzar o terninar con el signo '='"},
      {"SLN(1)+SLN(2)", "Esta expresión carece del signo de igualdad"},
      {"SLN(1)=2=3", "Sólo se permite un sólo signo igual"},
      {"SLN(1)==3", "Sólo se permite un sólo signo igual"},
  };
  for (const auto& caso : casos) {
    Diagnosticos d;
    const bool esperado = *caso.mensaje == '\0';
    EXPECT_EQ(IgualdadCorrecta(caso.texto, d), esperado) << caso.texto;
    if (esperado) {
      EXPECT_TRUE(d.empty()) << caso.texto;
    } else {
      // A refusal must leave exactly one message, of the warning class.
      EXPECT_EQ(d, (Diagnosticos{{ClaseMensaje::Aviso, caso.mensaje}})) << caso.texto;
    }
  }
  // The reader only returns its reasons: nothing is shown.
  EXPECT_TRUE(servicios.mensajes.empty());
}

struct CasoEcuacion {
  const char* linea;
  const char* resultado;  // the equation brought to one side, or the message of the refusal
  bool aceptada;
};

const char* const NoLineal = "Se ha hallado una expresión que no es una ecuación lineal o esta no tiene solución";
const char* const FueraDeRango = "El índice de una variable no está en el rango 1 a 256";

TEST_F(Lectura, CargaEcuacionSlnExpandsAndChecksLinearity) {
  // The right side is subtracted from the left, so = -3/2 ends as +1.5. X(1)=X(1) cancels to
  // nothing and 2=3 leaves only a constant; with no unknown left, both get the same refusal as a
  // product of unknowns.
  const CasoEcuacion casos[] = {
      {"2*X(1)+X(2)=3", "2*SLN(1)+SLN(2)-3", true},
      {"X(1)-X(2)=-3/2", "SLN(1)-SLN(2)+1.5", true},
      {"x(1)+x(2)=1", "SLN(1)+SLN(2)-1", true},
      {"X(1+1)=3", "SLN(2)-3", true},      // the index is an expression of its own
      {"X(1)/X(2)=1", "SLN(1)-SLN(2)", true},  // N/D = 0 is read as N = 0
      {"X(256)=1", "SLN(256)-1", true},
      {"X(300)=1", FueraDeRango, false},
      {"X(0)=1", FueraDeRango, false},
      {"X(1.5)=1", FueraDeRango, false},
      {"X(X(1))=1", FueraDeRango, false},
      {"X(1)=X(1)", NoLineal, false},
      {"2=3", NoLineal, false},
      {"X(1)*X(2)=1", NoLineal, false},
      {"X(1)^2=4", NoLineal, false},
      {"SIN(X(1))=0", NoLineal, false},
      {"2^X(1)=4", NoLineal, false},
      {"X(1)+X=1", NoLineal, false},
  };
  for (const auto& caso : casos) {
    // The X( form must become SLN( first. The loader then rewrites this same string into the
    // one-sided equation.
    std::string e = Sustituye1(caso.linea);
    Diagnosticos d;
    // Stops at a wrong verdict, since the checks below read the string or the messages according
    // to it.
    ASSERT_EQ(CargaEcuacionSln(cal, sistema, e, d), caso.aceptada) << caso.linea;
    if (caso.aceptada) {
      EXPECT_EQ(e, caso.resultado) << caso.linea;
      EXPECT_TRUE(d.empty()) << caso.linea;
    } else {
      EXPECT_EQ(Textos(d), std::vector<std::string>{caso.resultado}) << caso.linea;
    }
    // SLN is let in as an extra function only while an equation is checked; the name must be gone
    // after a refusal as well as after an acceptance.
    EXPECT_EQ(cal.FuncionAdicional, "") << caso.linea;
  }
}

TEST_F(Lectura, AcceptedVariablesAreMarked) {
  std::string e = Sustituye1("2*(X(1)-X(5))=X(3)/4+1");
  Diagnosticos d;
  ASSERT_TRUE(CargaEcuacionSln(cal, sistema, e, d));
  EXPECT_EQ(DevMayorIncognitaSln(sistema), 5);
  // Goes over the whole range, so that marks on 2 and 4, which the equation skips, would also be
  // noticed.
  for (int i = 1; i <= MaximoIncognitas; ++i)
    EXPECT_EQ(sistema.VariableUsada[static_cast<std::size_t>(i)], i == 1 || i == 3 || i == 5) << i;
}

TEST_F(Lectura, BothSidesAreCheckedEachWithItsMessage) {
  // An error on the left does not stop the check of the right, and the messages come in that
  // order.
  std::string e = "SLN(1)+Q=W";
  Diagnosticos d;
  EXPECT_FALSE(CargaEcuacionSln(cal, sistema, e, d));
  EXPECT_EQ(Textos(d), (std::vector<std::string>{"Error de sintáxis: 'Q'", "Error de sintáxis: 'W'"}));
  EXPECT_EQ(cal.FuncionAdicional, "");
}

TEST_F(Lectura, SlnIsAcceptedOnlyDuringTheChecks) {
  std::string e = "SLN(1)=1/0";
  Diagnosticos d;
  // Dividing by zero is thrown as a failure and not returned as a message, so the extra function
  // has to be withdrawn on that way out too.
  EXPECT_EQ(CodigoFallo([&] { CargaEcuacionSln(cal, sistema, e, d); }), FalloDivisionCero);
  EXPECT_EQ(cal.FuncionAdicional, "");
  std::string suelta = "SLN(1)";
  // Outside an equation the same text is a syntax error again.
  EXPECT_FALSE(SintaxisValida(cal, suelta));
}

TEST_F(Lectura, MalformedExpandedTextsAreRefusedSafely) {
  // These go straight to the linearity check, without the syntax check before it, so it must cope
  // with cut-off names, missing parentheses and a lone sign. Each gets one message.
  const char* casos[] = {"SLN(1)/2", "SLN(1", "SLN", "-SLN", "+", "(SLN(1))/(", "SLN(1)*SLN(2)+3"};
  for (const char* caso : casos) {
    std::string e = caso;
    Diagnosticos d;
    EXPECT_FALSE(SintaxisSln(sistema, e, d)) << caso;
    EXPECT_EQ(d.size(), 1u) << caso;
  }
  // The four calls share one list: three refusals add a message each and the accepted index adds
  // none, hence the 3 below.
  Diagnosticos d;
  EXPECT_FALSE(IndiceCorrectoSln(sistema, "SLN(", d));
  EXPECT_FALSE(IndiceCorrectoSln(sistema, "SLN(-3)", d));
  // One above the upper limit of 256.
  EXPECT_FALSE(IndiceCorrectoSln(sistema, "SLN(257)", d));
  // Leading zeros do not count: 007 is index 7, and accepting it also marks that unknown as used.
  EXPECT_TRUE(IndiceCorrectoSln(sistema, "SLN(007)", d));
  EXPECT_EQ(d.size(), 3u);
  EXPECT_TRUE(sistema.VariableUsada[7]);
}

}  // namespace
}  // namespace dorvalis::prueba
