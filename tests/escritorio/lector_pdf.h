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
};

using PáginaPdf = std::vector<TextoPdf>;

// The pages of the file, in order; empty when it cannot be read.
std::vector<PáginaPdf> LeePdf(const QString& ruta);

// The texts of all pages, in order.
QStringList TextosPdf(const std::vector<PáginaPdf>& páginas);

}  // namespace dorvalis::prueba
