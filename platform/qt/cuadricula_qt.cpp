#include "platform/qt/cuadricula_qt.h"

#include <QFontMetricsF>
#include <QPainter>

namespace dorvalis {

namespace {

QString Q(const std::string& texto) { return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())); }

}  // namespace

void PintaCuadrícula(QPainter& pintor, const Cuadrícula& c, const std::function<QPointF(double, double)>& aDispositivo,
                     double grosor, const QFont& fuente) {
  if (c.Vacía()) return;
  pintor.save();
  const QRectF marco = QRectF(aDispositivo(-10, 10), aDispositivo(10, -10)).normalized();
  pintor.setClipRect(marco);
  pintor.setPen(QPen(QColor(220, 220, 220), grosor));
  for (const MarcaCuadrícula& m : c.verticales) pintor.drawLine(aDispositivo(m.posición, 10), aDispositivo(m.posición, -10));
  for (const MarcaCuadrícula& m : c.horizontales) pintor.drawLine(aDispositivo(-10, m.posición), aDispositivo(10, m.posición));

  // Numbers below the X axis and right of the Y axis; on the other side where they would leave
  // the frame.
  pintor.setFont(fuente);
  pintor.setPen(QColor(110, 110, 110));
  const QFontMetricsF métrica(fuente, pintor.device());
  const double hueco = métrica.height() / 4;
  const double yEje = aDispositivo(0, c.ejeX).y(), xEje = aDispositivo(c.ejeY, 0).x();
  for (const MarcaCuadrícula& m : c.verticales) {
    if (m.texto.empty()) continue;
    const QString texto = Q(m.texto);
    const double ancho = métrica.horizontalAdvance(texto);
    double arriba = yEje + hueco;
    if (arriba + métrica.height() > marco.bottom()) arriba = yEje - hueco - métrica.height();
    const double x = aDispositivo(m.posición, 0).x() + hueco;
    pintor.drawText(QPointF(std::min(x, marco.right() - ancho), arriba + métrica.ascent()), texto);
  }
  for (const MarcaCuadrícula& m : c.horizontales) {
    if (m.texto.empty()) continue;
    const QString texto = Q(m.texto);
    const double ancho = métrica.horizontalAdvance(texto);
    double izquierda = xEje + hueco;
    if (izquierda + ancho > marco.right()) izquierda = xEje - hueco - ancho;
    const double y = aDispositivo(0, m.posición).y() - hueco;
    pintor.drawText(QPointF(izquierda, std::max(y, marco.top() + métrica.ascent())), texto);
  }
  pintor.restore();
}

}  // namespace dorvalis
