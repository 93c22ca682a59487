// The start-up splash frmDorvalis: one picture, Image1, drawn by the program itself.
#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace dorvalis {

// The splash picture: axes, four curves in the colours of f0..f3 and the program's name.
QPixmap DibujaPresentacion(const QSize& tamano, qreal escala = 1.0);

class FrmDorvalis : public QWidget {
  Q_OBJECT
 public:
  explicit FrmDorvalis(QWidget* padre = nullptr);
  QLabel* Image1 = nullptr;
};

}  // namespace dorvalis
