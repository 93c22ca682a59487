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
  bool empezada = false;
  for (int i = 0; i <= 400; ++i) {
    const double x = -4.0 + 8.0 * i / 400;
    const double y = f(x);
    if (!std::isfinite(y) || std::abs(y) > 5) {
      empezada = false;
      continue;
    }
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

QPixmap DibujaPresentación(const QSize& tamaño, qreal escala) {
  QPixmap imagen(tamaño * escala);
  imagen.setDevicePixelRatio(escala);
  const QRectF todo(QPointF(0, 0), QSizeF(tamaño));

  QPainter p(&imagen);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fondo(todo.topLeft(), todo.bottomRight());
  fondo.setColorAt(0, QColor(250, 250, 246));
  fondo.setColorAt(1, QColor(214, 226, 240));
  p.fillRect(todo, fondo);

  // The little graph on the left, with the same colours as the program's four functions.
  const QRectF gráfica(24, 24, tamaño.height() - 48, tamaño.height() - 48);
  p.fillRect(gráfica, Qt::white);
  p.setPen(QPen(QColor(200, 200, 200), 1));
  for (int k = -3; k <= 3; ++k) {
    const double u = (k + 4) / 8.0;
    p.drawLine(QPointF(gráfica.left() + u * gráfica.width(), gráfica.top()),
               QPointF(gráfica.left() + u * gráfica.width(), gráfica.bottom()));
    p.drawLine(QPointF(gráfica.left(), gráfica.top() + u * gráfica.height()),
               QPointF(gráfica.right(), gráfica.top() + u * gráfica.height()));
  }
  p.setPen(QPen(Qt::black, 1.5));
  p.drawLine(QPointF(gráfica.center().x(), gráfica.top()), QPointF(gráfica.center().x(), gráfica.bottom()));
  p.drawLine(QPointF(gráfica.left(), gráfica.center().y()), QPointF(gráfica.right(), gráfica.center().y()));
  p.setClipRect(gráfica);
  p.setPen(QPen(QColor(0, 0, 0), 2.5));
  p.drawPath(Curva(gráfica, [](double x) { return x * x / 2 - 2; }));
  p.setPen(QPen(QColor(255, 0, 255), 2.5));
  p.drawPath(Curva(gráfica, [](double x) { return 2 * std::sin(1.5 * x); }));
  p.setPen(QPen(QColor(255, 0, 0), 2.5));
  p.drawPath(Curva(gráfica, [](double x) { return x * x * x / 8 - x; }));
  p.setPen(QPen(QColor(0, 0, 255), 2.5));
  p.drawPath(Curva(gráfica, [](double x) { return std::exp(x / 2) - 3; }));
  p.setClipping(false);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.drawRect(gráfica);

  // The name and what the program does.
  const double izquierda = gráfica.right() + 28;
  QFont nombre(QStringLiteral("Liberation Serif"));
  nombre.setPixelSize(static_cast<int>(tamaño.height() * 0.22));
  nombre.setBold(true);
  p.setFont(nombre);
  p.setPen(QColor(20, 40, 90));
  const QRectF zonaNombre(izquierda, gráfica.top(), todo.right() - izquierda - 20, gráfica.height() * 0.5);
  p.drawText(zonaNombre, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Dorvalis"));

  QFont lema(QStringLiteral("Liberation Sans"));
  lema.setPixelSize(static_cast<int>(tamaño.height() * 0.065));
  p.setFont(lema);
  p.setPen(QColor(50, 50, 50));
  const QRectF zonaLema(izquierda, zonaNombre.bottom() + 8, zonaNombre.width(), gráfica.height() * 0.3);
  p.drawText(zonaLema, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("Mesa de trabajo matemática\nGráficas, ecuaciones y funciones"));

  lema.setPixelSize(static_cast<int>(tamaño.height() * 0.05));
  lema.setItalic(true);
  p.setFont(lema);
  p.setPen(QColor(90, 90, 90));
  p.drawText(QRectF(izquierda, gráfica.top(), zonaNombre.width(), gráfica.height()), Qt::AlignLeft | Qt::AlignBottom,
             QStringLiteral("Cargando…"));
  return imagen;
}

FrmDorvalis::FrmDorvalis(QWidget* padre)
    : QWidget(padre, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmDorvalis"));
  setWindowTitle(QStringLiteral("Dorvalis"));
  const QSize tamaño(600, 300);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(DibujaPresentación(tamaño, devicePixelRatioF()));
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->addWidget(Image1);
  setFixedSize(tamaño);
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    move(pantalla->availableGeometry().center() - rect().center());
  }
}

}  // namespace dorvalis
