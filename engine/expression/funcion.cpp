#include "engine/expression/funcion.h"

namespace dorvalis {

FuncionCompilada::FuncionCompilada(const std::string& texto, const OpcionesDerivacion& opciones) : texto_(texto) {
  CompilaEn(texto_, tabla_, codigoCompilacion_);
  programa_ = DerivaPrograma(tabla_, opciones);
}

void FuncionCompilada::EvaluaBloque(const double* x, double* valores, std::int16_t* codigos, std::size_t n) const {
  dorvalis::EvaluaBloque(programa_, x, valores, codigos, n);
}

TablaInstrucciones CompilaTabla(const std::string& texto) {
  TablaInstrucciones tabla;
  CompilaEn(texto, tabla, Expresion.CodigoError);
  return tabla;
}

FuncionCompilada CompilaFuncion(const std::string& texto) {
  FuncionCompilada funcion(texto);
  if (funcion.CodigoCompilacion() != 0) Expresion.CodigoError = funcion.CodigoCompilacion();
  return funcion;
}

bool ValorEn(const FuncionCompilada& funcion, double x, double& valor) {
  std::int16_t codigo = Expresion.CodigoError;
  const double v = funcion.Evalua(x, codigo);
  if (codigo != 0) {
    Expresion.CodigoError = 0;
    return false;
  }
  valor = v;
  return true;
}

}  // namespace dorvalis
