// The symbolic derivative: rewrites expression text into the text of its derivative with respect
// to X. Each pending derivative is marked "D(" ... ")D" inside the working text and replaced, one
// at a time, by the rule of its outermost operation. The result is not simplified beyond the sign
// folding of SimplificaSignos; its parentheses and factor order are part of the answer.
//
// Positions given to and taken by these routines count from 1.
#pragma once

#include <cstdint>
#include <string>

namespace dorvalis {

// The derivative of a text accepted by Sintaxis. Texts of 32 767 characters or more, given or
// produced on the way, end with the overflow failure (6).
std::string Deriva(const std::string& texto);

// Splits the working text at its leftmost request: antes gets what precedes "D(", después what
// follows ")D", and texto is left holding the request's content.
void ExtraeDerivada(std::string& antes, std::string& texto, std::string& despues);
// Rewrites one request's content, in place, into its derivative (which may hold new requests).
void DerivaUno(std::string& texto);

// Each rule answers true when it does not apply (text unchanged), false when it rewrote the text.
bool ReglaSuma(std::string& texto);
bool ReglaResta(std::string& texto);
bool ReglaProducto(std::string& texto);
bool ReglaCociente(std::string& texto);
bool ReglaPotencia(std::string& texto);

// The derivative text of texto split at the operator in position posición.
std::string DerivaSuma(const std::string& texto, int posicion);
std::string DerivaResta(const std::string& texto, int posicion);
std::string DerivaProducto(const std::string& texto, int posicion);
std::string DerivaCociente(const std::string& texto, int posicion);
std::string DerivaPotencia(const std::string& texto, int posicion);
// The derivative text of a function application "NAME(...)"; empty for an unknown name.
std::string DerivaFuncion(const std::string& texto);

// True when the parenthesis depth is 0 after character i. The scan keeps the depth in
// profundidad between calls: i = 1 resets it first, "(" adds one and ")" takes one away, so a
// scan calls it for every position in order, from the left or (starting at depth 0) from the right.
bool FueraDeParentesis(const std::string& texto, int i, std::int16_t& profundidad);

}  // namespace dorvalis
