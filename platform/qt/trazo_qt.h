// The pens of the curves, shared by the screen and the exported picture so that both show the
// same pixels: a segment is the one-pixel line it always was with a smoothed edge around it,
// a dot is two pixels wide.
#pragma once

#include <QColor>
#include <QPointF>

class QPainter;

namespace dorvalis {

// `escala` is device pixels per painter unit.
void PintaSegmento(QPainter& pintor, QPointF desde, QPointF hasta, const QColor& color, qreal escala);
void PintaPunto(QPainter& pintor, QPointF punto, const QColor& color, qreal escala);

}  // namespace dorvalis
