// The dispatcher with its error trap.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

// Engine state an abandoned operation may have left behind.
void LimpiaEstadoExpresión() {
  Expresión.CódigoError = 0;
  Expresión.FunciónAdicional.clear();
}

}  // namespace

const FilaOperación* BuscaOperación(TablaOperaciones operaciones, std::string_view nombre) {
  auto fila = std::find_if(operaciones.begin(), operaciones.end(),
                           [&](const FilaOperación& f) { return f.nombre == nombre; });
  return fila == operaciones.end() ? nullptr : &*fila;
}

FinOperación EjecutaInstrucciones(TablaOperaciones operaciones, const std::string& nombre) {
  if (!Mesa.txtSalida) return FinOperación::Terminada;
  FinOperación fin = FinOperación::Terminada;
  std::string inicial;
  try {
    inicial = Mesa.txtSalida->Texto();
    LeeTextBox(*Mesa.txtSalida, Mesa.LíneasDatos);
    // Names are unique, so trying them in the table's order comes down to one exact lookup.
    if (const FilaOperación* fila = BuscaOperación(operaciones, nombre)) fila->método();
  } catch (...) {
    LimpiaEstadoExpresión();
    if (EsCancelación(std::current_exception())) {
      // Nobody is told, and no half answer stays behind.
      fin = FinOperación::Cancelada;
      if (Mesa.txtSalida->Texto() != inicial) Mesa.txtSalida->PonTexto(inicial);
    } else {
      const FalloTraducido fallo = TraduceFalloActual();
      MensajeErrorGeneral(fallo.código, fallo.descripción);
    }
  }
  LimpiaEstadoExpresión();
  return fin;
}

}  // namespace dorvalis
