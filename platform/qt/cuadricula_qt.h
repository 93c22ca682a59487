// The scale of the graph painted with Qt, the same on the screen and on paper: light lines
// across the frame -10..10 and their numbers beside the axes.
#pragma once

#include <functional>

#include <QFont>
#include <QPointF>

#include "platform/servicios.h"

class QPainter;

namespace dorvalis {

// `aDispositivo` maps a logical point to the painter's coordinates; `grosor` is the width of the
// lines there.
void PintaCuadricula(QPainter& pintor, const Cuadricula& cuadricula,
                     const std::function<QPointF(double, double)>& aDispositivo, double grosor, const QFont& fuente);

}  // namespace dorvalis
