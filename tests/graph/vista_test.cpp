/*
 * Checks how a graph view maps between graph coordinates and a frame running from -10 to 10, and
 * how it draws and reports itself. Tests set the view limits on the fixture's graph, call a
 * conversion or update, then read the result back from recorded shapes, box texts or messages.
 * Limits changed directly reach the axes, boxes and units only through the matching update call.
 */
#include <cmath>

#include "tests/graph/grafica_prueba.h"

namespace dorvalis::prueba {
namespace {

using Vista = GraficaPrueba;

TEST_F(Vista, ConversionesDeLaVistaPorDefectoSonLaIdentidad) {
  for (double v : {-10.0, -7.25, 0.0, 0.1, 3.0, 10.0}) {
    // Computed in the given order, so equal up to the rounding of the shift by 10.
    EXPECT_NEAR(g.DevXlogico(v), v, 1e-14);
    EXPECT_NEAR(g.DevYlogico(v), v, 1e-14);
    EXPECT_NEAR(g.DevXfisico(v), v, 1e-14);
  }
}

TEST_F(Vista, ConversionesDeUnaVentanaDesplazada) {
  g.MenosX = 0;
  g.MasX = 40;
  // With limits 0 and 40, (10 - 0) * 20 / 40 - 10 gives -5, and the inverse takes 0, the frame's
  // middle, back to 20.
  EXPECT_DOUBLE_EQ(g.DevXlogico(10), -5);
  EXPECT_DOUBLE_EQ(g.DevXfisico(0), 20);
  g.ActualizaUnidadEjesXY();
  EXPECT_DOUBLE_EQ(g.UnidadEjeX(), 2);
  EXPECT_DOUBLE_EQ(g.UnidadEjeY(), 1);
}

TEST_F(Vista, UnDesbordamientoEnLaConversionEsUnFalloNoUnInfinito) {
  try {
    g.DevYlogico(1e307);  // (1E307 + 10) * 20 exceeds the double range
    FAIL() << "no fallo";
  } catch (const FalloEjecucion& f) {
    EXPECT_EQ(f.Codigo(), FalloDesbordamiento);
  }
}

TEST_F(Vista, LosEjesSiguenAlOrigenYSalenDelMarcoSiNoLoContiene) {
  g.ActualizaEjes();
  ASSERT_EQ(visor.formas.size(), 2u);
  EXPECT_EQ(visor.formas[0].forma, Forma::EjeX);
  EXPECT_DOUBLE_EQ(visor.formas[0].y1, 0);
  EXPECT_DOUBLE_EQ(visor.formas[1].x1, 0);

  // Emptied so that index 1 below is the Y axis from the second call.
  visor.formas.clear();
  g.MenosX = 1;
  g.MasX = 5;
  g.ActualizaEjes();
  const auto& ejeY = visor.formas[1];
  EXPECT_EQ(ejeY.forma, Forma::EjeY);
  // Graph 0 lies left of the limits 1 to 5: (0 - 1) * 20 / 4 - 10 = -15, outside the frame.
  EXPECT_DOUBLE_EQ(ejeY.x1, -15);
  EXPECT_DOUBLE_EQ(ejeY.x2, -15);
  EXPECT_LT(ejeY.x1, -10);
}

TEST_F(Vista, CajasDeExtremosYCursorRedondeadas) {
  g.ActualizaExtremos();
  g.ActualizaX();
  EXPECT_EQ(masX.texto, "+X=10");
  EXPECT_EQ(menosX.texto, "-X=-10");
  EXPECT_EQ(masY.texto, "+Y=10");
  EXPECT_EQ(menosY.texto, "-Y=-10");
  EXPECT_EQ(x.texto, "X=0");

  cal.CifrasRedondeo = 2;
  g.MasX = 3.14159;
  g.PuntoX = -0.125;
  g.ActualizaExtremos();
  g.ActualizaX();
  EXPECT_EQ(masX.texto, "+X=3.14");
  // The half goes away from zero: -0.125 becomes -0.13, not -0.12.
  EXPECT_EQ(x.texto, "X=-0.13");
}

TEST_F(Vista, ElDesbordamientoRestauraLaVistaEnSilencio) {
  g.MasX = 4;
  g.PuntoX = 1;
  g.SalvaValores();
  g.MasX = 1e300;
  g.MenosY = -3;
  g.PuntoX = 2;
  g.MensajeErrorOverflow(FalloDesbordamiento, DescripcionFallo(FalloDesbordamiento));
  EXPECT_DOUBLE_EQ(g.MasX, 4);
  EXPECT_DOUBLE_EQ(g.MenosY, -10);
  EXPECT_DOUBLE_EQ(g.PuntoX, 1);
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST_F(Vista, OtroFalloSeInformaYNoRestaura) {
  g.SalvaValores();
  g.MasX = 20;
  g.MensajeErrorOverflow(FalloDivisionCero, "División por cero");
  EXPECT_DOUBLE_EQ(g.MasX, 20);
  ASSERT_EQ(servicios.mensajes.size(), 1u);
  EXPECT_EQ(servicios.mensajes[0].clase, ClaseMensaje::Error);
  EXPECT_EQ(servicios.mensajes[0].texto,
            "Error inesperado número :11.Descripción del error :División por cero"
            ".Contacte con el proveedor del programa Gracias.");

  servicios.Olvida();
  g.MensajeErrorOverflow(0, "");
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST_F(Vista, RetardoEsperaElTiempoPedidoYSigue) {
  bool siguio = false;
  // The continuation itself reads the recorded wait, so the flag turns true only if it runs after
  // the wait of 2 was asked for.
  Retardo(2, [&] { siguio = servicios.esperado == 2; });
  EXPECT_TRUE(siguio);
}

}  // namespace
}  // namespace dorvalis::prueba
