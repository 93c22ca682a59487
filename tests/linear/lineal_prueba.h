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
    servicios.Siembra(1);
    mesa.txtSalida = &caja;
  }

  ServiciosGrabados servicios;
  CajaMemoria caja;
  Mesa mesa;
  Calculo& cal = mesa.cal;
  EstadoLineal sistema;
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
