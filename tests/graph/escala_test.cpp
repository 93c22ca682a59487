// The scale's round steps, the grid of a view, and the view handlers of the mouse and keyboard.
#include <cfloat>
#include <cmath>

#include "graph/escala.h"
#include "tests/graph/grafica_prueba.h"

namespace dorvalis::prueba {
namespace {

struct CasoPaso {
  double minimo, maximo, paso, primera;
};

class PasoDeEscala : public ::testing::TestWithParam<CasoPaso> {};

TEST_P(PasoDeEscala, UnoDosOCincoPorPotenciaDeDiezYPrimeraMarca) {
  const CasoPaso& c = GetParam();
  const PasoEscala p = CalculaPaso(c.minimo, c.maximo);
  EXPECT_EQ(p.paso, c.paso) << c.minimo << " .. " << c.maximo;
  EXPECT_EQ(p.primera, c.primera) << c.minimo << " .. " << c.maximo;
  const double divisiones = (c.maximo - c.minimo) / p.paso;
  EXPECT_GE(divisiones, 6.3);
  EXPECT_LE(divisiones, 16);
}

INSTANTIATE_TEST_SUITE_P(Tabla, PasoDeEscala,
                         ::testing::Values(CasoPaso{-10, 10, 2, -10}, CasoPaso{-7.36, 8.64, 2, -6},
                                           CasoPaso{-13.75, 11.25, 2, -12}, CasoPaso{0, 1, 0.1, 0},
                                           CasoPaso{3, 4, 0.1, 3}, CasoPaso{-0.5, 0.75, 0.1, -0.5},
                                           CasoPaso{0.3, 0.47, 0.02, 0.3}, CasoPaso{0.001, 0.002, 0.0001, 0.001},
                                           CasoPaso{99, 101, 0.2, 99}, CasoPaso{1, 6, 0.5, 1},
                                           CasoPaso{-10, 40, 5, -10}, CasoPaso{-1e6, 1e6, 2e5, -1e6},
                                           CasoPaso{0.05, 1.05, 0.1, 0.1}, CasoPaso{-3.7, 3.7, 1, -3}));

TEST(ValoresDeEscala, SonLosDecimalesExactosDentroDelRango) {
  const std::vector<double> decimas = ValoresEscala(0, 1);
  ASSERT_EQ(decimas.size(), 11u);
  EXPECT_EQ(decimas[3], 0.3);
  EXPECT_EQ(decimas[7], 0.7);
  EXPECT_EQ(decimas.back(), 1.0);
  EXPECT_EQ(ValoresEscala(-10, 10).size(), 11u);
  // Ranges that no view has give nothing rather than a smear.
  EXPECT_TRUE(ValoresEscala(1, 1).empty());
  EXPECT_TRUE(ValoresEscala(-DBL_MAX, DBL_MAX).empty());
  EXPECT_TRUE(ValoresEscala(NAN, 1).empty());
  // Far from zero the step is far below one unit in the last place: each line once.
  const std::vector<double> lejos = ValoresEscala(1e17, 1e17 + 64);
  for (std::size_t k = 1; k < lejos.size(); ++k) EXPECT_LT(lejos[k - 1], lejos[k]);
  EXPECT_LE(lejos.size(), 40u);
}

using Cuadriculas = GraficaPrueba;

TEST_F(Cuadriculas, SoloCuandoSeMuestraYConElSeparadorRegional) {
  Activa(0, "X");
  EXPECT_TRUE(visor.cuadricula.Vacia());  // off by default: the drawing stays as it was
  servicios.separador = ",";
  g.MenosX = 0;
  g.MasX = 1;
  g.CambiaCuadricula(true);
  ASSERT_EQ(visor.cuadricula.verticales.size(), 11u);
  EXPECT_EQ(visor.cuadricula.verticales[0].posicion, -10);
  EXPECT_EQ(visor.cuadricula.verticales[0].texto, "");  // the Y axis is at the left edge
  EXPECT_EQ(visor.cuadricula.verticales[3].texto, "0,3");
  EXPECT_DOUBLE_EQ(visor.cuadricula.verticales[3].posicion, -4);
  ASSERT_EQ(visor.cuadricula.horizontales.size(), 11u);
  EXPECT_EQ(visor.cuadricula.horizontales[1].texto, "-8");
  EXPECT_EQ(visor.cuadricula.horizontales[5].texto, "");  // the origin's number is left out
  EXPECT_EQ(visor.cuadricula.ejeX, 0);
  EXPECT_EQ(visor.cuadricula.ejeY, -10);

  // It follows the view, and goes when hidden.
  g.ZoomEjeY(0);
  EXPECT_EQ(visor.cuadricula.horizontales.front().texto, "-20");
  g.CambiaCuadricula(false);
  EXPECT_TRUE(visor.cuadricula.Vacia());
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST_F(Cuadriculas, SeImprimeSoloCuandoSeMuestra) {
  ImpresoraGrabada sin;
  g.ImprimirGrafica(sin);
  EXPECT_TRUE(sin.DeTipo('G').empty());
  g.CambiaCuadricula(true);
  ImpresoraGrabada con;
  g.ImprimirGrafica(con);
  ASSERT_EQ(con.DeTipo('G').size(), 1u);
  EXPECT_EQ(con.cuadricula.verticales.size(), 11u);
  EXPECT_EQ(con.cuadricula.verticales.back().texto, "10");
}

using Mano = GraficaPrueba;
using V = std::array<double, 5>;  // MásX, MenosX, MásY, MenosY, PuntoX

TEST_F(Mano, ZoomAlrededorDeUnPuntoQueNoSeMueve) {
  Activa(0, "X^2");
  g.ZoomEnPunto(5, 0, 1, 1);
  EXPECT_EQ(VistaActual(), (V{9, -7, 8, -8, 1}));
  EXPECT_EQ(g.DevXlogico(g.DevXfisico(5)), 5);
  EXPECT_EQ(x.texto, "X=1");
  EXPECT_EQ(valor[0].texto, "f0(X)= 1");
  EXPECT_EQ(masX.texto, "+X=9");
  EXPECT_DOUBLE_EQ(g.UnidadEjeX(), 0.8);
  // Out again by the same notch gives the same limits back.
  g.ZoomEnPunto(5, 0, -1, -1);
  EXPECT_EQ(VistaActual(), (V{10, -10, 10, -10, 0}));
  // One axis only.
  g.ZoomEnPunto(5, 5, 0, -1);
  EXPECT_EQ(VistaActual(), (V{10, -10, 11.25, -13.75, 0}));
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST_F(Mano, DesplazarMueveDibujoYCursorComoLasBarras) {
  Activa(0, "X");
  hsEjeX.PonValor(1);  // the bar's own step, for comparison
  const V trasBarra = VistaActual();
  g.PonVistaPorDefecto();
  g.DesplazaVista(1, 0);
  EXPECT_EQ(VistaActual(), trasBarra);
  g.DesplazaVista(0.5, -2);
  EXPECT_EQ(VistaActual(), (V{8.5, -11.5, 12, -8, -1.5}));
  EXPECT_EQ(x.texto, "X=-1.5");
  EXPECT_EQ(valor[0].texto, "f0(X)=-1.5");
  EXPECT_EQ(masY.texto, "+Y=12");
}

TEST_F(Mano, DesbordarConservaLaUltimaVistaSinMensaje) {
  Activa(0, "SIN(X)");
  V anterior{};
  for (int k = 0; k < 4000 && VistaActual() != anterior; ++k) {
    anterior = VistaActual();
    g.ZoomEnPunto(3, 3, -8, -8);
  }
  EXPECT_EQ(VistaActual(), anterior);
  EXPECT_TRUE(std::isfinite(g.MasX));
  for (int k = 0; k < 4000 && VistaActual() != anterior; ++k) {
    anterior = VistaActual();
    g.DesplazaVista(10, 10);
  }
  EXPECT_TRUE(std::isfinite(g.MasX) && std::isfinite(g.MenosY));
  EXPECT_EQ(masX.texto, "+X=" + TextoRegional(g.MasX));
  EXPECT_TRUE(servicios.mensajes.empty());
  // Magnifying until the limits meet stops at the last view that still has a width.
  g.PonVistaPorDefecto();
  for (int k = 0; k < 4000 && VistaActual() != anterior; ++k) {
    anterior = VistaActual();
    g.ZoomEnPunto(3, 3, 8, 8);
  }
  EXPECT_LT(g.MenosX, g.MasX);
  EXPECT_TRUE(servicios.mensajes.empty());
}

}  // namespace
}  // namespace dorvalis::prueba
