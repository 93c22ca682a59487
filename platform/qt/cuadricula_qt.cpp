/*
 * Draws the lines of the scale and then its numbers, so the numbers lie over the lines. The font's
 * measures go to ColocaNumeros, which chooses the boxes; the numbers are drawn there and the boxes
 * returned to the caller.
 */
#include "platform/qt/cuadricula_qt.h"

#include <QFontMetricsF>
#include <QPainter>

namespace dorvalis {

namespace {

QString Q(const std::string& texto) { return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())); }

}  // namespace

std::vector<NumeroColocado> PintaCuadricula(QPainter& pintor, const Cuadricula& c,
                                            const std::function<QPointF(double, double)>& aDispositivo, double grosor,
                                            const QFont& fuente, const std::vector<Rectangulo>& ocupadas,
                                            const TintasCuadricula& tintas) {
  if (c.Vacia()) return {};
  pintor.save();
  // Normalizing gives a positive width and height whichever way aDispositivo turns the axes; the
  // clip then holds for the numbers too.
  const QRectF marco = QRectF(aDispositivo(-10, 10), aDispositivo(10, -10)).normalized();
  pintor.setClipRect(marco);
  pintor.setPen(QPen(tintas.linea, grosor));
  for (const MarcaCuadricula& m : c.verticales) pintor.drawLine(aDispositivo(m.posicion, 10), aDispositivo(m.posicion, -10));
  for (const MarcaCuadricula& m : c.horizontales) pintor.drawLine(aDispositivo(-10, m.posicion), aDispositivo(10, m.posicion));

  pintor.setFont(fuente);
  pintor.setPen(tintas.numero);
  const QFontMetricsF metrica(fuente, pintor.device());
  const std::vector<NumeroColocado> numeros = ColocaNumeros(
      c, ARectangulo(marco), [&](const std::string& texto) { return metrica.horizontalAdvance(Q(texto)); },
      metrica.height(), ocupadas);
  // drawText takes the baseline, but the box starts at its top: y 40 with ascent 12 draws at 52.
  for (const NumeroColocado& n : numeros) pintor.drawText(QPointF(n.caja.x, n.caja.y + metrica.ascent()), Q(n.texto));
  pintor.restore();
  return numeros;
}

}  // namespace dorvalis
