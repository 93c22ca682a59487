#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/graph/grafica_prueba.h"

namespace dorvalis::prueba {
namespace {

using Trazado = GraficaPrueba;

struct CasoMuestras {
  std::int16_t pasos;
  std::size_t muestras;
};

class MuestrasPorPasos : public GraficaPrueba, public ::testing::WithParamInterface<CasoMuestras> {};

// The accumulated x overshoots 10 by rounding for some step counts and lands on it for others.
TEST_P(MuestrasPorPasos, CuentaDeMuestrasDeXCuadrado) {
  g.PuntosATrazar = GetParam().pasos;
  Compila("X^2");
  g.CargaPuntos(compilada);
  EXPECT_EQ(g.Puntos().size() - 1, GetParam().muestras);
}

INSTANTIATE_TEST_SUITE_P(Pasos, MuestrasPorPasos,
                         ::testing::Values(CasoMuestras{150, 150}, CasoMuestras{300, 301}, CasoMuestras{600, 601},
                                           CasoMuestras{1200, 1200}, CasoMuestras{2400, 2400},
                                           CasoMuestras{4800, 4801}));

TEST_F(Trazado, LosValoresFueraDeLaVentanaQuedanJustoFuera) {
  Compila("X^2");
  g.CargaPuntos(compilada);
  ASSERT_EQ(g.Puntos().size(), 302u);
  EXPECT_FLOAT_EQ(g.Puntos()[1].x, -10);
  EXPECT_FLOAT_EQ(g.Puntos()[1].y, 11);
  EXPECT_NEAR(g.Puntos()[151].x, 0, 1e-6);
  EXPECT_NEAR(g.Puntos()[151].y, 0, 1e-6);
  for (std::size_t j = 1; j < g.Puntos().size(); ++j) {
    const double x = g.Puntos()[j].x;
    if (x * x > 10.0001) {
      EXPECT_FLOAT_EQ(g.Puntos()[j].y, 11) << x;
    }
  }

  Compila("-X^2");
  g.CargaPuntos(compilada);
  EXPECT_FLOAT_EQ(g.Puntos()[1].y, -11);
}

// The points are evaluated in blocks, yet a code left from before still costs the first point
// only, as it did when each point was evaluated in turn, and is cleared there.
TEST_F(Trazado, UnCodigoDeErrorPendienteQuitaSoloElPrimerPunto) {
  Compila("X^2");
  g.CargaPuntos(compilada);
  const auto todos = g.Puntos();
  cal.CodigoError = FalloDesbordamiento;
  g.CargaPuntos(compilada);
  EXPECT_EQ(cal.CodigoError, 0);
  ASSERT_EQ(g.Puntos().size() + 1, todos.size());
  for (std::size_t j = 1; j < g.Puntos().size(); ++j) {
    EXPECT_EQ(g.Puntos()[j].x, todos[j + 1].x);
    EXPECT_EQ(g.Puntos()[j].y, todos[j + 1].y);
  }
}

TEST_F(Trazado, LosPuntosNoDefinidosFaltanYLaLineaEmpiezaEnElPrimeroDefinido) {
  Compila("LOG(X)");
  g.TipoDibujo(compilada, Grafica::DevColor(0));
  ASSERT_GT(g.Puntos().size(), 100u);
  for (std::size_t j = 1; j < g.Puntos().size(); ++j) EXPECT_GT(g.Puntos()[j].x, 0);
  EXPECT_EQ(cal.CodigoError, 0);

  ASSERT_EQ(visor.ordenes.size(), g.Puntos().size() - 1);
  EXPECT_EQ(visor.ordenes[0].tipo, 'P');
  EXPECT_FLOAT_EQ(static_cast<float>(visor.ordenes[0].x), g.Puntos()[1].x);
  for (std::size_t j = 1; j < visor.ordenes.size(); ++j) EXPECT_EQ(visor.ordenes[j].tipo, 'L');
}

TEST_F(Trazado, UnaVentanaMasEstrechaQueLaPrecisionTerminaElMuestreo) {
  Compila("X");
  for (double menos : {1.0, 1e15, -1e300}) {
    g.MenosX = menos;
    g.MasX = std::nextafter(menos, INFINITY);
    g.CargaPuntos(compilada);
    EXPECT_GE(g.Puntos().size(), 2u) << menos;
    EXPECT_LE(g.Puntos().size(), 302u) << menos;
  }
}

// Each point is the conversion of its sample by DevXlógico and DevYlógico, to the bit.
TEST_F(Trazado, CadaPuntoEsLaConversionDeSuMuestra) {
  Compila("SIN(X)*X^2+3*X-1");
  g.MenosX = -7.3;
  g.MasX = 11.9;
  g.MenosY = -3.1;
  g.MasY = 40.7;
  g.PuntosATrazar = 1000;
  g.CargaPuntos(compilada);
  ASSERT_GE(g.Puntos().size(), 1001u);
  double x = g.MenosX;
  const double paso = (g.MasX - g.MenosX) / 1000;
  for (std::size_t j = 1; j < g.Puntos().size(); ++j, x += paso) {
    std::int16_t codigo = 0;
    const double v = compilada->Evalua(x, codigo);
    ASSERT_EQ(codigo, 0);
    const double yl = g.DevYlogico(v);
    EXPECT_EQ(g.Puntos()[j].x, static_cast<float>(g.DevXlogico(x))) << j;
    EXPECT_EQ(g.Puntos()[j].y, static_cast<float>(yl > 10 ? 11 : (yl < -10 ? -11 : yl))) << j;
  }
}

// A value too large to convert ends the sampling with an overflow, and the points before it stay.
TEST_F(Trazado, UnaConversionImposibleTerminaConLosPuntosAnteriores) {
  Compila("1E+306*EXP(X)");
  try {
    g.CargaPuntos(compilada);
    FAIL();
  } catch (const FalloEjecucion& f) {
    EXPECT_EQ(f.Codigo(), FalloDesbordamiento);
  }
  // EXP(X) passes 9 at X = 2.197..: 20 times 1E+306 times that is no longer a double.
  ASSERT_GT(g.Puntos().size(), 100u);
  EXPECT_LT(g.Puntos().back().x, 2.2f);
  EXPECT_GT(g.Puntos().back().x, 2.1f);
  EXPECT_EQ(g.Puntos().back().y, 11.0f);
}

TEST_F(Trazado, ColoresDeLasFunciones) {
  EXPECT_EQ(Grafica::DevColor(0), (Color{0, 0, 0}));
  EXPECT_EQ(Grafica::DevColor(1), (Color{255, 0, 255}));
  EXPECT_EQ(Grafica::DevColor(2), (Color{255, 0, 0}));
  EXPECT_EQ(Grafica::DevColor(3), (Color{0, 0, 255}));
  EXPECT_EQ(Grafica::DevColor(7), (Color{0, 0, 0}));
  EXPECT_EQ(Grafica::DevColor(-1), (Color{0, 0, 0}));
}

TEST_F(Trazado, ActivarYDesactivarUnaFuncion) {
  fx[1].texto = "+X--X";
  EXPECT_TRUE(g.ClicFuncion(1, true));
  EXPECT_TRUE(g.FuncionActivada[1]);
  EXPECT_TRUE(fx[1].bloqueada);
  EXPECT_EQ(fx[1].texto, "X+X");  // written back normalised
  const auto trazos = visor.DesdeBorrado();
  ASSERT_EQ(trazos.size(), 301u);
  EXPECT_EQ(trazos[0].tipo, 'P');
  EXPECT_EQ(trazos[300].tipo, 'L');
  EXPECT_EQ(trazos[300].color, (Color{255, 0, 255}));
  EXPECT_EQ(valor[1].texto, "f1(X)= 0");
  EXPECT_EQ(valor[0].texto, "f0(X)=(No activada)");
  EXPECT_EQ(tituloZoom, "Zoom Gráfica f1(X)");
  EXPECT_TRUE(zoomDisponible);
  EXPECT_TRUE(servicios.mensajes.empty());

  // Ticking an active function again changes nothing.
  const auto antes = visor.ordenes.size();
  EXPECT_TRUE(g.ClicFuncion(1, true));
  EXPECT_EQ(visor.ordenes.size(), antes);

  EXPECT_FALSE(g.ClicFuncion(1, false));
  EXPECT_FALSE(g.FuncionActivada[1]);
  EXPECT_FALSE(fx[1].bloqueada);
  EXPECT_EQ(visor.ordenes.back().tipo, 'B');
  EXPECT_EQ(valor[1].texto, "f1(X)=(No activada)");
  EXPECT_EQ(tituloZoom, "Zoom Gráfica");
  EXPECT_FALSE(zoomDisponible);
}

// Each box keeps its compiled function: redrawing, zooming and moving the cursor use it as it
// is, and only a new text is compiled again.
TEST_F(Trazado, CadaCajaCompilaSuFuncionSoloCuandoCambiaSuTexto) {
  Activa(0, "X^2");
  const auto primera = g.FuncionDe(0);
  g.DibujarActivadas();
  g.ZoomEjeX(0);
  g.DesplazaVista(1, 0);
  g.ActualizaFunciones();
  EXPECT_EQ(g.FuncionDe(0), primera);
  EXPECT_FALSE(g.ClicFuncion(0, false));
  Activa(0, "X^3");
  const auto segunda = g.FuncionDe(0);
  EXPECT_NE(segunda, primera);
  EXPECT_EQ(segunda->Texto(), "X^3");
  std::int16_t codigo = 0;
  EXPECT_EQ(segunda->Evalua(2, codigo), 8);
  // The cursor moved with the view; the box shows the new function there.
  EXPECT_EQ(valor[0].texto, "f0(X)=" + TextoEspaciado(Redondea(std::pow(g.PuntoX, 3), 8)));
}

TEST_F(Trazado, UnaNuevaCurvaSeDibujaSobreLasDemasSinBorrar) {
  fx[0].texto = "X";
  fx[2].texto = "X^2";
  ASSERT_TRUE(g.ClicFuncion(0, true));
  ASSERT_TRUE(g.ClicFuncion(2, true));
  EXPECT_EQ(visor.ordenes.size(), 602u);
  for (const auto& o : visor.ordenes) EXPECT_NE(o.tipo, 'B');
  EXPECT_EQ(visor.ordenes.back().color, (Color{255, 0, 0}));
}

bool HayColor(const std::vector<SuperficieGrabada::Orden>& ordenes, Color color) {
  for (const auto& o : ordenes)
    if (o.tipo != 'B' && o.color == color) return true;
  return false;
}

// Keeps what the graph hands to its workers, so that a test decides when each sampling runs and
// in what order its samples come back.
struct MuestreoRetenido : MuestreoAparte {
  std::vector<EncargoMuestreo> encargos;
  std::vector<std::pair<int, std::uint64_t>> canceladas;
  void Empieza(EncargoMuestreo encargo) override { encargos.push_back(std::move(encargo)); }
  void Cancela(int caja, std::uint64_t generacion) override { canceladas.emplace_back(caja, generacion); }
  // Samples encargo k to its end, as a worker would, and hands it back to the graph.
  bool Entrega(Grafica& g, std::size_t k) {
    ControlOperacion control;
    EXPECT_TRUE(MuestreaEncargo(encargos[k], control, nullptr));
    return g.RecibeMuestras(std::move(encargos[k]), true);
  }
};

// Every active curve sampled afresh on this thread, the calls on the surface after the clear.
std::vector<SuperficieGrabada::Orden> DibujoDirecto(Grafica& g, SuperficieGrabada& visor) {
  MuestreoAparte* const aparte = std::exchange(g.Aparte, nullptr);
  g.OlvidaMuestras();
  g.DibujarActivadas();
  g.Aparte = aparte;
  return visor.DesdeBorrado();
}

void ComparaOrdenes(const std::vector<SuperficieGrabada::Orden>& a, const std::vector<SuperficieGrabada::Orden>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t j = 0; j < a.size(); ++j) {
    EXPECT_EQ(a[j].tipo, b[j].tipo) << j;
    EXPECT_EQ(a[j].x, b[j].x) << j;
    EXPECT_EQ(a[j].y, b[j].y) << j;
    EXPECT_EQ(a[j].color, b[j].color) << j;
  }
}

class MuestreoAparteTest : public GraficaPrueba {
 protected:
  MuestreoAparteTest() {
    // f2 is drawn here, then every curve goes to the workers whatever its first points took.
    g.PuntosATrazar = 2400;
    fx[2].texto = "X";
    EXPECT_TRUE(g.ClicFuncion(2, true));
    g.Aparte = &aparte;
    g.AntesDeCadaTrozo = [](const ControlOperacion&) {};
    fx[1].texto = "SIN(X)*X";
  }
  static constexpr Color magenta{255, 0, 255}, rojo{255, 0, 0};
  MuestreoRetenido aparte;
};

// A ticked curve is handed to a worker and the tick is answered at once: the box beside it and
// the zoom follow, and the curve is drawn over the others, exactly as sampled here, once its
// samples arrive.
TEST_F(MuestreoAparteTest, LaCurvaSeDibujaCuandoLleganSusMuestras) {
  visor.ordenes.clear();
  EXPECT_TRUE(g.ClicFuncion(1, true));
  ASSERT_EQ(aparte.encargos.size(), 1u);
  EXPECT_EQ(aparte.encargos[0].caja, 1);
  EXPECT_TRUE(g.MuestreoPendiente());
  EXPECT_TRUE(g.Incompleto());
  EXPECT_FALSE(HayColor(visor.ordenes, magenta));
  EXPECT_EQ(valor[1].texto, "f1(X)= 0");
  EXPECT_EQ(tituloZoom, "Zoom Gráfica f1(X)");
  EXPECT_EQ(cal.CodigoError, 0);

  EXPECT_TRUE(aparte.Entrega(g, 0));
  EXPECT_FALSE(g.MuestreoPendiente());
  g.CompletaDibujo();
  EXPECT_FALSE(g.Incompleto());
  const auto completado = visor.DesdeBorrado();
  EXPECT_TRUE(HayColor(completado, magenta));
  EXPECT_TRUE(HayColor(completado, rojo));
  ComparaOrdenes(completado, DibujoDirecto(g, visor));
  EXPECT_TRUE(aparte.canceladas.empty());
  EXPECT_TRUE(servicios.mensajes.empty());

  // Nothing left to complete: no drawing at all.
  const auto ordenes = visor.ordenes.size();
  g.CompletaDibujo();
  EXPECT_EQ(visor.ordenes.size(), ordenes);
}

// Each row changes what is drawn while f1's samples are on their way. A change of the abscissas
// (or of the curves asked for) supersedes the sampling: it is cancelled, and its samples are
// dropped even when they come back complete. A change that keeps them waits for the same ones.
struct CasoRelevo {
  const char* nombre;
  std::function<void(Grafica&)> cambio;
  bool releva;  // the first sampling is cancelled and another one asked for
  bool desactiva;  // no sampling is asked for any more
};

class RelevoDelMuestreo : public MuestreoAparteTest, public ::testing::WithParamInterface<CasoRelevo> {};

TEST_P(RelevoDelMuestreo, SoloSeDibujanLasMuestrasDeLaGeneracionVigente) {
  const CasoRelevo& caso = GetParam();
  ASSERT_TRUE(g.ClicFuncion(1, true));
  ASSERT_EQ(aparte.encargos.size(), 1u);
  const std::uint64_t primera = aparte.encargos[0].generacion;
  caso.cambio(g);
  EXPECT_FALSE(HayColor(visor.DesdeBorrado(), magenta));
  if (caso.releva || caso.desactiva) {
    ASSERT_EQ(aparte.canceladas.size(), 1u);
    EXPECT_EQ(aparte.canceladas[0], (std::pair<int, std::uint64_t>{1, primera}));
  } else {
    EXPECT_TRUE(aparte.canceladas.empty());
  }
  // Asked for again: f1's curve, and f2's too when the abscissas changed.
  ASSERT_EQ(aparte.encargos.size(), caso.releva ? 3u : 1u);
  const auto antes = visor.ordenes.size();
  // The first sampling, complete, is stale once superseded: nothing of it is drawn.
  EXPECT_EQ(aparte.Entrega(g, 0), !caso.releva && !caso.desactiva);
  EXPECT_EQ(visor.ordenes.size(), antes);
  for (std::size_t k = 1; k < aparte.encargos.size(); ++k) {
    EXPECT_GT(aparte.encargos[k].generacion, primera);
    EXPECT_TRUE(aparte.Entrega(g, k));
  }
  EXPECT_FALSE(g.MuestreoPendiente());
  g.CompletaDibujo();
  const auto completado = visor.DesdeBorrado();
  EXPECT_EQ(HayColor(completado, magenta), !caso.desactiva);
  ComparaOrdenes(completado, DibujoDirecto(g, visor));
  EXPECT_TRUE(servicios.mensajes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cambios, RelevoDelMuestreo,
    ::testing::Values(CasoRelevo{"ZoomX", [](Grafica& g) { g.ZoomEjeX(0); }, true, false},
                      CasoRelevo{"DesplazaX", [](Grafica& g) { g.DesplazaVista(1, 0); }, true, false},
                      CasoRelevo{"Pasos", [](Grafica& g) { g.CambiaPuntosATrazar(5); }, true, false},
                      CasoRelevo{"ZoomY", [](Grafica& g) { g.ZoomEjeY(0); }, false, false},
                      CasoRelevo{"Metodo", [](Grafica& g) { g.CambiaMetodoDibujo(true); }, false, false},
                      CasoRelevo{"Desactiva", [](Grafica& g) { g.ClicFuncion(1, false); }, false, true}),
    [](const ::testing::TestParamInfo<CasoRelevo>& i) { return std::string(i.param.nombre); });

// Samples kept for the view are drawn again without a worker while the abscissas stay: moving
// the drawing up and down, the print and the export use them as they are.
TEST_F(MuestreoAparteTest, LasMuestrasGuardadasSirvenMientrasLaVistaConservaSusAbscisas) {
  ASSERT_TRUE(g.ClicFuncion(1, true));
  ASSERT_TRUE(aparte.Entrega(g, 0));
  g.CompletaDibujo();
  g.DesplazaVista(0, 2);
  EXPECT_EQ(aparte.encargos.size(), 1u);
  EXPECT_FALSE(g.Incompleto());
  const auto desplazado = visor.DesdeBorrado();
  EXPECT_TRUE(HayColor(desplazado, magenta));
  SuperficieGrabada exportada;
  g.DibujaFunciones(exportada);
  EXPECT_EQ(aparte.encargos.size(), 1u);
  ComparaOrdenes(exportada.ordenes, desplazado);
  ComparaOrdenes(desplazado, DibujoDirecto(g, visor));
}

// A curve of random numbers is sampled here at each refresh; completing that refresh's drawing
// draws it again with the numbers it drew then, and draws none anew.
TEST_F(MuestreoAparteTest, CompletarElDibujoNoVuelveASortearUnaCurvaAlAzar) {
  constexpr Color negro{0, 0, 0};
  // The boxes accept SLN only while an operation has it as its own function.
  cal.FuncionAdicional = "SLN(";
  fx[0].texto = "SLN(0)+X";
  ASSERT_TRUE(g.ClicFuncion(0, true));
  ASSERT_TRUE(aparte.encargos.empty());
  const auto deColor = [](const std::vector<SuperficieGrabada::Orden>& ordenes, Color color) {
    std::vector<SuperficieGrabada::Orden> r;
    for (const auto& o : ordenes)
      if (o.tipo != 'B' && o.color == color) r.push_back(o);
    return r;
  };
  ASSERT_TRUE(g.ClicFuncion(1, true));
  const auto sorteada = deColor(visor.DesdeBorrado(), negro);
  ASSERT_GT(sorteada.size(), 2000u);
  const double siguiente = GeneradorUniforme(servicios.Generador()).Siguiente();
  ASSERT_TRUE(aparte.Entrega(g, 0));
  g.CompletaDibujo();
  const auto completado = visor.DesdeBorrado();
  EXPECT_TRUE(HayColor(completado, magenta));
  ComparaOrdenes(deColor(completado, negro), sorteada);
  EXPECT_EQ(servicios.Generador().Siguiente(), siguiente);
}

// A sampling told to stop gives up at its next piece and leaves the rest of its points undone.
TEST_F(MuestreoAparteTest, UnMuestreoCanceladoParaEntreTrozos) {
  ASSERT_TRUE(g.ClicFuncion(1, true));
  EncargoMuestreo& encargo = aparte.encargos[0];
  encargo.porPunto = std::chrono::milliseconds(1);  // pieces of 20 points
  ControlOperacion control;
  int trozos = 0;
  EXPECT_FALSE(MuestreaEncargo(encargo, control, [&](const ControlOperacion&) {
    if (++trozos == 3) control.PideCancelar();
  }));
  EXPECT_EQ(trozos, 3);
  const std::size_t hechos = encargo.desde + 2 * 20;
  EXPECT_NE(encargo.muestras.valores[hechos - 1], 0);
  for (std::size_t j = hechos; j < encargo.muestras.valores.size(); ++j) ASSERT_EQ(encargo.muestras.valores[j], 0) << j;
  // Handed back incomplete, it is dropped and the curve stays to be drawn.
  EXPECT_FALSE(g.RecibeMuestras(std::move(encargo), false));
  EXPECT_TRUE(g.Incompleto());
}

struct CasoRechazo {
  const char* texto;
  const char* mensaje;
};

class TextoRechazado : public GraficaPrueba, public ::testing::WithParamInterface<CasoRechazo> {};

TEST_P(TextoRechazado, MuestraSuAvisoYLaCasillaSeDesmarca) {
  fx[0].texto = GetParam().texto;
  EXPECT_FALSE(g.ClicFuncion(0, true));
  EXPECT_FALSE(g.FuncionActivada[0]);
  EXPECT_FALSE(fx[0].bloqueada);
  EXPECT_EQ(fx[0].texto, GetParam().texto);
  ASSERT_EQ(servicios.mensajes.size(), 1u);
  EXPECT_EQ(servicios.mensajes[0].clase, ClaseMensaje::Aviso);
  EXPECT_EQ(servicios.mensajes[0].texto, GetParam().mensaje);
  EXPECT_TRUE(visor.ordenes.empty());
  // The untick that follows does nothing either.
  EXPECT_FALSE(g.ClicFuncion(0, false));
  EXPECT_TRUE(visor.ordenes.empty());
}

INSTANTIATE_TEST_SUITE_P(Textos, TextoRechazado,
                         ::testing::Values(CasoRechazo{"", "No ha escrito ninguna función o valor numérico "},
                                           CasoRechazo{"2X", "Error de lógica en la expresión, verifique la sintaxis"},
                                           CasoRechazo{"SIN(X", "Desequilibrio de paréntesis abiertos y cerrados"}));

TEST_F(Trazado, UnaCurvaQueDesbordaLaVistaSeInformaYQuedaDesactivada) {
  fx[3].texto = "X";
  ASSERT_TRUE(g.ClicFuncion(3, true));
  fx[0].texto = "X*1E306";  // 1E307 at the right edge overflows the logical conversion
  EXPECT_FALSE(g.ClicFuncion(0, true));
  EXPECT_FALSE(g.FuncionActivada[0]);
  EXPECT_FALSE(fx[0].bloqueada);
  ASSERT_EQ(servicios.mensajes.size(), 1u);
  EXPECT_EQ(servicios.mensajes[0].clase, ClaseMensaje::Error);
  EXPECT_EQ(servicios.mensajes[0].texto, TextoErrorInesperado(FalloDesbordamiento, DescripcionFallo(FalloDesbordamiento)));
  // Only f3 is left on the surface.
  const auto trazos = visor.DesdeBorrado();
  ASSERT_EQ(trazos.size(), 301u);
  for (const auto& o : trazos) EXPECT_EQ(o.color, (Color{0, 0, 255}));
  EXPECT_EQ(valor[0].texto, "f0(X)=(No activada)");
}

struct CasoValor {
  const char* funcion;
  double puntoX;
  int cifras;
  const char* esperado;
};

class ValorEnElCursor : public GraficaPrueba, public ::testing::WithParamInterface<CasoValor> {};

TEST_P(ValorEnElCursor, TextoDeLaCaja) {
  fx[2].texto = GetParam().funcion;
  ASSERT_TRUE(g.ClicFuncion(2, true));
  cal.CifrasRedondeo = static_cast<std::int16_t>(GetParam().cifras);
  g.PuntoX = GetParam().puntoX;
  g.ActualizaFunciones();
  EXPECT_EQ(valor[2].texto, GetParam().esperado);
  EXPECT_EQ(valor[3].texto, "f3(X)=(No activada)");
  EXPECT_EQ(cal.CodigoError, 0);
}

INSTANTIATE_TEST_SUITE_P(Valores, ValorEnElCursor,
                         ::testing::Values(CasoValor{"X+2.5", 0, 8, "f2(X)= 2.5"}, CasoValor{"X-1", 0, 8, "f2(X)=-1"},
                                           CasoValor{"LOG(X)", 0, 8, "f2(X)=No definida"},
                                           CasoValor{"1/X", 0, 8, "f2(X)=No definida"},
                                           CasoValor{"X/3", 1, 2, "f2(X)= .33"},
                                           CasoValor{"X", 2.5, 0, "f2(X)= 3"}));

TEST_F(Trazado, ElZoomSigueALaPrimeraFuncionDefinidaDentroDeLaVentana) {
  fx[0].texto = "X+100";   // above the window at the cursor
  fx[1].texto = "LOG(X)";  // undefined at the cursor
  ASSERT_TRUE(g.ClicFuncion(0, true));
  ASSERT_TRUE(g.ClicFuncion(1, true));
  double y = -1;
  EXPECT_EQ(g.DevPrimeraFuncionDefinida(y), 4);
  EXPECT_EQ(tituloZoom, "Zoom Gráfica");
  EXPECT_FALSE(zoomDisponible);

  fx[3].texto = "X-3";
  ASSERT_TRUE(g.ClicFuncion(3, true));
  fx[2].texto = "X+5";
  ASSERT_TRUE(g.ClicFuncion(2, true));
  EXPECT_EQ(g.DevPrimeraFuncionDefinida(y), 2);
  EXPECT_DOUBLE_EQ(y, 5);
  EXPECT_EQ(tituloZoom, "Zoom Gráfica f2(X)");
  EXPECT_TRUE(zoomDisponible);
}

TEST_F(Trazado, CambiarLosPuntosATrazarRedibujaTodo) {
  fx[0].texto = "X";
  fx[1].texto = "SIN(X)";
  ASSERT_TRUE(g.ClicFuncion(0, true));
  ASSERT_TRUE(g.ClicFuncion(1, true));
  EXPECT_EQ(g.IndicePuntosATrazar(), 1);

  EXPECT_EQ(g.CambiaPuntosATrazar(5), 5);
  EXPECT_EQ(g.PuntosATrazar, 4800);
  EXPECT_EQ(visor.DesdeBorrado().size(), 2u * 4801u);

  const auto antes = visor.ordenes.size();
  EXPECT_EQ(g.CambiaPuntosATrazar(5), 5);  // the ticked item does nothing
  EXPECT_EQ(visor.ordenes.size(), antes);
}

TEST_F(Trazado, ElMetodoPorPuntosDibujaSoloPixeles) {
  fx[0].texto = "X^3";
  ASSERT_TRUE(g.ClicFuncion(0, true));
  EXPECT_TRUE(g.CambiaMetodoDibujo(true));
  const auto trazos = visor.DesdeBorrado();
  ASSERT_EQ(trazos.size(), 301u);
  for (const auto& o : trazos) EXPECT_EQ(o.tipo, 'P');
  EXPECT_FALSE(g.CambiaMetodoDibujo(false));
  EXPECT_EQ(visor.DesdeBorrado()[1].tipo, 'L');
}

TEST_F(Trazado, UnAjusteQueNoPuedeDibujarseVuelveAlAnterior) {
  // Defined only from x = 9.9, where its value overflows the logical conversion: 150 steps stop
  // sampling at 9.87, 300 steps reach 9.99999.
  g.PuntosATrazar = 150;
  fx[0].texto = "1E307+SQR(X-9.9)";
  ASSERT_TRUE(g.ClicFuncion(0, true));
  ASSERT_TRUE(servicios.mensajes.empty());

  EXPECT_EQ(g.CambiaPuntosATrazar(1), 0);
  EXPECT_EQ(g.PuntosATrazar, 150);
  EXPECT_TRUE(g.FuncionActivada[0]);
  ASSERT_EQ(servicios.mensajes.size(), 1u);
  EXPECT_EQ(servicios.mensajes[0].clase, ClaseMensaje::Error);
  EXPECT_EQ(visor.ordenes.back().tipo, 'B');  // redrawn with the old setting
}

}  // namespace
}  // namespace dorvalis::prueba
