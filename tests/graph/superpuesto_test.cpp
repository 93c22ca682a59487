// A result's area on the graph: from its function's samples of the view, cut to the window and
// to the points where the function is defined.
#include <gtest/gtest.h>

#include <cmath>

#include "graph/grafica.h"
#include "tests/graph/grafica_prueba.h"

namespace dorvalis::prueba {
namespace {

using Superpuesto = GraficaPrueba;

ResultadoDibujado Area(const std::string& funcion, double desde, double hasta) {
  ResultadoDibujado r;
  r.funcion = funcion;
  r.conArea = true;
  r.desde = desde;
  r.hasta = hasta;
  return r;
}

// LOG(X^2-1) has no value on [-1, 1]: the area over [-5, 15] is two regions, the second ending
// at the window's edge. Each starts and ends on the axis and follows the curve between, kept just
// outside the window as the curves are.
TEST_F(Superpuesto, ElAreaSeCortaDondeLaFuncionNoEstaDefinida) {
  g.PonResultado(Area("LOG(X^2-1)", -5, 15));
  ASSERT_EQ(visor.sombras.size(), 2u);
  const auto& izquierda = visor.sombras[0];
  const auto& derecha = visor.sombras[1];
  EXPECT_DOUBLE_EQ(izquierda.front().x, -5);
  EXPECT_DOUBLE_EQ(izquierda.front().y, 0);
  EXPECT_LT(izquierda.back().x, -1);
  EXPECT_GT(derecha.front().x, 1);
  EXPECT_DOUBLE_EQ(derecha.back().x, 10);
  for (const auto* region : {&izquierda, &derecha}) {
    EXPECT_DOUBLE_EQ(region->back().y, 0);
    for (std::size_t k = 1; k + 1 < region->size(); ++k) {
      const double y = std::log((*region)[k].x * (*region)[k].x - 1);
      EXPECT_NEAR((*region)[k].y, y < -10 ? -11 : y, 1e-9) << (*region)[k].x;
    }
  }
  // Hidden, and outside the window, nothing is shaded.
  g.CambiaResultados(false);
  EXPECT_TRUE(visor.sombras.empty());
  g.CambiaResultados(true);
  g.PonResultado(Area("X", 12, 20));
  EXPECT_TRUE(visor.sombras.empty());
  EXPECT_TRUE(servicios.mensajes.empty());
}

}  // namespace
}  // namespace dorvalis::prueba
