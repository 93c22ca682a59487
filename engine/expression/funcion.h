// A compiled function as a value: the instruction table of a text and the program derived from
// it, made once and only read afterwards. Whoever draws or studies a function keeps its own, and
// evaluating it reads nothing else, so that copies may be evaluated on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/expression/calculo.h"
#include "engine/expression/expresion.h"
#include "engine/expression/programa.h"

namespace dorvalis {

class FuncionCompilada {
 public:
  // Compiles the text, failing as CompilaEn fails, and derives its program with the passes given.
  explicit FuncionCompilada(const std::string& texto, const OpcionesDerivacion& opciones = {});

  const std::string& Texto() const { return texto_; }
  const TablaInstrucciones& Tabla() const { return tabla_; }
  const ProgramaEvaluacion& Programa() const { return programa_; }
  // The code of a constant on the right of an operation that overflowed (0 when none): it fails
  // the first evaluation after the compilation, in every use of the value that stands for a
  // fresh compilation.
  std::int16_t CodigoCompilacion() const { return codigoCompilacion_; }
  // The code that the first evaluation of a use starts from: the compilation's, or else the one
  // left from before.
  std::int16_t CodigoInicial(std::int16_t anterior) const { return codigoCompilacion_ ? codigoCompilacion_ : anterior; }

  // The value at x, as Evalúa gives it on the table: a failing step puts its code in codigo,
  // which a run without failure leaves as it is.
  double Evalua(double x, std::int16_t& codigo) const { return dorvalis::Evalua(programa_, x, codigo); }
  // The values at x[0..n), as EvaluaBloque gives them on the program.
  void EvaluaBloque(const double* x, double* valores, std::int16_t* codigos, std::size_t n) const;

 private:
  std::string texto_;
  TablaInstrucciones tabla_;
  std::int16_t codigoCompilacion_ = 0;
  ProgramaEvaluacion programa_;
};

// The table of the text alone, for the routines that walk a table instead of evaluating it; as
// CompilaFuncion, the compilation's code is left in the calculation's CodigoError.
TablaInstrucciones CompilaTabla(Calculo& cal, const std::string& texto);
// Compiles the text into a value; a compilation's code is left in the calculation's CodigoError,
// which fails the evaluation after it.
FuncionCompilada CompilaFuncion(Calculo& cal, const std::string& texto);
// The value at x: false, with CodigoError cleared, where the function has no value; a code left in
// CodigoError fails it too.
bool ValorEn(Calculo& cal, const FuncionCompilada& funcion, double x, double& valor);

}  // namespace dorvalis
