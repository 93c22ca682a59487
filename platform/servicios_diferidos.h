// The services of an operation that runs away from the window: every message box and beep is
// kept, in order, for the window to show once the operation has handed back its result (every
// box of an operation has only an OK button, so nothing waits on an answer). The settings an
// operation reads are copies of the window's, and its random draws come from a copy of the
// window's generator, which the window takes back afterwards.
#pragma once

#include <string>
#include <vector>

#include "platform/servicios.h"

namespace dorvalis {

// A message box, or a beep, of an operation.
struct AvisoOperacion {
  bool pitido = false;
  ClaseMensaje clase = ClaseMensaje::Mensaje;
  std::string texto;
  bool operator==(const AvisoOperacion&) const = default;
};

class ServiciosDiferidos : public Servicios {
 public:
  ServiciosDiferidos(std::string carpeta, std::string separador, const GeneradorUniforme& generador);

  Respuesta Muestra(ClaseMensaje clase, const std::string& texto) override;
  void Pitido() override;
  // Sleeps, awake to a cancellation of the operation of this thread.
  void Espera(double segundos) override;
  std::string CarpetaPrograma() override { return carpeta_; }
  std::string SeparadorDecimal() override { return separador_; }

  const std::vector<AvisoOperacion>& Avisos() const { return avisos_; }

 private:
  std::string carpeta_;
  std::string separador_;
  std::vector<AvisoOperacion> avisos_;
};

}  // namespace dorvalis
