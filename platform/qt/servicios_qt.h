// The services of the desktop program, on Qt.
#pragma once

#include "platform/servicios.h"

namespace dorvalis {

class ServiciosQt : public Servicios {
 public:
  // Modal QMessageBox titled "Dorvalis", over the active window.
  Respuesta Muestra(ClaseMensaje clase, const std::string& texto) override;
  void Pitido() override;
  // Sleeps in an event loop that keeps windows painted but takes no user input.
  void Espera(double segundos) override;
  std::string CarpetaPrograma() override;
  std::string SeparadorDecimal() override;
};

}  // namespace dorvalis
