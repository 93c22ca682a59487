// dorvalis-lote: runs the workbench operations and the expression engine from the command line.
#include <string>
#include <vector>

#include "operaciones/registro.h"
#include "shell/lote/lote.h"

int main(int argc, char** argv) {
  return dorvalis::EjecutaLote(std::vector<std::string>(argv + 1, argv + argc), dorvalis::Operaciones());
}
