#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/calculus/raices.h"
#include "engine/expression/expresion.h"
#include "platform/prueba/servicios_grabados.h"

using namespace dorvalis;

namespace {

class BuscaRaicesTest : public ::testing::Test {
 protected:

  // Compiles f and searches [a, b] with the callers' step, a thousandth of the interval.
  std::string Busca(const std::string& f, double a, double b) {
    return BuscaRaices(cal, FuncionCompilada(f), a, b, (b - a) / 1000);
  }

  ServiciosGrabados servicios;
  std::unique_ptr<FuncionCompilada> funcion;
  Calculo cal;
};

struct Caso {
  const char* f;
  double a, b;
  const char* raiz;
};

}  // namespace

TEST_F(BuscaRaicesTest, CasosDelIntervalo) {
  const Caso casos[] = {
      {"X-1", 0, 2, " 1"},
      {"X*X-2", 0, 2, " 1.41421356"},
      {"X+1", -2, 0, "-1"},
      {"X*X+1", -1, 1, "No se halló solución"},
      {"0", -1, 1, "No se halló solución"},  // the reference sign is 0 and never changes
      {"X-2", 0, 2, " 2"},                    // a root on the end is found
      {"X-2.01", 0, 2, "No se halló solución"},
      {"1/X", -1, 1, " 0"},                   // the pole, met from the left, is " 0"
      {"X", -1, 1, " 0"},
      {"LOG(X)", -1, 2, " 1"},                // undefined points are stepped over
      {"SQR(X)-1", -3, -1, "No se halló solución"},  // never defined
      {"X*X", -1000, 1000, " 0"},             // touches 0 where a scan point lands exactly
      {"(X-.5)*(X-1.5)", 0, 2, " .5"},        // the leftmost change
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Busca(c.f, c.a, c.b), c.raiz) << c.f << " on " << c.a << ".." << c.b;
    EXPECT_EQ(cal.CodigoError, 0) << c.f;
  }
}

TEST_F(BuscaRaicesTest, RedondeaALasCifrasYDaLaRaizSinRedondear) {
  cal.CifrasRedondeo = 2;
  funcion = std::make_unique<FuncionCompilada>("X*X-2");
  double raiz = 0;
  EXPECT_EQ(BuscaRaices(cal, *funcion, 0, 2, .002, raiz), " 1.41");
  EXPECT_NEAR(raiz, 1.4142135623730951, 1e-15);
  cal.CifrasRedondeo = 0;
  EXPECT_EQ(BuscaRaices(cal, *funcion, -2, 0, .002), "-1");
}

// A step that cannot move the abscissa never turns an unexamined point into a root.
TEST_F(BuscaRaicesTest, PasoQueNoAvanzaNoHallaRaiz) {
  funcion = std::make_unique<FuncionCompilada>("X-1");
  EXPECT_EQ(BuscaRaices(cal, *funcion, 1e20, 1e20 + 1000, 1), "No se halló solución");
  EXPECT_EQ(BuscaRaices(cal, *funcion, 0, 2, 0), "No se halló solución");
  EXPECT_EQ(BuscaRaices(cal, *funcion, 0, 2, -1), "No se halló solución");
  funcion = std::make_unique<FuncionCompilada>("LOG(X)");  // undefined at the start, where the step does not move either
  EXPECT_EQ(BuscaRaices(cal, *funcion, -1e20, 1e20, 1), "No se halló solución");
}

TEST_F(BuscaRaicesTest, AbscisaFueraDeRangoEsDesbordamiento) {
  funcion = std::make_unique<FuncionCompilada>("X");
  try {
    BuscaRaices(cal, *funcion, 1, 1.7976931348623157e308, 1e306);
    FAIL() << "no failure";
  } catch (const FalloEjecucion& f) {
    EXPECT_EQ(f.Codigo(), 6);
  }
}
