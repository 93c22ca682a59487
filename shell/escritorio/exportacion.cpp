#include "shell/escritorio/exportacion.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/qt/pintor_qt.h"
#include "platform/svg/superficie_svg.h"

namespace dorvalis {

namespace {

// The PDF page counts in the screen's pixels, so lines, dots and letters keep their sizes.
constexpr int PuntosPorPulgadaPantalla = 96;

}  // namespace

FormatoGráfica FormatoDeNombre(const QString& ruta) {
  if (ruta.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) return FormatoGráfica::Svg;
  if (ruta.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return FormatoGráfica::Pdf;
  return FormatoGráfica::Png;
}

QString ExtensiónDe(FormatoGráfica formato) {
  switch (formato) {
    case FormatoGráfica::Png: return QStringLiteral(".png");
    case FormatoGráfica::Svg: return QStringLiteral(".svg");
    case FormatoGráfica::Pdf: return QStringLiteral(".pdf");
  }
  return QStringLiteral(".png");
}

QImage ImagenGráfica(Gráfica& gráfica, QSize tamaño, qreal escala, const QFont& letra) {
  if (escala <= 0) escala = 1;
  QImage imagen(tamaño * escala, QImage::Format_RGB32);
  imagen.setDevicePixelRatio(escala);
  imagen.fill(Qt::white);
  QPainter pintor(&imagen);
  pintor.setFont(letra);
  SuperficiePintor superficie(pintor, QSizeF(tamaño), escala);
  gráfica.DibujaVista(superficie);
  return imagen;
}

QByteArray SvgGráfica(Gráfica& gráfica, QSize tamaño) {
  SuperficieSvg superficie(tamaño.width(), tamaño.height());
  gráfica.DibujaVista(superficie);
  const std::string documento = superficie.Documento();
  return QByteArray(documento.data(), static_cast<qsizetype>(documento.size()));
}

QByteArray PdfGráfica(Gráfica& gráfica, QSize tamaño, const QFont& letra) {
  QByteArray contenido;
  QBuffer búfer(&contenido);
  búfer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&búfer);
    pdf.setCreator(QStringLiteral("Dorvalis"));
    pdf.setTitle(QStringLiteral("Gráfica"));
    pdf.setResolution(PuntosPorPulgadaPantalla);
    const QSizeF puntos = QSizeF(tamaño) * 72.0 / PuntosPorPulgadaPantalla;
    pdf.setPageLayout(QPageLayout(QPageSize(puntos, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter pintor(&pdf);
    pintor.setFont(letra);
    SuperficiePintor superficie(pintor, QSizeF(pdf.width(), pdf.height()), 1);
    gráfica.DibujaVista(superficie);
  }
  return contenido;
}

QByteArray ContenidoGráfica(Gráfica& gráfica, FormatoGráfica formato, QSize tamaño, qreal escala, const QFont& letra) {
  switch (formato) {
    case FormatoGráfica::Svg: return SvgGráfica(gráfica, tamaño);
    case FormatoGráfica::Pdf: return PdfGráfica(gráfica, tamaño, letra);
    case FormatoGráfica::Png: break;
  }
  QByteArray contenido;
  QBuffer búfer(&contenido);
  búfer.open(QIODevice::WriteOnly);
  ImagenGráfica(gráfica, tamaño, escala, letra).save(&búfer, "PNG");
  return contenido;
}

}  // namespace dorvalis
