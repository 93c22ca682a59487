// Shared fixture of the linear-system tests: a fresh engine and workbench, recorded messages and
// a workbench text box in memory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/expression/expresion.h"
#include "engine/linear/lineal.h"
#include "engine/symbolic/algebra.h"
#include "platform/consola/caja_memoria.h"
#include "platform/prueba/servicios_grabados.h"
#include "workbench/mesa.h"

namespace dorvalis::prueba {

class LinealTest : public ::testing::Test {
 protected:
  LinealTest() {
    ReiniciaExpresion();
    ReiniciaSimbolico();
    ReiniciaLineal();
    ReiniciaMesa();
    servicios.Siembra(1);
    Mesa.txtSalida = &caja;
  }
  ~LinealTest() override { ReiniciaMesa(); }

  ServiciosGrabados servicios;
  CajaMemoria caja;
};

// The code of the failure the call throws, 0 when it returns.
template <class F>
int CodigoFallo(F&& f) {
  try {
    f();
  } catch (const FalloEjecucion& e) {
    return e.Codigo();
  }
  return 0;
}

}  // namespace dorvalis::prueba
