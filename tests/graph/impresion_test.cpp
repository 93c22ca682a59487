/*
 * Checks what printing the graph or a text box sends to a printer that only records. Each test
 * sets up the fixture's graph or a box, prints to an ImpresoraGrabada and reads back its orders,
 * whose one-letter type decides what x, y, x2, y2 and texto hold. Faults and dialog replies are
 * set on the recorder, and answers to the retry question on servicios, before the print call,
 * which runs the whole exchange before it returns. Printed curves are compared with those that
 * visor records for the screen.
 */
#include "tests/graph/grafica_prueba.h"

namespace dorvalis::prueba {
namespace {

using Impresion = GraficaPrueba;
using Orden = ImpresoraGrabada::Orden;

const Color Negro{0, 0, 0}, Verde{0, 255, 0}, Rojo{255, 0, 0};

// The drawing calls (pixels and lines to) of a recording, as (type, x, y, colour).
template <class Ordenes>
std::vector<std::tuple<char, float, float, int>> Trazos(const Ordenes& ordenes) {
  // Works for any recording whose elements have tipo, x, y and color. The colour is packed into
  // one int so that tuples compare directly: red 255, 0, 0 gives 16711680. Coordinates are
  // narrowed to float, so two recordings need to agree only to single precision.
  std::vector<std::tuple<char, float, float, int>> r;
  for (const auto& o : ordenes)
    if (o.tipo == 'P' || o.tipo == 'L')
      r.emplace_back(o.tipo, static_cast<float>(o.x), static_cast<float>(o.y), o.color.Rojo * 65536 + o.color.Verde * 256 + o.color.Azul);
  return r;
}

TEST_F(Impresion, PaginaDeLaGraficaConSuLeyenda) {
  Activa(0, "X^2");
  Activa(2, "SIN(X)");
  // The bar counts two-hundredths of the window's width from its centre: 20 · 20 / 200 puts the
  // cursor at X = 2.
  hsx.PonValor(20);
  ImpresoraGrabada p;
  g.ImprimirGrafica(p);
  EXPECT_EQ(p.dialogos, 1);
  EXPECT_TRUE(servicios.mensajes.empty());

  ASSERT_FALSE(p.ordenes.empty());
  EXPECT_EQ(p.ordenes[0].tipo, 'F');
  EXPECT_EQ(p.ordenes[0].texto, "Arial");
  // A font order carries its size in x.
  EXPECT_EQ(p.ordenes[0].x, 12);
  EXPECT_EQ(p.ordenes[1].tipo, 'E');
  // The page's scale, left top to right bottom: 30 units wide and 50 high. The graph keeps its
  // frame of -10 to 10 in the upper left, and the legend goes below y = -10.
  EXPECT_EQ((std::array<double, 4>{p.ordenes[1].x, p.ordenes[1].y, p.ordenes[1].x2, p.ordenes[1].y2}),
            (std::array<double, 4>{-10, 10, 20, -40}));
  // A finished document ends with 'D'; a cancelled or failed one has none.
  EXPECT_EQ(p.ordenes.back().tipo, 'D');

  // The curves are the screen's, point for point.
  visor.ordenes.clear();
  // Redrawn on the emptied screen recording, since the comparison needs the screen's curves for
  // the very view that was printed.
  g.DibujarActivadas();
  EXPECT_EQ(Trazos(p.ordenes), Trazos(visor.DesdeBorrado()));

  // Axes after the curves, then the green cursor at X = 2.
  const auto lineas = p.DeTipo('R');
  // Must stop the test on failure, because the three entries are indexed below.
  ASSERT_EQ(lineas.size(), 3u);
  EXPECT_EQ((std::array<double, 4>{lineas[0].x, lineas[0].y, lineas[0].x2, lineas[0].y2}), (std::array<double, 4>{-10, 0, 10, 0}));
  EXPECT_EQ((std::array<double, 4>{lineas[1].x, lineas[1].y, lineas[1].x2, lineas[1].y2}), (std::array<double, 4>{0, 10, 0, -10}));
  EXPECT_EQ((std::array<double, 4>{lineas[2].x, lineas[2].y, lineas[2].x2, lineas[2].y2}), (std::array<double, 4>{2, 10, 2, -10}));
  EXPECT_EQ(lineas[0].color, Negro);
  EXPECT_EQ(lineas[2].color, Verde);

  const auto textos = p.DeTipo('T');
  // Axis labels come first, then one line for each active function (f1 and f3 get none), the
  // cursor's X and the four limits.
  const std::vector<std::string> esperados = {"-X", "+X", "+Y", "-Y", "f0(X)=X^2", "f2(X)=SIN(X)", " X= 2 ",
                                              "+X= 10 ", "-X=-10 ", "+Y= 10 ", "-Y=-10 "};
  EXPECT_EQ(p.Textos(), esperados);
  const std::array<std::array<double, 2>, 4> rotulos = {{{-9.5, 0}, {9.5, 0}, {0, 9.5}, {0, -10}}};
  for (int k = 0; k < 4; ++k) EXPECT_EQ((std::array<double, 2>{textos[k].x, textos[k].y}), rotulos[k]) << k;
  // Only the first legend line starts at the centre.
  EXPECT_EQ((std::array<double, 2>{textos[4].x, textos[4].y}), (std::array<double, 2>{0, -15}));
  // The later lines start at the page's left edge, which is x = -10 in its scale.
  for (std::size_t k = 5; k < textos.size(); ++k) EXPECT_EQ(textos[k].x, -10) << k;
  EXPECT_EQ(textos[4].color, Negro);
  // A function's legend line takes the colour of its curve, and the cursor's line that of the
  // cursor.
  EXPECT_EQ(textos[5].color, Rojo);
  EXPECT_EQ(textos[6].color, Verde);
  for (std::size_t k = 7; k < textos.size(); ++k) EXPECT_EQ(textos[k].color, Negro);
}

// The zoom divides the limits by 8, to 1.25, and the bar at -5 gives -5 · 2.5 / 200 = -.0625.
// Rounded to the two digits set here it would read -.06, so the expected text shows that the
// legend ignores that setting.
TEST_F(Impresion, SinFuncionesYConDecimalesSinRedondear) {
  cal.CifrasRedondeo = 2;
  g.ZoomEjeX(5);
  hsx.PonValor(-5);
  ImpresoraGrabada p;
  g.ImprimirGrafica(p);
  EXPECT_TRUE(Trazos(p.ordenes).empty());
  EXPECT_EQ(p.DeTipo('R').size(), 3u);
  EXPECT_EQ(p.Textos(), (std::vector<std::string>{"-X", "+X", "+Y", "-Y", " X=-.0625 ", "+X= 1.25 ", "-X=-1.25 ",
                                                  "+Y= 10 ", "-Y=-10 "}));
}

TEST_F(Impresion, PorPuntosComoEnPantalla) {
  Activa(1, "1/X");
  g.CambiaMetodoDibujo(true);
  ImpresoraGrabada p;
  g.ImprimirGrafica(p);
  const auto trazos = Trazos(p.ordenes);
  // Without this the loop below would pass on an empty recording.
  ASSERT_FALSE(trazos.empty());
  for (const auto& t : trazos) EXPECT_EQ(std::get<0>(t), 'P');
  EXPECT_EQ(trazos, Trazos(visor.DesdeBorrado()));
}

TEST_F(Impresion, EjesFueraDelMarcoNoSeImprimen) {
  // The limits are written straight into the graph. Zero lies in neither 1 to 5 nor 2 to 3, so
  // both axes fall outside the frame.
  g.MenosX = 1;
  g.MasX = 5;
  g.MenosY = 2;
  g.MasY = 3;
  g.PuntoX = 3;
  ImpresoraGrabada p;
  g.ImprimirGrafica(p);
  const auto lineas = p.DeTipo('R');
  ASSERT_EQ(lineas.size(), 1u);  // only the cursor
  EXPECT_EQ(lineas[0].color, Verde);
  // X = 3 is the middle of 1 to 5, which is 0 in the page's scale.
  EXPECT_DOUBLE_EQ(lineas[0].x, 0);
}

TEST_F(Impresion, CancelarNoImprimeNadaNiAvisa) {
  Activa(0, "X");
  ImpresoraGrabada p;
  p.respuestasDialogo = {false};
  g.ImprimirGrafica(p);
  EXPECT_TRUE(p.ordenes.empty());
  EXPECT_TRUE(servicios.mensajes.empty());

  fx[0].texto = "hola";
  // The recorder is used a second time, so its reply is set again for the text's own dialog.
  p.respuestasDialogo = {false};
  ImprimirTexto(p, fx[0]);
  EXPECT_TRUE(p.ordenes.empty());
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST_F(Impresion, FalloDelDialogoPreguntaYReintentaElDialogo) {
  ImpresoraGrabada p;
  p.fallosDialogo = 1;
  servicios.respuestas = {Respuesta::Reintentar};
  g.ImprimirGrafica(p);
  // One opening that failed and one after the retry.
  EXPECT_EQ(p.dialogos, 2);
  ASSERT_EQ(servicios.mensajes.size(), 1u);
  EXPECT_EQ(servicios.mensajes[0], (MensajeGrabado{ClaseMensaje::Reintentar, "Se produjo el siguiente error: Impresora no preparada"}));
  EXPECT_EQ(p.ordenes.back().tipo, 'D');

  // Cancel ends it.
  ImpresoraGrabada otra;
  // The only retry answer was spent on the first printer, so this failure is not retried.
  otra.fallosDialogo = 1;
  g.ImprimirGrafica(otra);
  EXPECT_EQ(otra.dialogos, 1);
  EXPECT_EQ(otra.DeTipo('D').size(), 0u);
}

// The message carries a general Spanish text in place of a description of the printer's fault. The
// retry goes back to the dialog, hence two openings.
TEST_F(Impresion, FalloDeUnaBibliotecaSeInformaEnEspanol) {
  ImpresoraGrabada p;
  p.fallosBiblioteca = 1;
  servicios.respuestas = {Respuesta::Reintentar};
  g.ImprimirGrafica(p);
  EXPECT_EQ(p.dialogos, 2);
  EXPECT_EQ(servicios.Textos(), (std::vector<std::string>{"Se produjo el siguiente error: Error de ejecución"}));
  EXPECT_EQ(p.ordenes.back().tipo, 'D');
}

TEST_F(Impresion, FalloDeLaPaginaLaDesechaYReintentaLaPagina) {
  ImpresoraGrabada p;
  // Both failures come at the end of the page, after its contents were sent. Three pages are begun
  // ('E'), two are thrown away ('A') and one is completed ('D').
  p.fallosAlTerminar = 2;
  servicios.respuestas = {Respuesta::Reintentar, Respuesta::Reintentar};
  g.ImprimirGrafica(p);
  EXPECT_EQ(p.dialogos, 1);  // the page starts again, not the dialog
  EXPECT_EQ(servicios.Textos(), (std::vector<std::string>(2, "Se produjo el siguiente error: Impresora sin papel")));
  EXPECT_EQ(p.DeTipo('A').size(), 2u);
  EXPECT_EQ(p.DeTipo('D').size(), 1u);
  EXPECT_EQ(p.DeTipo('E').size(), 3u);
}

TEST_F(Impresion, LineasDeTextoEnTrozosDeOchenta) {
  const std::string a80(80, 'a'), b200 = std::string(80, 'b') + std::string(80, 'c') + std::string(40, 'd');
  std::string acentos;
  for (int k = 0; k < 81; ++k) acentos += "é";
  // A CR LF ends a line and does not open another: "A\r\n" is one line, "\r\n" one empty line and
  // an empty text none. A line of exactly 80 leaves no empty piece behind it. In the accented case
  // 81 letters of two bytes each split at byte 160.
  const struct {
    std::string texto;
    std::vector<std::string> lineas;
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
  for (const auto& c : casos) EXPECT_EQ(LineasImpresas(c.texto), c.lineas) << c.texto;
}

TEST_F(Impresion, TextoDeLaMesaEnArial14) {
  fx[0].texto = "'Solución en X= 1.41421356\r\n" + std::string(100, '7');
  ImpresoraGrabada p;
  ImprimirTexto(p, fx[0]);
  // The font, three lines and the end of the document: the 100 sevens split into 80 and 20.
  ASSERT_EQ(p.ordenes.size(), 5u);
  EXPECT_EQ(p.ordenes[0].tipo, 'F');
  EXPECT_EQ(p.ordenes[0].texto, "Arial");
  EXPECT_EQ(p.ordenes[0].x, 14);
  EXPECT_EQ(p.Textos(), (std::vector<std::string>{"'Solución en X= 1.41421356", std::string(80, '7'), std::string(20, '7')}));
  EXPECT_EQ(p.ordenes.back().tipo, 'D');

  // An empty workbench is an empty document.
  ImpresoraGrabada vacia;
  fx[1].texto = "";
  ImprimirTexto(vacia, fx[1]);
  // Only the font and the end of the document, with no text order between them.
  ASSERT_EQ(vacia.ordenes.size(), 2u);
  EXPECT_EQ(vacia.ordenes.back().tipo, 'D');
}

// 32764 characters are the most that print. One more raises an overflow before any line is sent,
// and the retry opens the dialog again, unlike a page that fails at its end. The second failure
// finds no answer left and stops, so the message appears twice.
TEST_F(Impresion, TextoDemasiadoLargoNoImprimeNadaYReintentaConDialogo) {
  fx[0].texto = std::string(32765, 'a');
  ImpresoraGrabada p;
  servicios.respuestas = {Respuesta::Reintentar};
  ImprimirTexto(p, fx[0]);
  EXPECT_EQ(p.dialogos, 2);
  EXPECT_TRUE(p.DeTipo('T').empty());
  EXPECT_TRUE(p.DeTipo('D').empty());
  EXPECT_EQ(servicios.Textos(), (std::vector<std::string>(2, "Se produjo el siguiente error: " + DescripcionFallo(FalloDesbordamiento))));

  fx[0].texto = std::string(32764, 'a');
  ImpresoraGrabada cabe;
  ImprimirTexto(cabe, fx[0]);
  EXPECT_EQ(cabe.DeTipo('T').size(), 410u);  // 409 pieces of 80 and one of 44
}

// Fault: samples kept just outside the window were printed between the graph and the legend.
TEST_F(Impresion, CurvasImpresasRecortadasAlMarcoDeLaGrafica) {
  // X^3 leaves the window beyond X = 2.15 on both sides, so the recorded curve has points outside
  // the frame for the clip to cut.
  Activa(0, "X^3");
  ImpresoraGrabada p;
  g.ImprimirGrafica(p);
  // Runs of one type are collapsed to a single letter, so the order of the stages can be compared
  // without counting lines: C, P, L, L, Q, R, R, R becomes CPLQR.
  std::string secuencia;
  for (const auto& o : p.ordenes)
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
TEST_F(Impresion, TextoImpresoDelTamanoQueCabeEnElAncho) {
  // A letter a hundredth of the page wide at size 10: 80 of them fit below size 12.
  const auto ancho = [](const std::string& t, int puntos) { return static_cast<double>(t.size()) * puntos / 1000; };
  fx[0].texto = std::string(80, 'W') + "\r\n" + std::string(20, 'W');
  ImpresoraGrabada p;
  p.ancho = ancho;
  ImprimirTexto(p, fx[0]);
  const auto fuentes = p.DeTipo('F');
  ASSERT_FALSE(fuentes.empty());
  // Arial 14 is set first, and the last font order holds the size that the text is printed in.
  EXPECT_EQ(fuentes.front().x, 14);
  EXPECT_EQ(fuentes.back().x, 11);  // 80 · 11 / 1000 = 0.88 fits in 0.95; 80 · 12 / 1000 does not
  // Shrinking the font leaves the pieces as they were: still 80 characters to a line.
  EXPECT_EQ(p.Textos(), (std::vector<std::string>{std::string(80, 'W'), std::string(20, 'W')}));

  // Short lines keep Arial 14.
  fx[1].texto = std::string(60, 'W');
  ImpresoraGrabada corta;
  corta.ancho = ancho;
  ImprimirTexto(corta, fx[1]);
  EXPECT_EQ(corta.DeTipo('F').back().x, 14);

  // The legend's first line starts at the centre: half the page is all it has.
  std::string suma = "X";
  // The sum has 1 + 25 · 2 = 51 characters, and "f0(X)=" brings the legend line to 57. The room
  // for it is 0.95 - 0.5 = 0.45.
  for (int k = 0; k < 25; ++k) suma += "+X";
  Activa(0, suma);
  ImpresoraGrabada pagina;
  pagina.ancho = ancho;
  g.ImprimirGrafica(pagina);
  const auto tamanos = pagina.DeTipo('F');
  EXPECT_EQ(tamanos.front().x, 12);  // the axis labels
  EXPECT_EQ(tamanos.back().x, 7);   // 57 · 8 / 1000 > 0.45, 57 · 7 / 1000 fits
  EXPECT_EQ(pagina.Textos()[4], "f0(X)=" + suma);
}

}  // namespace
}  // namespace dorvalis::prueba
