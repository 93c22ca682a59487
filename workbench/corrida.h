// An operation as a function: from the workbench text and a context to a result. The caller hands
// in a box holding the text and its selection, and the settings the operation reads; the
// operation runs on the calling thread with a workbench of its own made from them, and its messages
// come back in order instead of being shown. The window runs it on a worker and applies the
// result on its own thread; nothing the operation does reaches the window meanwhile.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/expression/fallo.h"
#include "engine/integers/primos.h"
#include "platform/servicios.h"
#include "platform/servicios_diferidos.h"
#include "workbench/mesa.h"

namespace dorvalis {

struct ContextoOperacion {
  std::int16_t CifrasRedondeo = 8;
  std::shared_ptr<const EstadoPrimos> TablaDePrimos;
  // The settings of the services an operation reads, and the generator it draws from.
  std::string CarpetaPrograma;
  std::string SeparadorDecimal = ".";
  GeneradorUniforme Generador;
  // Polled by the operation's long loops; may be cancelled from any thread.
  ControlOperacion* Control = nullptr;
};

// A context with that rounding and primes table, and a copy of the settings and the generator of
// the calling thread's services.
ContextoOperacion ContextoDe(int cifras, std::shared_ptr<const EstadoPrimos> primos);

struct ResultadoOperacion {
  FinOperacion Fin = FinOperacion::Terminada;
  // The message boxes and beeps, in the order the operation gave them.
  std::vector<AvisoOperacion> Avisos;
  // The generator where the operation's draws left it.
  GeneradorUniforme Generador;
  // A failure that got past the operation's own trap (its report failing, say).
  std::optional<FalloTraducido> Fallo;
  // What the operation found for the graph to show; Ninguna when it was cancelled.
  ResultadoGrafico Grafico;
};

// Runs the operation of that name on caja, which ends up holding the text and selection the
// operation leaves.
ResultadoOperacion CorreOperacion(TablaOperaciones operaciones, const std::string& nombre, CajaTexto& caja,
                                  const ContextoOperacion& contexto);

}  // namespace dorvalis
