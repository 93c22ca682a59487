// Looking for a colour in a picture of the window, for the GUI suites.
#pragma once

#include <QImage>
#include <QPointF>

namespace dorvalis::prueba {

// Whether a pixel of exactly that colour lies within r pixels of p.
inline bool HayColor(const QImage& imagen, QPointF p, QRgb color, int r = 2) {
  for (int dx = -r; dx <= r; ++dx)
    for (int dy = -r; dy <= r; ++dy) {
      const QPoint q(qRound(p.x()) + dx, qRound(p.y()) + dy);
      if (imagen.rect().contains(q) && (imagen.pixel(q) & 0xFFFFFF) == (color & 0xFFFFFF)) return true;
    }
  return false;
}

}  // namespace dorvalis::prueba
