// The program derived from an instruction table, once per table, to run it faster than walking
// it: constants folded, whole powers and operations with a constant operand given steps of their
// own, and the temporaries renumbered into a small register file. Every value it computes, and
// every failure code it reports, is bit for bit what Evalúa gives on the table: each step is the
// evaluator's own operation on the same operands, checked the same way, and a folded step is that
// operation run once on its constants.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/expression/expresion.h"

namespace dorvalis {

struct PasoPrograma {
  std::uint16_t Código = 0;  // the step, see evaluador.cpp
  std::int16_t Destino = 0;  // register of the run that receives the result
  std::int16_t A = 0;        // left operand register (0 = X)
  std::int16_t B = 0;        // right operand or argument register, or a failure code
  double K = 0;              // the constant operand of the steps that have one
};

struct ProgramaEvaluación {
  // The steps in the table's order, ended by a last one that returns.
  std::vector<PasoPrograma> Pasos;
  // Registers of a run: X and the temporaries.
  int NúmRegistros = 1;
  // Where the value is: a register of the run, or the constant when ResultadoConstante.
  std::int16_t Resultado = 0;
  bool ResultadoConstante = false;
  double Constante = 0;
  // A step draws random numbers (SLN of 0): points must then run one after another.
  bool ConAzar = false;
  // A table the derivation cannot follow (a register out of range): the program walks it.
  bool Recorre = false;
  TablaInstrucciones Tabla;  // kept only when Recorre

  // What the program was derived from: the table's stamp (0 for one made by hand), its
  // instructions and the registers read as constants.
  std::uint64_t Sello = 0;
  std::int16_t NúmInstrucciones = -1;
  std::vector<Instrucción> Instrucciones;
  std::vector<std::pair<std::int16_t, double>> Constantes;
};

// Derives the program of tabla.
ProgramaEvaluación DerivaPrograma(const TablaInstrucciones& tabla);
void DerivaPrograma(const TablaInstrucciones& tabla, ProgramaEvaluación& programa);
// True when programa was derived from a table with these instructions and constants (or from this
// very compilation, by its stamp).
bool DerivadoDe(const ProgramaEvaluación& programa, const TablaInstrucciones& tabla);

// The program of the module's table, derived again when the table is no longer the one it came
// from. EvalúaExpresión runs it.
const ProgramaEvaluación& ProgramaExpresión();

// As Evalúa on the table the program came from.
double Evalúa(const ProgramaEvaluación& programa, double x, std::int16_t& código);

// The values at x[0..n) in valores[0..n), and in códigos the code of each point's first failing
// step, 0 where it has none (its value is then NaN). The points are computed a block at a time,
// each exactly as Evalúa computes it; a program that draws random numbers runs them one by one,
// in order, so that the draws fall as they would.
void EvalúaBloque(const ProgramaEvaluación& programa, const double* x, double* valores, std::int16_t* códigos,
                  std::size_t n);

}  // namespace dorvalis
