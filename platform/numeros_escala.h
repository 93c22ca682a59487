// Where the numbers of the scale go on a surface, the same rules for the screen, the printed page
// and the pictures: beside their line and the axis, clear of the captions and of each other, and
// inside the graph's frame. Coordinates are the surface's own, y downwards.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/servicios.h"

namespace dorvalis {

struct Rectangulo {
  double x = 0, y = 0, ancho = 0, alto = 0;
  double Derecha() const { return x + ancho; }
  double Abajo() const { return y + alto; }
  // Whether both share some area; touching edges do not count.
  bool Corta(const Rectangulo& otro) const;
  // Whether all of this one lies in the other.
  bool Dentro(const Rectangulo& otro) const;
};

// The box of a caption at the middle of an edge of a frame from (0, 0): 4 units from the sides,
// 2 from the top and the bottom, as the screen lays them out.
Rectangulo CajaRotuloBorde(Borde borde, double anchoMarco, double altoMarco, double anchoTexto, double altoTexto);

struct NumeroColocado {
  std::string texto;
  Rectangulo caja;  // the whole line of text: its advance by ascent plus descent
};

// The numbers of the scale, X's first and then Y's: a number of the X axis below it (above where
// it would leave the frame) and right of its line, one of the Y axis right of it (else left) and
// above its line. A number that would leave the frame along its line is brought back inside; one
// that would cover something in `ocupadas` or a number already placed moves away from the axis,
// along its line, to the nearest free place within three lines of text; with none it is left out.
// Every number keeps a quarter of a line from the axes, from what it avoids and from the frame's
// edges.
// `marco` is where the logical frame -10..10 lies, `anchoDe` the advance of a text and `alto` the
// height of a line.
std::vector<NumeroColocado> ColocaNumeros(const Cuadricula& cuadricula, const Rectangulo& marco,
                                          const std::function<double(const std::string&)>& anchoDe, double alto,
                                          const std::vector<Rectangulo>& ocupadas);

// The caption of a marked point, `ancho` by `alto`, beside a ring of `radio` at (x, y): above and
// right of it, else above and left, below and right, below and left; the first place inside
// `limites` that covers no caption in `ocupados`, which the place joins. With none the caption is
// left out: captions over one another can be read no better than none.
std::optional<Rectangulo> ColocaRotuloPunto(double x, double y, double radio, double ancho, double alto,
                                            const Rectangulo& limites, std::vector<Rectangulo>& ocupados);

}  // namespace dorvalis
