// The scale of the graph painted with Qt, the same on the screen and on paper: light lines
// across the frame -10..10 and their numbers beside the axes (platform/numeros_escala.h).
#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>

#include "platform/numeros_escala.h"
#include "platform/servicios.h"

class QPainter;

namespace dorvalis {

// The colours of the scale; those of the white paper by default.
struct TintasCuadricula {
  QColor linea{220, 220, 220};
  QColor numero{110, 110, 110};
};

// `aDispositivo` maps a logical point to the painter's coordinates; `grosor` is the width of the
// lines there; the numbers keep clear of `ocupadas`. Answers where the numbers went.
std::vector<NumeroColocado> PintaCuadricula(QPainter& pintor, const Cuadricula& cuadricula,
                                            const std::function<QPointF(double, double)>& aDispositivo, double grosor,
                                            const QFont& fuente, const std::vector<Rectangulo>& ocupadas,
                                            const TintasCuadricula& tintas = {});

inline Rectangulo ARectangulo(const QRectF& r) { return {r.x(), r.y(), r.width(), r.height()}; }
inline QRectF AQRectF(const Rectangulo& r) { return {r.x, r.y, r.ancho, r.alto}; }

}  // namespace dorvalis
