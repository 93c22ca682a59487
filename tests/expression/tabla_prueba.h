// The table of a text compiled into a table of its own, its compilation code dropped: what the
// expression tests compare and derive.
#pragma once

#include <cstdint>
#include <string>

#include "engine/expression/expresion.h"

namespace dorvalis::prueba {

inline TablaInstrucciones Compila(const std::string& texto) {
  TablaInstrucciones tabla;
  std::int16_t codigo = 0;
  CompilaEn(texto, tabla, codigo);
  return tabla;
}

}  // namespace dorvalis::prueba
