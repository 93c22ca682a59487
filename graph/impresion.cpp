// Printing: the graph page (curves, axes, labels, cursor and legend in the frame -10..10 by
// 10..-30) and the workbench text in lines of at most 80 characters.
#include <iterator>
#include <optional>

#include "engine/expression/expresion.h"
#include "graph/grafica.h"

namespace dorvalis {

namespace {

constexpr int AnchoLineaImpresa = 80;
// The workbench's own limit: its 16-bit position runs to the length plus 3.
constexpr int LimiteTextoImpreso = 32764;
constexpr Color Negro{0, 0, 0};
constexpr Color Verde{0, 255, 0};

// A value of the legend: unrounded, a space before it when not negative and one after it.
std::string ValorLeyenda(double valor) { return TextoEspaciado(valor) + " "; }

// Runs one step of a print. Answers the failure's description, or nothing.
template <class Accion>
std::optional<std::string> FalloDe(Accion&& accion) {
  try {
    accion();
    return std::nullopt;
  } catch (...) {
    return TraduceFalloActual().descripcion;
  }
}

// The text sizes: the planned size, or the largest below it at which every line fits.
constexpr int PuntosGrafica = 12;
constexpr int PuntosTexto = 14;
// What a line leaves free at the right of the printable area, as a share of its width.
constexpr double MargenDerecho = 0.05;

struct LineaMedida {
  double inicio;  // where it starts, as a share of the printable width
  const std::string* texto;
};

// Sets the font at the largest size up to `puntos` at which each line, from where it starts,
// ends inside the printable width less the margin; size 1 when none does. The line that did
// not fit last is tried first at the next size, so most sizes cost one measurement.
void FuenteQueCabe(Impresora& impresora, const std::string& fuente, int puntos, const std::vector<LineaMedida>& lineas) {
  std::size_t ancha = 0;
  const auto cabe = [&](std::size_t k) {
    return lineas[k].inicio + impresora.AnchoTexto(*lineas[k].texto) <= 1 - MargenDerecho;
  };
  for (int tamano = puntos;; --tamano) {
    impresora.PonFuente(fuente, tamano);
    if (tamano == 1 || lineas.empty()) return;
    if (!cabe(ancha)) continue;
    bool todas = true;
    for (std::size_t k = 0; k < lineas.size() && todas; ++k) {
      if (k == ancha || cabe(k)) continue;
      ancha = k;
      todas = false;
    }
    if (todas) return;
  }
}

// After a failure: drops what was drawn and asks whether to try again.
bool Reintenta(Impresora& impresora, const std::string& descripcion) {
  FalloDe([&] { impresora.AbandonaDocumento(); });
  return PreguntaReintentar("Se produjo el siguiente error: " + descripcion) == Respuesta::Reintentar;
}

// Byte length of the first n characters of a UTF-8 text from a byte position.
std::size_t BytesDe(const std::string& texto, std::size_t desde, int caracteres) {
  std::size_t p = desde;
  for (int k = 0; k < caracteres && p < texto.size(); ++k) {
    const std::size_t largo = BytesCaracter(texto, p);
    p += largo ? largo : 1;
  }
  return p - desde;
}

}  // namespace

std::vector<std::string> LineasImpresas(const std::string& texto) {
  std::vector<std::string> impresas;
  std::size_t pos = 0;
  while (pos < texto.size()) {
    std::size_t fin = texto.find("\r\n", pos);
    if (fin == std::string::npos) fin = texto.size();
    const std::string linea = texto.substr(pos, fin - pos);
    if (LongitudCaracteres(linea) > AnchoLineaImpresa) {
      for (std::size_t p = 0; p < linea.size();) {
        const std::size_t n = BytesDe(linea, p, AnchoLineaImpresa);
        impresas.push_back(linea.substr(p, n));
        p += n;
      }
    } else {
      impresas.push_back(linea);
    }
    pos = fin + 2;
  }
  return impresas;
}

void Grafica::ImprimeGraficas(Impresora& impresora) {
  impresora.PonFuente("Arial", PuntosGrafica);
  impresora.PonEscala(-10, 10, 20, -40);
  // The axis captions at their fixed places on the page, the first text of each at its point.
  const TextoEn rotulos[] = {{-9.5, 0, "-X"}, {9.5, 0, "+X"}, {0, 9.5, "+Y"}, {0, -10, "-Y"}};
  if (MostrarCuadricula) {
    Cuadricula cuadricula = CuadriculaVista();
    // The page writes its own captions, not the screen's at the edges.
    cuadricula.rotulos = {};
    cuadricula.textos.assign(std::begin(rotulos), std::end(rotulos));
    impresora.PonCuadricula(cuadricula);
  }

  // Samples kept just outside the window would reach the legend: the curves stay in the frame.
  impresora.Recorta(-10, 10, 10, -10);
  DibujaFunciones(impresora);
  impresora.QuitaRecorte();

  // An axis outside the graph's frame would cross the legend below it or leave the paper.
  const double y0 = DevYlogico(0), x0 = DevXlogico(0);
  if (-10 <= y0 && y0 <= 10) impresora.Linea(-10, y0, 10, y0, Negro);
  if (-10 <= x0 && x0 <= 10) impresora.Linea(x0, 10, x0, -10, Negro);

  impresora.PonColorTexto(Negro);
  for (const TextoEn& r : rotulos) {
    impresora.PonPosicionTexto(r.x, r.y);
    impresora.ImprimeLinea(r.texto);
  }

  const double cursor = DevXlogico(PuntoX);
  impresora.Linea(cursor, 10, cursor, -10, Verde);

  struct LineaLeyenda {
    Color color;
    std::string texto;
  };
  std::vector<LineaLeyenda> leyenda;
  for (int i = 0; i < NumeroFunciones; ++i) {
    if (!FuncionActivada[i] || !txtfx[i]) continue;
    leyenda.push_back({DevColor(i), "f" + std::to_string(i) + "(X)=" + txtfx[i]->Texto()});
  }
  leyenda.push_back({Verde, " X=" + ValorLeyenda(PuntoX)});
  leyenda.push_back({Negro, "+X=" + ValorLeyenda(MasX)});
  leyenda.push_back({Negro, "-X=" + ValorLeyenda(MenosX)});
  leyenda.push_back({Negro, "+Y=" + ValorLeyenda(MasY)});
  leyenda.push_back({Negro, "-Y=" + ValorLeyenda(MenosY)});

  // Only the first line starts at the centre; each printed line moves to the left edge.
  std::vector<LineaMedida> medidas;
  for (const LineaLeyenda& l : leyenda) medidas.push_back({medidas.empty() ? 0.5 : 0.0, &l.texto});
  FuenteQueCabe(impresora, "Arial", PuntosGrafica, medidas);
  impresora.PonPosicionTexto(0, -15);
  for (const LineaLeyenda& l : leyenda) {
    impresora.PonColorTexto(l.color);
    impresora.ImprimeLinea(l.texto);
  }
  impresora.TerminaDocumento();
}

void Grafica::ImprimirGrafica(Impresora& impresora) {
  for (;;) {
    bool elegida = false;
    const auto fallo = FalloDe([&] { elegida = impresora.MuestraDialogo(); });
    if (!fallo) {
      if (!elegida) return;  // cancelled: nothing printed, nothing said
      break;
    }
    if (!Reintenta(impresora, *fallo)) return;
  }
  for (;;) {
    const auto fallo = FalloDe([&] { ImprimeGraficas(impresora); });
    if (!fallo || !Reintenta(impresora, *fallo)) return;
  }
}

void ImprimetxtSalida(Impresora& impresora, const std::string& texto) {
  if (!impresora.MuestraDialogo()) return;
  // Checked before the first line, so a text too long leaves no half-printed document.
  if (LongitudCaracteres(texto) > LimiteTextoImpreso) LanzaFallo(FalloDesbordamiento);
  const std::vector<std::string> lineas = LineasImpresas(texto);
  std::vector<LineaMedida> medidas;
  medidas.reserve(lineas.size());
  for (const std::string& linea : lineas) medidas.push_back({0.0, &linea});
  FuenteQueCabe(impresora, "Arial", PuntosTexto, medidas);
  for (const std::string& linea : lineas) impresora.ImprimeLinea(linea);
  impresora.TerminaDocumento();
}

void ImprimirTexto(Impresora& impresora, const CajaTexto& caja) {
  for (;;) {
    const auto fallo = FalloDe([&] { ImprimetxtSalida(impresora, caja.Texto()); });
    if (!fallo || !Reintenta(impresora, *fallo)) return;
  }
}

}  // namespace dorvalis
