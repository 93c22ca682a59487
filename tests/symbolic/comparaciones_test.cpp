// The comparisons of one walk: the index of like texts, the values of long texts made of their
// parts, and the sums written from the terms of the last one, each against the plain route.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/symbolic/algebra.h"
#include "engine/symbolic/clave.h"
#include "engine/symbolic/desarrollo.h"
#include "tests/symbolic/comun_prueba.h"

namespace dorvalis::prueba {
namespace {

using ComparacionesTest = SimbolicoTest;

// Texts that keys, values or both decide: alike in another order, alike only by their values,
// equal texts that have no value anywhere, values 0 wherever defined, high powers.
const std::vector<std::string> Bases = {
    "",  // element 0 is not read
    "SIN(X+1)", "SIN(1+X)", "X^2", "X*X", "X", "(X)", "SQR(-X^2-1)", "SQR(-X^2-1)", "LOG(X)",
    "2*LOG(X)-LOG(X)", "", "COS(X)", "EXP(X)^30", "EXP(X)^29*EXP(X)", "((0)/(X))", "((0)/(X^2))",
    "X^700", "X^701", "SIN(X)*COS(X)", "COS(X)*SIN(X)", "X^2", "SLN(65)*SLN(66)", "SLN(66)*SLN(65)",
    "((1)/(3))*X", "X/3", "SIN(X)^40*X", "X*SIN(X)^20*SIN(X)^20", "SIN(X)^41"};

TEST_F(ComparacionesTest, ElIndiceRespondeComoLasComparacionesUnaAUna) {
  AmbitoComparaciones ambito(cal);
  IndiceSemejantes indice;
  ASSERT_TRUE(indice.Prepara(cal, Bases));
  const int n = static_cast<int>(Bases.size()) - 1;
  std::vector<bool> vivos(Bases.size(), true);
  std::vector<int> hallados;
  for (int i = 1; i <= n; ++i) {
    std::vector<int> esperados;
    for (int j = i + 1; j <= n && !Bases[i].empty(); ++j)
      if (!Bases[j].empty() && Semejantes(cal, Bases[i], Bases[j])) esperados.push_back(j);
    indice.Posteriores(i, vivos, hallados);
    EXPECT_EQ(hallados, esperados) << Bases[i];
  }
  // Those already taken are left out.
  vivos[2] = false;
  indice.Posteriores(1, vivos, hallados);
  EXPECT_TRUE(hallados.empty());
}

TEST_F(ComparacionesTest, SinAmbitoOConUnCodigoPendienteSeComparaUnaAUna) {
  IndiceSemejantes indice;
  EXPECT_FALSE(indice.Prepara(cal, Bases));
  AmbitoComparaciones ambito(cal);
  cal.CodigoError = FalloDesbordamiento;  // the next comparison takes it
  EXPECT_FALSE(indice.Prepara(cal, Bases));
}

// A long text's values are made of those of its terms and factors; they must be the values the
// text itself takes, defined at the same points. The texts hold parts with a domain and the
// forms that read otherwise alone: a sign after "*", a "/" after a factor.
TEST_F(ComparacionesTest, LosValoresDeUnTextoLargoSonLosDelTextoCompilado) {
  const char* const textos[] = {
      "SQR(X)*LOG(X+11)*SIN(X+1)*COS(X+2)+3*SIN(X)^2-(X+1)*EXP(X/7)-LOG(X)*2+SIN(X+3)*COS(X+4)",
      "-SIN(X+1)*(SIN(X+2)*(SIN(X+3)*COS(X+4)+SIN(X+4)*COS(X+3))+SIN(X+3)*SIN(X+4)*COS(X+2))-X",
      "2*-X^2*SIN(X+1)*COS(X+2)*SIN(X+3)*COS(X+4)*SIN(X+5)*COS(X+6)*SIN(X+7)*COS(X+8)+X",
      "X*SIN(X)/COS(X)*SIN(X+1)*COS(X+2)*SIN(X+3)*COS(X+4)*SIN(X+5)*COS(X+6)*SIN(X+7)-((1)/(X))",
      "EXP(X)^60*EXP(X)^60*EXP(X)^60*EXP(X)^60*EXP(X)^60*EXP(X)^60+SIN(X+1)*COS(X+1)*SIN(X+2)",
      "((SQR(X-1)*LOG(X+2)+SIN(X+3)*COS(X+4)-SIN(X+5)*COS(X+6)+SIN(X+7)*COS(X+8)-ATN(X)*X))",
  };
  AmbitoComparaciones ambito(cal);
  Huella puntos;
  ASSERT_TRUE(HuellaDe(cal, "X", puntos));
  ASSERT_EQ(puntos.definidos, 0x3FF);
  for (const char* texto : textos) {
    Huella h;
    ASSERT_TRUE(HuellaDe(cal, texto, h));
    TablaInstrucciones tabla;
    std::int16_t codigo = 0;
    CompilaEn(texto, tabla, codigo);
    int definidos = 0;
    for (std::size_t i = 0; i < 10; ++i) {
      const double y = Evalua(tabla, puntos.valores[i], codigo);
      const bool definido = codigo == 0;
      codigo = 0;
      definidos += definido;
      EXPECT_EQ((h.definidos >> i) & 1u, definido ? 1u : 0u) << texto << " en " << puntos.valores[i];
      if (definido) {
        EXPECT_NEAR(h.valores[i], y, 1e-12 * std::fabs(y)) << texto << " en " << puntos.valores[i];
      }
    }
    EXPECT_GT(definidos, 0) << texto;
  }
}

// Sums made one term at a time, as the simplified expansion of a sum and of a derivative makes
// them: inside a scope each sum after the first is written from the last one's terms; outside,
// every sum is read and cleaned whole. Terms that collect, cancel, drop out and stay apart.
TEST_F(ComparacionesTest, LasSumasHechasDeLaUltimaSonLasDeSiempre) {
  const std::vector<std::string> terminos = {
      "SIN(X)", "2*SIN(X)", "X^2", "((1)/(X))", "X*X", "-3*SIN(X)", "3", "SIN(X+1)", "-3",
      "SIN(1+X)", "0*X", "-X^2", "1E-05*X", "-2*X*X", "((SIN(2*X))/(2))", "X", "-X", "COS(X)*SIN(X)",
      "SIN(X)*COS(X)", "-1*((1)/(X))", "1.5", "X^-1", "4*((SIN(2*X))/(2))", "-SIN(X)*COS(X)*2"};
  for (const bool alFinal : {true, false}) {
    std::vector<std::string> esperadas;
    std::string suma = terminos[0];
    for (std::size_t k = 1; k < terminos.size(); ++k) {
      suma = alFinal ? SumaAgrupada(cal, suma, terminos[k]) : SumaAgrupada(cal, terminos[k], suma);
      esperadas.push_back(suma);
    }
    AmbitoComparaciones ambito(cal);
    suma = terminos[0];
    for (std::size_t k = 1; k < terminos.size(); ++k) {
      suma = alFinal ? SumaAgrupada(cal, suma, terminos[k]) : SumaAgrupada(cal, terminos[k], suma);
      EXPECT_EQ(suma, esperadas[k - 1]) << (alFinal ? "suma + " : "") << terminos[k] << (alFinal ? "" : " + suma");
    }
  }
}

// Products made one factor at a time, as the simplified expansion makes a term of a derivative:
// inside a scope a factor like none of the last product's is put after them; outside, every
// product is normalised whole. Factors that merge, cancel, and a coefficient on the way.
TEST_F(ComparacionesTest, LosProductosHechosDelUltimoSonLosDeSiempre) {
  const std::vector<std::vector<std::string>> cadenas = {
      {"SIN(X+1)", "SIN(X+2)", "COS(X+1)", "X^2", "SIN(1+X)", "EXP(X)", "X", "SIN(X+3)", "X^-3", "COS(1+X)"},
      {"-SIN(X)", "2", "COS(X)", ".5", "LOG(X)", "(X+1)", "(1+X)", "SQR(X)", "((1)/(X))", "SIN(X)"},
      {"X", "SLN(65)", "SLN(66)^2", "X^.5", "SLN(65)^-1", "SIN(SLN(66))", "1E-05", "COS(X)", "X^-1.5"},
  };
  for (const auto& factores : cadenas) {
    std::vector<std::string> esperados;
    std::string producto = factores[0];
    for (std::size_t k = 1; k < factores.size(); ++k) {
      producto = MultiplicaSimple(cal, producto, factores[k]);
      esperados.push_back(producto);
    }
    AmbitoComparaciones ambito(cal);
    producto = factores[0];
    for (std::size_t k = 1; k < factores.size(); ++k) {
      producto = MultiplicaSimple(cal, producto, factores[k]);
      EXPECT_EQ(producto, esperados[k - 1]) << "por " << factores[k];
    }
  }
}

}  // namespace
}  // namespace dorvalis::prueba
