// Live marks of the syntax check: the four function boxes and the workbench's current data line
// are checked as the user types, with the same check the plotting and the operations run. A
// fault gets a wavy underline at its character, and its message as the tooltip there and on the
// status line; no message box. The boxes shown when the user plots or runs an operation are
// those of the check itself, unchanged.
#pragma once

#include <array>

#include <QObject>
#include <QString>

#include "graph/grafica.h"

namespace dorvalis {

class FrmGraficas;

struct MarcaSintaxis {
  int inicio = -1;  // Qt index of the marked character (in the workbench, in the whole text); -1 without a mark
  int largo = 0;    // 2 for a character outside the BMP
  QString mensaje;
  bool operator==(const MarcaSintaxis&) const = default;
};

class MarcasSintaxis : public QObject {
 public:
  explicit MarcasSintaxis(FrmGraficas& ventana);

  MarcaSintaxis MarcaFuncion(int i) const { return funciones_[static_cast<std::size_t>(i)]; }
  MarcaSintaxis MarcaMesa() const { return mesa_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void RevisaFuncion(int i);
  void RevisaMesa(bool textoCambiado);
  // The status line follows the mark of the box being edited.
  void Anuncia(const MarcaSintaxis& anterior, const MarcaSintaxis& nueva);

  FrmGraficas& ventana_;
  std::array<MarcaSintaxis, NumeroFunciones> funciones_;
  std::array<QString, NumeroFunciones> ayudas_;  // each box's own tooltip, back when its mark goes
  MarcaSintaxis mesa_;
  int bloqueRevisado_ = -1;
};

}  // namespace dorvalis
