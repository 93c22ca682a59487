// Runs every character that reaches a text box through the program's key filter before Qt
// inserts it: the filter may let it through, replace it, or refuse it (0). Typed keys, text
// composed by an input method, and pasted or dropped text alike (a line end counts as Enter).
// Editing shortcuts and navigation keys are left to the box; an Alt chord that opens no menu
// inserts nothing.
#pragma once

#include <functional>

#include <QObject>

class QContextMenuEvent;
class QInputMethodEvent;
class QWidget;

namespace dorvalis {

class FiltroTeclas : public QObject {
  Q_OBJECT
 public:
  using Filtro = std::function<int(int)>;
  FiltroTeclas(Filtro filtro, QObject* padre) : QObject(padre), filtro_(std::move(filtro)) {}
  // Installs a filter owned by the widget (and on its viewport, for a scrolling box).
  static FiltroTeclas* Instala(QObject* caja, Filtro filtro);

  // Inserts text at the caret of the box as if it had been typed.
  void Pega(const QString& texto);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // The filtered text; answers whether the filter changed or refused anything.
  bool Filtra(const QString& texto, QString& filtrado) const;
  // Text from outside the keyboard: line ends become Enter in a multi-line box, nothing in a
  // single-line one (where Enter types nothing either).
  QString FiltraPegado(const QString& texto) const;
  bool FiltraComposicion(QObject* objeto, QInputMethodEvent* evento);
  bool FiltraSoltado(QObject* objeto, QEvent* evento);
  void MenuContextual(QContextMenuEvent* evento);
  QWidget* Caja() const;

  Filtro filtro_;
  bool reenviando_ = false;
};

}  // namespace dorvalis
