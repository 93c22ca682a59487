// The commands of dorvalis-lote that act on one expression text instead of the workbench.
#pragma once

#include <string>
#include <vector>

#include "engine/expression/calculo.h"

namespace dorvalis {

struct OrdenLote {
  const char* opcion;  // "--sintaxis"
  int minimo;          // arguments it takes after the option
  int maximo;          // -1: any number
  // Runs inside the failure trap of the program; answers the exit status.
  int (*ejecuta)(Calculo& cal, const std::vector<std::string>& argumentos);
};

// Each engine that offers a command adds its row in ordenes.cpp.
const std::vector<OrdenLote>& OrdenesLote();

}  // namespace dorvalis
