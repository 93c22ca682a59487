/*
 * Compiles a text into its table and derived program, and carries failure codes between
 * compilation, the Calculo and evaluation.
 */
#include "engine/expression/funcion.h"

#include "engine/expression/calculo.h"

namespace dorvalis {

FuncionCompilada::FuncionCompilada(const std::string& texto, const OpcionesDerivacion& opciones) : texto_(texto) {
  CompilaEn(texto_, tabla_, codigoCompilacion_);
  // Must follow CompilaEn, which fills the table read here.
  programa_ = DerivaPrograma(tabla_, opciones);
}

void FuncionCompilada::EvaluaBloque(const double* x, double* valores, std::int16_t* codigos, std::size_t n) const {
  dorvalis::EvaluaBloque(programa_, x, valores, codigos, n);
}

TablaInstrucciones CompilaTabla(Calculo& cal, const std::string& texto) {
  TablaInstrucciones tabla;
  CompilaEn(texto, tabla, cal.CodigoError);
  return tabla;
}

FuncionCompilada CompilaFuncion(Calculo& cal, const std::string& texto) {
  FuncionCompilada funcion(texto);
  // Copied only when nonzero, so an earlier pending code survives.
  if (funcion.CodigoCompilacion() != 0) cal.CodigoError = funcion.CodigoCompilacion();
  return funcion;
}

bool ValorEn(Calculo& cal, const FuncionCompilada& funcion, double x, double& valor) {
  // Starting from the pending code makes it fail this call even if the evaluation succeeds;
  // clearing it below frees the next call.
  std::int16_t codigo = cal.CodigoError;
  const double v = funcion.Evalua(x, codigo);
  if (codigo != 0) {
    cal.CodigoError = 0;
    return false;
  }
  valor = v;
  return true;
}

}  // namespace dorvalis
