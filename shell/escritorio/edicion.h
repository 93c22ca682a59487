// The Edición menu: undo and redo, the clipboard and select-all on the text box that has the
// focus (the workbench when none has), and find and replace in the workbench text.
#pragma once

#include <functional>

#include <QObject>
#include <QString>

class QWidget;

namespace dorvalis {

class FrmGraficas;

// No Q_OBJECT: lambdas do the connecting.
class EdicionVentana : public QObject {
 public:
  explicit EdicionVentana(FrmGraficas& ventana);

  void Deshacer();
  void Rehacer();
  void Cortar();
  void Copiar();
  // Through the box's key filter, as Ctrl+V is.
  void Pegar();
  void SeleccionarTodo();
  // Asks what to find, then finds it after the caret.
  void Buscar();
  // The last text looked for, after the caret and then from the start; false when it is not
  // there (the status line says so). Asks, as Buscar does, when nothing was looked for yet.
  bool BuscarSiguiente();
  // Asks what to replace and by what, then replaces the next one or all of them.
  void Reemplazar();
  // The next `buscado` after the caret (then from the start) replaced, or every one in a single
  // undo step; answers how many were replaced.
  int Reemplaza(const QString& buscado, const QString& nuevo, bool todos);

  // The dialogs unless a test answers them: false is a cancel.
  std::function<bool(QString& buscado)> PideBusqueda;
  std::function<bool(QString& buscado, QString& nuevo, bool& todos)> PideReemplazo;

 private:
  // The text box the clipboard items act on.
  QWidget* Destino() const;
  bool Encuentra(const QString& buscado);
  void Avisa(const QString& texto);

  FrmGraficas& ventana_;
  QString buscado_;
  QString nuevo_;
};

}  // namespace dorvalis
