#include <gtest/gtest.h>

#include <string>

#include "engine/calculus/derivadas.h"
#include "engine/calculus/estudio.h"
#include "engine/derivative/deriva.h"
#include "engine/expression/expresion.h"
#include "platform/prueba/servicios_grabados.h"

using namespace dorvalis;

namespace {

// 1000*X plus SIN nested n deep over 1000: f' has no root, and f'' grows as n^3.
std::string SenosAnidados(int n) {
  std::string g = "X";
  for (int i = 0; i < n; ++i) g = "SIN(" + g + ")";
  return "1000*X+" + g + "/1000";
}

}  // namespace

// The kept compilation stands for a fresh one at every use: each call gives its code again, so
// the evaluation after it fails as it would after CompilaFuncion.
TEST(DerivadasFuncion, CadaUsoDaElCodigoDeLaCompilacion) {
  Calculo cal;
  DerivadasFuncion f("X+1E+999");
  for (int vez = 0; vez < 2; ++vez) {
    const FuncionCompilada& g = f.Funcion(cal);
    EXPECT_EQ(cal.CodigoError, FalloDesbordamiento) << vez;
    double v = 0;
    EXPECT_FALSE(ValorEn(cal, g, 2, v)) << vez;
    EXPECT_TRUE(ValorEn(cal, g, 2, v)) << vez;
    EXPECT_EQ(v, 2);
  }
}

// Each derivative is made when a search first needs it. Here f'' is too long a text (failure 6):
// the maxima need it only at a root of f', which has none, while the inflection points need it
// from the start.
TEST(DerivadasFuncion, CadaDerivadaSeHaceCuandoSeNecesita) {
  ServiciosGrabados servicios;
  const std::string f = SenosAnidados(24);
  ASSERT_LT(Deriva(f).size(), 32767u);
  Calculo cal;
  std::string salida;
  DevMaximos(cal, f, -1, 1, .002, salida);
  EXPECT_EQ(salida, "\r\n\r\n'No se hallaron máximos");
  salida.clear();
  try {
    DevPuntosInflexion(cal, f, -1, 1, .002, salida);
    FAIL() << "no failure";
  } catch (const FalloEjecucion& fallo) {
    EXPECT_EQ(fallo.Codigo(), FalloDesbordamiento);
  }
  EXPECT_EQ(salida, "\r\n\r\n");
}
