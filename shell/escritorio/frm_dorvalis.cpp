/*
 * Paints the start-up picture with QPainter and shows it in a frameless window centred on the
 * primary screen. The drawing goes from back to front: background, graph, curves clipped to the
 * graph, frame, then the texts to its right. Sizes and positions follow from the height passed in,
 * and the constructor asks for 600 by 300 logical pixels at the window's own device pixel ratio.
 */
#include "shell/escritorio/frm_dorvalis.h"

#include <cmath>

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace dorvalis {

namespace {

// A curve y = f(x) over the plot rectangle, plane -4..4 on both axes.
template <class F>
QPainterPath Curva(const QRectF& r, F f) {
  QPainterPath camino;
  // False means that the next valid point starts a new stroke, so a gap in the function is not
  // bridged by a straight line.
  bool empezada = false;
  for (int i = 0; i <= 400; ++i) {
    const double x = -4.0 + 8.0 * i / 400;
    const double y = f(x);
    // The limit is 5 although the plot ends at 4: the stroke runs on past the edge and the
    // caller's clip cuts it there, instead of stopping short of the border.
    if (!std::isfinite(y) || std::abs(y) > 5) {
      empezada = false;
      continue;
    }
    // Screen y grows downwards, hence 4 - y: y = 4 falls on the top edge, y = 0 in the middle and
    // y = -4 on the bottom edge.
    const QPointF p(r.left() + (x + 4) / 8 * r.width(), r.top() + (4 - y) / 8 * r.height());
    if (empezada) {
      camino.lineTo(p);
    } else {
      camino.moveTo(p);
      empezada = true;
    }
  }
  return camino;
}

}  // namespace

QPixmap DibujaPresentacion(const QSize& tamano, qreal escala) {
  // The pixmap is sized in physical pixels while the painter works in logical ones: 600 by 300 at
  // scale 2 gives 1200 by 600 pixels, and the coordinates below stay the same.
  QPixmap imagen(tamano * escala);
  imagen.setDevicePixelRatio(escala);
  const QRectF todo(QPointF(0, 0), QSizeF(tamano));

  QPainter p(&imagen);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fondo(todo.topLeft(), todo.bottomRight());
  fondo.setColorAt(0, QColor(250, 250, 246));
  fondo.setColorAt(1, QColor(214, 226, 240));
  p.fillRect(todo, fondo);

  // The little graph on the left, with the same colours as the program's four functions.
  const QRectF grafica(24, 24, tamano.height() - 48, tamano.height() - 48);
  p.fillRect(grafica, Qt::white);
  p.setPen(QPen(QColor(200, 200, 200), 1));
  // Grid lines at the whole numbers from -3 to 3; k = -3 gives u = 1/8 of the side. The two at 0
  // are covered by the black axes drawn next.
  for (int k = -3; k <= 3; ++k) {
    const double u = (k + 4) / 8.0;
    p.drawLine(QPointF(grafica.left() + u * grafica.width(), grafica.top()),
               QPointF(grafica.left() + u * grafica.width(), grafica.bottom()));
    p.drawLine(QPointF(grafica.left(), grafica.top() + u * grafica.height()),
               QPointF(grafica.right(), grafica.top() + u * grafica.height()));
  }
  p.setPen(QPen(Qt::black, 1.5));
  p.drawLine(QPointF(grafica.center().x(), grafica.top()), QPointF(grafica.center().x(), grafica.bottom()));
  p.drawLine(QPointF(grafica.left(), grafica.center().y()), QPointF(grafica.right(), grafica.center().y()));
  p.setClipRect(grafica);
  p.setPen(QPen(QColor(0, 0, 0), 2.5));
  p.drawPath(Curva(grafica, [](double x) { return x * x / 2 - 2; }));
  p.setPen(QPen(QColor(255, 0, 255), 2.5));
  p.drawPath(Curva(grafica, [](double x) { return 2 * std::sin(1.5 * x); }));
  p.setPen(QPen(QColor(255, 0, 0), 2.5));
  p.drawPath(Curva(grafica, [](double x) { return x * x * x / 8 - x; }));
  p.setPen(QPen(QColor(0, 0, 255), 2.5));
  p.drawPath(Curva(grafica, [](double x) { return std::exp(x / 2) - 3; }));
  // Off before the frame and the texts, which lie partly or wholly outside the graph's rectangle.
  p.setClipping(false);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.drawRect(grafica);

  // The name and what the program does.
  const double izquierda = grafica.right() + 28;
  QFont nombre(QStringLiteral("Liberation Serif"));
  nombre.setPixelSize(static_cast<int>(tamano.height() * 0.22));
  nombre.setBold(true);
  p.setFont(nombre);
  p.setPen(QColor(20, 40, 90));
  const QRectF zonaNombre(izquierda, grafica.top(), todo.right() - izquierda - 20, grafica.height() * 0.5);
  p.drawText(zonaNombre, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Dorvalis"));

  QFont lema(QStringLiteral("Liberation Sans"));
  // The cast drops the fraction: a height of 300 gives 19.5, so 19 pixels.
  lema.setPixelSize(static_cast<int>(tamano.height() * 0.065));
  p.setFont(lema);
  p.setPen(QColor(50, 50, 50));
  const QRectF zonaLema(izquierda, zonaNombre.bottom() + 8, zonaNombre.width(), grafica.height() * 0.3);
  p.drawText(zonaLema, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("Mesa de trabajo matemática\nGráficas, ecuaciones y funciones"));

  lema.setPixelSize(static_cast<int>(tamano.height() * 0.05));
  lema.setItalic(true);
  p.setFont(lema);
  p.setPen(QColor(90, 90, 90));
  p.drawText(QRectF(izquierda, grafica.top(), zonaNombre.width(), grafica.height()), Qt::AlignLeft | Qt::AlignBottom,
             QStringLiteral("Cargando…"));
  return imagen;
}

FrmDorvalis::FrmDorvalis(QWidget* padre)
    : QWidget(padre, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmDorvalis"));
  setWindowTitle(QStringLiteral("Dorvalis"));
  const QSize tamano(600, 300);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(DibujaPresentacion(tamano, devicePixelRatioF()));
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->addWidget(Image1);
  setFixedSize(tamano);
  // primaryScreen may return null; the window then keeps its default position.
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    move(pantalla->availableGeometry().center() - rect().center());
  }
}

}  // namespace dorvalis
