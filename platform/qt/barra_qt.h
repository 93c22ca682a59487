// A Qt scroll bar as the graph sees it.
#pragma once

#include <QScrollBar>

#include "platform/servicios.h"

namespace dorvalis {

class BarraQt : public BarraDesplazamiento {
 public:
  explicit BarraQt(QScrollBar* barra) : barra_(barra) {}
  int Valor() const override { return barra_->value(); }
  // QScrollBar notifies valueChanged for a value set by the program too.
  void PonValor(int valor) override { barra_->setValue(valor); }
  QScrollBar* Control() const { return barra_; }

 private:
  QScrollBar* barra_;
};

}  // namespace dorvalis
