/*
 * Draws the graph through DibujaVista on a raster, SVG or PDF surface and returns the result as an
 * image or as the bytes of a whole file. ContenidoGrafica picks the way by format, and PNG goes
 * through ImagenGrafica. Everything is built in memory; nothing here writes to disk.
 */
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

FormatoGrafica FormatoDeNombre(const QString& ruta) {
  if (ruta.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) return FormatoGrafica::Svg;
  if (ruta.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return FormatoGrafica::Pdf;
  return FormatoGrafica::Png;
}

QString ExtensionDe(FormatoGrafica formato) {
  switch (formato) {
    case FormatoGrafica::Png: return QStringLiteral(".png");
    case FormatoGrafica::Svg: return QStringLiteral(".svg");
    case FormatoGrafica::Pdf: return QStringLiteral(".pdf");
  }
  return QStringLiteral(".png");
}

QImage ImagenGrafica(Grafica& grafica, QSize tamano, qreal escala, const QFont& letra) {
  // A scale of zero or less would leave an image without pixels.
  if (escala <= 0) escala = 1;
  QImage imagen(tamano * escala, QImage::Format_RGB32);
  // The ratio is set before the painter opens, so drawing stays in device-independent units:
  // 800x600 at scale 1.5 fills 1200x900 pixels.
  imagen.setDevicePixelRatio(escala);
  imagen.fill(Qt::white);
  QPainter pintor(&imagen);
  pintor.setFont(letra);
  SuperficiePintor superficie(pintor, QSizeF(tamano), escala);
  grafica.DibujaVista(superficie);
  return imagen;
}

QByteArray SvgGrafica(Grafica& grafica, QSize tamano) {
  // The surface takes only the size; scale and font have no part in the SVG.
  SuperficieSvg superficie(tamano.width(), tamano.height());
  grafica.DibujaVista(superficie);
  const std::string documento = superficie.Documento();
  return QByteArray(documento.data(), static_cast<qsizetype>(documento.size()));
}

QByteArray PdfGrafica(Grafica& grafica, QSize tamano, const QFont& letra) {
  QByteArray contenido;
  QBuffer bufer(&contenido);
  bufer.open(QIODevice::WriteOnly);
  {
    // The inner block ends the painter and then the writer, which completes the document in the
    // buffer, before contenido is returned.
    QPdfWriter pdf(&bufer);
    pdf.setCreator(QStringLiteral("Dorvalis"));
    pdf.setTitle(QStringLiteral("Gráfica"));
    pdf.setResolution(PuntosPorPulgadaPantalla);
    // Points are 1/72 inch: 960x480 pixels give a 720x360 point page, which at 96 per inch
    // measures 960x480 again. The zero margins let the drawing use the whole page.
    const QSizeF puntos = QSizeF(tamano) * 72.0 / PuntosPorPulgadaPantalla;
    pdf.setPageLayout(QPageLayout(QPageSize(puntos, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter pintor(&pdf);
    pintor.setFont(letra);
    SuperficiePintor superficie(pintor, QSizeF(pdf.width(), pdf.height()), 1);
    grafica.DibujaVista(superficie);
  }
  return contenido;
}

QByteArray ContenidoGrafica(Grafica& grafica, FormatoGrafica formato, QSize tamano, qreal escala, const QFont& letra) {
  switch (formato) {
    case FormatoGrafica::Svg: return SvgGrafica(grafica, tamano);
    case FormatoGrafica::Pdf: return PdfGrafica(grafica, tamano, letra);
    case FormatoGrafica::Png: break;
  }
  QByteArray contenido;
  QBuffer bufer(&contenido);
  bufer.open(QIODevice::WriteOnly);
  ImagenGrafica(grafica, tamano, escala, letra).save(&bufer, "PNG");
  return contenido;
}

}  // namespace dorvalis
