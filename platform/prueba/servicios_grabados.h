// A recording stand-in for the platform, for tests: every message box is kept with its kind and
// text, retry/cancel boxes answer as told, and beeps are counted.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/servicios.h"

namespace dorvalis {

struct MensajeGrabado {
  ClaseMensaje clase;
  std::string texto;
  bool operator==(const MensajeGrabado&) const = default;
};

class ServiciosGrabados : public Servicios {
 public:
  // Installs itself as the active services and gives the previous ones back when destroyed.
  ServiciosGrabados();
  ~ServiciosGrabados() override;

  Respuesta Muestra(ClaseMensaje clase, const std::string& texto) override;
  void Pitido() override { ++pitidos; }
  std::string SeparadorDecimal() override { return separador; }
  std::string CarpetaPrograma() override { return carpeta.empty() ? Servicios::CarpetaPrograma() : carpeta; }
  void Espera(double segundos) override { esperado += segundos; }

  // Texts of the recorded messages, in order.
  std::vector<std::string> Textos() const;
  void Olvida() { mensajes.clear(); pitidos = 0; }

  std::vector<MensajeGrabado> mensajes;
  std::deque<Respuesta> respuestas;  // answers for retry/cancel boxes; Cancel when none is left
  int pitidos = 0;
  double esperado = 0;
  std::string separador = ".";
  std::string carpeta;

 private:
  Servicios* anteriores_;
};

}  // namespace dorvalis
