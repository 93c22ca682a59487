// What the screen and the exported picture draw with, so that both show the same pixels: the
// pens of the curves (a segment is the one-pixel line it always was with a smoothed edge around
// it, a dot is two pixels wide), the colour conversion and the bound on coordinates.
#pragma once

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QPointF>

#include "platform/servicios.h"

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

}  // namespace dorvalis
