// The report of a failure that escaped a workbench operation.
#include <string>

#include "workbench/mesa.h"

namespace dorvalis {

void MensajeErrorGeneral(int código, const std::string& descripción) {
  MensajeError("Se produjo el error número :" + std::to_string(código) + ". Tipo de error :" + descripción +
               ". Utilice valores diferentes para evitar" + " este tipo de error. El proceso solicitado se" +
               " cancelará.");
}

}  // namespace dorvalis
