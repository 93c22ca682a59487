#include "platform/qt/trazo_qt.h"

#include <cmath>

#include <QPainter>

namespace dorvalis {

namespace {

// The smoothed edge, in device-independent pixels.
constexpr double AnchoSuavizado = 1.5;

double Luminancia(const QColor& c) {
  const auto lineal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lineal(c.redF()) + 0.7152 * lineal(c.greenF()) + 0.0722 * lineal(c.blueF());
}

}  // namespace

double Contraste(const QColor& a, const QColor& b) {
  const double la = Luminancia(a), lb = Luminancia(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Legible(QColor color, const QColor& fondo, double contraste) {
  color.setAlpha(255);
  // Black on it and white on it stand out alike from a ground of luminance 0.18.
  const bool aclara = Luminancia(fondo) < 0.18;
  while (Contraste(color, fondo) < contraste) {
    int h = 0, s = 0, l = 0;
    color.getHsl(&h, &s, &l);
    if (aclara ? l == 255 : l == 0) break;
    color.setHsl(h, s, aclara ? std::min(255, l + 5) : std::max(0, l - 5));
  }
  return color;
}

QColor SobrePapelOscuro(const QColor& color, const QColor& papel) {
  int h = 0, s = 0, l = 0;
  color.getHsl(&h, &s, &l);
  return Legible(QColor::fromHsl(h, s, 255 - l), papel, 4.5);
}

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
