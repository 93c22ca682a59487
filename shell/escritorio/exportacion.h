// The graph as a file or a picture: PNG, SVG and PDF drawn by the graph's own drawing code
// (Gráfica::DibujaVista) on a painter or on the SVG surface, never copied from the screen.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include "graph/grafica.h"

namespace dorvalis {

enum class FormatoGráfica { Png, Svg, Pdf };

// The format a file name's extension asks for; PNG when it names none of the three.
FormatoGráfica FormatoDeNombre(const QString& ruta);
// The extension of a format, with its dot: ".png".
QString ExtensiónDe(FormatoGráfica formato);

// Drawings of the graph at `tamaño` (device-independent pixels). The image has `escala`
// device pixels per pixel; the captions use `letra`. Drawing failures are thrown.
QImage ImagenGráfica(Gráfica& gráfica, QSize tamaño, qreal escala, const QFont& letra);
QByteArray SvgGráfica(Gráfica& gráfica, QSize tamaño);
QByteArray PdfGráfica(Gráfica& gráfica, QSize tamaño, const QFont& letra);

// The whole file in that format. Drawing failures are thrown.
QByteArray ContenidoGráfica(Gráfica& gráfica, FormatoGráfica formato, QSize tamaño, qreal escala, const QFont& letra);

}  // namespace dorvalis
