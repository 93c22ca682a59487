// The dispatcher with its error trap.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

// What an abandoned operation may have left in its calculation.
void LimpiaCalculo(Calculo& cal) {
  cal.CodigoError = 0;
  cal.FuncionAdicional.clear();
  cal.Profundidad = 0;
}

}  // namespace

const FilaOperacion* BuscaOperacion(TablaOperaciones operaciones, std::string_view nombre) {
  auto fila = std::find_if(operaciones.begin(), operaciones.end(),
                           [&](const FilaOperacion& f) { return f.nombre == nombre; });
  return fila == operaciones.end() ? nullptr : &*fila;
}

FinOperacion EjecutaInstrucciones(Mesa& mesa, TablaOperaciones operaciones, const std::string& nombre) {
  if (!mesa.txtSalida) return FinOperacion::Terminada;
  FinOperacion fin = FinOperacion::Terminada;
  std::string inicial;
  try {
    inicial = mesa.txtSalida->Texto();
    LeeTextBox(mesa, *mesa.txtSalida, mesa.LineasDatos);
    // Names are unique, so trying them in the table's order comes down to one exact lookup.
    if (const FilaOperacion* fila = BuscaOperacion(operaciones, nombre)) fila->metodo(mesa);
  } catch (...) {
    LimpiaCalculo(mesa.cal);
    if (EsCancelacion(std::current_exception())) {
      // Nobody is told, and no half answer stays behind.
      fin = FinOperacion::Cancelada;
      if (mesa.txtSalida->Texto() != inicial) mesa.txtSalida->PonTexto(inicial);
    } else {
      const FalloTraducido fallo = TraduceFalloActual();
      MensajeErrorGeneral(fallo.codigo, fallo.descripcion);
    }
  }
  LimpiaCalculo(mesa.cal);
  return fin;
}

}  // namespace dorvalis
