// The drawing surface as an SVG document of a given size in pixels, mapped as the screen maps
// its viewer: the logical frame -10..10 on both axes, y upwards. The curves of one colour drawn
// one after another make one path, so each function is one path; axes and cursor are lines of
// their own, the edge captions are text on a white ground, and the grid and its numbers two groups.
#pragma once

#include <string>
#include <vector>

#include "platform/numeros_escala.h"
#include "platform/servicios.h"

namespace dorvalis {

class SuperficieSvg : public SuperficieDibujo {
 public:
  // Sizes below 1 count as 1.
  SuperficieSvg(int ancho, int alto);

  void Borra() override;
  void PonPunto(double x, double y, Color color) override;
  void LineaHasta(double x, double y, Color color) override;
  void Linea(double x1, double y1, double x2, double y2, Color color) override;
  void RotuloBorde(Borde borde, const std::string& texto) override;
  // The grid and the scale's numbers, under what is drawn after them.
  void PonCuadricula(const Cuadricula& cuadricula) override;
  // A pen of its own makes a path of its own: thinner, dashed or dotted.
  void PonPluma(Pluma pluma) override;
  // A polygon in the colour at a quarter of its strength.
  void Sombrea(const std::vector<PuntoLogico>& contorno, Color color) override;
  // A ring and its caption, the caption as text.
  void MarcaPunto(double x, double y, const std::string& rotulo, Color color) override;

  // The whole document, UTF-8, each element on a line of its own ended by LF.
  std::string Documento() const;

 private:
  double PixelX(double x) const;
  double PixelY(double y) const;
  // A point that no line followed is a dot of its own.
  void PonPuntoPendiente();
  // Ends the open path, with its pending dot.
  void CierraCamino();
  void AbreCamino(Color color);

  int ancho_, alto_;
  std::vector<std::string> elementos_;
  bool caminoAbierto_ = false;
  Color colorCamino_;
  Pluma pluma_ = Pluma::Normal, plumaCamino_ = Pluma::Normal;
  std::string camino_;
  bool puntoPendiente_ = false;
  double plumaX_ = 0, plumaY_ = 0;  // logical
  std::vector<Rectangulo> rotulos_;  // the captions of the marked points drawn so far
};

// A colour as SVG writes it: "#rrggbb".
std::string ColorSvg(Color color);

}  // namespace dorvalis
