// One example for every workbench operation: the shape of its data and a line it answers.
// Ayuda > Ejemplos writes these lines; the README and the manual page show the same ones.
#pragma once

#include <span>

namespace dorvalis {

struct EjemploOperacion {
  const char* operacion;  // the registry's name
  const char* titulo;     // the caption of the item in Ayuda > Ejemplos
  const char* formato;    // the shape of the data line
  const char* linea;      // a data line the operation answers without a warning
};

// In the registry's order, one row for each of its operations.
std::span<const EjemploOperacion> Ejemplos();

}  // namespace dorvalis
