// The help window formAyuda ("Temas de ayuda"): the accepted notation, the graph under the mouse
// and the keys, files and export, the batch program, intersections and tables of values; three
// buttons still without a topic.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <QWidget>

#include "platform/qt/cajas_qt.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScreen;

namespace dorvalis {

// The notation topic, lines separated by CR LF.
std::string TextoNotacion();
std::string TextoRatonYTeclas();
std::string TextoArchivos();
std::string TextoLote();
std::string TextoInterseccionesYTablas();
std::string TextoResultados();

class FormAyuda : public QWidget {
  Q_OBJECT
 public:
  explicit FormAyuda(QWidget* padre = nullptr);
  ~FormAyuda() override;

  void cmdAyuda_Click(int i);
  // Shows the window on the given screen, all of it inside the screen's free area; Esc closes it.
  void MuestraEn(QScreen* pantalla);
  CajaTextoMultilinea& CajaAyuda() { return *cajaAyuda_; }

  QLabel* Label1 = nullptr;
  std::array<QPushButton*, 8> cmdAyuda{};
  QPlainTextEdit* txtAyuda = nullptr;

 private:
  std::unique_ptr<CajaTextoMultilinea> cajaAyuda_;
  bool movido_ = false;  // placed once: later shows keep where the user left it
};

}  // namespace dorvalis
