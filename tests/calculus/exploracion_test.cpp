#include <gtest/gtest.h>

#include <string>

#include "engine/calculus/exploracion.h"
#include "engine/expression/fallo.h"
#include "platform/prueba/servicios_grabados.h"

using namespace dorvalis;

namespace {

class ExploracionTest : public ::testing::Test {
 protected:
  std::string Intersecciones(const std::string& f, const std::string& g, double a, double b) {
    std::string salida;
    DevIntersecciones(cal, f, g, a, b, (b - a) / 1000, salida);
    EXPECT_EQ(cal.CodigoError, 0);
    return salida;
  }

  ServiciosGrabados servicios;
  Calculo cal;
};

// Only where the two graphs meet: f − g also changes sign through a pole or at a jump of either
// function, and there the difference does not shrink towards the point.
TEST_F(ExploracionTest, SoloDondeLasGraficasSeCortan) {
  struct Caso {
    const char* nombre;
    const char* f;
    const char* g;
    double a, b;
    const char* respuesta;  // after the leading CR LF CR LF
  };
  const Caso casos[] = {
      {"dos cortes", "X^2", "2*X+3", -10, 10, "'X=-1 Y= 1\r\n'X= 3 Y= 9\r\n"},
      {"polo de f", "1/X", "X", -2, 2, "'X=-1 Y=-1\r\n'X= 1 Y= 1\r\n"},
      {"polos de la tangente", "TAN(X)", "0", 1, 5, "'X= 3.14159265 Y= 0\r\n"},
      {"salto de f", "SQR(X^2)/X", "X/4", -1, 1, "'No se hallaron intersecciones"},
      {"salto y un corte", "SQR(X^2)/X", "X/4+.5", -4, 4, "'X= 2 Y= 1\r\n"},
      {"corte en el extremo superior", "X", "1", 0, 1, "'X= 1 Y= 1\r\n"},
      {"la misma función", "X^2", "X^2", -1, 1, "'No se hallaron intersecciones"},
      {"g sin valor a la izquierda", "X-1", "LOG(X)*0", -1, 2, "'X= 1 Y= 0\r\n"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Intersecciones(c.f, c.g, c.a, c.b), std::string("\r\n\r\n") + c.respuesta) << c.nombre;
}

// Each search starts past the unrounded crossing: with no decimals 1.41 prints " 1", and
// starting again from 1 + h would find it again for ever.
TEST_F(ExploracionTest, CadaBusquedaAvanzaAunqueElCorteSeRedondee) {
  cal.CifrasRedondeo = 0;
  EXPECT_EQ(Intersecciones("X^4-5*X^2", "-6", 1, 2), "\r\n\r\n'X= 1 Y=-6\r\n'X= 2 Y=-6\r\n");
}

TEST(FilasTabla, CuentaLosPasosHastaElFinal) {
  struct Caso {
    double a, b, h;
    int filas;
  };
  const Caso casos[] = {
      {0, 1, .25, 5},
      {0, .3, .1, 4},  // 3 * .1 is a little above .3, and .3 / .1 a little below 3
      {2, 2, 1, 1},
      {0, 1, 3, 1},
      {-1, 1, .1, 21},
      {0, 32766, 1, MaximoFilasTabla},
  };
  for (const auto& c : casos) EXPECT_EQ(FilasTabla(c.a, c.b, c.h), c.filas) << c.a << " " << c.b << " " << c.h;
}

TEST(FilasTabla, MasFilasQueElContadorEsElDesbordamiento) {
  struct Caso {
    double a, b, h;
  };
  const Caso casos[] = {
      {0, 32767, 1},
      {1, 2, 1e-300},           // the step is below the precision of the ends
      {-1e308, 1e308, 1e300},   // the width itself is beyond the double range
  };
  for (const auto& c : casos) {
    try {
      FilasTabla(c.a, c.b, c.h);
      ADD_FAILURE() << "no failure for " << c.a << " " << c.b << " " << c.h;
    } catch (const FalloEjecucion& f) {
      EXPECT_EQ(f.Codigo(), FalloDesbordamiento);
    }
  }
}

// The abscissas are a + k·h, not sums of the step: after 2000 steps of .001 the last one is
// still 1 and the row is there.
TEST_F(ExploracionTest, LasAbscisasNoAcumulanElRedondeoDelPaso) {
  cal.CifrasRedondeo = 15;
  std::string salida;
  DevTablaValores(cal, "X", -1, 1, .001, salida);
  EXPECT_TRUE(salida.ends_with("\r\n'X= 1    f(X)= 1\r\n")) << salida.substr(salida.size() - 80);
  EXPECT_NE(salida.find("'X= .3    f(X)= .3\r\n"), std::string::npos);
}

}  // namespace
