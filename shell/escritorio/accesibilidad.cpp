// What a screen reader hears of the window: a name for every control that takes the focus or
// shows a value, distinct where the controls differ, and a description of the graph that says
// what is plotted, the window's limits and the cursor's position and values.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>

#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/frm_graficas.h"

namespace dorvalis {

namespace {

// A plain widget is announced as a filler; the graph is a picture that takes the focus.
QAccessibleInterface* AccesibleGrafica(const QString&, QObject* objeto) {
  // Qt asks the factory about objects of many classes; null for anything but the graph's viewer
  // makes it go on to other factories and its own interfaces. The interface made here passes to
  // Qt, which keeps and deletes it.
  auto* visor = qobject_cast<VisorQt*>(objeto);
  return visor ? new QAccessibleWidget(visor, QAccessible::Graphic) : nullptr;
}

// An empty description leaves the control's own as it was instead of erasing it.
void Nombra(QWidget* control, const QString& nombre, const QString& descripcion = {}) {
  control->setAccessibleName(nombre);
  if (!descripcion.isEmpty()) control->setAccessibleDescription(descripcion);
}

}  // namespace

// The controls and frames must exist before this runs, because it reads titles and connects
// signals. The function that describes the graph also stays in describeGrafica_, since a change of
// derivatives or of the result gives none of the signals connected below.
void FrmGraficas::NombraControles() {
  // A static initialiser runs once per process, so a second window does not install the factory
  // again; the comma gives the flag its value.
  static const bool fabrica = (QAccessible::installFactory(AccesibleGrafica), true);
  (void)fabrica;

  // For i = 2 the tick is heard as "Dibujar f2(X)", the text box as "f2(X)" and the value as
  // "Valor de f2(X) en el cursor".
  for (int i = 0; i < NumeroFunciones; ++i) {
    const QString f = QStringLiteral("f%1(X)").arg(i);
    Nombra(chkfx[i], QStringLiteral("Dibujar %1").arg(f));
    Nombra(txtfx[i], f, QStringLiteral("Función %1 de la variable X").arg(f));
    Nombra(txtFxValor[i], QStringLiteral("Valor de %1 en el cursor").arg(f));
  }
  Nombra(txtX, QStringLiteral("Posición X del cursor"));
  Nombra(txtMenosX, QStringLiteral("Extremo izquierdo"));
  Nombra(txtMasX, QStringLiteral("Extremo derecho"));
  Nombra(txtMenosY, QStringLiteral("Extremo inferior"));
  Nombra(txtMasY, QStringLiteral("Extremo superior"));
  // The order is that of the indices of txtPuntosExtremos, right before left and top before
  // bottom; swapping two texts would name the wrong box.
  const char* nuevos[4] = {"Nuevo extremo derecho", "Nuevo extremo izquierdo", "Nuevo extremo superior",
                           "Nuevo extremo inferior"};
  for (int k = 0; k < 4; ++k) Nombra(txtPuntosExtremos[k], QString::fromUtf8(nuevos[k]));
  Nombra(vsEjeY, Frame5->title());
  Nombra(hsx, Frame3->title());
  Nombra(hsEjeX, Frame6->title());
  Nombra(txtSalida, QStringLiteral("Mesa de trabajo"),
         QStringLiteral("Los datos de las operaciones y sus respuestas, que se añaden al final"));

  Nombra(VisorFunciones, QStringLiteral("Gráfica de las funciones"));
  // Reads the controls afresh at each call, so it needs no state of its own. A function counts as
  // drawn when it is ticked and its text is not empty.
  const auto describe = [this] {
    QStringList dibujadas;
    for (int i = 0; i < NumeroFunciones; ++i)
      if (chkfx[i]->isChecked() && !txtfx[i]->text().isEmpty())
        dibujadas << QStringLiteral("f%1(X)=%2").arg(i).arg(txtfx[i]->text());
    QString texto = dibujadas.isEmpty() ? QStringLiteral("Ninguna función dibujada.")
                                        : QStringLiteral("Dibujadas: %1.").arg(dibujadas.join(QStringLiteral(", ")));
    texto += QStringLiteral(" Ventana de %1 a %2 y de %3 a %4.")
                 .arg(txtMenosX->text(), txtMasX->text(), txtMenosY->text(), txtMasY->text());
    // The value boxes' texts are simplified, which turns line breaks and runs of blanks into
    // single spaces before they are joined with semicolons.
    QStringList cursor{QStringLiteral("Cursor en %1").arg(txtX->text())};
    for (int i = 0; i < NumeroFunciones; ++i)
      if (chkfx[i]->isChecked() && !txtfx[i]->text().isEmpty()) cursor << txtFxValor[i]->text().simplified();
    texto += QLatin1Char(' ') + cursor.join(QStringLiteral("; ")) + QLatin1Char('.');
    // Order 0 is the first derivative and 1 the second, so DibujarDerivada[1][1] is heard as
    // "f1″(X)".
    QStringList derivadas;
    for (int i = 0; i < NumeroFunciones; ++i)
      for (int orden = 0; orden < 2; ++orden)
        if (chkfx[i]->isChecked() && grafica.DibujarDerivada[i][orden])
          derivadas << QStringLiteral("f%1%2(X)").arg(i).arg(orden == 0 ? QStringLiteral("′") : QStringLiteral("″"));
    if (!derivadas.isEmpty()) texto += QStringLiteral(" Derivadas: %1.").arg(derivadas.join(QStringLiteral(", ")));
    if (grafica.MostrarResultados && grafica.HayResultado()) {
      const ResultadoDibujado& r = grafica.Resultado();
      QStringList partes;
      if (!r.funcion.empty()) partes << QStringLiteral("f(X)=") + QString::fromStdString(r.funcion);
      for (const PuntoResultado& p : r.puntos) partes << QString::fromStdString(p.rotulo);
      if (r.conArea) partes << QStringLiteral("área sombreada");
      if (r.conRecta) partes << QStringLiteral("recta");
      texto += QStringLiteral(" Resultado: %1.").arg(partes.join(QStringLiteral(", ")));
    }
    VisorFunciones->setAccessibleDescription(texto);
  };
  describeGrafica_ = describe;
  // The viewer is the context of these connections, so Qt drops them when it is destroyed.
  for (QLineEdit* caja : {txtX, txtMenosX, txtMasX, txtMenosY, txtMasY})
    connect(caja, &QLineEdit::textChanged, VisorFunciones, describe);
  for (int i = 0; i < NumeroFunciones; ++i) {
    connect(txtFxValor[i], &QLineEdit::textChanged, VisorFunciones, describe);
    connect(chkfx[i], &QCheckBox::toggled, VisorFunciones, describe);
  }
  // The first call gives the graph a description before any signal has arrived.
  describe();
}

}  // namespace dorvalis
