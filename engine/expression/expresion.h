// The expression engine: syntax check and normalisation of expression text, the number
// conversions every part of the program shares, the compiler into the instruction table, the
// evaluator and the rounding routine.
//
// Positions that routines take and give count characters from 1; inside, the code works on
// std::string with 0-based indexes but keeps every count, limit and result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/expression/calculo.h"
#include "engine/expression/fallo.h"
#include "platform/servicios.h"

namespace dorvalis {

class CajaTexto;


// One three-address operation on the register file.
struct Instruccion {
  std::int16_t Operando1 = 0;  // left operand register (0 = X); unused by functions
  std::int16_t Operacion = 0;  // operation code, see below
  std::int16_t Operando2 = 0;  // right operand or function argument register (0 = X)
  std::int16_t Destino = 0;    // register that receives the result
  bool operator==(const Instruccion&) const = default;
};

enum CodigoOperacion : std::int16_t {
  OpSuma = 1, OpResta = 2, OpProducto = 3, OpDivision = 4, OpPotencia = 5,
  OpLog = 6, OpSin = 7, OpCos = 8, OpTan = 9, OpAtn = 10, OpExp = 11, OpSqr = 12,
  OpSec = 13, OpCosec = 14, OpArcsin = 15, OpSln = 128,
};

// The compiled table. Both arrays keep element 0: instructions count from 1, register 0 is X.
struct TablaInstrucciones {
  std::vector<Instruccion> Instrucciones{Instruccion{}};
  std::int16_t NumInstrucciones = 0;
  std::vector<double> Registros{0.0};
  std::int16_t NumRegistros = 0;
  bool operator==(const TablaInstrucciones&) const = default;
};

// ---- Number conversions ----------------------------------------------------------------------

// The leading number of a text (0 when there is none); spaces are skipped. Throws failure 6 when
// the value is beyond the double range.
double ValorDecimal(const std::string& texto);
// The standard number text: 15 significant digits at most, "." point, no leading zero, exponent
// form ("1E+15", "1.5E-07") outside 1E-4 .. 1E15.
std::string TextoNumero(double valor);
// TextoNúmero preceded by a space when the value is not negative.
std::string TextoEspaciado(double valor);
// TextoNúmero written out without its exponent, the plain number a data line takes:
// "1.5E-07" is ".00000015", "-1E+16" is "-10000000000000000".
std::string TextoLlano(double valor);
// The number in the user's regional format (separator of the platform, leading zero).
std::string TextoRegional(double valor);

// ---- Syntax check and validators -------------------------------------------------------------

// The check of a typed expression: true with the text normalised, or false with the reason in
// diagnosticos (shown by the caller). SintaxisValida gives the verdict alone.
bool Sintaxis(Calculo& cal, std::string& texto, Diagnosticos& diagnosticos);
bool SintaxisValida(Calculo& cal, std::string& texto);
std::string SimplificaSignos(const std::string& texto);
// ParejaValida's memory between the pairs of one text.
struct MemoriaPareja {
  std::string CaracterAnterior;
  bool PuntoVisto = false;
  bool EnExponente = false;
};
bool ParejaValida(const std::string& a, const std::string& b, bool reinicia, MemoriaPareja& memoria);
// Reads the number that starts at position p + 1 (1-based); fin gets the position of its last
// character. On overflow puts the failure's code in codigo and answers 0.
double LeeNumero(const std::string& texto, int p, int& fin, std::int16_t& codigo);
// The validators of data: false with the reason in diagnosticos.
bool NoNegativo(const std::string& texto, Diagnosticos& diagnosticos);
bool NoCero(const std::string& texto, Diagnosticos& diagnosticos);
bool OrdenCorrecto(const std::string& primero, const std::string& segundo, int modo, Diagnosticos& diagnosticos);
bool EvaluaConstante(Calculo& cal, std::string& texto, Diagnosticos& diagnosticos);
bool SinVariableX(const std::string& texto);
bool NumeroValido(const std::string& texto, double inferior, double superior);
// Key filter of the expression boxes: the code to insert, or 0 to refuse it (the box beeps).
int FiltraTecla(int tecla);
void SeleccionaTodo(CajaTexto& caja);

// ---- Compiler and evaluator ------------------------------------------------------------------

// Compiles the text into tabla; a constant operand on the right that overflows puts its code in
// codigo, so that the first evaluation after the compilation fails with it. Texts holding a "Z"
// (which neither the check nor the symbolic engines produce) go on from the registers tabla
// already has.
void CompilaEn(const std::string& texto, TablaInstrucciones& tabla, std::int16_t& codigo);
// The value of tabla at x, computed on registers of its own: the table is only read, and nothing
// else is. A failing step stops the run and puts its code (5, 6 or 11) in código, which a run
// without failure leaves as it is; the value is then NaN.
double Evalua(const TablaInstrucciones& tabla, double x, std::int16_t& codigo);
// As Evalúa, leaving the register file of the run in registros: the checks that need the size of
// the intermediate values read them there.
double EvaluaEn(const TablaInstrucciones& tabla, double x, std::int16_t& codigo, std::vector<double>& registros);

double Redondea(double valor, int decimales);
std::int16_t ExponenteDecimal(double valor, std::int16_t& decimales);
double Secante(double x);
double Cosecante(double x);
double ArcoSeno(double x);

}  // namespace dorvalis
