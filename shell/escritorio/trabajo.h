// Workbench operations off the window's thread. The window keeps painting and answering while an
// operation runs on a worker; a status line shows it after a moment and offers to cancel it, and
// a cancelled operation leaves the workbench and the settings as they were.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QString>

#include "platform/avance.h"

class QAction;
class QLabel;
class QObject;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

namespace dorvalis {

class FrmGraficas;

class TrabajoVentana {
 public:
  // Operations that end sooner than this show nothing of the status line.
  static constexpr int MilisegundosSinLinea = 300;

  explicit TrabajoVentana(FrmGraficas& ventana);
  ~TrabajoVentana();
  TrabajoVentana(const TrabajoVentana&) = delete;
  TrabajoVentana& operator=(const TrabajoVentana&) = delete;

  // Starts the operation of the window's table on a worker, on a copy of the workbench text, and
  // returns at once; the text and the operations are locked until its result is applied.
  void Ejecuta(const QString& titulo, const std::string& operacion);
  // The same on one data line alone, whatever else the workbench holds: the worker's workbench
  // is that line, and the window's text gets the line, on a line of its own at its end, with the
  // answer after it. A cancelled run leaves no line behind.
  void EjecutaSobreLinea(const QString& titulo, const std::string& operacion, const std::string& linea);
  // From the click to the last of the operation's messages.
  bool EnCurso() const { return static_cast<bool>(corrida_); }
  // Asks the running operation to stop (Esc, the Cancel button).
  void Cancela();
  // Cancels the running operation and waits for its worker (a cancel stops it within a fraction
  // of a second); its result is dropped. The window closes after it.
  void Deten();

  // For the tests: called with the run's control before its worker starts, to hook its polls
  // (ControlOperacion::AlComprobar) and so decide when the operation goes on.
  std::function<void(ControlOperacion&)> AlEmpezar;
  // Called once an operation's answer is in the text, before its messages.
  std::function<void()> AlAplicar;

  // The status line's own widget, inside the window's status bar.
  QWidget* Linea() const { return linea_; }

 private:
  struct Corrida;
  void Empieza(const QString& titulo, const std::string& operacion);
  void Termina(Corrida* corrida);
  void Aplica(Corrida& corrida);
  void Cierra();
  void MuestraLinea();
  void Actualiza();
  void Bloquea();
  void Desbloquea();

  FrmGraficas& ventana_;
  QObject* contexto_;  // where the worker's call runs; deleting it drops the one still queued
  QWidget* linea_ = nullptr;
  QLabel* titulo_ = nullptr;
  QLabel* segundos_ = nullptr;
  QLabel* indicacion_ = nullptr;
  QPushButton* cancelar_ = nullptr;
  QProgressBar* barra_ = nullptr;
  QTimer* reloj_ = nullptr;
  QObject* escape_ = nullptr;  // the Esc key while an operation runs
  std::unique_ptr<Corrida> corrida_;
  std::vector<QPointer<QAction>> desactivadas_;
  bool bloqueada_ = false;
  bool soloLecturaAntes_ = false;
};

}  // namespace dorvalis
