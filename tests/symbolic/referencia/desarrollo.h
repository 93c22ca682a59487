// Full and simplified expansion: the compiled instruction table is walked as the evaluator walks
// it, with a text in every register and text algebra in place of the arithmetic.
//
// Both walks expect Simbolico.Tabla to hold the table compiled from s and leave it as it was.
// Run-time failures (5, 6, 11) propagate to the caller.
#pragma once

#include <string>

namespace dorvalis::referencia {

// ---- Full expansion --------------------------------------------------------------------------

void DesarrolloCompleto(std::string& s);

// name(a), or the number when a is a plain number; a value without real result is failure 5.
std::string EnvuelveFuncion(const std::string& nombre, const std::string& a);
// Fraction-aware sum, difference, product and power of expression texts.
std::string SumaExpresiones(const std::string& a, const std::string& b);
std::string RestaExpresiones(const std::string& a, const std::string& b);
std::string MultiplicaExpresiones(const std::string& a, const std::string& b);
std::string PotenciaExpresiones(const std::string& a, const std::string& e);

std::string RestaSumas(const std::string& a, const std::string& b);
std::string CambiaSigno(const std::string& s);
// Product of two sum texts, multiplied out term by term.
std::string MultiplicaSumas(const std::string& a, const std::string& b);
std::string PotenciaBasica(const std::string& b, const std::string& e);
std::string PotenciaSuma(const std::string& b, const std::string& e);
// b multiplied by itself n times (n rounded to 16 bits, halves to even).
std::string PotenciaEntera(const std::string& b, const std::string& n);
std::string PotenciaMonomio(const std::string& m, const std::string& e);
// "(" & s & ")" when s has more than one term or factor, or is a power.
std::string Parentiza(const std::string& s);

// ---- Simplified expansion --------------------------------------------------------------------

// Like terms collected and constants folded, products of sums and quotients left standing.
void DesarrolloSimplificado(std::string& s);

std::string MultiplicaSimple(const std::string& a, const std::string& b);
std::string DivideSimple(const std::string& a, const std::string& b);
std::string PotenciaSimple(const std::string& a, const std::string& b);

}  // namespace dorvalis::referencia
