#include "workbench/corrida.h"

#include <utility>

#include "engine/expression/expresion.h"

namespace dorvalis {

namespace {

// The thread's services, workbench box, rounding and primes for the run, and the thread's own
// back afterwards.
class EnEsteHilo {
 public:
  EnEsteHilo(Servicios& servicios, CajaTexto& caja, const ContextoOperacion& contexto)
      : caja_(Mesa.txtSalida), cifras_(Expresion.CifrasRedondeo), primos_(contexto.TablaDePrimos) {
    FijaServiciosDelHilo(&servicios);
    Mesa.txtSalida = &caja;
    Expresion.CifrasRedondeo = contexto.CifrasRedondeo;
    std::swap(Primos, primos_);
  }
  ~EnEsteHilo() {
    std::swap(Primos, primos_);
    Expresion.CifrasRedondeo = cifras_;
    Mesa.txtSalida = caja_;
    FijaServiciosDelHilo(nullptr);
  }
  EnEsteHilo(const EnEsteHilo&) = delete;
  EnEsteHilo& operator=(const EnEsteHilo&) = delete;

 private:
  CajaTexto* caja_;
  std::int16_t cifras_;
  EstadoPrimos primos_;
};

}  // namespace

ContextoOperacion ContextoActual() {
  ContextoOperacion c;
  c.CifrasRedondeo = Expresion.CifrasRedondeo;
  c.TablaDePrimos = Primos;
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
    const ControlEnHilo enHilo(contexto.Control ? *contexto.Control : propio);
    const EnEsteHilo enEsteHilo(servicios, caja, contexto);
    try {
      r.Fin = EjecutaInstrucciones(operaciones, nombre);
    } catch (...) {
      r.Fallo = TraduceFalloActual();
    }
  }
  r.Avisos = servicios.Avisos();
  r.Generador = servicios.Generador();
  return r;
}

}  // namespace dorvalis
