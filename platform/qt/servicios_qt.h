// The services of the desktop program, on Qt.
#pragma once

#include "platform/servicios.h"

namespace dorvalis {

class ServiciosQt : public Servicios {
 public:
  // Modal QMessageBox titled "Dorvalis", over the active window.
  Respuesta Muestra(ClaseMensaje clase, const std::string& texto) override;
  void Pitido() override;
  // A timer of the event loop calls luego once the time has really passed; the loop goes on
  // meanwhile, windows and user input included.
  void Tras(double segundos, std::function<void()> luego) override;
  std::string CarpetaPrograma() override;
  std::string SeparadorDecimal() override;
};

}  // namespace dorvalis
