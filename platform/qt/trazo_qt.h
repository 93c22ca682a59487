// What the screen and the exported picture draw with, so that both show the same pixels: the
// pens of the curves (a segment is the one-pixel line it always was with a smoothed edge around
// it, a dot is two pixels wide), the colour conversion and the bound on coordinates.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <QColor>
#include <QPointF>
#include <QString>

#include "platform/numeros_escala.h"
#include "platform/servicios.h"

class QFont;
class QPainter;

namespace dorvalis {

// QPainter misbehaves far outside the device; nothing the program draws lies that far away.
inline double Acota(double v) {
  if (std::isnan(v)) return 0;
  return std::clamp(v, -1e5, 1e5);
}

inline QColor AQColor(Color c) { return QColor(c.Rojo, c.Verde, c.Azul); }

// The contrast of two colours as the accessibility guidelines count it, from 1 (the same) to 21
// (black on white).
double Contraste(const QColor& a, const QColor& b);
// The colour with its hue, lighter on a dark ground or darker on a light one until it stands out
// from the ground by that contrast (or can go no further).
QColor Legible(QColor color, const QColor& fondo, double contraste);
// The colour as it shows on dark paper: its lightness the other way round (black ink becomes
// white), and then legible there.
QColor SobrePapelOscuro(const QColor& color, const QColor& papel);

// `escala` is device pixels per painter unit.
void PintaSegmento(QPainter& pintor, QPointF desde, QPointF hasta, const QColor& color, qreal escala);
void PintaPunto(QPainter& pintor, QPointF punto, const QColor& color, qreal escala);

// The pieces of a segment that the pen lights: all of it for a solid pen; for a dashed or dotted
// one, its pattern at `unidad` painter units a step, carried on from the segment before by
// `recorrido` (0 where a curve starts).
void TramosPluma(Pluma pluma, QPointF desde, QPointF hasta, double unidad, double& recorrido,
                 const std::function<void(QPointF, QPointF)>& pinta);
// A curve's segment with its pen: the screen's pen for a normal, dashed or dotted curve, the bare
// one-pixel line for a thin one.
void PintaTramo(QPainter& pintor, QPointF desde, QPointF hasta, const QColor& color, qreal escala, Pluma pluma,
                double& recorrido);
// The see-through tint of a result's region.
void PintaRegion(QPainter& pintor, const std::vector<QPointF>& contorno, const QColor& color);
// A result's point: a ring of `radio` painter units and its caption beside it, on a white ground,
// in the font given, clear of the captions in `rotulos` (ColocaRotuloPunto); `grosor` is the
// ring's line width.
void PintaMarca(QPainter& pintor, QPointF punto, const QString& rotulo, const QColor& color, double radio, double grosor,
                const QFont& fuente, std::vector<Rectangulo>& rotulos);

}  // namespace dorvalis
