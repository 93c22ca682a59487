// The program derived from an instruction table, once per table, to run it faster than walking
// it. DerivaPrograma translates the table into steps on value numbers and then runs its passes
// (derivacion.h), each of which may be switched off: constants folded, whole powers given steps of
// their own, a step already made on the same values made once, the whole powers of one base read
// off one chain, a product by a constant fused into the sum or difference that uses it, a sine and
// a cosine of one value computed together, a sine or cosine of a register plus, or times, a
// constant done in one step, runs of sums in one step; the last one gives the values a small
// register file. Every value it computes, and every failure code it reports, is bit for bit what
// Evalúa gives on the table: each step runs the evaluator's own operations on the same operands in
// the same order, a folded step is that operation run once on its constants, and steps are only
// joined or moved where the first failure keeps its code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"

namespace dorvalis {

// Which operands of a step are registers of the run; an operand that is not one is unused, or
// the constant K (see each step in pasos_programa.h).
enum OperandosPaso : std::uint8_t { SinRegistros = 0, RegistroA = 1, RegistroB = 2, RegistrosAB = 3 };

// One step of a program.
struct PasoPrograma {
  std::uint8_t Codigo = 0;     // the step, see pasos_programa.h
  std::uint8_t Operandos = 0;  // an OperandosPaso: which of A and B are read as registers
  std::int16_t Destino = 0;    // register of the run that receives the result
  std::int16_t A = 0;          // left operand register (0 = X)
  std::int16_t B = 0;          // right operand or argument register, or a count, an exponent, a code
  double K = 0;                // the constant operand of the steps that have one
  bool operator==(const PasoPrograma&) const = default;
};

struct ProgramaEvaluacion {
  // The steps in the table's order, ended by a last one that returns.
  std::vector<PasoPrograma> Pasos;
  // Registers of a run: X and the temporaries.
  int NumRegistros = 1;
  // Where the value is: a register of the run, or the constant when ResultadoConstante.
  std::int16_t Resultado = 0;
  bool ResultadoConstante = false;
  double Constante = 0;
  // A step draws random numbers (SLN of 0): points must then run one after another.
  bool ConAzar = false;
  // A table the derivation cannot follow (a register out of range): the program walks it.
  bool Recorre = false;
  // One sum, difference or product on X, whose result is the value: Evalúa computes it without
  // the run's dispatch.
  bool UnPaso = false;
  TablaInstrucciones Tabla;  // kept only when Recorre
};

// The passes DerivaPrograma runs, each on (true) or off. Off, a pass leaves the steps as it
// found them; the program still gives the same values and codes.
struct OpcionesDerivacion {
  bool PliegaConstantes = true;   // a step on constants is run once, at derivation
  bool PotenciasEnteras = true;   // a power by a whole constant from 1 to 64 has its own step
  bool QuitaRepetidos = true;     // a step on the same values as an earlier one is that one
  bool EncadenaPotencias = true;  // the whole powers of one base come off one chain
  bool SumaProducto = true;       // a product by a constant in the sum that reads it
  bool SenoCoseno = true;         // the sine and the cosine of one value in one step
  bool SenoDeSuma = true;         // the sine or cosine of a register plus, or times, a constant in one step
  bool UneSumas = true;           // a run of sums and differences in one step
};

// Derives the program of tabla.
ProgramaEvaluacion DerivaPrograma(const TablaInstrucciones& tabla, const OpcionesDerivacion& opciones = {});

// The steps of a program as text, one a line, for tests and for reading: "r2 = ProductoRK r0 3"
// (r0 is X), then "valor r2", and "azar" for a program that draws random numbers.
std::string TextoPrograma(const ProgramaEvaluacion& programa);

// As Evalúa on the table the program came from.
double Evalua(const ProgramaEvaluacion& programa, double x, std::int16_t& codigo);

// The values at x[0..n) in valores[0..n), and in códigos the code of each point's first failing
// step, 0 where it has none (its value is then NaN). The points are computed a block at a time,
// each exactly as Evalúa computes it; a program that draws random numbers runs them one by one,
// in order, so that the draws fall as they would.
void EvaluaBloque(const ProgramaEvaluacion& programa, const double* x, double* valores, std::int16_t* codigos,
                  std::size_t n);

}  // namespace dorvalis
