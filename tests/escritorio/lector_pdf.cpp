/*
 * Recovers text, colours and horizontal extents from a PDF by pattern matching on its bytes,
 * relying on the layout its writer uses rather than parsing PDF in general. The file is first cut
 * into numbered objects with their streams inflated. LeePdf then builds a glyph map and an advance
 * table for each font name, takes the page order from the page tree, and runs through each page's
 * content stream with a list of pending operands. The public functions that take a path read the
 * file anew at each call, and give zero or an empty result when it cannot be opened.
 */
#include "tests/escritorio/lector_pdf.h"

#include <map>

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

namespace dorvalis::prueba {

namespace {

// The body of one numbered object. Without a stream the whole body is in diccionario and datos
// stays empty.
struct Objeto {
  QByteArray diccionario;
  QByteArray datos;  // the stream, inflated
};

QByteArray Infla(const QByteArray& comprimido) {
  // qUncompress wants the expected size first; it grows its buffer when the guess is short.
  QByteArray conTamano(4, '\0');
  // The guess is eight times the packed size plus 1024, big-endian as qUncompress reads it: 1000
  // bytes give 9024.
  qToBigEndian<quint32>(static_cast<quint32>(comprimido.size() * 8 + 1024), conTamano.data());
  conTamano += comprimido;
  return qUncompress(conTamano);
}

// Indexes the objects of generation 0 by number. If a number occurs twice, the later body in the
// file replaces the earlier one.
std::map<int, Objeto> Objetos(const QByteArray& pdf) {
  std::map<int, Objeto> objetos;
  static const QRegularExpression inicio(QStringLiteral("(?:^|\\n)(\\d+) 0 obj\\n"));
  // Latin-1 gives one character for each byte, so positions matched in texto serve as offsets into
  // pdf.
  const QString texto = QString::fromLatin1(pdf);
  for (auto it = inicio.globalMatch(texto); it.hasNext();) {
    const auto m = it.next();
    const qsizetype desde = m.capturedEnd();
    const qsizetype fin = pdf.indexOf("endobj", desde);
    if (fin < 0) continue;
    Objeto o;
    const QByteArray cuerpo = pdf.mid(desde, fin - desde);
    const qsizetype flujo = cuerpo.indexOf("stream\n");
    if (flujo < 0) {
      o.diccionario = cuerpo;
    } else {
      o.diccionario = cuerpo.left(flujo);
      // Searched from the end, so that the same bytes inside the data do not cut the stream short.
      // The 7 below is the length of "stream" and its line break.
      qsizetype finFlujo = cuerpo.lastIndexOf("endstream");
      QByteArray datos = cuerpo.mid(flujo + 7, finFlujo - flujo - 7);
      // The line break before endstream is not part of the data; one at most is dropped.
      if (datos.endsWith('\n')) datos.chop(1);
      o.datos = o.diccionario.contains("/FlateDecode") ? Infla(datos) : datos;
    }
    objetos[m.captured(1).toInt()] = o;
  }
  return objetos;
}

// Glyph code -> text, from the bfchar and bfrange sections of a ToUnicode map.
std::map<int, QString> MapaUnicode(const QByteArray& cmap) {
  std::map<int, QString> mapa;
  // Each four hex digits are one UTF-16 unit, so a glyph may stand for several characters:
  // 00660069 gives "fi".
  auto unicode = [](const QString& hex) {
    QString r;
    for (qsizetype k = 0; k + 4 <= hex.size(); k += 4) r += QChar(hex.mid(k, 4).toUShort(nullptr, 16));
    return r;
  };
  const QString texto = QString::fromLatin1(cmap);
  static const QRegularExpression par(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])?"));
  static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
  for (const QString& seccion : texto.split(QStringLiteral("endbf"))) {
    const bool rango = seccion.contains(QStringLiteral("beginbfrange"));
    const bool caracteres = seccion.contains(QStringLiteral("beginbfchar"));
    if (!rango && !caracteres) continue;
    // Starts at the section's own keyword: the codespace range that a CMap states earlier is also
    // a pair of codes and would be read as a mapping.
    const QString cuerpo = seccion.mid(seccion.indexOf(rango ? QStringLiteral("beginbfrange") : QStringLiteral("beginbfchar")));
    for (auto it = par.globalMatch(cuerpo); it.hasNext();) {
      const auto m = it.next();
      const int a = m.captured(1).toInt(nullptr, 16);
      if (!rango) {
        mapa[a] = unicode(m.captured(2));
        continue;
      }
      const int b = m.captured(2).toInt(nullptr, 16);
      const QString destino = m.captured(3);
      // A list gives each code its own text, and ends at the last code of the range or when the
      // list runs out, whichever comes first.
      if (destino.startsWith(QLatin1Char('['))) {
        int codigo = a;
        for (auto h = hex.globalMatch(destino); h.hasNext() && codigo <= b; ++codigo) mapa[codigo] = unicode(h.next().captured(1));
      } else {
        // A single destination counts upwards along the range: <0003> <0005> <0041> maps 3, 4 and
        // 5 to A, B and C.
        const int base = destino.mid(1, destino.size() - 2).toInt(nullptr, 16);
        for (int codigo = a; codigo <= b; ++codigo) mapa[codigo] = QString(QChar(base + codigo - a));
      }
    }
  }
  return mapa;
}

// Number of the object that a key refers to, or -1 without such a reference. Object numbers are
// never negative, so callers can look up -1 and simply find nothing.
int Referencia(const QByteArray& diccionario, const char* clave) {
  const QRegularExpression re(QString::fromLatin1(clave) + QStringLiteral("\\s+(\\d+) 0 R"));
  const auto m = re.match(QString::fromLatin1(diccionario));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Glyph code -> advance in thousandths of the font size, from the /W array of the descendant
// font ("first [w w ...]" groups and "first last w" ranges).
std::map<int, double> Anchos(const QByteArray& diccionario) {
  std::map<int, double> anchos;
  const qsizetype w = diccionario.indexOf("/W [");
  // Without the array the map is empty, and LeePdf counts the advances as 0.
  if (w < 0) return anchos;
  QList<QByteArray> fichas;
  int profundidad = 0;
  QByteArray actual;
  // Starts on the outer bracket itself, which raises profundidad to 1; the bracket that brings it
  // back to 0 ends the array.
  for (qsizetype k = w + 3; k < diccionario.size(); ++k) {
    const char c = diccionario[k];
    if (c == '[' || c == ']' || c == ' ' || c == '\n') {
      if (!actual.isEmpty()) fichas << actual;
      actual.clear();
      if (c == '[' || c == ']') fichas << QByteArray(1, c);
      profundidad += c == '[' ? 1 : c == ']' ? -1 : 0;
      if (profundidad == 0 && c == ']') break;
    } else {
      actual += c;
    }
  }
  // Index 0 is the outer bracket. From "[0 [500 600] 5 7 250]", codes 0 and 1 get 500 and 600, and
  // codes 5 to 7 get 250. The closing bracket then has too few tokens after it and leaves through
  // the break.
  for (qsizetype k = 1; k < fichas.size();) {
    const int primero = fichas[k].toInt();
    if (k + 1 < fichas.size() && fichas[k + 1] == "[") {
      int codigo = primero;
      for (k += 2; k < fichas.size() && fichas[k] != "]"; ++k) anchos[codigo++] = fichas[k].toDouble();
      ++k;
    } else if (k + 2 < fichas.size()) {
      for (int codigo = primero; codigo <= fichas[k + 1].toInt(); ++codigo) anchos[codigo] = fichas[k + 2].toDouble();
      k += 3;
    } else {
      break;
    }
  }
  return anchos;
}

}  // namespace

// Takes the third number of the first MediaBox in the file, its right edge, which is the width
// when the box starts at 0: [0 0 595 842] gives 595.
double AnchoPaginaPdf(const QString& ruta) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly)) return 0;
  static const QRegularExpression caja(QStringLiteral("/MediaBox \\[\\s*[-0-9.]+\\s+[-0-9.]+\\s+([-0-9.]+)"));
  const auto m = caja.match(QString::fromLatin1(archivo.readAll()));
  return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

int RecortesPdf(const QString& ruta) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly)) return 0;
  const auto objetos = Objetos(archivo.readAll());
  for (const auto& [numero, o] : objetos) {
    // The line break keeps out the page tree nodes, whose type is /Pages. Objects come in order of
    // number, and the first page found settles the result.
    if (!o.diccionario.contains("/Type /Page\n")) continue;
    const auto contenido = objetos.find(Referencia(o.diccionario, "/Contents"));
    if (contenido == objetos.end()) return 0;
    // W or W* marks the current path as a clip and n ends it unpainted, so each match is one
    // clipping path set.
    static const QRegularExpression recorte(QStringLiteral("\\bW\\*?\\s+n\\b"));
    int n = 0;
    for (auto it = recorte.globalMatch(QString::fromLatin1(contenido->second.datos)); it.hasNext(); it.next()) ++n;
    return n;
  }
  return 0;
}

// Gives one entry for each listed page object found, in page order, with one item for each text
// block that has any text.
std::vector<PaginaPdf> LeePdf(const QString& ruta) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly)) return {};
  const auto objetos = Objetos(archivo.readAll());

  // Font resource names (/F7) -> glyph maps, through the font objects' /ToUnicode.
  std::map<QString, std::map<int, QString>> fuentes;
  std::map<QString, std::map<int, double>> anchos;
  // Names are gathered from the whole file into one table, so a name such as F7 has to mean the
  // same font on all pages.
  static const QRegularExpression recurso(QStringLiteral("/(F\\d+)\\s+(\\d+) 0 R"));
  for (const auto& [numero, o] : objetos) {
    for (auto it = recurso.globalMatch(QString::fromLatin1(o.diccionario)); it.hasNext();) {
      const auto m = it.next();
      const auto fuente = objetos.find(m.captured(2).toInt());
      if (fuente == objetos.end()) continue;
      const auto cmap = objetos.find(Referencia(fuente->second.diccionario, "/ToUnicode"));
      if (cmap != objetos.end()) fuentes[m.captured(1)] = MapaUnicode(cmap->second.datos);
      static const QRegularExpression descendiente(QStringLiteral("/DescendantFonts\\s*\\[\\s*(\\d+) 0 R"));
      const auto d = descendiente.match(QString::fromLatin1(fuente->second.diccionario));
      // The advances are in the descendant font, not in the font that the resource names. Without
      // one, -1 finds no object.
      if (const auto cid = objetos.find(d.hasMatch() ? d.captured(1).toInt() : -1); cid != objetos.end())
        anchos[m.captured(1)] = Anchos(cid->second.diccionario);
    }
  }

  // The pages in the order of the page tree.
  std::vector<int> orden;
  static const QRegularExpression hijo(QStringLiteral("(\\d+) 0 R"));
  for (const auto& [numero, o] : objetos) {
    if (!o.diccionario.contains("/Type /Pages")) continue;
    const qsizetype kids = o.diccionario.indexOf("/Kids");
    const QByteArray lista = o.diccionario.mid(kids, o.diccionario.indexOf(']', kids) - kids);
    for (auto it = hijo.globalMatch(QString::fromLatin1(lista)); it.hasNext();) orden.push_back(it.next().captured(1).toInt());
  }

  std::vector<PaginaPdf> paginas;
  // A token is a hex string, a name with its slash, or a run of other characters such as a number
  // or an operator. Square brackets and parentheses are skipped.
  static const QRegularExpression ficha(QStringLiteral("<[0-9A-Fa-f]*>|/[^\\s/<>\\[\\]()]+|[^\\s/<>\\[\\]()]+"));
  for (int numero : orden) {
    const auto pagina = objetos.find(numero);
    if (pagina == objetos.end()) continue;
    const auto contenido = objetos.find(Referencia(pagina->second.diccionario, "/Contents"));
    PaginaPdf textos;
    if (contenido != objetos.end()) {
      QStringList operandos;
      QString fuente, bloque;
      QColor color = Qt::black;
      bool dentro = false;
      // Horizontal placement: the page matrix (scale and offset, as the writer sets them), the
      // text position in text space, the font size and the extent of the current block.
      double escala = 1, desplazamiento = 0, x = 0, tamano = 0, izquierda = 0, derecha = 0;
      bool primero = true, conMatriz = false;
      for (auto it = ficha.globalMatch(QString::fromLatin1(contenido->second.datos)); it.hasNext();) {
        const QString t = it.next().captured(0);
        if (t == QLatin1String("BT")) {
          dentro = true;
          bloque.clear();
          // BT resets the text matrix, so no position carries over from the block before.
          x = 0;
          primero = true;
        } else if (t == QLatin1String("ET")) {
          // A block whose glyphs gave no text is left out. The colour is the one in force when the
          // block ends.
          if (dentro && !bloque.isEmpty()) textos.push_back({bloque, color, izquierda, derecha});
          dentro = false;
        } else if (t == QLatin1String("cm") && operandos.size() >= 6 && !dentro && !conMatriz) {
          // Just the first cm outside a text block counts as the page matrix; later ones are not
          // combined with it.
          conMatriz = true;
          // Of the six operands a b c d e f, a scales X and e shifts it; the vertical ones are not
          // needed here.
          escala = operandos[operandos.size() - 6].toDouble();
          desplazamiento = operandos[operandos.size() - 2].toDouble();
        } else if (t == QLatin1String("Tm") && operandos.size() >= 6) {
          x = operandos[operandos.size() - 2].toDouble();
        } else if (t == QLatin1String("Td") && operandos.size() >= 2) {
          // Tm sets the position and Td adds to it. Drawing a glyph does not move x, so the
          // extents rely on the writer placing each glyph before its Tj.
          x += operandos[operandos.size() - 2].toDouble();
        } else if (t == QLatin1String("Tf") && operandos.size() >= 2) {
          // Without its slash the name matches the keys of fuentes and anchos.
          fuente = operandos[operandos.size() - 2].mid(1);
          tamano = operandos.back().toDouble();
        } else if (t == QLatin1String("Tj") && !operandos.isEmpty() && operandos.back().startsWith(QLatin1Char('<'))) {
          const QString hex = operandos.back().mid(1, operandos.back().size() - 2);
          // For an unknown font, operator[] adds an empty map: its glyphs give no text and no
          // width.
          const auto& mapa = fuentes[fuente];
          const auto& avances = anchos[fuente];
          // Glyph codes are two bytes, four hex digits each.
          for (qsizetype k = 0; k + 4 <= hex.size(); k += 4) {
            const int glifo = hex.mid(k, 4).toInt(nullptr, 16);
            const auto c = mapa.find(glifo);
            // The writer maps the space glyph to the tab that shares it.
            if (c != mapa.end()) bloque += c->second == QStringLiteral("\t") ? QStringLiteral(" ") : c->second;
            const auto a = avances.find(glifo);
            if (primero) izquierda = desplazamiento + escala * x;
            primero = false;
            // With scale 0.5, offset 10, x 100, advance 600 and size 20, the glyph goes from 60 to
            // 10 + 0.5 * (100 + 12) = 66.
            derecha = desplazamiento + escala * (x + (a == avances.end() ? 0 : a->second) / 1000 * tamano);
          }
        } else if ((t == QLatin1String("scn") || t == QLatin1String("rg")) && operandos.size() >= 3) {
          bool a = false, b = false, c = false;
          const double r = operandos[operandos.size() - 3].toDouble(&a), g = operandos[operandos.size() - 2].toDouble(&b),
                       z = operandos.back().toDouble(&c);
          // scn may also take a pattern name; if one of the three operands is not a number, the
          // previous colour stays.
          if (a && b && c) color = QColor::fromRgbF(r, g, z);
        }
        // Names start with a slash, strings with an angle bracket and numbers with a digit, sign
        // or point, so a leading letter marks an operator, which uses up the operands gathered.
        const bool operador = !t.isEmpty() && t[0].isLetter();
        if (operador) {
          operandos.clear();
        } else {
          operandos << t;
        }
      }
    }
    // Added even when the page has no contents, so that later pages keep their place.
    paginas.push_back(textos);
  }
  return paginas;
}

// Flattens the blocks in page order; where one page ends and the next begins is lost.
QStringList TextosPdf(const std::vector<PaginaPdf>& paginas) {
  QStringList r;
  for (const auto& p : paginas)
    for (const auto& t : p) r << t.texto;
  return r;
}

}  // namespace dorvalis::prueba
