// Full and simplified expansion: the compiled instruction table is walked as the evaluator walks
// it, with a text in every register and text algebra in place of the arithmetic.
//
// Both walks take the table compiled from s, which they only read.
// Run-time failures (5, 6, 11) propagate to the caller.
#pragma once

#include <string>

#include "engine/expression/expresion.h"
#include "platform/avance.h"
#include "engine/expression/calculo.h"

namespace dorvalis {

// ---- Full expansion --------------------------------------------------------------------------

// The walks take the table compiled from s (CompilaTabla) and leave their answer in s.
void DesarrolloCompleto(Calculo& cal, const TablaInstrucciones& tabla, std::string& s);

// name(a), or the number when a is a plain number; a value without real result is failure 5.
std::string EnvuelveFuncion(const std::string& nombre, const std::string& a);
// Fraction-aware sum, difference, product and power of expression texts.
std::string SumaExpresiones(Calculo& cal, const std::string& a, const std::string& b);
std::string RestaExpresiones(Calculo& cal, const std::string& a, const std::string& b);
std::string MultiplicaExpresiones(Calculo& cal, const std::string& a, const std::string& b);
std::string PotenciaExpresiones(Calculo& cal, const std::string& a, const std::string& e);

std::string RestaSumas(Calculo& cal, const std::string& a, const std::string& b);
std::string CambiaSigno(const std::string& s);
// Product of two sum texts, multiplied out term by term.
std::string MultiplicaSumas(Calculo& cal, const std::string& a, const std::string& b);
std::string PotenciaBasica(Calculo& cal, const std::string& b, const std::string& e);
std::string PotenciaSuma(Calculo& cal, const std::string& b, const std::string& e);
// b multiplied by itself n times (n rounded to 16 bits, halves to even). A power certain to
// outgrow the text limit ends with the overflow before any product.
std::string PotenciaEntera(Calculo& cal, const std::string& b, const std::string& n);
// Whether the expansion of b^n is certain to reach the text limit, known from the terms of b and
// n alone; false whenever that is not certain. A coefficient that overflows on the way is the
// same failure.
bool DesbordaSeguro(const std::string& b, int n);
// b multiplied by itself veces - 1 times (veces >= 1), r = MultiplicaExpresiones(r, b) from r = b,
// product k counted as step k of tramo.
std::string PotenciaPorProductos(Calculo& cal, const std::string& b, int veces, TramoAvance& tramo);
std::string PotenciaMonomio(Calculo& cal, const std::string& m, const std::string& e);
// "(" & s & ")" when s has more than one term or factor, or is a power.
std::string Parentiza(const std::string& s);

// ---- Simplified expansion --------------------------------------------------------------------

// Like terms collected and constants folded, products of sums and quotients left standing.
void DesarrolloSimplificado(Calculo& cal, const TablaInstrucciones& tabla, std::string& s);

std::string MultiplicaSimple(Calculo& cal, const std::string& a, const std::string& b);
std::string DivideSimple(Calculo& cal, const std::string& a, const std::string& b);
std::string PotenciaSimple(Calculo& cal, const std::string& a, const std::string& b);

}  // namespace dorvalis
