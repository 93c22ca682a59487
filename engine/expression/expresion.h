// The expression engine: syntax check and normalisation of expression text, the number
// conversions every part of the program shares, the compiler into the instruction table, the
// evaluator and the rounding routine.
//
// Positions that routines take and give count characters from 1; inside, the code works on
// std::string with 0-based indexes but keeps every count, limit and result.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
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
  // The compilation the table came from, carried by its copies; 0 for a table made by hand. The
  // program the evaluator derives from a table is known by it: a table changed in place after its
  // compilation must have it set back to 0. Not part of the table's value.
  std::uint64_t Sello = 0;
  bool operator==(const TablaInstrucciones& o) const {
    return Instrucciones == o.Instrucciones && NumInstrucciones == o.NumInstrucciones && Registros == o.Registros &&
           NumRegistros == o.NumRegistros;
  }
};

// The program derived from a table (see programa.h): one step of it.
struct PasoPrograma {
  std::uint16_t Codigo = 0;  // the step, see evaluador.cpp
  std::int16_t Destino = 0;  // register of the run that receives the result
  std::int16_t A = 0;        // left operand register (0 = X)
  std::int16_t B = 0;        // right operand or argument register, or a failure code
  double K = 0;              // the constant operand of the steps that have one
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
  // A program of one arithmetic step on X, which EvalúaExpresión runs inline.
  bool UnPaso = false;
  // The table's register of the value: the destination of its last instruction.
  std::int16_t DestinoTabla = 0;
  TablaInstrucciones Tabla;  // kept only when Recorre

  // What the program was derived from: the table's stamp (0 for one made by hand), its
  // instructions and the registers read as constants.
  std::uint64_t Sello = 0;
  std::int16_t NumInstrucciones = -1;
  std::vector<Instruccion> Instrucciones;
  std::vector<std::pair<std::int16_t, double>> Constantes;
};

// Module state of the expression engine (one instance per thread of work).
struct EstadoExpresion {
  TablaInstrucciones Tabla;
  std::int16_t CodigoError = 0;     // 0, or 5, 6, 11 from the last failing evaluation or number read
  ProgramaEvaluacion Programa;      // the program EvalúaExpresión runs, derived from Tabla
  // The stamp of the table EvalúaExpresión runs directly, without a check: a compiled table whose
  // program is current and writes inside the table's registers. SinSelloDirecto, which no table
  // has, while there is none. While Tabla has this stamp, Resultado is what its register of the
  // value holds: the evaluations that write it keep both.
  static constexpr std::uint64_t SinSelloDirecto = ~std::uint64_t{0};
  std::uint64_t SelloDirecto = SinSelloDirecto;
  double Resultado = 0;
  // The one-step program of that table when its value is X * Factor + Sumando, bit for bit,
  // wherever it is finite: the step then runs without choosing its operation.
  bool Afin = false;
  double Factor = 0;
  double Sumando = 0;
};

extern thread_local EstadoExpresion Expresion;
void ReiniciaExpresion();
// Expresión reached without the check of its first use that every other reach of it costs: the
// evaluation of the module's table runs millions of times. The pointer is set at the thread's
// first call.
extern constinit thread_local EstadoExpresion* ExpresionEnCurso;
EstadoExpresion& PrimerUsoExpresion();
inline EstadoExpresion& ExpresionDelHilo() {
  if (EstadoExpresion* const e = ExpresionEnCurso) [[likely]]
    return *e;
  return PrimerUsoExpresion();
}

// ---- Number conversions ----------------------------------------------------------------------

// The leading number of a text (0 when there is none); spaces are skipped. Throws failure 6 when
// the value is beyond the double range.
double ValorDecimal(const std::string& texto);
// The standard number text: 15 significant digits at most, "." point, no leading zero, exponent
// form ("1E+15", "1.5E-07") outside 1E-4 .. 1E15.
std::string TextoNumero(double valor);
// TextoNúmero preceded by a space when the value is not negative.
std::string TextoEspaciado(double valor);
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

// Compiles into the module's table; a constant operand on the right that overflows sets
// CódigoError, so the first evaluation fails with it.
void CompilaExpresion(const std::string& texto);
// The same compilation into tabla, with that code put in codigo. Texts holding a "Z" (which
// neither the check nor the symbolic engines produce) go on from the registers tabla already has.
void CompilaEn(const std::string& texto, TablaInstrucciones& tabla, std::int16_t& codigo);
// A stamp no compilation has had yet, for the table a compilation has just finished.
std::uint64_t NuevoSello();
// The value of tabla at x, computed on registers of its own: the table is only read, and nothing
// else is. A failing step stops the run and puts its code (5, 6 or 11) in código, which a run
// without failure leaves as it is; the value is then NaN.
double Evalua(const TablaInstrucciones& tabla, double x, std::int16_t& codigo);
// As Evalúa, leaving the register file of the run in registros: the checks that need the size of
// the intermediate values read them there.
double EvaluaEn(const TablaInstrucciones& tabla, double x, std::int16_t& codigo, std::vector<double>& registros);
// Evalúa on the module's table and CódigoError, with X and the value (of a run without failure)
// left in the table's registers, where ResultadoExpresión reads them.
void EvaluaExpresion(double x);
// Evaluates the table at x: false, with CódigoError cleared, where the expression has no value.
bool ValorEn(double x, double& valor);
// The value left by the last evaluation: the destination of the last instruction.
inline double ResultadoExpresion() {
  const EstadoExpresion& e = ExpresionDelHilo();
  if (e.Tabla.Sello == e.SelloDirecto) [[likely]] return e.Resultado;
  const auto& t = e.Tabla;
  return t.Registros[t.Instrucciones[t.NumInstrucciones].Destino];
}

double Redondea(double valor, int decimales);
std::int16_t ExponenteDecimal(double valor, std::int16_t& decimales);
double Secante(double x);
double Cosecante(double x);
double ArcoSeno(double x);

}  // namespace dorvalis
