// Shared fixture of the symbolic tests: a fresh engine, the recording services (a fixed seed) and
// helpers that check a text the way the workbench does before it expands it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/symbolic/algebra.h"
#include "platform/prueba/servicios_grabados.h"

namespace dorvalis::prueba {

class SimbolicoTest : public ::testing::Test {
 protected:
  ServiciosGrabados servicios;
  Calculo cal;
};

// The pieces 1..n of a splitter's array.
inline std::vector<std::string> Piezas(const std::vector<std::string>& a) {
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a.empty() ? "" : a[0], "");
  return a.empty() ? a : std::vector<std::string>(a.begin() + 1, a.end());
}

// The code of the failure the call throws, 0 when it returns.
template <class F>
int CodigoDe(F&& f) {
  try {
    f();
  } catch (const FalloEjecucion& e) {
    return e.Codigo();
  }
  return 0;
}

// Checked and compiled as the workbench does, then run through the engine.
template <class Motor>
std::string Desarrolla(Calculo& cal, std::string texto, Motor motor, bool multivariable = false) {
  if (multivariable) cal.FuncionAdicional = "SLN(";
  const bool aceptado = SintaxisValida(cal, texto);
  cal.FuncionAdicional.clear();
  EXPECT_TRUE(aceptado) << texto;
  // The engine's walks take the table; any other motor compiles the text itself.
  if constexpr (std::is_invocable_v<Motor, Calculo&, const TablaInstrucciones&, std::string&>) {
    motor(cal, CompilaTabla(cal, texto), texto);
  } else {
    motor(texto);
  }
  return texto;
}

}  // namespace dorvalis::prueba
