// The dispatcher with its error trap.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

// Engine state an abandoned operation may have left behind.
void LimpiaEstadoExpresion() {
  Expresion.CodigoError = 0;
  Expresion.FuncionAdicional.clear();
}

}  // namespace

const FilaOperacion* BuscaOperacion(TablaOperaciones operaciones, std::string_view nombre) {
  auto fila = std::find_if(operaciones.begin(), operaciones.end(),
                           [&](const FilaOperacion& f) { return f.nombre == nombre; });
  return fila == operaciones.end() ? nullptr : &*fila;
}

FinOperacion EjecutaInstrucciones(TablaOperaciones operaciones, const std::string& nombre) {
  if (!Mesa.txtSalida) return FinOperacion::Terminada;
  FinOperacion fin = FinOperacion::Terminada;
  std::string inicial;
  try {
    inicial = Mesa.txtSalida->Texto();
    LeeTextBox(*Mesa.txtSalida, Mesa.LineasDatos);
    // Names are unique, so trying them in the table's order comes down to one exact lookup.
    if (const FilaOperacion* fila = BuscaOperacion(operaciones, nombre)) fila->metodo();
  } catch (...) {
    LimpiaEstadoExpresion();
    if (EsCancelacion(std::current_exception())) {
      // Nobody is told, and no half answer stays behind.
      fin = FinOperacion::Cancelada;
      if (Mesa.txtSalida->Texto() != inicial) Mesa.txtSalida->PonTexto(inicial);
    } else {
      const FalloTraducido fallo = TraduceFalloActual();
      MensajeErrorGeneral(fallo.codigo, fallo.descripcion);
    }
  }
  LimpiaEstadoExpresion();
  return fin;
}

}  // namespace dorvalis
