// Pieces the two compilers share. CompilaExpresión works on tokens in one pass per operator
// class; CompilaPorReescritura rewrites the text one operation at a time and is the definition
// the fast one must match, table for table. The fast compiler hands any text outside the
// normalised form to the rewriting one, so both fail alike.
#pragma once

#include <cstdint>
#include <string>

#include "engine/expression/expresion.h"

namespace dorvalis {

void CompilaPorReescritura(const std::string& texto);

namespace compilación {

inline std::int16_t NuevaInstrucción() {
  auto& t = Expresión.Tabla;
  t.NúmInstrucciones = Entero16(t.NúmInstrucciones + 1LL);
  t.Instrucciones.emplace_back();
  return t.NúmInstrucciones;
}

inline std::int16_t NuevoRegistro(double valor) {
  auto& t = Expresión.Tabla;
  t.NúmRegistros = Entero16(t.NúmRegistros + 1LL);
  t.Registros.push_back(valor);
  return t.NúmRegistros;
}

// Text that neither the check nor the symbolic engines produce.
[[noreturn]] inline void TextoNoCompilable() { LanzaFallo(FalloArgumento); }

struct NombreFunción {
  const char* nombre;
  std::int16_t código;
};

// Reduced in this order, so that ARCSIN is never read as SIN, nor COSEC as COS or SEC.
inline constexpr NombreFunción Funciones[] = {
    {"ARCSIN", OpArcsin}, {"COSEC", OpCosec}, {"LOG", OpLog}, {"SIN", OpSin},
    {"COS", OpCos},       {"TAN", OpTan},     {"ATN", OpAtn}, {"EXP", OpExp},
    {"SQR", OpSqr},       {"SEC", OpSec},     {"SLN", OpSln}};

}  // namespace compilación
}  // namespace dorvalis
