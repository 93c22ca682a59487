#include "platform/qt/cuadricula_qt.h"

#include <QFontMetricsF>
#include <QPainter>

namespace dorvalis {

namespace {

QString Q(const std::string& texto) { return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())); }

}  // namespace

void PintaCuadricula(QPainter& pintor, const Cuadricula& c, const std::function<QPointF(double, double)>& aDispositivo,
                     double grosor, const QFont& fuente) {
  if (c.Vacia()) return;
  pintor.save();
  const QRectF marco = QRectF(aDispositivo(-10, 10), aDispositivo(10, -10)).normalized();
  pintor.setClipRect(marco);
  pintor.setPen(QPen(QColor(220, 220, 220), grosor));
  for (const MarcaCuadricula& m : c.verticales) pintor.drawLine(aDispositivo(m.posicion, 10), aDispositivo(m.posicion, -10));
  for (const MarcaCuadricula& m : c.horizontales) pintor.drawLine(aDispositivo(-10, m.posicion), aDispositivo(10, m.posicion));

  // Numbers below the X axis and right of the Y axis; on the other side where they would leave
  // the frame.
  pintor.setFont(fuente);
  pintor.setPen(QColor(110, 110, 110));
  const QFontMetricsF metrica(fuente, pintor.device());
  const double hueco = metrica.height() / 4;
  const double yEje = aDispositivo(0, c.ejeX).y(), xEje = aDispositivo(c.ejeY, 0).x();
  for (const MarcaCuadricula& m : c.verticales) {
    if (m.texto.empty()) continue;
    const QString texto = Q(m.texto);
    const double ancho = metrica.horizontalAdvance(texto);
    double arriba = yEje + hueco;
    if (arriba + metrica.height() > marco.bottom()) arriba = yEje - hueco - metrica.height();
    const double x = aDispositivo(m.posicion, 0).x() + hueco;
    pintor.drawText(QPointF(std::min(x, marco.right() - ancho), arriba + metrica.ascent()), texto);
  }
  for (const MarcaCuadricula& m : c.horizontales) {
    if (m.texto.empty()) continue;
    const QString texto = Q(m.texto);
    const double ancho = metrica.horizontalAdvance(texto);
    double izquierda = xEje + hueco;
    if (izquierda + ancho > marco.right()) izquierda = xEje - hueco - ancho;
    const double y = aDispositivo(0, m.posicion).y() - hueco;
    pintor.drawText(QPointF(izquierda, std::max(y, marco.top() + metrica.ascent())), texto);
  }
  pintor.restore();
}

}  // namespace dorvalis
