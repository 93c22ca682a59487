// The About box forAcercaDe: modal, no title text.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace dorvalis {

class ForAcercaDe : public QDialog {
  Q_OBJECT
 public:
  explicit ForAcercaDe(QWidget* padre = nullptr);
  QLabel* Label1 = nullptr;
  QPushButton* Command1 = nullptr;
};

QString TextoAcercaDe();

}  // namespace dorvalis
