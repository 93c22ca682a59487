/*
 * Runs one operation with its own Mesa and deferred services, and returns what it produced as a
 * value. ContextoDe copies settings from the calling thread's active services; CorreOperacion
 * builds the run from that context and passes it to EjecutaInstrucciones. Notices and generator
 * are collected after the run, even a failed one.
 */
#include "workbench/corrida.h"

#include <utility>


namespace dorvalis {

namespace {

// The run's services as the thread's for as long as it lasts.
class EnEsteHilo {
 public:
  explicit EnEsteHilo(Servicios& servicios) { FijaServiciosDelHilo(&servicios); }
  ~EnEsteHilo() { FijaServiciosDelHilo(nullptr); }
  EnEsteHilo(const EnEsteHilo&) = delete;
  EnEsteHilo& operator=(const EnEsteHilo&) = delete;
};

}  // namespace

ContextoOperacion ContextoDe(int cifras, std::shared_ptr<const EstadoPrimos> primos) {
  ContextoOperacion c;
  c.CifrasRedondeo = static_cast<std::int16_t>(cifras);
  c.TablaDePrimos = std::move(primos);
  Servicios& servicios = ServiciosActivos();
  c.CarpetaPrograma = servicios.CarpetaPrograma();
  c.SeparadorDecimal = servicios.SeparadorDecimal();
  c.Generador = servicios.Generador();
  return c;
}

ResultadoOperacion CorreOperacion(TablaOperaciones operaciones, const std::string& nombre, CajaTexto& caja,
                                  const ContextoOperacion& contexto) {
  ResultadoOperacion r;
  ServiciosDiferidos servicios(contexto.CarpetaPrograma, contexto.SeparadorDecimal, contexto.Generador);
  ControlOperacion propio;
  {
    // The inner block ends the control's and services' hold on the thread before the results are
    // read.
    const ControlEnHilo enHilo(contexto.Control ? *contexto.Control : propio);
    const EnEsteHilo enEsteHilo(servicios);
    Mesa mesa;
    mesa.txtSalida = &caja;
    mesa.cal.CifrasRedondeo = contexto.CifrasRedondeo;
    mesa.Primos = contexto.TablaDePrimos;
    try {
      r.Fin = EjecutaInstrucciones(mesa, operaciones, nombre);
      if (r.Fin == FinOperacion::Terminada) r.Grafico = std::move(mesa.Resultado);
    } catch (...) {
      // Fin keeps its default Terminada here, so a caller must look at Fallo to tell this from a
      // normal end.
      r.Fallo = TraduceFalloActual();
    }
  }
  r.Avisos = servicios.Avisos();
  r.Generador = servicios.Generador();
  return r;
}

}  // namespace dorvalis
