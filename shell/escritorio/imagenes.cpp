#include "shell/escritorio/imagenes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace dorvalis {

namespace {

const QColor Flecha(31, 95, 191);
const QColor Eje(60, 60, 60);

// An arrow head with its tip at (x, y) pointing along (dx, dy), a unit direction.
void Punta(QPainter& p, double x, double y, double dx, double dy, double largo = 4.5, double ancho = 3.5) {
  const QPointF punta(x, y), base(x - dx * largo, y - dy * largo), normal(-dy * ancho, dx * ancho);
  QPainterPath camino;
  camino.moveTo(punta);
  camino.lineTo(base + normal);
  camino.lineTo(base - normal);
  camino.closeSubpath();
  p.fillPath(camino, Flecha);
}

// One axis on the line through the centre, horizontal or vertical: the axis stretched by two
// (arrows outwards) or squeezed to half (arrows pointing at a bar in the middle).
void DibujaEje(QPainter& p, bool horizontal, bool agranda, double desde = 2, double hasta = 22) {
  auto punto = [horizontal](double a, double b) { return horizontal ? QPointF(a, b) : QPointF(b, a); };
  const double centro = 12;
  p.setPen(QPen(Flecha, 2, Qt::SolidLine, Qt::FlatCap));
  if (agranda) {
    p.drawLine(punto(desde + 3, centro), punto(hasta - 3, centro));
    const QPointF a = punto(desde, centro), b = punto(hasta, centro);
    Punta(p, a.x(), a.y(), horizontal ? -1 : 0, horizontal ? 0 : -1);
    Punta(p, b.x(), b.y(), horizontal ? 1 : 0, horizontal ? 0 : 1);
    p.setPen(QPen(Eje, 1.5));
    p.drawLine(punto(centro, centro - 3), punto(centro, centro + 3));
  } else {
    p.drawLine(punto(desde, centro), punto(centro - 4, centro));
    p.drawLine(punto(hasta, centro), punto(centro + 4, centro));
    const QPointF a = punto(centro - 1.5, centro), b = punto(centro + 1.5, centro);
    Punta(p, a.x(), a.y(), horizontal ? 1 : 0, horizontal ? 0 : 1);
    Punta(p, b.x(), b.y(), horizontal ? -1 : 0, horizontal ? 0 : -1);
    p.setPen(QPen(Eje, 1.5));
    p.drawLine(punto(centro, centro - 5), punto(centro, centro + 5));
  }
}

// A magnifying glass with a plus (enlarge) or a minus.
void DibujaLupa(QPainter& p, bool aumenta) {
  p.setBrush(QColor(220, 235, 255));
  p.setPen(QPen(Eje, 2));
  p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Eje, 3.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(15, 15), QPointF(21, 21));
  p.setPen(QPen(Flecha, 2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
  if (aumenta) p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
}

void Dibuja(QPainter& p, int posicion) {
  switch (posicion) {
    case 1: DibujaEje(p, true, true); break;
    case 2: DibujaEje(p, true, false); break;
    case 4: DibujaEje(p, false, true); break;
    case 5: DibujaEje(p, false, false); break;
    case 7:
    case 8:
      DibujaEje(p, true, posicion == 7);
      DibujaEje(p, false, posicion == 7);
      break;
    case 10: DibujaLupa(p, true); break;
    case 11: DibujaLupa(p, false); break;
    default: break;
  }
}

}  // namespace

QIcon ImagenBoton(int posicion) {
  switch (posicion) {
    case 1: case 2: case 4: case 5: case 7: case 8: case 10: case 11: break;
    default: return {};
  }
  QIcon icono;
  // Drawn on a 24-unit grid at each size, so every screen gets sharp lines.
  for (int lado : {16, 24, 32, 48}) {
    QPixmap imagen(lado, lado);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.scale(lado / 24.0, lado / 24.0);
    Dibuja(pintor, posicion);
    pintor.end();
    icono.addPixmap(imagen);
  }
  return icono;
}

}  // namespace dorvalis
