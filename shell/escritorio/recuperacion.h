// Nothing lost after a crash: while the workbench text has unsaved changes, the window keeps a
// copy of it, with the four functions and the view limits, in a recovery file of its own under
// the user's state folder. A save or a normal close removes it; a file left by a run that did not
// close normally is offered at the next start.
#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

class QLockFile;
class QTimer;

namespace dorvalis {

class FrmGraficas;

// Where the recovery files live: the XDG state folder of the user, "dorvalis/recuperacion".
QString CarpetaRecuperacion();

// No Q_OBJECT: lambdas do the connecting.
class RecuperacionVentana : public QObject {
 public:
  static constexpr int MilisegundosEntreCopias = 30000;

  explicit RecuperacionVentana(FrmGraficas& ventana);
  ~RecuperacionVentana() override;

  // Writes the copy now when the text has unsaved changes not copied yet (the timer and the end
  // of each operation call it); a text without unsaved changes removes it.
  void Copia();
  // The window closes normally: its copy goes.
  void Cierra();
  // The newest file left by a run that did not close normally, offered with one question;
  // answers whether it was restored. Either answer removes it; the others wait for another start.
  bool OfreceRecuperacion();

  // The file of this window (it exists only while there is a copy).
  QString Ruta() const { return ruta_; }
  // "Recuperar" (true) or "Descartar" unless a test answers it.
  std::function<bool(const QString& cuando)> PreguntaRecuperar;

 private:
  void Borra();
  bool Restaura(const QByteArray& contenido);

  FrmGraficas& ventana_;
  QString ruta_;
  std::unique_ptr<QLockFile> cerrojo_;
  QTimer* reloj_ = nullptr;
  bool pendiente_ = false;  // changes since the last copy
};

}  // namespace dorvalis
