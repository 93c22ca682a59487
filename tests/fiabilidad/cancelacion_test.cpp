// Cancelling the heaviest inputs: each stops soon after the request, unwinds like a failure that
// nobody reports, and leaves the workbench text as it found it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/expression/expresion.h"
#include "operaciones/registro.h"
#include "platform/consola/caja_memoria.h"
#include "platform/prueba/servicios_grabados.h"
#include "workbench/mesa.h"

namespace dorvalis {
namespace {

using Reloj = std::chrono::steady_clock;

struct Pesada {
  const char* operacion;
  std::string texto;
};

// Every input that runs for seconds: the slow ones users met, and those the fuzzers found.
const std::vector<Pesada>& Pesadas() {
  static const std::vector<Pesada> pesadas = {
      // Sums of plain terms raised to a power are multiplied out fast; a function among the terms
      // takes the term-by-term route.
      {"Desarrollo completo multivariable", "(A+B+C+D+E+SIN(F))^6"},
      {"Desarrollo completo multivariable", "(A+B+C+SIN(D))^12"},
      {"Desarrollo completo multivariable", "(A-1+2+SIN(B))^30"},
      // Powers of a sum of X alone take a tenth of a second or less ("(X+1)^1000", "(X-3)^311");
      // the product of two such powers and the division after them still take long.
      {"Desarrollo completo", "(X+1)^700*(X-1)^300"},
      {"Simplificar función racional", "(X-3)^311/(X+2)^290"},
      {"Simplificar función racional", "8/(X-2)^303"},
      {"Máximo común divisor función racional", "(X+1)^200,(X+1)^150*(X-2)"},
  };
  return pesadas;
}

struct Corrida {
  FinOperacion fin = FinOperacion::Terminada;
  std::string texto;
  double segundosHastaParar = 0;  // from the request to the end of the operation
  double huecoMaximo = 0;
};

// Runs the operation on a worker, as the window does; the request to stop comes at its poll
// number enComprobación (never, when 0), wherever the work then is, however fast it runs.
Corrida Ejecuta(const Pesada& p, long enComprobacion, bool mide = false) {
  Mesa mesa;
  Corrida r;
  ControlOperacion control;
  if (mide) control.MideHuecos();
  Reloj::time_point pedida{};
  long comprobaciones = 0;
  if (enComprobacion > 0)
    control.AlComprobar([&](ControlOperacion& c) {
      if (++comprobaciones != enComprobacion) return;
      pedida = Reloj::now();
      c.PideCancelar();
    });
  Reloj::time_point fin;
  std::thread hilo([&] {
    const ControlEnHilo enHilo(control);
    CajaMemoria caja;
    caja.PonTexto(p.texto);
    mesa.txtSalida = &caja;
    r.fin = EjecutaInstrucciones(mesa, p.operacion);
    mesa.txtSalida = nullptr;
    r.texto = caja.Texto();
    r.huecoMaximo = control.HuecoMaximo();
    fin = Reloj::now();
  });
  hilo.join();
  if (control.CancelacionPedida()) r.segundosHastaParar = std::chrono::duration<double>(fin - pedida).count();
  return r;
}

TEST(Cancelacion, CadaEntradaPesadaParaEnMenosDe200ms) {
  ServiciosGrabados servicios;
  for (const Pesada& p : Pesadas()) {
    SCOPED_TRACE(std::string(p.operacion) + " of " + p.texto.substr(0, 40));
    // At the first poll, and inside the work (each of these polls thousands of times).
    for (long enComprobacion : {1L, 1000L}) {
      const Corrida r = Ejecuta(p, enComprobacion);
      EXPECT_EQ(r.fin, FinOperacion::Cancelada) << "ended before poll " << enComprobacion;
      EXPECT_LT(r.segundosHastaParar, 0.2);
      EXPECT_EQ(r.texto, p.texto);
      std::printf("    %-36s %-22.22s cancelada en la comprobación %ld: paró en %.1f ms\n", p.operacion,
                  p.texto.c_str(), enComprobacion, r.segundosHastaParar * 1000);
    }
  }
  // Nothing reported, and no error code left behind (the trap ran on the workers).
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST(Cancelacion, SinPeticionLaRespuestaNoCambia) {
  Mesa mesa;
  // The polls alone change nothing: a quick input answers as on a thread without a control.
  ServiciosGrabados servicios;
  servicios.Siembra(7);
  const Pesada p{"Desarrollo completo multivariable", "(A+B+1)^3"};
  const Corrida vigilada = Ejecuta(p, 0);
  ServiciosGrabados otros;
  otros.Siembra(7);
  CajaMemoria caja;
  caja.PonTexto(p.texto);
  mesa.txtSalida = &caja;
  EXPECT_EQ(EjecutaInstrucciones(mesa, p.operacion), FinOperacion::Terminada);
  mesa.txtSalida = nullptr;
  EXPECT_EQ(vigilada.fin, FinOperacion::Terminada);
  EXPECT_EQ(vigilada.texto, caja.Texto());
  EXPECT_GT(caja.Texto().size(), p.texto.size());
}

// Not a test: runs every heavy input to its end and prints the longest time between two polls.
// ctest never runs it; run it by hand with --gtest_also_run_disabled_tests.
TEST(Cancelacion, DISABLED_MideHuecosEntreComprobaciones) {
  ServiciosGrabados servicios;
  for (const Pesada& p : Pesadas()) {
    const auto inicio = Reloj::now();
    const Corrida r = Ejecuta(p, 0, true);
    std::printf("%-36s %-24.24s %.1f s, hueco máximo %.2f ms\n", p.operacion, p.texto.c_str(),
                std::chrono::duration<double>(Reloj::now() - inicio).count(), r.huecoMaximo * 1000);
  }
}

}  // namespace
}  // namespace dorvalis
