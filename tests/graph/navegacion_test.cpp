/*
 * Checks how zooms, scroll bars, the cursor bar and the reset change the graph's view. Each test
 * acts through a method of g or through a bar's PonValor, then reads the five values from
 * VistaActual and the effects that must agree with them: units, text boxes, axis and cursor
 * shapes, the curve on visor and the graph zoom's title. The later tests push the view to the
 * limits of a double, where a change that cannot be carried out must leave the previous view
 * whole.
 */
#include <cfloat>
#include <cmath>

#include "tests/graph/grafica_prueba.h"

namespace dorvalis::prueba {
namespace {

using Navegacion = GraficaPrueba;
using V = std::array<double, 5>;  // MásX, MenosX, MásY, MenosY, PuntoX

// Picks which of the three zoom methods a case calls.
enum class Zoom { EjeX, EjeY, EjesXY };

struct CasoZoom {
  const char* nombre;
  Zoom zoom;
  // 0, 1 and 2 multiply the limits by 2, 4 and 8; 3, 4 and 5 divide them by the same. Other values
  // change nothing.
  int j;
  double puntoX;  // cursor before the zoom
  // The cursor scales with the X limits only: dividing X by 2 takes it from 3 to 1.5, while a zoom
  // of Y leaves it at 1.
  V esperada;
};

class ZoomDeEjes : public GraficaPrueba, public ::testing::WithParamInterface<CasoZoom> {};

TEST_P(ZoomDeEjes, EscalaLosExtremosYElCursorDesdeElOrigen) {
  const CasoZoom& c = GetParam();
  g.PuntoX = c.puntoX;
  switch (c.zoom) {
    case Zoom::EjeX: g.ZoomEjeX(c.j); break;
    case Zoom::EjeY: g.ZoomEjeY(c.j); break;
    case Zoom::EjesXY: g.ZoomEjesXY(c.j); break;
  }
  // Exact comparison holds because scaling these values by powers of two loses nothing in binary.
  EXPECT_EQ(VistaActual(), c.esperada);
  // A unit is a twentieth of the window: limits of -40 and 40 give 4.
  EXPECT_DOUBLE_EQ(g.UnidadEjeX(), (c.esperada[0] - c.esperada[1]) / 20);
  EXPECT_DOUBLE_EQ(g.UnidadEjeY(), (c.esperada[2] - c.esperada[3]) / 20);
  // The refresh runs also for an index that changes nothing.
  EXPECT_EQ(masX.texto, "+X=" + TextoRegional(c.esperada[0]));
  EXPECT_EQ(menosY.texto, "-Y=" + TextoRegional(c.esperada[3]));
  EXPECT_TRUE(servicios.mensajes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ZoomDeEjes,
    ::testing::Values(CasoZoom{"XYPor2", Zoom::EjesXY, 0, 0, {20, -20, 20, -20, 0}},
                      CasoZoom{"XYEntre8", Zoom::EjesXY, 5, 4, {1.25, -1.25, 1.25, -1.25, 0.5}},
                      CasoZoom{"XPor4", Zoom::EjeX, 1, 1, {40, -40, 10, -10, 4}},
                      CasoZoom{"XEntre2", Zoom::EjeX, 3, 3, {5, -5, 10, -10, 1.5}},
                      CasoZoom{"YPor8", Zoom::EjeY, 2, 1, {10, -10, 80, -80, 1}},
                      CasoZoom{"YEntre4", Zoom::EjeY, 4, 1, {10, -10, 2.5, -2.5, 1}},
                      CasoZoom{"IndiceFuera", Zoom::EjesXY, 6, 1, {10, -10, 10, -10, 1}},
                      CasoZoom{"IndiceNegativo", Zoom::EjeX, -1, 1, {10, -10, 10, -10, 1}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The second zoom starts from the result of the first: 10 · 2 / 8 = 2.5.
TEST_F(Navegacion, ZoomDeAmbosEjesSeguidos) {
  g.ZoomEjesXY(0);
  g.ZoomEjesXY(5);
  EXPECT_EQ(VistaActual(), (V{2.5, -2.5, 2.5, -2.5, 0}));
  EXPECT_EQ(x.texto, "X=0");
}

TEST_F(Navegacion, ZoomDeEjeXMueveElCursorConLaVentana) {
  g.PuntoX = 1;
  g.ZoomEjeX(1);
  EXPECT_EQ(x.texto, "X=4");
}

// This zoom scales around the curve's point at the cursor, not around the origin, and its low
// indices come closer. Index 0 halves each distance from (2, 4): 2 + 8 / 2 = 6, 2 - 12 / 2 = -4, 4
// + 6 / 2 = 7 and 4 - 14 / 2 = -3. Index 3 doubles them.
TEST_F(Navegacion, ZoomGraficaAlrededorDelPuntoDeLaCurva) {
  Activa(0, "X^2");
  hsx.PonValor(20);  // PuntoX = 2, f0 = 4
  ASSERT_DOUBLE_EQ(g.PuntoX, 2);
  g.ZoomGrafica(0);
  EXPECT_EQ(VistaActual(), (V{6, -4, 7, -3, 2}));
  EXPECT_DOUBLE_EQ(g.UnidadEjeX(), 0.5);
  EXPECT_EQ(masY.texto, "+Y=7");

  g.ValoresPorDefectoEjes();
  hsx.PonValor(20);
  g.ZoomGrafica(3);
  EXPECT_EQ(VistaActual(), (V{18, -22, 16, -24, 2}));
  // The axes follow the origin, which moved on the screen.
  ASSERT_FALSE(visor.formas.empty());
  EXPECT_EQ(visor.formas.back().forma, Forma::EjeY);
  // In the window from -22 to 18, X = 0 lies at 22 / 40 of the width, which is 22 / 40 · 20 - 10 =
  // 1 in the drawing's scale.
  EXPECT_DOUBLE_EQ(visor.formas.back().x1, 1);
}

TEST_F(Navegacion, ZoomGraficaSinFuncionVisibleNoHaceNada) {
  g.ZoomGrafica(0);
  EXPECT_EQ(VistaActual(), (V{10, -10, 10, -10, 0}));
  EXPECT_TRUE(visor.ordenes.empty());
  EXPECT_EQ(masX.texto, "");  // no refresh at all

  // A function whose value at the cursor is above the window does not count either.
  Activa(1, "X+50");
  EXPECT_EQ(tituloZoom, "Zoom Gráfica");
  EXPECT_FALSE(zoomDisponible);
  // Activating the function may have drawn it, so the recording is emptied to show that the zoom
  // itself draws nothing.
  visor.ordenes.clear();
  g.ZoomGrafica(3);
  EXPECT_EQ(VistaActual(), (V{10, -10, 10, -10, 0}));
  EXPECT_TRUE(visor.ordenes.empty());

  Activa(2, "X");
  EXPECT_EQ(tituloZoom, "Zoom Gráfica f2(X)");
  EXPECT_TRUE(zoomDisponible);
}

// The zoom follows the active function of lowest index whose value at the cursor is in the window.
// At first f0(0) = 30 is above 10, so f1 is followed; once the limit is 80, f0 takes over.
TEST_F(Navegacion, ZoomGraficaAlejandoActualizaLaFuncionQueSigue) {
  Activa(0, "X+30");  // at 0 above the window
  Activa(1, "X");
  ASSERT_EQ(tituloZoom, "Zoom Gráfica f1(X)");
  g.ZoomGrafica(5);  // Y from -80 to 80: f0 now in view
  EXPECT_EQ(VistaActual(), (V{80, -80, 80, -80, 0}));
  EXPECT_EQ(tituloZoom, "Zoom Gráfica f0(X)");
}

// A bar works as a step button: its value is the number of units to move, and it goes back to 0 so
// that the next step counts afresh. A positive step lowers the X limits, and the cursor with them,
// but raises the Y limits.
TEST_F(Navegacion, BarrasDeEjesMuevenUnaUnidadYVuelvenACero) {
  hsEjeX.PonValor(1);  // right arrow
  EXPECT_EQ(VistaActual(), (V{9, -11, 10, -10, -1}));
  EXPECT_EQ(hsEjeX.valor, 0);
  EXPECT_EQ(menosX.texto, "-X=-11");
  EXPECT_EQ(x.texto, "X=-1");

  vsEjeY.PonValor(1);  // lower arrow
  EXPECT_EQ(VistaActual(), (V{9, -11, 11, -9, -1}));
  EXPECT_EQ(vsEjeY.valor, 0);

  // A large step in a wider window moves ten of its units; the units themselves stay.
  g.ZoomEjesXY(0);
  hsEjeX.PonValor(-10);
  // The zoom gave 18, -22, 22, -18 with the cursor at -2 and units of 2, so ten units add 20 to
  // the X limits and to the cursor.
  EXPECT_EQ(VistaActual(), (V{38, -2, 22, -18, 18}));
  EXPECT_DOUBLE_EQ(g.UnidadEjeX(), 2);
  vsEjeY.PonValor(-10);
  EXPECT_EQ(VistaActual(), (V{38, -2, 2, -38, 18}));

  // The axes moved with the window.
  ASSERT_GE(visor.formas.size(), 2u);
  EXPECT_EQ(visor.formas[visor.formas.size() - 2].forma, Forma::EjeX);
  // Y = 0 lies 38 / 40 up the window, at 38 / 40 · 20 - 10 = 9. X = 0 lies 2 / 40 across it, at
  // -9.
  EXPECT_DOUBLE_EQ(visor.formas[visor.formas.size() - 2].y1, 9);
  EXPECT_DOUBLE_EQ(visor.formas.back().x1, -9);
}

TEST_F(Navegacion, CursorSigueASuBarra) {
  Activa(0, "X^2");
  hsx.PonValor(100);
  EXPECT_DOUBLE_EQ(g.PuntoX, g.MasX);
  EXPECT_EQ(x.texto, "X=10");
  // The box shows the value even when it is outside the window; only the graph zoom depends on its
  // being inside.
  EXPECT_EQ(valor[0].texto, "f0(X)= 100");
  ASSERT_FALSE(visor.formas.empty());
  EXPECT_EQ(visor.formas.back().forma, Forma::Cursor);
  EXPECT_DOUBLE_EQ(visor.formas.back().x1, 10);
  EXPECT_DOUBLE_EQ(visor.formas.back().x2, 10);
  // Above the window at X = 10: no graph zoom there.
  EXPECT_FALSE(zoomDisponible);

  hsx.PonValor(1);  // one two-hundredth of the width
  EXPECT_NEAR(g.PuntoX, 0.1, 1e-15);
  EXPECT_EQ(valor[0].texto, "f0(X)= .01");
  EXPECT_TRUE(zoomDisponible);
}

TEST_F(Navegacion, ValoresPorDefectoDevuelvenVistaYCursor) {
  g.ZoomEjesXY(1);
  hsEjeX.PonValor(3);
  hsx.PonValor(50);
  g.ValoresPorDefectoEjes();
  EXPECT_EQ(VistaActual(), (V{10, -10, 10, -10, 0}));
  EXPECT_EQ(hsx.valor, 0);
  EXPECT_DOUBLE_EQ(g.UnidadEjeX(), 1);
  EXPECT_EQ(masX.texto, "+X=10");
  EXPECT_EQ(x.texto, "X=0");
  // The cursor's shape is moved last, after the axes.
  EXPECT_EQ(visor.formas.back().forma, Forma::Cursor);
  EXPECT_DOUBLE_EQ(visor.formas.back().x1, 0);
}

TEST_F(Navegacion, ValoresPorDefectoConElCursorYaEnCeroActualizanElZoomGrafica) {
  // Y is widened first so that the function, 50 at the cursor, is in view when activated. The
  // reset takes it out of view while the cursor stays at 0, so updating the title cannot depend on
  // the cursor having moved.
  g.ZoomEjeY(2);  // Y from -80 to 80
  Activa(0, "X+50");
  ASSERT_TRUE(zoomDisponible);
  g.ValoresPorDefectoEjes();
  EXPECT_EQ(tituloZoom, "Zoom Gráfica");
  EXPECT_FALSE(zoomDisponible);
}

TEST_F(Navegacion, ZoomHastaDesbordarDejaLaUltimaVistaSinMensaje) {
  Activa(0, "SIN(X)");
  // All zeros differ from the starting view, so the loop is entered. It ends when a zoom leaves
  // the view as it was; about 340 steps of 8 reach the limit of a double, and the cap of 400 only
  // stops a loop that never settles.
  V anterior{};
  for (int k = 0; k < 400 && VistaActual() != anterior; ++k) {
    anterior = VistaActual();
    g.ZoomEjesXY(2);
  }
  EXPECT_EQ(VistaActual(), anterior);
  EXPECT_TRUE(std::isfinite(g.MasX));
  EXPECT_GT(g.MasX * 8, DBL_MAX / 20);  // one more X8 would not fit
  EXPECT_TRUE(servicios.mensajes.empty());
  EXPECT_EQ(masX.texto, "+X=" + TextoRegional(g.MasX));
  // The units and the boxes describe the view that stayed.
  EXPECT_DOUBLE_EQ(g.UnidadEjeX(), (g.MasX - g.MenosX) / 20);
}

TEST_F(Navegacion, LaUltimaVistaAnchaSigueSirviendoAlCursor) {
  V anterior{};
  for (int k = 0; k < 400 && VistaActual() != anterior; ++k) {
    anterior = VistaActual();
    g.ZoomEjeX(2);
  }
  hsx.PonValor(100);
  // Compared as a ratio, because at this size an absolute tolerance would mean nothing.
  EXPECT_NEAR(g.PuntoX / g.MasX, 1, 1e-12);
  hsx.PonValor(-100);
  EXPECT_NEAR(g.PuntoX / g.MenosX, 1, 1e-12);
  g.ZoomEjeY(2);
  g.ValoresPorDefectoEjes();
  EXPECT_EQ(VistaActual(), (V{10, -10, 10, -10, 0}));
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST_F(Navegacion, AcercarHastaQueLosExtremosSeJuntanDejaLaUltimaVista) {
  V anterior{};
  for (int k = 0; k < 400 && VistaActual() != anterior; ++k) {
    anterior = VistaActual();
    g.ZoomEjeY(5);
  }
  EXPECT_EQ(VistaActual(), anterior);
  // The limits must stay apart, since the unit comes from their difference and a unit of zero
  // would stop the view from moving.
  EXPECT_LT(g.MenosY, g.MasY);
  EXPECT_GT(g.UnidadEjeY(), 0);
  EXPECT_TRUE(servicios.mensajes.empty());
  // The view still scrolls.
  vsEjeY.PonValor(1);
  // One unit must still be large enough to change the limit and not vanish in rounding.
  EXPECT_GT(g.MenosY, anterior[3]);
}

TEST_F(Navegacion, DesbordarAlDesplazarDejaLaVista) {
  // The count also ends the loop if the view stops growing below 1e307.
  for (int k = 0; k < 400 && g.MasX < 1e307; ++k) g.ZoomEjeX(2);
  const V antes = VistaActual();
  hsEjeX.PonValor(-10);
  hsEjeX.PonValor(-10);
  // Each step either fits or leaves the view as it was; never an infinite limit.
  EXPECT_TRUE(std::isfinite(g.MasX));
  EXPECT_LT(g.MenosX, g.MasX);
  EXPECT_EQ(hsEjeX.valor, 0);
  EXPECT_TRUE(servicios.mensajes.empty());
  // Holds for both outcomes: a step of -10 raises the limit by ten units or, if that does not fit,
  // leaves it.
  EXPECT_GE(g.MasX, antes[0]);
}

TEST_F(Navegacion, UnaCurvaQueDesbordaEnLaNuevaVistaLaDeshaceEnSilencio) {
  g.ZoomEjeX(5);  // X from -1.25 to 1.25
  Activa(0, "1E306*X");
  const V antes = VistaActual();
  // At X = 10 the function is 1E307, and converting it to the frame multiplies by 20, past the
  // largest double (about 1.8E308).
  g.ZoomEjeX(2);  // at X = 10 the value does not fit the logical frame
  EXPECT_EQ(VistaActual(), antes);
  EXPECT_TRUE(servicios.mensajes.empty());
  EXPECT_EQ(masX.texto, "+X=1.25");
  // The curve of the view that stayed is drawn whole.
  const auto dibujo = visor.DesdeBorrado();
  // One pixel and 300 lines, starting at the frame's left edge: the curve was drawn again in full
  // after the failed attempt.
  ASSERT_EQ(dibujo.size(), 301u);
  EXPECT_DOUBLE_EQ(dibujo.front().x, -10);
}

TEST_F(Navegacion, ValoresPorDefectoQueNoSePuedenDibujarDejanLaVistaYLoDicen) {
  g.ZoomEjeX(5);
  Activa(0, "1E306*X");
  hsx.PonValor(40);
  const V antes = VistaActual();
  // The default window reaches X = 10, where this function overflows. Unlike a zoom, the reset
  // reports it, and the limits, the cursor and its bar all stay as they were.
  g.ValoresPorDefectoEjes();
  EXPECT_EQ(VistaActual(), antes);
  EXPECT_EQ(hsx.valor, 40);
  EXPECT_EQ(masX.texto, "+X=1.25");
  ASSERT_EQ(servicios.mensajes.size(), 1u);
  EXPECT_EQ(servicios.mensajes[0].texto, TextoErrorInesperado(FalloDesbordamiento, DescripcionFallo(FalloDesbordamiento)));
  EXPECT_EQ(visor.DesdeBorrado().size(), 301u);
}

TEST_F(Navegacion, BotonesPorPosicion) {
  // Positions 1, 4 and 7 double X, Y and both; 2, 5 and 8 halve them. The rest of these, 0 and 12
  // included, do nothing.
  const struct {
    int posicion;
    V esperada;
  } casos[] = {
      {1, {20, -20, 10, -10, 0}}, {2, {5, -5, 10, -10, 0}},   {4, {10, -10, 20, -20, 0}},
      {5, {10, -10, 5, -5, 0}},   {7, {20, -20, 20, -20, 0}}, {8, {5, -5, 5, -5, 0}},
      {3, {10, -10, 10, -10, 0}}, {6, {10, -10, 10, -10, 0}}, {9, {10, -10, 10, -10, 0}},
      {0, {10, -10, 10, -10, 0}}, {12, {10, -10, 10, -10, 0}},
  };
  for (const auto& c : casos) {
    // Each case starts from the default view, so that the zooms do not add up.
    g.ValoresPorDefectoEjes();
    g.PulsaBoton(c.posicion);
    EXPECT_EQ(VistaActual(), c.esperada) << c.posicion;
  }

  Activa(0, "X");
  g.ValoresPorDefectoEjes();
  g.PulsaBoton(10);
  EXPECT_EQ(VistaActual(), (V{5, -5, 5, -5, 0}));
  // Pressed without a reset between, 11 undoes 10: the limits go from 10 to 5 and back around the
  // point (0, 0).
  g.PulsaBoton(11);
  EXPECT_EQ(VistaActual(), (V{10, -10, 10, -10, 0}));
}

}  // namespace
}  // namespace dorvalis::prueba
