// A text box held in memory: the workbench of dorvalis-lote and of the tests.
#pragma once

#include <ostream>
#include <string>

#include "platform/servicios.h"

namespace dorvalis {

class CajaMemoria : public CajaTexto {
 public:
  // With a report stream, every selection is written there as one line "selección: " + the
  // selected text; without one the box stays silent.
  explicit CajaMemoria(std::ostream* informe = nullptr) : informe_(informe) {}

  std::string Texto() const override { return texto_; }
  void PonTexto(const std::string& texto) override;
  int InicioSeleccion() const override { return inicio_; }
  int LongitudSeleccion() const override { return longitud_; }
  // Clamped to the text, as a real box does.
  void Selecciona(int inicio, int longitud) override;
  void Enfoca() override { ++enfoques; }
  bool Bloqueada() const override { return bloqueada_; }
  void PonBloqueada(bool bloqueada) override { bloqueada_ = bloqueada; }

  // The selected characters.
  std::string TextoSeleccionado() const;

  int enfoques = 0;

 private:
  std::ostream* informe_;
  std::string texto_;
  int inicio_ = 0;
  int longitud_ = 0;
  bool bloqueada_ = false;
};

}  // namespace dorvalis
