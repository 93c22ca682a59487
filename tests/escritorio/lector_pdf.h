// Reads back the text of a PDF written by Qt's PDF printer: each drawn text with its colour,
// page by page. It knows only what that writer produces (deflated content streams, Type0 fonts
// with a ToUnicode map, glyphs shown as hexadecimal strings).
#pragma once

#include <vector>

#include <QColor>
#include <QString>

namespace dorvalis::prueba {

struct TextoPdf {
  QString texto;
  QColor color;
  // Where the drawn text begins and ends across the page, in points from its left edge: the
  // first glyph's origin and the last glyph's origin plus its advance.
  double izquierda = 0, derecha = 0;
};

using PaginaPdf = std::vector<TextoPdf>;

// Width of the first page in points, 0 when it cannot be read.
double AnchoPaginaPdf(const QString& ruta);

// How many clipping paths ("W n") the content of the first page sets.
int RecortesPdf(const QString& ruta);

// The pages of the file, in order; empty when it cannot be read.
std::vector<PaginaPdf> LeePdf(const QString& ruta);

// The texts of all pages, in order.
QStringList TextosPdf(const std::vector<PaginaPdf>& paginas);

}  // namespace dorvalis::prueba
