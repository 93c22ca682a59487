/*
 * Draws a graph straight onto a painter that the caller has begun and will end. APunto maps the
 * logical frame to the painter's rectangle, and the pen position carries each curve from one call
 * to the next. Nothing is kept for redrawing, so order decides what covers what: paper first, then
 * the grid, the curves, and the edge captions on top.
 */
#include "platform/qt/pintor_qt.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "platform/qt/cuadricula_qt.h"
#include "platform/qt/trazo_qt.h"

namespace dorvalis {

// A scale that is zero, negative or NaN falls back to 1.
SuperficiePintor::SuperficiePintor(QPainter& pintor, QSizeF tamano, qreal escala)
    : pintor_(pintor), tamano_(tamano), escala_(escala > 0 ? escala : 1) {}

// The vertical axis is turned over, since the painter's y grows downwards: (5, 5) lands at 15 / 20
// of the width and 5 / 20 of the height from the top.
QPointF SuperficiePintor::APunto(double x, double y) const {
  return QPointF((Acota(x) + 10.0) / 20.0 * tamano_.width(), (10.0 - Acota(y)) / 20.0 * tamano_.height());
}

void SuperficiePintor::Borra() { pintor_.fillRect(QRectF(QPointF(0, 0), tamano_), Qt::white); }

void SuperficiePintor::PonPunto(double x, double y, Color color) {
  // A point begins a new curve, so the pen's pattern starts over.
  recorrido_ = 0;
  PintaPunto(pintor_, APunto(x, y), AQColor(color), escala_);
  plumaX_ = x;
  plumaY_ = y;
}

// The curves with the screen's pen; Línea draws the axes and the cursor, plain as on the screen.
void SuperficiePintor::LineaHasta(double x, double y, Color color) {
  PintaTramo(pintor_, APunto(plumaX_, plumaY_), APunto(x, y), AQColor(color), escala_, pluma_, recorrido_);
  plumaX_ = x;
  plumaY_ = y;
}

// The 2 extra units leave one on each side of the text, which RotuloBorde centres.
QSizeF SuperficiePintor::TamanoRotulo(const std::string& texto) const {
  const QFontMetricsF metrica(pintor_.font(), pintor_.device());
  return {metrica.horizontalAdvance(QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()))) + 2,
          metrica.height()};
}

void SuperficiePintor::PonCuadricula(const Cuadricula& cuadricula) {
  // The numbers keep clear of the edge captions drawn over them later.
  std::vector<Rectangulo> rotulos;
  // The position in the list is the edge, so its order must match the values of Borde; an empty
  // caption is skipped without shifting the others.
  for (std::size_t k = 0; k < cuadricula.rotulos.size(); ++k) {
    if (cuadricula.rotulos[k].empty()) continue;
    // Size and box come from the same functions as in RotuloBorde, so the space kept free matches
    // the caption drawn, provided the painter's font is the same in both calls.
    const QSizeF caja = TamanoRotulo(cuadricula.rotulos[k]);
    rotulos.push_back(CajaRotuloBorde(static_cast<Borde>(k), tamano_.width(), tamano_.height(), caja.width(), caja.height()));
  }
  QFont fuente = pintor_.font();
  // A 10-point font gives 8.5.
  fuente.setPointSizeF(fuente.pointSizeF() * 0.85);
  numeros_ = PintaCuadricula(pintor_, cuadricula, [this](double x, double y) { return APunto(x, y); }, 0, fuente, rotulos);
}

void SuperficiePintor::Sombrea(const std::vector<PuntoLogico>& contorno, Color color) {
  std::vector<QPointF> puntos;
  for (const PuntoLogico& p : contorno) puntos.push_back(APunto(p.x, p.y));
  PintaRegion(pintor_, puntos, AQColor(color));
}

void SuperficiePintor::MarcaPunto(double x, double y, const std::string& rotulo, Color color) {
  QFont fuente = pintor_.font();
  fuente.setPointSizeF(fuente.pointSizeF() * 0.85);
  // rotulos_ goes along from mark to mark, so that each caption can take account of the earlier
  // ones.
  PintaMarca(pintor_, APunto(x, y), QString::fromUtf8(rotulo.data(), static_cast<qsizetype>(rotulo.size())),
             AQColor(color), 4, 1.5, fuente, rotulos_);
}

void SuperficiePintor::Linea(double x1, double y1, double x2, double y2, Color color) {
  // Width 0 is Qt's cosmetic pen: one device pixel under any transformation. The pen set by
  // PonPluma plays no part here.
  pintor_.setPen(QPen(AQColor(color), 0));
  pintor_.drawLine(APunto(x1, y1), APunto(x2, y2));
  plumaX_ = x2;
  plumaY_ = y2;
}

void SuperficiePintor::RotuloBorde(Borde borde, const std::string& texto) {
  const QSizeF caja = TamanoRotulo(texto);
  const QRectF marco = AQRectF(CajaRotuloBorde(borde, tamano_.width(), tamano_.height(), caja.width(), caja.height()));
  // The white box goes first, hiding any curve beneath; after the text it would hide the caption.
  pintor_.fillRect(marco, Qt::white);
  pintor_.setPen(Qt::black);
  pintor_.drawText(marco, Qt::AlignCenter, QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())));
}

}  // namespace dorvalis
