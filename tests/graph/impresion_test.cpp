#include "tests/graph/grafica_prueba.h"

namespace dorvalis::prueba {
namespace {

using Impresión = GráficaPrueba;
using Orden = ImpresoraGrabada::Orden;

const Color Negro{0, 0, 0}, Verde{0, 255, 0}, Rojo{255, 0, 0};

// The drawing calls (pixels and lines to) of a recording, as (type, x, y, colour).
template <class Órdenes>
std::vector<std::tuple<char, float, float, int>> Trazos(const Órdenes& órdenes) {
  std::vector<std::tuple<char, float, float, int>> r;
  for (const auto& o : órdenes)
    if (o.tipo == 'P' || o.tipo == 'L')
      r.emplace_back(o.tipo, static_cast<float>(o.x), static_cast<float>(o.y), o.color.Rojo * 65536 + o.color.Verde * 256 + o.color.Azul);
  return r;
}

TEST_F(Impresión, PaginaDeLaGraficaConSuLeyenda) {
  Activa(0, "X^2");
  Activa(2, "SIN(X)");
  hsx.PonValor(20);
  ImpresoraGrabada p;
  g.ImprimirGráfica(p);
  EXPECT_EQ(p.diálogos, 1);
  EXPECT_TRUE(servicios.mensajes.empty());

  ASSERT_FALSE(p.órdenes.empty());
  EXPECT_EQ(p.órdenes[0].tipo, 'F');
  EXPECT_EQ(p.órdenes[0].texto, "Arial");
  EXPECT_EQ(p.órdenes[0].x, 12);
  EXPECT_EQ(p.órdenes[1].tipo, 'E');
  EXPECT_EQ((std::array<double, 4>{p.órdenes[1].x, p.órdenes[1].y, p.órdenes[1].x2, p.órdenes[1].y2}),
            (std::array<double, 4>{-10, 10, 20, -40}));
  EXPECT_EQ(p.órdenes.back().tipo, 'D');

  // The curves are the screen's, point for point.
  visor.órdenes.clear();
  g.DibujarActivadas();
  EXPECT_EQ(Trazos(p.órdenes), Trazos(visor.DesdeBorrado()));

  // Axes after the curves, then the green cursor at X = 2.
  const auto líneas = p.DeTipo('R');
  ASSERT_EQ(líneas.size(), 3u);
  EXPECT_EQ((std::array<double, 4>{líneas[0].x, líneas[0].y, líneas[0].x2, líneas[0].y2}), (std::array<double, 4>{-10, 0, 10, 0}));
  EXPECT_EQ((std::array<double, 4>{líneas[1].x, líneas[1].y, líneas[1].x2, líneas[1].y2}), (std::array<double, 4>{0, 10, 0, -10}));
  EXPECT_EQ((std::array<double, 4>{líneas[2].x, líneas[2].y, líneas[2].x2, líneas[2].y2}), (std::array<double, 4>{2, 10, 2, -10}));
  EXPECT_EQ(líneas[0].color, Negro);
  EXPECT_EQ(líneas[2].color, Verde);

  const auto textos = p.DeTipo('T');
  const std::vector<std::string> esperados = {"-X", "+X", "+Y", "-Y", "f0(X)=X^2", "f2(X)=SIN(X)", " X= 2 ",
                                              "+X= 10 ", "-X=-10 ", "+Y= 10 ", "-Y=-10 "};
  EXPECT_EQ(p.Textos(), esperados);
  const std::array<std::array<double, 2>, 4> rótulos = {{{-9.5, 0}, {9.5, 0}, {0, 9.5}, {0, -10}}};
  for (int k = 0; k < 4; ++k) EXPECT_EQ((std::array<double, 2>{textos[k].x, textos[k].y}), rótulos[k]) << k;
  // Only the first legend line starts at the centre.
  EXPECT_EQ((std::array<double, 2>{textos[4].x, textos[4].y}), (std::array<double, 2>{0, -15}));
  for (std::size_t k = 5; k < textos.size(); ++k) EXPECT_EQ(textos[k].x, -10) << k;
  EXPECT_EQ(textos[4].color, Negro);
  EXPECT_EQ(textos[5].color, Rojo);
  EXPECT_EQ(textos[6].color, Verde);
  for (std::size_t k = 7; k < textos.size(); ++k) EXPECT_EQ(textos[k].color, Negro);
}

TEST_F(Impresión, SinFuncionesYConDecimalesSinRedondear) {
  Expresión.CifrasRedondeo = 2;
  g.ZoomEjeX(5);
  hsx.PonValor(-5);
  ImpresoraGrabada p;
  g.ImprimirGráfica(p);
  EXPECT_TRUE(Trazos(p.órdenes).empty());
  EXPECT_EQ(p.DeTipo('R').size(), 3u);
  EXPECT_EQ(p.Textos(), (std::vector<std::string>{"-X", "+X", "+Y", "-Y", " X=-.0625 ", "+X= 1.25 ", "-X=-1.25 ",
                                                  "+Y= 10 ", "-Y=-10 "}));
}

TEST_F(Impresión, PorPuntosComoEnPantalla) {
  Activa(1, "1/X");
  g.CambiaMétodoDibujo(true);
  ImpresoraGrabada p;
  g.ImprimirGráfica(p);
  const auto trazos = Trazos(p.órdenes);
  ASSERT_FALSE(trazos.empty());
  for (const auto& t : trazos) EXPECT_EQ(std::get<0>(t), 'P');
  EXPECT_EQ(trazos, Trazos(visor.DesdeBorrado()));
}

TEST_F(Impresión, EjesFueraDelMarcoNoSeImprimen) {
  g.MenosX = 1;
  g.MásX = 5;
  g.MenosY = 2;
  g.MásY = 3;
  g.PuntoX = 3;
  ImpresoraGrabada p;
  g.ImprimirGráfica(p);
  const auto líneas = p.DeTipo('R');
  ASSERT_EQ(líneas.size(), 1u);  // only the cursor
  EXPECT_EQ(líneas[0].color, Verde);
  EXPECT_DOUBLE_EQ(líneas[0].x, 0);
}

TEST_F(Impresión, CancelarNoImprimeNadaNiAvisa) {
  Activa(0, "X");
  ImpresoraGrabada p;
  p.respuestasDiálogo = {false};
  g.ImprimirGráfica(p);
  EXPECT_TRUE(p.órdenes.empty());
  EXPECT_TRUE(servicios.mensajes.empty());

  fx[0].texto = "hola";
  p.respuestasDiálogo = {false};
  ImprimirTexto(p, fx[0]);
  EXPECT_TRUE(p.órdenes.empty());
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST_F(Impresión, FalloDelDialogoPreguntaYReintentaElDialogo) {
  ImpresoraGrabada p;
  p.fallosDiálogo = 1;
  servicios.respuestas = {Respuesta::Reintentar};
  g.ImprimirGráfica(p);
  EXPECT_EQ(p.diálogos, 2);
  ASSERT_EQ(servicios.mensajes.size(), 1u);
  EXPECT_EQ(servicios.mensajes[0], (MensajeGrabado{ClaseMensaje::Reintentar, "Se produjo el siguiente error: Impresora no preparada"}));
  EXPECT_EQ(p.órdenes.back().tipo, 'D');

  // Cancel ends it.
  ImpresoraGrabada otra;
  otra.fallosDiálogo = 1;
  g.ImprimirGráfica(otra);
  EXPECT_EQ(otra.diálogos, 1);
  EXPECT_EQ(otra.DeTipo('D').size(), 0u);
}

TEST_F(Impresión, FalloDeUnaBibliotecaSeInformaEnEspañol) {
  ImpresoraGrabada p;
  p.fallosBiblioteca = 1;
  servicios.respuestas = {Respuesta::Reintentar};
  g.ImprimirGráfica(p);
  EXPECT_EQ(p.diálogos, 2);
  EXPECT_EQ(servicios.Textos(), (std::vector<std::string>{"Se produjo el siguiente error: Error de ejecución"}));
  EXPECT_EQ(p.órdenes.back().tipo, 'D');
}

TEST_F(Impresión, FalloDeLaPaginaLaDesechaYReintentaLaPagina) {
  ImpresoraGrabada p;
  p.fallosAlTerminar = 2;
  servicios.respuestas = {Respuesta::Reintentar, Respuesta::Reintentar};
  g.ImprimirGráfica(p);
  EXPECT_EQ(p.diálogos, 1);  // the page starts again, not the dialog
  EXPECT_EQ(servicios.Textos(), (std::vector<std::string>(2, "Se produjo el siguiente error: Impresora sin papel")));
  EXPECT_EQ(p.DeTipo('A').size(), 2u);
  EXPECT_EQ(p.DeTipo('D').size(), 1u);
  EXPECT_EQ(p.DeTipo('E').size(), 3u);
}

TEST_F(Impresión, LineasDeTextoEnTrozosDeOchenta) {
  const std::string a80(80, 'a'), b200 = std::string(80, 'b') + std::string(80, 'c') + std::string(40, 'd');
  std::string acentos;
  for (int k = 0; k < 81; ++k) acentos += "é";
  const struct {
    std::string texto;
    std::vector<std::string> líneas;
  } casos[] = {
      {"", {}},
      {"A", {"A"}},
      {"A\r\n", {"A"}},
      {"A\r\n\r\nB", {"A", "", "B"}},
      {"\r\n", {""}},
      {a80, {a80}},
      {b200, {std::string(80, 'b'), std::string(80, 'c'), std::string(40, 'd')}},
      {"x\r\n" + a80 + "a\r\n", {"x", a80, "a"}},
      {acentos, {acentos.substr(0, 160), "é"}},  // pieces count characters, not bytes
      {"A\rB\nC", {"A\rB\nC"}},                   // only CR LF ends a line
  };
  for (const auto& c : casos) EXPECT_EQ(LíneasImpresas(c.texto), c.líneas) << c.texto;
}

TEST_F(Impresión, TextoDeLaMesaEnArial14) {
  fx[0].texto = "'Solución en X= 1.41421356\r\n" + std::string(100, '7');
  ImpresoraGrabada p;
  ImprimirTexto(p, fx[0]);
  ASSERT_EQ(p.órdenes.size(), 5u);
  EXPECT_EQ(p.órdenes[0].tipo, 'F');
  EXPECT_EQ(p.órdenes[0].texto, "Arial");
  EXPECT_EQ(p.órdenes[0].x, 14);
  EXPECT_EQ(p.Textos(), (std::vector<std::string>{"'Solución en X= 1.41421356", std::string(80, '7'), std::string(20, '7')}));
  EXPECT_EQ(p.órdenes.back().tipo, 'D');

  // An empty workbench is an empty document.
  ImpresoraGrabada vacía;
  fx[1].texto = "";
  ImprimirTexto(vacía, fx[1]);
  ASSERT_EQ(vacía.órdenes.size(), 2u);
  EXPECT_EQ(vacía.órdenes.back().tipo, 'D');
}

TEST_F(Impresión, TextoDemasiadoLargoNoImprimeNadaYReintentaConDialogo) {
  fx[0].texto = std::string(32765, 'a');
  ImpresoraGrabada p;
  servicios.respuestas = {Respuesta::Reintentar};
  ImprimirTexto(p, fx[0]);
  EXPECT_EQ(p.diálogos, 2);
  EXPECT_TRUE(p.DeTipo('T').empty());
  EXPECT_TRUE(p.DeTipo('D').empty());
  EXPECT_EQ(servicios.Textos(), (std::vector<std::string>(2, "Se produjo el siguiente error: " + DescripciónFallo(FalloDesbordamiento))));

  fx[0].texto = std::string(32764, 'a');
  ImpresoraGrabada cabe;
  ImprimirTexto(cabe, fx[0]);
  EXPECT_EQ(cabe.DeTipo('T').size(), 410u);  // 409 pieces of 80 and one of 44
}

// Fault: samples kept just outside the window were printed between the graph and the legend.
TEST_F(Impresión, CurvasImpresasRecortadasAlMarcoDeLaGrafica) {
  Activa(0, "X^3");
  ImpresoraGrabada p;
  g.ImprimirGráfica(p);
  std::string secuencia;
  for (const auto& o : p.órdenes)
    if (std::string("CQPLR").find(o.tipo) != std::string::npos && (secuencia.empty() || secuencia.back() != o.tipo))
      secuencia += o.tipo;
  // Clip, the curve (a pixel, then lines), clip removed, then the axes and the cursor.
  EXPECT_EQ(secuencia, "CPLQR");
  const auto recorte = p.DeTipo('C');
  ASSERT_EQ(recorte.size(), 1u);
  EXPECT_EQ((std::array<double, 4>{recorte[0].x, recorte[0].y, recorte[0].x2, recorte[0].y2}),
            (std::array<double, 4>{-10, 10, 10, -10}));
}

// Fault: 80 capitals in Arial 14 were wider than the page. The size is the largest up to 14 (12
// for the legend) at which the widest line ends inside the page less its margin.
TEST_F(Impresión, TextoImpresoDelTamañoQueCabeEnElAncho) {
  // A letter a hundredth of the page wide at size 10: 80 of them fit below size 12.
  const auto ancho = [](const std::string& t, int puntos) { return static_cast<double>(t.size()) * puntos / 1000; };
  fx[0].texto = std::string(80, 'W') + "\r\n" + std::string(20, 'W');
  ImpresoraGrabada p;
  p.ancho = ancho;
  ImprimirTexto(p, fx[0]);
  const auto fuentes = p.DeTipo('F');
  ASSERT_FALSE(fuentes.empty());
  EXPECT_EQ(fuentes.front().x, 14);
  EXPECT_EQ(fuentes.back().x, 11);  // 80 · 11 / 1000 = 0.88 fits in 0.95; 80 · 12 / 1000 does not
  EXPECT_EQ(p.Textos(), (std::vector<std::string>{std::string(80, 'W'), std::string(20, 'W')}));

  // Short lines keep Arial 14.
  fx[1].texto = std::string(60, 'W');
  ImpresoraGrabada corta;
  corta.ancho = ancho;
  ImprimirTexto(corta, fx[1]);
  EXPECT_EQ(corta.DeTipo('F').back().x, 14);

  // The legend's first line starts at the centre: half the page is all it has.
  std::string suma = "X";
  for (int k = 0; k < 25; ++k) suma += "+X";
  Activa(0, suma);
  ImpresoraGrabada página;
  página.ancho = ancho;
  g.ImprimirGráfica(página);
  const auto tamaños = página.DeTipo('F');
  EXPECT_EQ(tamaños.front().x, 12);  // the axis labels
  EXPECT_EQ(tamaños.back().x, 7);   // 57 · 8 / 1000 > 0.45, 57 · 7 / 1000 fits
  EXPECT_EQ(página.Textos()[4], "f0(X)=" + suma);
}

}  // namespace
}  // namespace dorvalis::prueba
