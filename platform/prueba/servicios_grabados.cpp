/*
 * Keeps messages in arrival order and draws on the prepared answers just for Reintentar boxes.
 */
#include "platform/prueba/servicios_grabados.h"

namespace dorvalis {

ServiciosGrabados::ServiciosGrabados() : anteriores_(&ServiciosActivos()) {
  Siembra(12345);
  // The active services were saved in the initializer list, before this object replaces them;
  // nested instances must therefore be destroyed in reverse order.
  FijaServicios(this);
}

ServiciosGrabados::~ServiciosGrabados() { FijaServicios(anteriores_); }

Respuesta ServiciosGrabados::Muestra(ClaseMensaje clase, const std::string& texto) {
  mensajes.push_back({clase, texto});
  if (clase != ClaseMensaje::Reintentar) return Respuesta::Aceptar;
  if (respuestas.empty()) return Respuesta::Cancelar;
  Respuesta r = respuestas.front();
  respuestas.pop_front();
  return r;
}

std::vector<std::string> ServiciosGrabados::Textos() const {
  std::vector<std::string> textos;
  for (const auto& m : mensajes) textos.push_back(m.texto);
  return textos;
}

}  // namespace dorvalis
