// Where every window test starts: the engine and the workbench as at start-up, recorded services,
// and a new window on the screen.
#pragma once

#include <memory>
#include <utility>

#include <QtTest>

#include "engine/expression/expresion.h"
#include "tests/escritorio/avisos_plataforma.h"
#include "platform/prueba/servicios_grabados.h"
#include "shell/escritorio/frm_graficas.h"
#include "workbench/mesa.h"

namespace dorvalis {

// False when the window never appeared.
[[nodiscard]] inline bool AbreVentana(std::unique_ptr<FrmGraficas>& w, std::unique_ptr<ServiciosGrabados>& servicios,
                                      std::unique_ptr<ServiciosGrabados> nuevos = std::make_unique<ServiciosGrabados>()) {
  CallaAvisosDePlataforma();
  servicios = std::move(nuevos);
  w = std::make_unique<FrmGraficas>();
  w->Carga();
  w->show();
  return QTest::qWaitForWindowExposed(w.get());
}

// The workbench of the window as its operations see it: its text box, rounding and primes.
inline Mesa MesaDe(FrmGraficas& w) {
  Mesa mesa;
  mesa.txtSalida = &w.CajaSalida();
  mesa.cal.CifrasRedondeo = static_cast<std::int16_t>(w.CifrasRedondeo());
  mesa.Primos = w.Primos();
  return mesa;
}

}  // namespace dorvalis
