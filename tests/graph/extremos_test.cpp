/*
 * Checks how four limits typed as numbers or expressions become the view of a graph. LlenaExtremos
 * writes the view into the boxes and AceptaExtremos reads them back; all tests but the first do
 * both through Acepta, so a box without a given text carries the current limit. The outcome is
 * read from the graph's fields, the rewritten boxes, and the recorded messages and shapes. Boxes
 * go in the order +X, -X, +Y, -Y.
 */
#include "tests/graph/grafica_prueba.h"

namespace dorvalis::prueba {
namespace {

class Extremos : public GraficaPrueba {
 protected:
  // Fills the frame from the view, then types the given texts (null keeps a box).
  bool Acepta(const char* mas, const char* menos, const char* masY = nullptr, const char* menosY = nullptr) {
    g.LlenaExtremos(Cajas());
    const char* textos[4] = {mas, menos, masY, menosY};
    for (int k = 0; k < 4; ++k)
      if (textos[k]) cajas[k].texto = textos[k];
    return g.AceptaExtremos(Cajas());
  }
  std::array<CajaTexto*, 4> Cajas() { return {&cajas[0], &cajas[1], &cajas[2], &cajas[3]}; }
  // The box with the focus and its whole text selected.
  void EsperaEnfocada(int k) {
    EXPECT_EQ(cajas[k].enfoques, 1) << k;
    EXPECT_EQ(cajas[k].inicio, 0);
    EXPECT_EQ(cajas[k].longitud, static_cast<int>(cajas[k].texto.size()));
  }

  CajaSimple cajas[4];
  using V = std::array<double, 5>;
};

TEST_F(Extremos, AlAbrirMuestraLosCuatroExtremos) {
  g.LlenaExtremos(Cajas());
  EXPECT_EQ(cajas[0].texto, "10");
  EXPECT_EQ(cajas[1].texto, "-10");
  EXPECT_EQ(cajas[2].texto, "10");
  EXPECT_EQ(cajas[3].texto, "-10");
  // Unrounded, with a point and a leading zero.
  cal.CifrasRedondeo = 2;
  g.MasX = 0.123456;
  g.MenosX = -0.5;
  g.MasY = 1e20;
  g.LlenaExtremos(Cajas());
  EXPECT_EQ(cajas[0].texto, "0.123456");
  EXPECT_EQ(cajas[1].texto, "-0.5");
  EXPECT_EQ(cajas[2].texto, "1E+20");
}

TEST_F(Extremos, UnaExpresionConstanteSeAceptaRedondeada) {
  // 4*ATN(1) is pi; the view takes the value rounded to eight decimals, and the box is rewritten
  // with it.
  ASSERT_TRUE(Acepta("4*ATN(1)", "-(2^2)"));
  EXPECT_EQ(cajas[0].texto, "3.14159265");
  EXPECT_EQ(cajas[1].texto, "-4");
  EXPECT_DOUBLE_EQ(g.MasX, 3.14159265);
  EXPECT_DOUBLE_EQ(g.MenosX, -4);
  EXPECT_DOUBLE_EQ(g.UnidadEjeX(), 7.14159265 / 20);
  EXPECT_EQ(masX.texto, "+X=3.14159265");
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST_F(Extremos, ElCursorQuedaEnSuSitioDeLaPantalla) {
  Activa(0, "X");
  ASSERT_TRUE(Acepta("40", "0"));
  // The cursor was at 0, halfway across -10 to 10, and halfway across 0 to 40 is 20.
  EXPECT_DOUBLE_EQ(g.PuntoX, 20);
  EXPECT_EQ(x.texto, "X=20");
  EXPECT_EQ(valor[0].texto, "f0(X)= 20");
  // The Y axis moved to the left edge of the new window.
  ASSERT_GE(visor.formas.size(), 2u);
  EXPECT_DOUBLE_EQ(visor.formas.back().x1, -10);

  hsx.PonValor(50);
  ASSERT_TRUE(Acepta("10", "-10"));
  EXPECT_DOUBLE_EQ(g.PuntoX, 5);
}

TEST_F(Extremos, ParesRechazadosDejanLaVistaYEnfocanLaCaja) {
  // caja is the index of the box that must receive the focus. In the last row the X pair is valid,
  // yet the bad Y pair must keep it from being applied too.
  const struct {
    const char *mas, *menos, *masY, *menosY;
    int caja;
    const char* mensaje;
  } casos[] = {
      {"5", "5", "10", "-10", 0, "El primer número debe ser mayor que el segundo"},
      {"X", "-10", "10", "-10", 0, "Este dato no admite la variable X"},
      {"10", "2*X", "10", "-10", 1, "Este dato no admite la variable X"},
      {"10", "SQR(-1)", "10", "-10", 1, "El argumento dado a la función está fuera de rango, pruebe otro valor"},
      {"10", "-10", "1", "2", 2, "El primer número debe ser mayor que el segundo"},
      {"20", "-20", "1", "", 3, "No ha escrito ninguna función o valor numérico "},
  };
  for (const auto& c : casos) {
    // Focus counts add up, so each case needs new boxes for EsperaEnfocada to find exactly one.
    for (auto& caja : cajas) caja = CajaSimple{};
    servicios.Olvida();
    EXPECT_FALSE(Acepta(c.mas, c.menos, c.masY, c.menosY)) << c.mas << " " << c.menos;
    EXPECT_EQ(VistaActual(), (V{10, -10, 10, -10, 0}));
    EXPECT_EQ(servicios.Textos(), std::vector<std::string>{c.mensaje}) << c.mas << " " << c.menos;
    // A failed EXPECT doesn't stop the test, so the first message is read only if there is one.
    if (!servicios.mensajes.empty()) {
      EXPECT_EQ(servicios.mensajes[0].clase, ClaseMensaje::Aviso);
    }
    EsperaEnfocada(c.caja);
  }
  EXPECT_EQ(masX.texto, "");  // nothing was refreshed
}

TEST_F(Extremos, TambienSeAplicaElParY) {
  ASSERT_TRUE(Acepta("10", "-10", "5", "-1/4"));
  EXPECT_EQ((V{g.MasY, g.MenosY, g.UnidadEjeY(), 0, 0}), (V{5, -0.25, 0.2625, 0, 0}));
  EXPECT_EQ(cajas[3].texto, "-0.25");
  EXPECT_EQ(menosY.texto, "-Y=-0.25");
  // The X axis, at Y=0, lies 0.25 above the lower limit of a 5.25 high view: 0.25 * 20 / 5.25 - 10
  // is about -9.05.
  EXPECT_DOUBLE_EQ(visor.formas[visor.formas.size() - 2].y1, (0 + 0.25) * 20 / 5.25 - 10);
}

TEST_F(Extremos, ElRedondeoNoPuedeJuntarLosExtremos) {
  // With no decimals 1/3 and 1/4 both become 0, so the order is judged after rounding.
  cal.CifrasRedondeo = 0;
  EXPECT_FALSE(Acepta("1/3", "1/4"));
  EXPECT_EQ(servicios.Textos(), std::vector<std::string>{"El primer número debe ser mayor que el segundo"});
  EXPECT_EQ(VistaActual(), (V{10, -10, 10, -10, 0}));
  EXPECT_EQ(cajas[0].texto, "0");
  EsperaEnfocada(0);
}

TEST_F(Extremos, UnDesbordamientoAlAplicarRestauraEnSilencioYCierra) {
  // Each limit fits in a double, but their distance, 2E308, doesn't. The pair still counts as
  // accepted, with the earlier view back in place.
  EXPECT_TRUE(Acepta("1E308", "-1E308"));
  EXPECT_EQ(VistaActual(), (V{10, -10, 10, -10, 0}));
  EXPECT_TRUE(servicios.mensajes.empty());
  EXPECT_EQ(masX.texto, "+X=10");
  EXPECT_DOUBLE_EQ(g.UnidadEjeX(), 1);
}

}  // namespace
}  // namespace dorvalis::prueba
