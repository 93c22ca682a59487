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

enum class FormatoGrafica { Png, Svg, Pdf };

// The format a file name's extension asks for; PNG when it names none of the three.
FormatoGrafica FormatoDeNombre(const QString& ruta);
// The extension of a format, with its dot: ".png".
QString ExtensionDe(FormatoGrafica formato);

// Drawings of the graph at `tamaño` (device-independent pixels). The image has `escala`
// device pixels per pixel; the captions use `letra`. Drawing failures are thrown.
QImage ImagenGrafica(Grafica& grafica, QSize tamano, qreal escala, const QFont& letra);
QByteArray SvgGrafica(Grafica& grafica, QSize tamano);
QByteArray PdfGrafica(Grafica& grafica, QSize tamano, const QFont& letra);

// The whole file in that format. Drawing failures are thrown.
QByteArray ContenidoGrafica(Grafica& grafica, FormatoGrafica formato, QSize tamano, qreal escala, const QFont& letra);

}  // namespace dorvalis
