// Runs every typed character of a text box through the program's key filter before Qt inserts
// it: the filter may let it through, replace it, or refuse it (0). Text composed by an input
// method counts as typed. Editing shortcuts, navigation keys and pasted text are left to the box.
#pragma once

#include <functional>

#include <QObject>

class QInputMethodEvent;

namespace dorvalis {

class FiltroTeclas : public QObject {
  Q_OBJECT
 public:
  using Filtro = std::function<int(int)>;
  FiltroTeclas(Filtro filtro, QObject* padre) : QObject(padre), filtro_(std::move(filtro)) {}
  // Installs a filter owned by the widget.
  static FiltroTeclas* Instala(QObject* caja, Filtro filtro);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // The filtered text; answers whether the filter changed or refused anything.
  bool Filtra(const QString& texto, QString& filtrado) const;
  bool FiltraComposición(QObject* objeto, QInputMethodEvent* evento);

  Filtro filtro_;
  bool reenviando_ = false;
};

}  // namespace dorvalis
