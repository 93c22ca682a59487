// The passes of DerivaPrograma, each a function on the program while it is derived. Internal to the
// expression engine; the tests run each pass alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/programa.h"

namespace dorvalis::derivacion {

// The program between the passes: steps on value numbers, 0 for X, every step that gives a value
// giving a new one (the steps that give several have theirs in Salidas, and hold in Destino their
// place there); AsignaRegistros puts registers in place of the numbers.
struct Borrador {
  std::vector<PasoPrograma> Pasos;  // without the last one that returns
  std::int16_t Valores = 1;         // value numbers given out
  // The value: a value number, or the constant when ResultadoConstante.
  std::int16_t Resultado = 0;
  bool ResultadoConstante = false;
  double Constante = 0;
  std::vector<std::vector<std::int16_t>> Salidas;
};

// The table's instructions as steps: an operand not yet written is the table's constant, taken
// into the step (K) where the other is a register, and loaded by a PCarga step where both are
// constants. False for a table whose walk reads outside its registers, which no program follows.
bool Traduce(const TablaInstrucciones& tabla, Borrador& b);

// The passes, in the order DerivaPrograma runs them (Pases).
void PliegaConstantes(Borrador& b);
void PotenciasEnteras(Borrador& b);
void QuitaRepetidos(Borrador& b);
void EncadenaPotencias(Borrador& b);
void UneSumaProducto(Borrador& b);
void UneSenoCoseno(Borrador& b);
void UneSenoDeSuma(Borrador& b);
void UneSumas(Borrador& b);

// The passes in their order, each with its switch.
struct Pase {
  const char* nombre;
  bool OpcionesDerivacion::*activo;
  void (*corre)(Borrador&);
};
inline constexpr Pase Pases[] = {
    {"PliegaConstantes", &OpcionesDerivacion::PliegaConstantes, PliegaConstantes},
    {"PotenciasEnteras", &OpcionesDerivacion::PotenciasEnteras, PotenciasEnteras},
    {"QuitaRepetidos", &OpcionesDerivacion::QuitaRepetidos, QuitaRepetidos},
    {"EncadenaPotencias", &OpcionesDerivacion::EncadenaPotencias, EncadenaPotencias},
    {"SumaProducto", &OpcionesDerivacion::SumaProducto, UneSumaProducto},
    {"SenoCoseno", &OpcionesDerivacion::SenoCoseno, UneSenoCoseno},
    {"SenoDeSuma", &OpcionesDerivacion::SenoDeSuma, UneSenoDeSuma},
    {"UneSumas", &OpcionesDerivacion::UneSumas, UneSumas},
};

// The last one, always run: registers for the value numbers, and the program.
ProgramaEvaluacion AsignaRegistros(Borrador b);

// The steps as TextoPrograma writes them, value numbers (v1, v2...) for registers.
std::string TextoBorrador(const Borrador& b);

}  // namespace dorvalis::derivacion
