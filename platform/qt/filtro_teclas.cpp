#include "platform/qt/filtro_teclas.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace dorvalis {

FiltroTeclas* FiltroTeclas::Instala(QObject* caja, Filtro filtro) {
  auto* f = new FiltroTeclas(std::move(filtro), caja);
  caja->installEventFilter(f);
  return f;
}

bool FiltroTeclas::Filtra(const QString& texto, QString& filtrado) const {
  bool cambiado = false;
  for (const char32_t código : texto.toUcs4()) {
    const int resultado = filtro_(static_cast<int>(código));
    if (resultado != static_cast<int>(código)) cambiado = true;
    if (resultado > 0) {
      const char32_t nuevo = static_cast<char32_t>(resultado);
      filtrado += QString::fromUcs4(&nuevo, 1);
    }
  }
  return cambiado;
}

bool FiltroTeclas::eventFilter(QObject* objeto, QEvent* evento) {
  if (reenviando_) return false;
  if (evento->type() == QEvent::InputMethod) return FiltraComposición(objeto, static_cast<QInputMethodEvent*>(evento));
  if (evento->type() != QEvent::KeyPress) return false;

  auto* tecla = static_cast<QKeyEvent*>(evento);
  const QString texto = tecla->text();
  if (texto.isEmpty()) return false;  // arrows, function keys, lone modifiers
  // Ctrl, Alt and Meta chords are shortcuts (copy, paste, undo, menu keys), not typing; but
  // Ctrl+Alt is how some keyboards report AltGr, which types.
  const auto modificadores = tecla->modifiers();
  const bool altGr = (modificadores & Qt::ControlModifier) && (modificadores & Qt::AltModifier);
  if ((modificadores & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !altGr) return false;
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
bool FiltroTeclas::FiltraComposición(QObject* objeto, QInputMethodEvent* evento) {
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

}  // namespace dorvalis
