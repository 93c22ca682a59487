/*
 * Joins the operation tables of the sibling headers into one array while compiling, and rejects
 * the build if two rows carry the same name. The two functions at the end expose that array and
 * run one of its rows by name.
 */
#include "operaciones/registro.h"

#include <algorithm>
#include <array>

#include "operaciones/calculo.h"
#include "operaciones/desarrollos.h"
#include "operaciones/enteros.h"
#include "operaciones/exploracion.h"
#include "operaciones/lagrange.h"
#include "operaciones/racionales.h"
#include "operaciones/sistemas.h"

namespace dorvalis {

namespace {

template <std::size_t... N>
constexpr auto Junta(const std::array<FilaOperacion, N>&... tablas) {
  // A constant expression needs the array initialised before the copies fill it.
  std::array<FilaOperacion, (N + ...)> todas{};
  // The comma fold runs left to right, and each copy returns where the next begins, so rows keep
  // the order of the arguments.
  auto destino = todas.begin();
  ((destino = std::copy(tablas.begin(), tablas.end(), destino)), ...);
  return todas;
}

constexpr auto Registro = Junta(OperacionesSistemas, OperacionesNumeros, OperacionesCalculo,
                                OperacionesDesarrollos, OperacionesRacionales,
                                OperacionesDesarrollosMultivariables, OperacionesFracciones,
                                OperacionesLagrange, OperacionesExploracion);

// The dispatcher finds a row by its name, so no two rows may share one.
constexpr bool NombresUnicos() {
  for (std::size_t i = 0; i < Registro.size(); ++i)
    for (std::size_t j = i + 1; j < Registro.size(); ++j)
      if (Registro[i].nombre == Registro[j].nombre) return false;
  return true;
}
static_assert(NombresUnicos());

}  // namespace

TablaOperaciones Operaciones() { return Registro; }

FinOperacion EjecutaInstrucciones(Mesa& mesa, const std::string& nombre) {
  return EjecutaInstrucciones(mesa, Operaciones(), nombre);
}

}  // namespace dorvalis
