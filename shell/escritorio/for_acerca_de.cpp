/*
 * Builds a modal box with centred text and one button that closes it; TextoAcercaDe supplies the
 * text with the version filled in.
 */
#include "shell/escritorio/for_acerca_de.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dorvalis {

QString TextoAcercaDe() {
  // DORVALIS_VERSION must be a string literal, since QStringLiteral takes nothing else.
  return QStringLiteral(
             "Dorvalis\n"
             "Versión %1\n"
             "\n"
             "Mesa de trabajo matemática: gráficas de hasta cuatro funciones de X,\n"
             "cálculo numérico y simbólico, números enteros y sistemas lineales.\n"
             "\n"
             "Sus comentarios y sugerencias son bienvenidos: puede dejarlos\n"
             "en el gestor de incidencias del proyecto Dorvalis.")
      .arg(QStringLiteral(DORVALIS_VERSION));
}

ForAcercaDe::ForAcercaDe(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("forAcercaDe"));
  setWindowTitle(QString());
  setModal(true);

  Label1 = new QLabel(TextoAcercaDe(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  // Plain text keeps the line breaks and stops Qt from reading the text as markup.
  Label1->setTextFormat(Qt::PlainText);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setContentsMargins(16, 16, 16, 8);

  Command1 = new QPushButton(QStringLiteral("Cerrar"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  // As the default button it also answers Enter.
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

  auto* fila = new QHBoxLayout;
  // A stretch on each side keeps the button centred when the box is widened.
  fila->addStretch();
  fila->addWidget(Command1);
  fila->addStretch();
  auto* columna = new QVBoxLayout(this);
  columna->addWidget(Label1);
  columna->addLayout(fila);
}

}  // namespace dorvalis
