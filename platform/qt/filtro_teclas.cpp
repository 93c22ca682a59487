#include "platform/qt/filtro_teclas.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace dorvalis {

FiltroTeclas* FiltroTeclas::Instala(QObject* caja, Filtro filtro) {
  auto* f = new FiltroTeclas(std::move(filtro), caja);
  caja->installEventFilter(f);
  // A scrolling box gets its mouse, drop and menu events on the viewport.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(caja)) area->viewport()->installEventFilter(f);
  return f;
}

QWidget* FiltroTeclas::Caja() const { return qobject_cast<QWidget*>(parent()); }

bool FiltroTeclas::Filtra(const QString& texto, QString& filtrado) const {
  bool cambiado = false;
  for (const char32_t codigo : texto.toUcs4()) {
    const int resultado = filtro_(static_cast<int>(codigo));
    if (resultado != static_cast<int>(codigo)) cambiado = true;
    if (resultado > 0) {
      const char32_t nuevo = static_cast<char32_t>(resultado);
      filtrado += QString::fromUcs4(&nuevo, 1);
    }
  }
  return cambiado;
}

QString FiltroTeclas::FiltraPegado(const QString& texto) const {
  const bool multilinea = qobject_cast<QPlainTextEdit*>(Caja()) != nullptr;
  QString filtrado;
  const QList<uint> codigos = texto.toUcs4();
  for (qsizetype k = 0; k < codigos.size(); ++k) {
    const uint c = codigos[k];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && k + 1 < codigos.size() && codigos[k + 1] == '\n') ++k;  // CR LF is one line end
      if (multilinea && filtro_('\r') > 0) filtrado += QLatin1Char('\n');
      continue;
    }
    Filtra(QString::fromUcs4(reinterpret_cast<const char32_t*>(&codigos[k]), 1), filtrado);
  }
  return filtrado;
}

void FiltroTeclas::Pega(const QString& texto) {
  if (texto.isEmpty()) return;
  if (auto* linea = qobject_cast<QLineEdit*>(Caja())) {
    if (!linea->isReadOnly()) linea->insert(FiltraPegado(texto));
  } else if (auto* area = qobject_cast<QPlainTextEdit*>(Caja())) {
    if (!area->isReadOnly()) area->insertPlainText(FiltraPegado(texto));
  }
}

bool FiltroTeclas::eventFilter(QObject* objeto, QEvent* evento) {
  if (reenviando_) return false;
  switch (evento->type()) {
    case QEvent::InputMethod: return FiltraComposicion(objeto, static_cast<QInputMethodEvent*>(evento));
    case QEvent::Drop: return FiltraSoltado(objeto, evento);
    case QEvent::ContextMenu:
      MenuContextual(static_cast<QContextMenuEvent*>(evento));
      return true;
    case QEvent::MouseButtonRelease: {
      // The middle button pastes the X11 selection where it is let go.
      auto* raton = static_cast<QMouseEvent*>(evento);
      QClipboard* portapapeles = QGuiApplication::clipboard();
      if (raton->button() != Qt::MiddleButton || !portapapeles->supportsSelection()) return false;
      if (auto* linea = qobject_cast<QLineEdit*>(Caja())) {
        linea->setCursorPosition(linea->cursorPositionAt(raton->position().toPoint()));
      } else if (auto* area = qobject_cast<QPlainTextEdit*>(Caja())) {
        area->setTextCursor(area->cursorForPosition(raton->position().toPoint()));
      }
      Pega(portapapeles->text(QClipboard::Selection));
      return true;
    }
    case QEvent::KeyPress: break;
    default: return false;
  }

  auto* tecla = static_cast<QKeyEvent*>(evento);
  if (tecla->matches(QKeySequence::Paste)) {
    Pega(QGuiApplication::clipboard()->text());
    return true;
  }
  const QString texto = tecla->text();
  if (texto.isEmpty()) return false;  // arrows, function keys, lone modifiers
  // Ctrl chords are shortcuts (copy, undo), which the box knows; but Ctrl+Alt is how some
  // keyboards report AltGr, which types. An Alt or Meta chord that reaches the box opened no
  // menu: it types nothing.
  const auto modificadores = tecla->modifiers();
  const bool altGr = (modificadores & Qt::ControlModifier) && (modificadores & Qt::AltModifier);
  if (!altGr && (modificadores & (Qt::AltModifier | Qt::MetaModifier))) return texto.at(0).isPrint();
  if ((modificadores & Qt::ControlModifier) && !altGr) return false;
  // Tab and Backtab move the focus.
  if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) return false;

  QString filtrado;
  if (!Filtra(texto, filtrado)) return false;
  if (filtrado.isEmpty()) return true;  // refused: the filter has beeped

  QKeyEvent sustituta(QEvent::KeyPress, tecla->key(), modificadores, filtrado, tecla->isAutoRepeat(),
                      static_cast<ushort>(tecla->count()));
  reenviando_ = true;
  QCoreApplication::sendEvent(objeto, &sustituta);
  reenviando_ = false;
  return true;
}

// Accented letters typed through an input method (dead keys, compose) arrive as committed text.
bool FiltroTeclas::FiltraComposicion(QObject* objeto, QInputMethodEvent* evento) {
  if (evento->commitString().isEmpty()) return false;
  QString filtrado;
  if (!Filtra(evento->commitString(), filtrado)) return false;
  // Sent even when everything was refused, so the box leaves its composing state.
  QInputMethodEvent sustituta(evento->preeditString(), evento->attributes());
  sustituta.setCommitString(filtrado, evento->replacementStart(), evento->replacementLength());
  reenviando_ = true;
  QCoreApplication::sendEvent(objeto, &sustituta);
  reenviando_ = false;
  return true;
}

// Dropped text is handed on as the filter leaves it, so the box still places it where it fell.
bool FiltroTeclas::FiltraSoltado(QObject* objeto, QEvent* evento) {
  auto* soltado = static_cast<QDropEvent*>(evento);
  if (!soltado->mimeData() || !soltado->mimeData()->hasText()) return false;
  QMimeData filtrados;
  filtrados.setText(FiltraPegado(soltado->mimeData()->text()));
  QDropEvent sustituto(soltado->position(), soltado->possibleActions(), &filtrados, soltado->buttons(),
                       soltado->modifiers());
  sustituto.setDropAction(soltado->dropAction());
  reenviando_ = true;
  QCoreApplication::sendEvent(objeto, &sustituto);
  reenviando_ = false;
  soltado->setDropAction(sustituto.dropAction());
  soltado->setAccepted(sustituto.isAccepted());
  return true;
}

// The box's own menu, with its "Paste" through the filter.
void FiltroTeclas::MenuContextual(QContextMenuEvent* evento) {
  QMenu* menu = nullptr;
  if (auto* linea = qobject_cast<QLineEdit*>(Caja())) {
    menu = linea->createStandardContextMenu();
  } else if (auto* area = qobject_cast<QPlainTextEdit*>(Caja())) {
    menu = area->createStandardContextMenu(evento->pos());
  }
  if (!menu) return;
  // Qt names the item in some versions; in all it writes the Paste key after a tab.
  const QString teclaPegar = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction* accion : menu->actions()) {
    if (accion->objectName() != QLatin1String("edit-paste") && !accion->text().endsWith(teclaPegar)) continue;
    QObject::disconnect(accion, &QAction::triggered, nullptr, nullptr);
    connect(accion, &QAction::triggered, this, [this] { Pega(QGuiApplication::clipboard()->text()); });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(evento->globalPos());
}

}  // namespace dorvalis
