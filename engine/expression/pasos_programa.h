// The steps of the program derived from a table, and the copies of the code that runs its blocks
// of points: one built for every x86-64 processor, one for those with AVX2 and FMA, chosen once
// at start-up. Both run the same operations in the same order, so their values and codes are the
// same bits. Internal to the expression engine.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/expression/programa.h"

namespace dorvalis::pasos {

// The steps. RR reads two registers, RK a register and the constant, KR the constant and a register.
enum CodigoPaso : std::uint8_t {
  PFin,
  PSumaRR, PSumaRK, PSumaKR,
  PRestaRR, PRestaRK, PRestaKR,
  PProductoRR, PProductoRK, PProductoKR,
  PDivisionRR, PDivisionRK, PDivisionKR,
  PPotenciaRR, PPotenciaRK, PPotenciaKR,
  PPotenciaEntera,  // a register to a whole constant from 1 to 64 (in B), on a processor with fma
  PLog, PSin, PCos, PTan, PAtn, PExp, PSqr, PSec, PCosec, PArcsin, PSln,
  PCarga,  // the constant into a register
  PFalla,  // fails with the code in B: a step on constants that always fails
  // The whole powers of the register A whose exponents are the bits of K (bit e-1 for a^e, up to
  // a^64), read off one chain of products into the registers from Destino on, the lowest
  // exponent first; each is the power PPotenciaEntera gives. Only where every step from the
  // first power to the last can fail by overflow alone: the powers are checked together, at the
  // first one's place, and an overflow there is the code the later step would report.
  PEscalera,
  PSumaProducto,  // A + K * B: the product and then the sum, both of which can fail by overflow alone
  PSenoCoseno,  // the sine of B into Destino and its cosine into Destino + 1
  // The sine, or the cosine, of B + K: the sum and then the function, checked once. A sum that
  // overflows gives the function a value outside its range, so the code is the sum's.
  PSenoDeSuma, PCosenoDeSuma,
  // The sine, or the cosine, of K * B: the product and then the function, checked once, for the
  // same reason.
  PSenoDeProducto, PCosenoDeProducto,
  // A sum of B terms, in the B steps that follow it (PTérminoSuma), added left to right to -0, the
  // sum's neutral element: each term is f * g, f the register A or else the constant, g the
  // register B or else 1, as the term's Operandos say, so that u + r, u - r, u + K, u - K,
  // u + K * r and u + r * s each have their bits. Only where every step the sum replaces, and
  // every step between them, can fail by overflow alone: a term or a partial sum that overflows
  // makes every later sum non-finite, so the one check at the end is theirs.
  PSuma, PTerminoSuma,
  NumPasos
};

// What the derivation needs to know of each step.
struct PropiedadesPaso {
  const char* nombre;      // in the program's text
  std::uint8_t operandos;  // the OperandosPaso of the step (a PTérminoSuma has its own)
  bool soloDesborda;       // can fail by overflow alone, and draws no random number
  std::int16_t operacion;  // the table's operation it runs, 0 for the steps of the derivation
};

inline constexpr PropiedadesPaso Propiedades[NumPasos] = {
    {"Fin", SinRegistros, false, 0},
    {"SumaRR", RegistrosAB, true, OpSuma},
    {"SumaRK", RegistroA, true, OpSuma},
    {"SumaKR", RegistroB, true, OpSuma},
    {"RestaRR", RegistrosAB, true, OpResta},
    {"RestaRK", RegistroA, true, OpResta},
    {"RestaKR", RegistroB, true, OpResta},
    {"ProductoRR", RegistrosAB, true, OpProducto},
    {"ProductoRK", RegistroA, true, OpProducto},
    {"ProductoKR", RegistroB, true, OpProducto},
    {"DivisionRR", RegistrosAB, false, OpDivision},
    {"DivisionRK", RegistroA, false, OpDivision},
    {"DivisionKR", RegistroB, false, OpDivision},
    {"PotenciaRR", RegistrosAB, false, OpPotencia},
    {"PotenciaRK", RegistroA, false, OpPotencia},
    {"PotenciaKR", RegistroB, false, OpPotencia},
    {"PotenciaEntera", RegistroA, true, OpPotencia},
    {"Log", RegistroB, false, OpLog},
    {"Sin", RegistroB, true, OpSin},
    {"Cos", RegistroB, true, OpCos},
    {"Tan", RegistroB, true, OpTan},
    {"Atn", RegistroB, true, OpAtn},
    {"Exp", RegistroB, true, OpExp},
    {"Sqr", RegistroB, false, OpSqr},
    {"Sec", RegistroB, false, OpSec},
    {"Cosec", RegistroB, false, OpCosec},
    {"Arcsin", RegistroB, false, OpArcsin},
    {"Sln", RegistroB, false, OpSln},
    {"Carga", SinRegistros, true, 0},
    {"Falla", SinRegistros, false, 0},
    {"Escalera", RegistroA, true, 0},
    {"SumaProducto", RegistrosAB, true, 0},
    {"SenoCoseno", RegistroB, false, 0},
    {"SenoDeSuma", RegistroB, true, 0},
    {"CosenoDeSuma", RegistroB, true, 0},
    {"SenoDeProducto", RegistroB, true, 0},
    {"CosenoDeProducto", RegistroB, true, 0},
    {"Suma", SinRegistros, true, 0},
    {"TerminoSuma", SinRegistros, true, 0},
};

// The three forms of a binary operation, PFin for a code that is not one.
struct FormasBinaria {
  std::uint8_t rr = PFin, rk = PFin, kr = PFin;
};
constexpr FormasBinaria Formas(std::int16_t operacion) {
  switch (operacion) {
    case OpSuma: return {PSumaRR, PSumaRK, PSumaKR};
    case OpResta: return {PRestaRR, PRestaRK, PRestaKR};
    case OpProducto: return {PProductoRR, PProductoRK, PProductoKR};
    case OpDivision: return {PDivisionRR, PDivisionRK, PDivisionKR};
    case OpPotencia: return {PPotenciaRR, PPotenciaRK, PPotenciaKR};
    default: return {};
  }
}

// The step of a function of the table, PFin for a code that is not one.
constexpr std::uint8_t PasoFuncion(std::int16_t operacion) {
  switch (operacion) {
    case OpLog: return PLog;
    case OpSin: return PSin;
    case OpCos: return PCos;
    case OpTan: return PTan;
    case OpAtn: return PAtn;
    case OpExp: return PExp;
    case OpSqr: return PSqr;
    case OpSec: return PSec;
    case OpCosec: return PCosec;
    case OpArcsin: return PArcsin;
    case OpSln: return PSln;
    default: return PFin;
  }
}

// A step with the operands its code reads.
constexpr PasoPrograma Paso(std::uint8_t codigo, std::int16_t destino, std::int16_t a, std::int16_t b, double k) {
  return PasoPrograma{codigo, Propiedades[codigo].operandos, destino, a, b, k};
}

// Points of a block run.
inline constexpr std::size_t Bloque = 64;

// One copy of the block runs. The one-point run is the baseline's everywhere: built for AVX2,
// with the powers inline, it measured no faster, and slower on the texts of many functions.
struct CopiaEjecucion {
  // The points x[0..n) of a program that runs in blocks, into valores and códigos as
  // EvalúaBloque gives them, on NúmRegistros * Bloque registers from r on.
  void (*Bloques)(const ProgramaEvaluacion& programa, const double* x, double* valores, std::int16_t* codigos,
                  std::size_t n, double* r);
};

// The services' random number, for SLN of 0: a call into the baseline code, so that no copy
// builds the generator's code of its own.
double SacaAleatorio();

extern const CopiaEjecucion CopiaBase;
#ifdef DORVALIS_COPIA_AVX2
extern const CopiaEjecucion CopiaAvx2;
#endif

// Whether this processor runs the AVX2 copy (false too in a build without one).
bool HayCopiaAvx2();
// For the tests, which run both copies: the baseline copy from now on (true), or the processor's
// again (false). Not for a process with other threads evaluating.
void UsaCopiaBase(bool base);

}  // namespace dorvalis::pasos
