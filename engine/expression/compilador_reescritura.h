// Pieces the two compilers share. CompilaEn works on tokens in one pass per operator
// class; CompilaPorReescritura rewrites the text one operation at a time and is the definition
// the fast one must match, table for table. The fast compiler hands any text outside the
// normalised form to the rewriting one, so both fail alike.
#pragma once

#include <cstdint>
#include <string>

#include "engine/expression/expresion.h"

namespace dorvalis {

void CompilaPorReescritura(const std::string& texto, TablaInstrucciones& tabla, std::int16_t& codigo);

namespace compilacion {

inline std::int16_t NuevaInstruccion(TablaInstrucciones& t) {
  t.NumInstrucciones = Entero16(t.NumInstrucciones + 1LL);
  t.Instrucciones.emplace_back();
  return t.NumInstrucciones;
}

inline std::int16_t NuevoRegistro(TablaInstrucciones& t, double valor) {
  t.NumRegistros = Entero16(t.NumRegistros + 1LL);
  t.Registros.push_back(valor);
  return t.NumRegistros;
}

// Text that neither the check nor the symbolic engines produce.
[[noreturn]] inline void TextoNoCompilable() { LanzaFallo(FalloArgumento); }

struct NombreFuncion {
  const char* nombre;
  std::int16_t codigo;
};

// Reduced in this order, so that ARCSIN is never read as SIN, nor COSEC as COS or SEC.
inline constexpr NombreFuncion Funciones[] = {
    {"ARCSIN", OpArcsin}, {"COSEC", OpCosec}, {"LOG", OpLog}, {"SIN", OpSin},
    {"COS", OpCos},       {"TAN", OpTan},     {"ATN", OpAtn}, {"EXP", OpExp},
    {"SQR", OpSqr},       {"SEC", OpSec},     {"SLN", OpSln}};

}  // namespace compilación
}  // namespace dorvalis
