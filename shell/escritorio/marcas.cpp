/*
 * Finds syntax faults while the user types and shows them in place. Signals of the function boxes
 * lead to RevisaFuncion, those of the workbench to RevisaMesa. Both turn a diagnostic into a mark
 * with MarcaEn, store it as the current mark, draw it, and pass the old and new marks to Anuncia
 * for the status line. The stored workbench mark is read again by eventFilter when a tooltip is
 * asked for, so it must match what is drawn.
 */
#include "shell/escritorio/marcas.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QToolTip>

#include <optional>
#include <string>

#include "engine/expression/expresion.h"
#include "operaciones/revision.h"
#include "shell/escritorio/frm_graficas.h"

namespace dorvalis {

namespace {

QTextCharFormat FormatoMarca() {
  QTextCharFormat formato;
  formato.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  formato.setUnderlineColor(Qt::red);
  return formato;
}

// The mark of a diagnostic whose position counts characters from 1 in s.
MarcaSintaxis MarcaEn(const QString& s, const std::optional<Diagnostico>& fallo) {
  // Diagnostics count whole characters while Qt counts UTF-16 units, so the loop steps over a
  // surrogate pair as one. In "a😀b", position 2 gives inicio 1 and largo 2, and position 3 gives
  // inicio 3 and largo 1. Without a fault, or with a position outside the text, inicio stays at
  // -1.
  MarcaSintaxis marca;
  if (!fallo || fallo->Posicion < 1) return marca;
  qsizetype i = 0;
  for (int k = 1; k < fallo->Posicion && i < s.size(); ++k)
    i += (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ? 2 : 1;
  if (i >= s.size()) return marca;
  marca.inicio = static_cast<int>(i);
  marca.largo = (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
  marca.mensaje = QString::fromStdString(fallo->Texto);
  return marca;
}

// A line box has no extra selections; its text layout takes formats through an input-method
// event that composes nothing, with positions from the cursor.
void Subraya(QLineEdit* caja, const MarcaSintaxis& marca) {
  QList<QInputMethodEvent::Attribute> atributos;
  // The box adds its cursor position to the start of the format, so it is taken off here: a mark
  // at 2 with the cursor at 5 is sent as -3.
  if (marca.inicio >= 0)
    atributos.append({QInputMethodEvent::TextFormat, marca.inicio - caja->cursorPosition(), marca.largo, FormatoMarca()});
  // Sent with an empty list too, since that is what takes the previous underline away.
  QInputMethodEvent evento(QString(), atributos);
  // A locked box ignores input-method events.
  const bool bloqueada = caja->isReadOnly();
  if (bloqueada) caja->setReadOnly(false);
  QCoreApplication::sendEvent(caja, &evento);
  if (bloqueada) caja->setReadOnly(true);
}

}  // namespace

MarcasSintaxis::MarcasSintaxis(FrmGraficas& ventana) : QObject(&ventana), ventana_(ventana) {
  const ControlesVentana& c = ventana_.Controles();
  for (int i = 0; i < NumeroFunciones; ++i) {
    QLineEdit* caja = c.txtfx[static_cast<std::size_t>(i)];
    // Kept before any mark can replace it, so that RevisaFuncion can put it back.
    ayudas_[static_cast<std::size_t>(i)] = caja->toolTip();
    connect(caja, &QLineEdit::textChanged, this, [this, i] { RevisaFuncion(i); });
  }
  connect(c.txtSalida, &QPlainTextEdit::textChanged, this, [this] { RevisaMesa(true); });
  connect(c.txtSalida, &QPlainTextEdit::cursorPositionChanged, this, [this] { RevisaMesa(false); });
  // The viewport gets the tooltip events, with positions in its own coordinates, the ones
  // cursorForPosition expects.
  c.txtSalida->viewport()->installEventFilter(this);
}

void MarcasSintaxis::RevisaFuncion(int i) {
  const auto k = static_cast<std::size_t>(i);
  QLineEdit* caja = ventana_.Controles().txtfx[k];
  const QString texto = caja->text();
  std::optional<Diagnostico> fallo;
  // An empty box is an unused function, not a fault: it goes through with no diagnostic, which
  // clears an earlier mark.
  if (!texto.isEmpty()) {
    Calculo cal = CalculoConCifras(ventana_.CifrasRedondeo());
    std::string normalizado = texto.toStdString();
    Diagnosticos d;
    try {
      if (!Sintaxis(cal, normalizado, d) && !d.empty()) fallo = d.front();
    } catch (const FalloEjecucion&) {
      // Too long to check: plotting it says so.
    }
  }
  const MarcaSintaxis nueva = MarcaEn(texto, fallo);
  const MarcaSintaxis anterior = funciones_[k];
  funciones_[k] = nueva;
  // The layout's formats go with each change of the text: they are put back every time.
  Subraya(caja, nueva);
  caja->setToolTip(nueva.inicio >= 0 ? nueva.mensaje : ayudas_[k]);
  Anuncia(anterior, nueva);
}

// Checks only the line the cursor is on. textoCambiado tells an edit, which needs a new check
// every time, from a cursor move, which needs one only on reaching another line.
void MarcasSintaxis::RevisaMesa(bool textoCambiado) {
  QPlainTextEdit* mesa = ventana_.Controles().txtSalida;
  const QTextBlock bloque = mesa->textCursor().block();
  if (!textoCambiado && bloque.blockNumber() == bloqueRevisado_) return;
  bloqueRevisado_ = bloque.blockNumber();
  const QString linea = bloque.text();
  MarcaSintaxis nueva = MarcaEn(linea, RevisaLineaDatos(ventana_.CifrasRedondeo(), linea.toStdString()));
  // MarcaEn counts within the line, but the selection needs an index in the whole text: a fault at
  // 3 in a line that starts at 40 is marked at 43.
  if (nueva.inicio >= 0) nueva.inicio += bloque.position();
  const MarcaSintaxis anterior = mesa_;
  mesa_ = nueva;
  if (nueva == anterior && !textoCambiado) return;
  QList<QTextEdit::ExtraSelection> marcas;
  if (nueva.inicio >= 0) {
    QTextEdit::ExtraSelection marca;
    marca.cursor = QTextCursor(mesa->document());
    marca.cursor.setPosition(nueva.inicio);
    marca.cursor.setPosition(nueva.inicio + nueva.largo, QTextCursor::KeepAnchor);
    marca.format = FormatoMarca();
    marca.format.setToolTip(nueva.mensaje);
    marcas.append(marca);
  }
  // The list replaces the earlier one, so an empty list removes the mark. Extra selections leave
  // the document as it is and do not set off textChanged again.
  mesa->setExtraSelections(marcas);
  Anuncia(anterior, nueva);
}

void MarcasSintaxis::Anuncia(const MarcaSintaxis& anterior, const MarcaSintaxis& nueva) {
  QStatusBar* barra = ventana_.statusBar();
  // The line of a running operation stays in view.
  if (const QWidget* linea = barra->findChild<QWidget*>(QStringLiteral("LíneaOperación")); linea && linea->isVisible()) return;
  if (nueva.inicio >= 0) {
    if (barra->currentMessage() != nueva.mensaje) barra->showMessage(nueva.mensaje);
  } else if (anterior.inicio >= 0 && barra->currentMessage() == anterior.mensaje) {
    // Cleared only while the message shown is still that of the old mark; a message put there by
    // something else stays.
    barra->clearMessage();
  }
}

bool MarcasSintaxis::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::ToolTip || mesa_.inicio < 0) return QObject::eventFilter(objeto, evento);
  auto* ayuda = static_cast<QHelpEvent*>(evento);
  QPlainTextEdit* mesa = ventana_.Controles().txtSalida;
  const int posicion = mesa->cursorForPosition(ayuda->pos()).position();
  // cursorForPosition gives a gap between characters, not a character, so both ends count: for a
  // mark at 5 of length 1, gaps 5 and 6 show the message.
  if (posicion < mesa_.inicio || posicion > mesa_.inicio + mesa_.largo) return QObject::eventFilter(objeto, evento);
  QToolTip::showText(ayuda->globalPos(), mesa_.mensaje, mesa->viewport());
  return true;
}

}  // namespace dorvalis
