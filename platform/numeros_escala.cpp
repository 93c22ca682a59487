/*
 * Chooses where the numbers of a grid, the captions of the frame's edges and the labels of points
 * go, so that they stay inside their limits and off each other. For grid numbers, ColocaNumeros
 * fixes the place along the axis, gathers candidate places across it and lets Elige take the
 * nearest free one. Each placed box becomes an obstacle for the next, so the order of the marks
 * decides who gives way. What finds no room is left out.
 */
#include "platform/numeros_escala.h"

#include <utility>

#include <algorithm>
#include <cmath>
#include <limits>

namespace dorvalis {

namespace {

// Rounding in the conversions to the surface's units must not count as leaving the frame.
constexpr double Holgura = 1e-6;

// The place nearest to the axis among the candidates (offsets across it: a top for the X axis, a
// left for the Y axis) that `libre` accepts and that keeps the gap from the axis; NaN when none
// does. Ties go to the earlier one.
double Elige(const std::vector<double>& candidatos, const std::function<double(double)>& distancia,
             const std::function<bool(double)>& libre, double hueco, double maximo) {
  double mejor = std::numeric_limits<double>::quiet_NaN(), menor = std::numeric_limits<double>::infinity();
  for (const double c : candidatos) {
    const double d = distancia(c);
    // The strict comparison lets the earlier candidate win a tie. A box lying across the axis has
    // a negative distance and fails the gap test.
    if (d < menor && d >= hueco - Holgura && d <= maximo && libre(c)) {
      menor = d;
      mejor = c;
    }
  }
  return mejor;
}

}  // namespace

// Boxes that merely touch, or overlap by no more than Holgura, do not count as cutting each other.
bool Rectangulo::Corta(const Rectangulo& o) const {
  return x < o.Derecha() - Holgura && o.x < Derecha() - Holgura && y < o.Abajo() - Holgura && o.y < Abajo() - Holgura;
}

bool Rectangulo::Dentro(const Rectangulo& o) const {
  return x >= o.x - Holgura && y >= o.y - Holgura && Derecha() <= o.Derecha() + Holgura && Abajo() <= o.Abajo() + Holgura;
}

// The text is centred along its edge and set in from it by the margin: 12 high in a frame 200 high
// gives y = 94 on the left and right. It is not clamped, so a text wider than the frame starts at
// a negative x.
Rectangulo CajaRotuloBorde(Borde borde, double anchoMarco, double altoMarco, double anchoTexto, double altoTexto) {
  constexpr double MargenLado = 4, MargenArribaAbajo = 2;
  Rectangulo r{0, 0, anchoTexto, altoTexto};
  switch (borde) {
    case Borde::Izquierdo: r.x = MargenLado, r.y = (altoMarco - altoTexto) / 2; break;
    case Borde::Derecho: r.x = anchoMarco - MargenLado - anchoTexto, r.y = (altoMarco - altoTexto) / 2; break;
    case Borde::Superior: r.x = (anchoMarco - anchoTexto) / 2, r.y = MargenArribaAbajo; break;
    case Borde::Inferior: r.x = (anchoMarco - anchoTexto) / 2, r.y = altoMarco - MargenArribaAbajo - altoTexto; break;
  }
  return r;
}

std::vector<NumeroColocado> ColocaNumeros(const Cuadricula& c, const Rectangulo& marco,
                                          const std::function<double(const std::string&)>& anchoDe, double alto,
                                          const std::vector<Rectangulo>& ocupadas) {
  std::vector<NumeroColocado> colocados;
  // Written as negations so that NaN is turned away along with zero and negative sizes.
  if (!(marco.ancho > 0) || !(marco.alto > 0) || !(alto > 0)) return colocados;
  // The grid runs from -10 to 10 on both axes: in a frame 400 wide starting at 0, x = 5 lands at
  // 300. enY is reversed because surface coordinates grow downwards.
  const auto enX = [&](double x) { return marco.x + (x + 10) / 20 * marco.ancho; };
  const auto enY = [&](double y) { return marco.y + (10 - y) / 20 * marco.alto; };
  // With alto = 12 the gap is 3 and a number may sit up to 39 from its axis; farther away it is
  // dropped.
  const double hueco = alto / 4, lejos = hueco + 3 * alto;
  // A gap from the frame's edges too, where the screen draws its focus frame.
  const Rectangulo dentro{marco.x + hueco, marco.y + hueco, marco.ancho - 2 * hueco, marco.alto - 2 * hueco};
  const auto libre = [&](const Rectangulo& r) {
    if (!r.Dentro(dentro)) return false;
    for (const Rectangulo& o : ocupadas)
      if (r.Corta(o)) return false;
    for (const NumeroColocado& n : colocados)
      if (r.Corta(n.caja)) return false;
    return true;
  };
  // Every box in the way offers the places just beyond each of its sides across the axis.
  const auto junto = [&](std::vector<double>& candidatos, bool vertical, const Rectangulo& r, double largo) {
    const auto ofrece = [&](const Rectangulo& o) {
      // Only boxes that share some stretch along the axis with the number can block it, so the
      // others offer no candidates.
      if (vertical && o.x < r.Derecha() && r.x < o.Derecha()) {
        candidatos.push_back(o.Abajo() + hueco);
        candidatos.push_back(o.y - hueco - largo);
      } else if (!vertical && o.y < r.Abajo() && r.y < o.Abajo()) {
        candidatos.push_back(o.Derecha() + hueco);
        candidatos.push_back(o.x - hueco - largo);
      }
    };
    for (const Rectangulo& o : ocupadas) ofrece(o);
    for (const NumeroColocado& n : colocados) ofrece(n.caja);
  };

  // The X axis lies at a height and the Y axis at a horizontal position, hence the crossed
  // conversions.
  const double yEje = enY(c.ejeX), xEje = enX(c.ejeY);
  for (const MarcaCuadricula& m : c.verticales) {
    const double ancho = anchoDe(m.texto);
    // The width test also keeps the clamp below valid, as its lower bound must not exceed its
    // upper one.
    if (m.texto.empty() || !(ancho > 0) || ancho > dentro.ancho) continue;
    Rectangulo r{std::clamp(enX(m.posicion) + hueco, dentro.x, dentro.Derecha() - ancho), 0, ancho, alto};
    // Below the axis comes first and so wins the tie with above: for an axis at 100 and alto = 12
    // the tops are 103 and 85, both 3 away.
    std::vector<double> arriba{yEje + hueco, yEje - hueco - alto};
    junto(arriba, true, r, alto);
    const double y = Elige(
        arriba, [&](double t) { return std::max(t - yEje, yEje - (t + alto)); },
        [&](double t) {
          Rectangulo p = r;
          p.y = t;
          return libre(p);
        },
        hueco, lejos);
    if (std::isnan(y)) continue;
    r.y = y;
    colocados.push_back({m.texto, r});
  }
  // These come second, so they have to avoid the numbers already placed along the X axis.
  for (const MarcaCuadricula& m : c.horizontales) {
    const double ancho = anchoDe(m.texto);
    // Here the height guards the clamp; a number that is too wide is refused later by libre.
    if (m.texto.empty() || !(ancho > 0) || alto > dentro.alto) continue;
    Rectangulo r{0, std::clamp(enY(m.posicion) - hueco - alto, dentro.y, dentro.Abajo() - alto), ancho, alto};
    std::vector<double> izquierda{xEje + hueco, xEje - hueco - ancho};
    junto(izquierda, false, r, ancho);
    const double x = Elige(
        izquierda, [&](double l) { return std::max(l - xEje, xEje - (l + ancho)); },
        [&](double l) {
          Rectangulo p = r;
          p.x = l;
          return libre(p);
        },
        hueco, lejos);
    if (std::isnan(x)) continue;
    r.x = x;
    colocados.push_back({m.texto, r});
  }
  return colocados;
}

std::optional<Rectangulo> ColocaRotuloPunto(double x, double y, double radio, double ancho, double alto,
                                            const Rectangulo& limites, std::vector<Rectangulo>& ocupados) {
  const double derecha = x + radio + 2, izquierda = x - radio - 2 - ancho;
  const double arriba = y - radio - alto, abajo = y + radio;
  // Tried in order: upper right, upper left, lower right, lower left. For x = 50, radio = 3 and
  // ancho = 20 the left edges are 55 and 25.
  for (const auto& [px, py] : {std::pair{derecha, arriba}, {izquierda, arriba}, {derecha, abajo}, {izquierda, abajo}}) {
    const Rectangulo caja{px, py, ancho, alto};
    if (!caja.Dentro(limites)) continue;
    bool libre = true;
    for (const Rectangulo& o : ocupados) libre = libre && !caja.Corta(o);
    if (!libre) continue;
    // Recorded for later calls, so labels placed first keep their spot. When no corner fits,
    // ocupados is left unchanged.
    ocupados.push_back(caja);
    return caja;
  }
  return std::nullopt;
}

}  // namespace dorvalis
