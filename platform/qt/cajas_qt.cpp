/*
 * Translates between two ways of counting text: the program's characters, with CR LF as two, and
 * the UTF-16 positions of the Qt widgets. Selections are read through Caracteres and set through
 * Posicion, both run over the box's current text. The multi-line box takes that text from
 * TextoCrudo, so that indexes into it are also cursor positions; the single-line box uses its text
 * directly.
 */
#include "platform/qt/cajas_qt.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace dorvalis {

namespace {

QString DeUtf8(const std::string& texto) {
  return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

// Characters of the program in s[0, hasta): a surrogate pair is one character, a paragraph
// separator of the document stands for CR LF and counts two.
int Caracteres(const QString& s, qsizetype hasta) {
  int n = 0;
  hasta = std::clamp<qsizetype>(hasta, 0, s.size());
  for (qsizetype i = 0; i < hasta; ++i) {
    const QChar c = s.at(i);
    // Only a low half that follows its high half is skipped; a lone one still counts. For "a", a
    // break and "b", the first 2 units count 1 + 2 = 3.
    if (c.isLowSurrogate() && i > 0 && s.at(i - 1).isHighSurrogate()) continue;
    n += (c == QChar::ParagraphSeparator) ? 2 : 1;
  }
  return n;
}

// The Qt position of the character number `caracteres` of the program's text (clamped to the
// text). A position between the CR and the LF of a line break falls after the break.
qsizetype Posicion(const QString& s, int caracteres) {
  int n = 0;
  qsizetype i = 0;
  while (i < s.size() && n < caracteres) {
    const QChar c = s.at(i);
    // In that same text, character 2 takes n from 1 to 3 here and the answer is 2, the start of
    // "b".
    if (c == QChar::ParagraphSeparator) {
      n += 2;
    } else {
      ++n;
      if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ++i;
    }
    ++i;
  }
  return i;
}

QString TextoCrudo(const QPlainTextEdit* caja) {
  // The raw form keeps non-breaking spaces and one unit per document position, which the swap
  // below preserves.
  QString crudo = caja->document()->toRawText();
  // Line separators (Shift+Enter) are line breaks for the user too.
  crudo.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
  return crudo;
}

}  // namespace

// ---- multi-line -----------------------------------------------------------------------------

std::string CajaTextoMultilinea::Texto() const {
  QString crudo = TextoCrudo(caja_);
  crudo.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  return crudo.toStdString();
}

void CajaTextoMultilinea::PonTexto(const std::string& texto) {
  QString nuevo = DeUtf8(texto);
  nuevo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QString viejo = TextoCrudo(caja_);
  viejo.replace(QChar::ParagraphSeparator, QChar('\n'));
  // Both sides use LF here, so equal text leaves the caret, the selection and the undo history
  // untouched.
  if (nuevo == viejo) return;

  QTextCursor cursor(caja_->document());
  cursor.beginEditBlock();
  // An empty box takes this branch too, since any text starts with the empty one.
  if (nuevo.startsWith(viejo)) {
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(nuevo.mid(viejo.size()));
  } else {
    cursor.select(QTextCursor::Document);
    cursor.insertText(nuevo);
  }
  cursor.endEditBlock();
  cursor.movePosition(sigueAlFinal_ ? QTextCursor::End : QTextCursor::Start);
  caja_->setTextCursor(cursor);
  caja_->ensureCursorVisible();
}

int CajaTextoMultilinea::InicioSeleccion() const {
  return Caracteres(TextoCrudo(caja_), caja_->textCursor().selectionStart());
}

int CajaTextoMultilinea::LongitudSeleccion() const {
  const QString crudo = TextoCrudo(caja_);
  const QTextCursor cursor = caja_->textCursor();
  // Subtracting two counts makes a selected line break worth 2, though its Qt positions differ by
  // 1.
  return Caracteres(crudo, cursor.selectionEnd()) - Caracteres(crudo, cursor.selectionStart());
}

void CajaTextoMultilinea::Selecciona(int inicio, int longitud) {
  const QString crudo = TextoCrudo(caja_);
  inicio = std::max(inicio, 0);
  longitud = std::max(longitud, 0);
  const qsizetype desde = Posicion(crudo, inicio);
  // The end is looked up from the program's count, not added to desde: in "a", break, "b", start 1
  // and length 2 give positions 1 and 2.
  const qsizetype hasta = Posicion(crudo, inicio + longitud);
  QTextCursor cursor(caja_->document());
  cursor.setPosition(static_cast<int>(desde));
  cursor.setPosition(static_cast<int>(hasta), QTextCursor::KeepAnchor);
  caja_->setTextCursor(cursor);
  caja_->ensureCursorVisible();
}

void CajaTextoMultilinea::Enfoca() { caja_->setFocus(Qt::OtherFocusReason); }
bool CajaTextoMultilinea::Bloqueada() const { return caja_->isReadOnly(); }
void CajaTextoMultilinea::PonBloqueada(bool bloqueada) { caja_->setReadOnly(bloqueada); }

// ---- single line ----------------------------------------------------------------------------

std::string CajaTextoLinea::Texto() const { return caja_->text().toStdString(); }

void CajaTextoLinea::PonTexto(const std::string& texto) { caja_->setText(DeUtf8(texto)); }

int CajaTextoLinea::InicioSeleccion() const {
  // selectionStart is -1 without a selection, so the caret stands in for it.
  const qsizetype inicio = caja_->hasSelectedText() ? caja_->selectionStart() : caja_->cursorPosition();
  return Caracteres(caja_->text(), inicio);
}

int CajaTextoLinea::LongitudSeleccion() const {
  if (!caja_->hasSelectedText()) return 0;
  const QString texto = caja_->text();
  return Caracteres(texto, caja_->selectionEnd()) - Caracteres(texto, caja_->selectionStart());
}

void CajaTextoLinea::Selecciona(int inicio, int longitud) {
  const QString texto = caja_->text();
  inicio = std::max(inicio, 0);
  longitud = std::max(longitud, 0);
  const qsizetype desde = Posicion(texto, inicio);
  const qsizetype hasta = Posicion(texto, inicio + longitud);
  if (hasta > desde) {
    // setSelection wants UTF-16 units: one character stored as a surrogate pair has length 2 here.
    caja_->setSelection(static_cast<int>(desde), static_cast<int>(hasta - desde));
  } else {
    // A zero length or a start past the end gives an empty range, which just moves the caret.
    caja_->setCursorPosition(static_cast<int>(desde));
  }
}

void CajaTextoLinea::Enfoca() { caja_->setFocus(Qt::OtherFocusReason); }
bool CajaTextoLinea::Bloqueada() const { return caja_->isReadOnly(); }
void CajaTextoLinea::PonBloqueada(bool bloqueada) { caja_->setReadOnly(bloqueada); }

}  // namespace dorvalis
