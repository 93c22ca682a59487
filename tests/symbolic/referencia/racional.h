// Rational functions of X as text: loading a compiled expression into "(N)/(D)" or a
// polynomial, and the text arithmetic the load walks the instruction table with.
#pragma once

#include <string>

namespace dorvalis::referencia {

// Error of a load whose exponent or function argument holds X, or whose many-term base has a
// non-integer exponent.
inline constexpr int FalloNoRacional = 129;

// Walks the table compiled for texto (Simbolico.Tabla), with texts in the registers.
// On success texto becomes the display text of the function and CódigoError 0. On failure texto
// stays, CódigoError gets the code and the message is shown (5, 6, 11, 129); a failure that has
// no message of its own here goes on to the caller's trap. The instruction table is left as found.
void CargaFuncionRacional(std::string& texto);

// The text arithmetic: polynomial or "(N)/(D)" operands, none changed. Nothing is cancelled,
// except that a quotient that divides exactly is the polynomial quotient.
std::string SumaRacional(const std::string& a, const std::string& b);
std::string RestaRacional(const std::string& a, const std::string& b);
std::string MultiplicaRacional(const std::string& a, const std::string& b);
std::string DivideRacional(const std::string& a, const std::string& b);
// a to the power e, e the display text of a constant.
std::string PotenciaRacional(const std::string& a, const std::string& e);

// The message a failed load shows, empty for codes without one.
std::string MensajeCargaRacional(int codigo);

}  // namespace dorvalis::referencia
