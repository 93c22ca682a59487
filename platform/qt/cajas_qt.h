// The program's text boxes over Qt widgets. The program counts characters (code points) and
// separates lines with CR LF; Qt counts UTF-16 units and keeps one separator per line break.
#pragma once

#include "platform/servicios.h"

class QLineEdit;
class QPlainTextEdit;

namespace dorvalis {

class CajaTextoMultilinea : public CajaTexto {
 public:
  explicit CajaTextoMultilinea(QPlainTextEdit* caja) : caja_(caja) {}
  std::string Texto() const override;
  // Keeps the edit undoable; when the new text only extends the old one, only the tail is added.
  // The caret then goes to the start, or to the end in a box that follows its end.
  void PonTexto(const std::string& texto) override;
  // For a worksheet whose answers are appended: new text scrolls into view.
  void SigueAlFinal(bool sigue) { sigueAlFinal_ = sigue; }
  int InicioSeleccion() const override;
  int LongitudSeleccion() const override;
  void Selecciona(int inicio, int longitud) override;
  void Enfoca() override;
  bool Bloqueada() const override;
  void PonBloqueada(bool bloqueada) override;
  QPlainTextEdit* Control() const { return caja_; }

 private:
  QPlainTextEdit* caja_;
  bool sigueAlFinal_ = false;
};

class CajaTextoLinea : public CajaTexto {
 public:
  explicit CajaTextoLinea(QLineEdit* caja) : caja_(caja) {}
  std::string Texto() const override;
  void PonTexto(const std::string& texto) override;
  int InicioSeleccion() const override;
  int LongitudSeleccion() const override;
  void Selecciona(int inicio, int longitud) override;
  void Enfoca() override;
  bool Bloqueada() const override;
  void PonBloqueada(bool bloqueada) override;
  QLineEdit* Control() const { return caja_; }

 private:
  QLineEdit* caja_;
};

}  // namespace dorvalis
