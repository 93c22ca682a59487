// Reading the equations: the equals sign, the variables, both sides, the linearity check.
#include <string>
#include <vector>

#include "tests/linear/lineal_prueba.h"

namespace dorvalis::prueba {
namespace {

using Lectura = LinealTest;

TEST_F(Lectura, Sustituye1WritesBothCasesAsSln) {
  EXPECT_EQ(Sustituye1("2*X(1)+x(2)=X"), "2*SLN(1)+SLN(2)=X");
  EXPECT_EQ(Sustituye1("EXP(X(1))-X(X(2))"), "EXP(SLN(1))-SLN(SLN(2))");
  EXPECT_EQ(Sustituye1("X+1=2"), "X+1=2");
}

struct CasoIgualdad {
  const char* texto;
  const char* mensaje;  // "" when accepted
};

TEST_F(Lectura, IgualdadCorrectaNeedsOneInnerEqualsSign) {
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
    servicios.Olvida();
    const bool esperado = *caso.mensaje == '\0';
    EXPECT_EQ(IgualdadCorrecta(caso.texto), esperado) << caso.texto;
    if (esperado) {
      EXPECT_TRUE(servicios.mensajes.empty()) << caso.texto;
    } else {
      EXPECT_EQ(servicios.mensajes, (std::vector<MensajeGrabado>{{ClaseMensaje::Aviso, caso.mensaje}}))
          << caso.texto;
    }
  }
}

struct CasoEcuacion {
  const char* linea;
  const char* resultado;  // the equation brought to one side, or the message of the refusal
  bool aceptada;
};

const char* const NoLineal = "Se ha hallado una expresión que no es una ecuación lineal o esta no tiene solución";
const char* const FueraDeRango = "El índice de una variable no está en el rango 1 a 256";

TEST_F(Lectura, CargaEcuacionSlnExpandsAndChecksLinearity) {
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
    servicios.Olvida();
    ReiniciaLineal();
    std::string e = Sustituye1(caso.linea);
    ASSERT_EQ(CargaEcuacionSln(e), caso.aceptada) << caso.linea;
    if (caso.aceptada) {
      EXPECT_EQ(e, caso.resultado) << caso.linea;
      EXPECT_TRUE(servicios.mensajes.empty()) << caso.linea;
    } else {
      EXPECT_EQ(servicios.Textos(), std::vector<std::string>{caso.resultado}) << caso.linea;
    }
    EXPECT_EQ(Expresion.FuncionAdicional, "") << caso.linea;
  }
}

TEST_F(Lectura, AcceptedVariablesAreMarked) {
  std::string e = Sustituye1("2*(X(1)-X(5))=X(3)/4+1");
  ASSERT_TRUE(CargaEcuacionSln(e));
  EXPECT_EQ(DevMayorIncognitaSln(), 5);
  for (int i = 1; i <= MaximoIncognitas; ++i)
    EXPECT_EQ(Lineal.VariableUsada[static_cast<std::size_t>(i)], i == 1 || i == 3 || i == 5) << i;
}

TEST_F(Lectura, BothSidesAreCheckedEachWithItsMessage) {
  std::string e = "SLN(1)+Q=W";
  EXPECT_FALSE(CargaEcuacionSln(e));
  EXPECT_EQ(servicios.Textos(), (std::vector<std::string>{"Error de sintáxis: 'Q'", "Error de sintáxis: 'W'"}));
  EXPECT_EQ(Expresion.FuncionAdicional, "");
}

TEST_F(Lectura, SlnIsAcceptedOnlyDuringTheChecks) {
  std::string e = "SLN(1)=1/0";
  EXPECT_EQ(CodigoFallo([&] { CargaEcuacionSln(e); }), FalloDivisionCero);
  EXPECT_EQ(Expresion.FuncionAdicional, "");
  std::string suelta = "SLN(1)";
  EXPECT_FALSE(Sintaxis(suelta));
}

TEST_F(Lectura, MalformedExpandedTextsAreRefusedSafely) {
  const char* casos[] = {"SLN(1)/2", "SLN(1", "SLN", "-SLN", "+", "(SLN(1))/(", "SLN(1)*SLN(2)+3"};
  for (const char* caso : casos) {
    servicios.Olvida();
    std::string e = caso;
    EXPECT_FALSE(SintaxisSln(e)) << caso;
    EXPECT_EQ(servicios.mensajes.size(), 1u) << caso;
  }
  EXPECT_FALSE(IndiceCorrectoSln("SLN("));
  EXPECT_FALSE(IndiceCorrectoSln("SLN(-3)"));
  EXPECT_FALSE(IndiceCorrectoSln("SLN(257)"));
  EXPECT_TRUE(IndiceCorrectoSln("SLN(007)"));
  EXPECT_TRUE(Lineal.VariableUsada[7]);
}

}  // namespace
}  // namespace dorvalis::prueba
