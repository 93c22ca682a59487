#include "platform/svg/superficie_svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace dorvalis {

namespace {

// Two decimals are a hundredth of a pixel; trailing zeros go, and so does the sign of a zero.
std::string Numero(double v) {
  if (std::isnan(v)) v = 0;
  v = std::clamp(v, -1e5, 1e5);
  char texto[32];
  auto [fin, error] = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::fixed, 2);
  std::string r(texto, error == std::errc() ? fin : texto);
  if (r.find('.') != std::string::npos) {
    while (r.back() == '0') r.pop_back();
    if (r.back() == '.') r.pop_back();
  }
  if (r == "-0") r = "0";
  return r;
}

std::string Escapa(const std::string& texto) {
  std::string r;
  for (char c : texto) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      default: r += c;
    }
  }
  return r;
}

// The captions of the screen: 12-pixel letters in a white box, 4 pixels from the side edges and
// 2 from the top and bottom ones.
constexpr double TamanoLetra = 12, AltoRotulo = 16, MargenLado = 4, MargenArribaAbajo = 2;
// Wide enough for the captions the graph writes; SVG has no text metrics to ask.
double AnchoRotulo(const std::string& texto) { return 8.0 * static_cast<double>(texto.size()) + 2; }

}  // namespace

std::string ColorSvg(Color color) {
  static const char cifras[] = "0123456789abcdef";
  std::string r = "#";
  for (std::uint8_t c : {color.Rojo, color.Verde, color.Azul}) {
    r += cifras[c >> 4];
    r += cifras[c & 15];
  }
  return r;
}

SuperficieSvg::SuperficieSvg(int ancho, int alto) : ancho_(std::max(1, ancho)), alto_(std::max(1, alto)) {}

double SuperficieSvg::PixelX(double x) const { return (std::clamp(x, -1e5, 1e5) + 10.0) / 20.0 * ancho_; }
double SuperficieSvg::PixelY(double y) const { return (10.0 - std::clamp(y, -1e5, 1e5)) / 20.0 * alto_; }

void SuperficieSvg::Borra() {
  elementos_.clear();
  caminoAbierto_ = false;
  camino_.clear();
  puntoPendiente_ = false;
}

void SuperficieSvg::AbreCamino(Color color) {
  if (caminoAbierto_ && colorCamino_ == color && plumaCamino_ == pluma_) return;
  CierraCamino();
  caminoAbierto_ = true;
  colorCamino_ = color;
  plumaCamino_ = pluma_;
}

void SuperficieSvg::PonPluma(Pluma pluma) { pluma_ = pluma; }

void SuperficieSvg::PonPuntoPendiente() {
  if (!puntoPendiente_) return;
  // A dot fills the pixel its point falls in, as on the screen: a stroke one pixel long and wide.
  const double x = std::floor(PixelX(plumaX_)), y = std::floor(PixelY(plumaY_));
  camino_ += "M" + Numero(x) + " " + Numero(y + 0.5) + "h1";
  puntoPendiente_ = false;
}

void SuperficieSvg::CierraCamino() {
  PonPuntoPendiente();
  if (caminoAbierto_ && !camino_.empty()) {
    std::string trazo = "stroke-width=\"1\"";
    switch (plumaCamino_) {
      case Pluma::Normal: break;
      case Pluma::Fina: trazo = "stroke-width=\"0.5\""; break;
      case Pluma::Discontinua: trazo += " stroke-dasharray=\"6 4\""; break;
      case Pluma::Punteada: trazo += " stroke-dasharray=\"1.5 3\""; break;
    }
    elementos_.push_back("<path fill=\"none\" stroke=\"" + ColorSvg(colorCamino_) + "\" " + trazo + " d=\"" + camino_ +
                         "\"/>");
  }
  caminoAbierto_ = false;
  camino_.clear();
}

void SuperficieSvg::PonPunto(double x, double y, Color color) {
  PonPuntoPendiente();
  AbreCamino(color);
  plumaX_ = x;
  plumaY_ = y;
  puntoPendiente_ = true;
}

void SuperficieSvg::LineaHasta(double x, double y, Color color) {
  if (caminoAbierto_ && colorCamino_ == color && plumaCamino_ == pluma_) {
    // A line from a lone point starts a piece; after another line it goes on from its end.
    if (puntoPendiente_ || camino_.empty()) camino_ += "M" + Numero(PixelX(plumaX_)) + " " + Numero(PixelY(plumaY_));
    puntoPendiente_ = false;
  } else {
    CierraCamino();
    AbreCamino(color);
    camino_ += "M" + Numero(PixelX(plumaX_)) + " " + Numero(PixelY(plumaY_));
  }
  camino_ += "L" + Numero(PixelX(x)) + " " + Numero(PixelY(y));
  plumaX_ = x;
  plumaY_ = y;
}

void SuperficieSvg::Linea(double x1, double y1, double x2, double y2, Color color) {
  CierraCamino();
  elementos_.push_back("<line x1=\"" + Numero(PixelX(x1)) + "\" y1=\"" + Numero(PixelY(y1)) + "\" x2=\"" +
                       Numero(PixelX(x2)) + "\" y2=\"" + Numero(PixelY(y2)) + "\" stroke=\"" + ColorSvg(color) +
                       "\" stroke-width=\"1\"/>");
  plumaX_ = x2;
  plumaY_ = y2;
}

void SuperficieSvg::RotuloBorde(Borde borde, const std::string& texto) {
  CierraCamino();
  const double ancho = AnchoRotulo(texto);
  const Rectangulo caja = CajaRotuloBorde(borde, ancho_, alto_, ancho, AltoRotulo);
  elementos_.push_back("<rect x=\"" + Numero(caja.x) + "\" y=\"" + Numero(caja.y) + "\" width=\"" + Numero(ancho) +
                       "\" height=\"" + Numero(AltoRotulo) + "\" fill=\"#ffffff\"/>");
  elementos_.push_back("<text x=\"" + Numero(caja.x + ancho / 2) + "\" y=\"" + Numero(caja.y + AltoRotulo - 4) +
                       "\" font-family=\"sans-serif\" font-size=\"" + Numero(TamanoLetra) +
                       "\" text-anchor=\"middle\" fill=\"#000000\">" + Escapa(texto) + "</text>");
}

void SuperficieSvg::PonCuadricula(const Cuadricula& c) {
  CierraCamino();
  if (c.Vacia()) return;
  // As the screen draws it: light grey lines at half a pixel, grey numbers at two thirds of the
  // captions' size placed by the rules of every surface (platform/numeros_escala.h).
  elementos_.push_back("<g stroke=\"#dcdcdc\" stroke-width=\"0.5\">");
  for (const MarcaCuadricula& m : c.verticales)
    elementos_.push_back("<line x1=\"" + Numero(PixelX(m.posicion)) + "\" y1=\"0\" x2=\"" + Numero(PixelX(m.posicion)) +
                         "\" y2=\"" + Numero(alto_) + "\"/>");
  for (const MarcaCuadricula& m : c.horizontales)
    elementos_.push_back("<line x1=\"0\" y1=\"" + Numero(PixelY(m.posicion)) + "\" x2=\"" + Numero(ancho_) + "\" y2=\"" +
                         Numero(PixelY(m.posicion)) + "\"/>");
  elementos_.push_back("</g>");

  // The numbers keep clear of the edge captions written over them later.
  std::vector<Rectangulo> rotulos;
  for (std::size_t k = 0; k < c.rotulos.size(); ++k)
    if (!c.rotulos[k].empty())
      rotulos.push_back(CajaRotuloBorde(static_cast<Borde>(k), ancho_, alto_, AnchoRotulo(c.rotulos[k]), AltoRotulo));
  constexpr double letra = TamanoLetra * 2 / 3, alto = letra * 1.2;
  const auto ancho = [](const std::string& texto) { return 0.6 * letra * static_cast<double>(texto.size()); };
  elementos_.push_back("<g font-family=\"sans-serif\" font-size=\"" + Numero(letra) + "\" fill=\"#6e6e6e\">");
  // The letters' height above the baseline, the rest of the line below it.
  for (const NumeroColocado& n : ColocaNumeros(c, Rectangulo{0, 0, double(ancho_), double(alto_)}, ancho, alto, rotulos))
    elementos_.push_back("<text x=\"" + Numero(n.caja.x) + "\" y=\"" + Numero(n.caja.y + letra) + "\">" +
                         Escapa(n.texto) + "</text>");
  elementos_.push_back("</g>");
}

void SuperficieSvg::Sombrea(const std::vector<PuntoLogico>& contorno, Color color) {
  CierraCamino();
  if (contorno.size() < 3) return;
  std::string puntos;
  for (const PuntoLogico& p : contorno) {
    if (!puntos.empty()) puntos += ' ';
    puntos += Numero(PixelX(p.x)) + "," + Numero(PixelY(p.y));
  }
  elementos_.push_back("<polygon class=\"area\" points=\"" + puntos + "\" fill=\"" + ColorSvg(color) +
                       "\" fill-opacity=\"0.25\" stroke=\"none\"/>");
}

void SuperficieSvg::MarcaPunto(double x, double y, const std::string& rotulo, Color color) {
  CierraCamino();
  const double px = PixelX(x), py = PixelY(y);
  elementos_.push_back("<circle class=\"punto\" cx=\"" + Numero(px) + "\" cy=\"" + Numero(py) +
                       "\" r=\"4\" fill=\"none\" stroke=\"" + ColorSvg(color) + "\" stroke-width=\"1.5\"/>");
  if (rotulo.empty()) return;
  // A line of 10-unit text, about 0.6 of its size a character; its base 2.5 above its bottom.
  const double ancho = 0.6 * 10 * static_cast<double>(rotulo.size());
  const auto sitio = ColocaRotuloPunto(px, py, 4, ancho, 12, Rectangulo{0, 0, static_cast<double>(ancho_),
                                       static_cast<double>(alto_)}, rotulos_);
  if (!sitio) return;
  const double izquierda = sitio->x, base = sitio->Abajo() - 2.5;
  elementos_.push_back("<text x=\"" + Numero(izquierda) + "\" y=\"" + Numero(base) +
                       "\" font-family=\"sans-serif\" font-size=\"10\" fill=\"" + ColorSvg(color) + "\">" +
                       Escapa(rotulo) + "</text>");
}

std::string SuperficieSvg::Documento() const {
  // The open path belongs to the document too; the surface itself stays open for more drawing.
  SuperficieSvg copia = *this;
  copia.CierraCamino();
  const std::string ancho = std::to_string(ancho_), alto = std::to_string(alto_);
  std::string d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  d += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + ancho + "\" height=\"" + alto + "\" viewBox=\"0 0 " +
       ancho + " " + alto + "\">\n";
  d += "<rect width=\"" + ancho + "\" height=\"" + alto + "\" fill=\"#ffffff\"/>\n";
  for (const std::string& e : copia.elementos_) d += e + "\n";
  d += "</svg>\n";
  return d;
}

}  // namespace dorvalis
