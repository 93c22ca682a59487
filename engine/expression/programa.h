// The program derived from an instruction table, once per table, to run it faster than walking
// it: constants folded, whole powers and operations with a constant operand given steps of their
// own, the whole powers of one base read off one chain, a product by a constant fused into the
// sum that uses it, a sine and a cosine of one value computed together, a sine or cosine of a
// register plus a constant done in one step, and the temporaries renumbered into a small register
// file. Every value it computes, and every failure code it reports, is bit for bit what Evalúa
// gives on the table: each step runs the evaluator's own operations on the same operands in the
// same order, a folded step is that operation run once on its constants, and steps are only joined
// or moved where the first failure keeps its code. The program's types are in expresion.h, where
// the module keeps the program of its own table.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/expression/expresion.h"

namespace dorvalis {

// Derives the program of tabla.
ProgramaEvaluacion DerivaPrograma(const TablaInstrucciones& tabla);
void DerivaPrograma(const TablaInstrucciones& tabla, ProgramaEvaluacion& programa);
// True when programa was derived from a table with these instructions and constants (or from this
// very compilation, by its stamp).
bool DerivadoDe(const ProgramaEvaluacion& programa, const TablaInstrucciones& tabla);

// The program of the module's table, derived again when the table is no longer the one it came
// from. EvalúaExpresión runs it.
const ProgramaEvaluacion& ProgramaExpresion();

// As Evalúa on the table the program came from.
double Evalua(const ProgramaEvaluacion& programa, double x, std::int16_t& codigo);

// The values at x[0..n) in valores[0..n), and in códigos the code of each point's first failing
// step, 0 where it has none (its value is then NaN). The points are computed a block at a time,
// each exactly as Evalúa computes it; a program that draws random numbers runs them one by one,
// in order, so that the draws fall as they would.
void EvaluaBloque(const ProgramaEvaluacion& programa, const double* x, double* valores, std::int16_t* codigos,
                  std::size_t n);

}  // namespace dorvalis
