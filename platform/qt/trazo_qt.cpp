/*
 * Works out ink colours from luminance and contrast, and paints curves, dots, regions and
 * captioned points on the caller's painter. A curve goes segment by segment through PintaTramo,
 * which has TramosPluma cut it into lit pieces and strokes each one. The caller keeps `recorrido`
 * between segments, and the caption list between marks. The curve functions put back only the
 * antialiasing hint and leave their pen set; the region and the mark restore the whole painter
 * state.
 */
#include "platform/qt/trazo_qt.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

namespace dorvalis {

namespace {

// The smoothed edge, in device-independent pixels.
constexpr double AnchoSuavizado = 1.5;

// Each channel goes back to linear light before weighting; the weights add up to 1, so black gives
// 0 and white 1. Alpha plays no part.
double Luminancia(const QColor& c) {
  const auto lineal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lineal(c.redF()) + 0.7152 * lineal(c.greenF()) + 0.0722 * lineal(c.blueF());
}

}  // namespace

double Contraste(const QColor& a, const QColor& b) {
  const double la = Luminancia(a), lb = Luminancia(b);
  // The 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21. The order
  // of the arguments does not matter.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Legible(QColor color, const QColor& fondo, double contraste) {
  color.setAlpha(255);
  // Black on it and white on it stand out alike from a ground of luminance 0.18.
  const bool aclara = Luminancia(fondo) < 0.18;
  while (Contraste(color, fondo) < contraste) {
    int h = 0, s = 0, l = 0;
    color.getHsl(&h, &s, &l);
    // Lightness moves 5 at a time and stops at 0 or 255, so the loop ends even when the ground
    // cannot give the contrast asked for.
    if (aclara ? l == 255 : l == 0) break;
    color.setHsl(h, s, aclara ? std::min(255, l + 5) : std::max(0, l - 5));
  }
  return color;
}

QColor SobrePapelOscuro(const QColor& color, const QColor& papel) {
  int h = 0, s = 0, l = 0;
  color.getHsl(&h, &s, &l);
  // An ink of lightness 200 turns to 55, and on dark paper Legible then raises it by fives until
  // the contrast reaches 4.5.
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
  // Width 0 is a cosmetic pen: one device pixel under whatever scale the painter has.
  pintor.setPen(QPen(color, 0));
  pintor.drawLine(desde, hasta);
  pintor.setRenderHint(QPainter::Antialiasing, suavizado);
}

void PintaPunto(QPainter& pintor, QPointF p, const QColor& color, qreal escala) {
  // Two pixels on whole device pixels, so it stays sharp; the device pixel under the point is
  // always one of them.
  const double lado = std::ceil(2 * escala);
  // At 1.5 device pixels a unit the side is 3 and the shift 1: a point at 10.4 falls in pixel 15
  // and lights 14 to 16.
  const double x = std::floor(p.x() * escala) - std::floor((lado - 1) / 2);
  const double y = std::floor(p.y() * escala) - std::floor((lado - 1) / 2);
  pintor.fillRect(QRectF(x / escala, y / escala, lado / escala, lado / escala), color);
}

void TramosPluma(Pluma pluma, QPointF desde, QPointF hasta, double unidad, double& recorrido,
                 const std::function<void(QPointF, QPointF)>& pinta) {
  if (pluma == Pluma::Normal || pluma == Pluma::Fina) {
    pinta(desde, hasta);
    return;
  }
  // Lit and dark lengths of the pattern, in steps.
  const double lleno = pluma == Pluma::Discontinua ? 6 : 1.5, hueco = pluma == Pluma::Discontinua ? 4 : 3;
  const double periodo = (lleno + hueco) * unidad;
  const QPointF d = hasta - desde;
  const double largo = std::hypot(d.x(), d.y());
  // Written so that NaN fails too; a zero length would divide by zero below, and an infinite one
  // would never be used up.
  if (!(largo > 0) || !(periodo > 0) || !std::isfinite(largo)) return;
  double hecho = 0;
  while (hecho < largo) {
    // Dashed with unit 1, 4 already run and a segment of 5: phase 4 lights 2 more, then 3 of the 4
    // dark ones pass. `recorrido` ends at 9, so the next segment begins with 1 dark.
    const double fase = std::fmod(recorrido, periodo);
    const bool encendido = fase < lleno * unidad;
    const double resto = (encendido ? lleno * unidad : periodo) - fase;
    const double tramo = std::min(resto, largo - hecho);
    if (encendido) pinta(desde + d * (hecho / largo), desde + d * ((hecho + tramo) / largo));
    hecho += tramo;
    recorrido += tramo;
  }
}

void PintaTramo(QPainter& pintor, QPointF desde, QPointF hasta, const QColor& color, qreal escala, Pluma pluma,
                double& recorrido) {
  TramosPluma(pluma, desde, hasta, 1, recorrido, [&](QPointF a, QPointF b) {
    if (pluma == Pluma::Fina) {
      const bool suavizado = pintor.testRenderHint(QPainter::Antialiasing);
      pintor.setRenderHint(QPainter::Antialiasing, false);
      pintor.setPen(QPen(color, 0));
      pintor.drawLine(a, b);
      pintor.setRenderHint(QPainter::Antialiasing, suavizado);
    } else {
      PintaSegmento(pintor, a, b, color, escala);
    }
  });
}

void PintaRegion(QPainter& pintor, const std::vector<QPointF>& contorno, const QColor& color) {
  // Fewer than three points enclose no area.
  if (contorno.size() < 3) return;
  QColor tinte = color;
  tinte.setAlpha(64);
  pintor.save();
  pintor.setRenderHint(QPainter::Antialiasing, false);
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(tinte);
  pintor.drawPolygon(QPolygonF(QList<QPointF>(contorno.begin(), contorno.end())));
  pintor.restore();
}

void PintaMarca(QPainter& pintor, QPointF punto, const QString& rotulo, const QColor& color, double radio, double grosor,
                const QFont& fuente, std::vector<Rectangulo>& rotulos) {
  pintor.save();
  pintor.setRenderHint(QPainter::Antialiasing, true);
  pintor.setPen(QPen(color, grosor));
  pintor.setBrush(Qt::NoBrush);
  pintor.drawEllipse(punto, radio, radio);
  if (!rotulo.isEmpty()) {
    pintor.setFont(fuente);
    const QFontMetricsF metrica(fuente, pintor.device());
    // The device's extent in the painter's units (device-independent pixels on a high-DPI image).
    const QPaintDevice* destino = pintor.device();
    const Rectangulo dispositivo{0, 0, destino->width() / destino->devicePixelRatioF(),
                                 destino->height() / destino->devicePixelRatioF()};
    // The 4 extra units leave 2 on each side of the centred text.
    const auto sitio = ColocaRotuloPunto(punto.x(), punto.y(), radio, metrica.horizontalAdvance(rotulo) + 4,
                                         metrica.height(), dispositivo, rotulos);
    // With no free place the ring stays without its caption; the painter state still has to be
    // restored.
    if (!sitio) {
      pintor.restore();
      return;
    }
    const QRectF marco(sitio->x, sitio->y, sitio->ancho, sitio->alto);
    pintor.fillRect(marco, QColor(255, 255, 255, 200));
    pintor.setPen(color.darker(130));
    pintor.drawText(marco, Qt::AlignCenter, rotulo);
  }
  pintor.restore();
}

}  // namespace dorvalis
