// The report of a failure that escaped a workbench operation.
#include <string>

#include "workbench/mesa.h"

namespace dorvalis {

void MensajeErrorGeneral(int codigo, const std::string& descripcion) {
  MensajeError("Se produjo el error número :" + std::to_string(codigo) + ". Tipo de error :" + descripcion +
               ". Utilice valores diferentes para evitar" + " este tipo de error. El proceso solicitado se" +
               " cancelará.");
}

}  // namespace dorvalis
