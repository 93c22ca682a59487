#include "platform/qt/trazo_qt.h"

#include <cmath>

#include <QPainter>

namespace dorvalis {

namespace {

// The smoothed edge, in device-independent pixels.
constexpr double AnchoSuavizado = 1.5;

}  // namespace

void PintaSegmento(QPainter& pintor, QPointF desde, QPointF hasta, const QColor& color, qreal escala) {
  const bool suavizado = pintor.testRenderHint(QPainter::Antialiasing);
  // The edge through the middle of the device pixels the line lights, then the line itself over
  // it, so every pixel of the curve keeps its full colour.
  const QPointF medio(0.5 / escala, 0.5 / escala);
  pintor.setRenderHint(QPainter::Antialiasing, true);
  pintor.setPen(QPen(color, AnchoSuavizado, Qt::SolidLine, Qt::RoundCap));
  pintor.drawLine(desde + medio, hasta + medio);
  pintor.setRenderHint(QPainter::Antialiasing, false);
  pintor.setPen(QPen(color, 0));
  pintor.drawLine(desde, hasta);
  pintor.setRenderHint(QPainter::Antialiasing, suavizado);
}

void PintaPunto(QPainter& pintor, QPointF p, const QColor& color, qreal escala) {
  // Two pixels on whole device pixels, so it stays sharp; the device pixel under the point is
  // always one of them.
  const double lado = std::ceil(2 * escala);
  const double x = std::floor(p.x() * escala) - std::floor((lado - 1) / 2);
  const double y = std::floor(p.y() * escala) - std::floor((lado - 1) / 2);
  pintor.fillRect(QRectF(x / escala, y / escala, lado / escala, lado / escala), color);
}

}  // namespace dorvalis
