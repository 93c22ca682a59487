// An operation as a function of the workbench text and a context: its answer and selection stay
// in the box it was given, its messages come back in order instead of being shown, and it reads
// the context's settings, never the caller's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "platform/consola/caja_memoria.h"
#include "platform/prueba/servicios_grabados.h"
#include "workbench/corrida.h"
#include "workbench/mesa.h"

namespace dorvalis {
namespace {

// Answers with its rounding and a random draw, selects its data line, and tells the user twice
// with a beep between.
void OperacionQueHablaYSelecciona(Mesa& mesa) {
  Calculo& cal = mesa.cal;
  const double azar = ServiciosActivos().Aleatorio();
  AnadeRespuesta(mesa, "\r\n\r\n'Cifras " + std::to_string(cal.CifrasRedondeo) + " azar " + TextoNumero(azar) +
                 " separador " + ServiciosActivos().SeparadorDecimal());
  mesa.txtSalida->Selecciona(0, 3);
  Aviso("uno");
  ServiciosActivos().Pitido();
  MensajeError("dos");
}

void OperacionQueEsperaLaCancelacion(Mesa& mesa) {
  AnadeRespuesta(mesa, "\r\n\r\n'A medias");
  for (;;) CompruebaCancelacion();
}

constexpr FilaOperacion Tabla[] = {
    {"Habla", OperacionQueHablaYSelecciona},
    {"Espera", OperacionQueEsperaLaCancelacion},
};

struct CorridaTest : ::testing::Test {
  CorridaTest() {
    servicios.separador = ",";
    servicios.Siembra(11);
    caja.PonTexto("abc");
  }
  ServiciosGrabados servicios;
  CajaMemoria caja;
};

TEST_F(CorridaTest, DevuelveSuRespuestaYSusMensajesEnOrden) {
  ContextoOperacion contexto = ContextoDe(3, nullptr);
  GeneradorUniforme esperado = servicios.Generador();
  const double azar = esperado.Siguiente();

  const ResultadoOperacion r = CorreOperacion(Tabla, "Habla", caja, contexto);
  EXPECT_EQ(r.Fin, FinOperacion::Terminada);
  EXPECT_FALSE(r.Fallo);
  EXPECT_EQ(caja.Texto(), "abc\r\n\r\n'Cifras 3 azar " + TextoNumero(azar) + " separador ,");
  EXPECT_EQ(caja.TextoSeleccionado(), "abc");
  const std::vector<AvisoOperacion> avisos = {
      {false, ClaseMensaje::Aviso, "uno"}, {true, ClaseMensaje::Mensaje, ""}, {false, ClaseMensaje::Error, "dos"}};
  EXPECT_EQ(r.Avisos, avisos);
  // The caller's services were only read: nothing shown, nothing drawn from their generator.
  EXPECT_TRUE(servicios.mensajes.empty());
  EXPECT_EQ(servicios.pitidos, 0);
  EXPECT_EQ(servicios.Generador().Siguiente(), azar);
  GeneradorUniforme despues = r.Generador;
  EXPECT_EQ(despues.Siguiente(), esperado.Siguiente());
}

TEST_F(CorridaTest, UnaCancelacionDejaElTextoComoEstaba) {
  ControlOperacion control;
  int comprobaciones = 0;
  control.AlComprobar([&](ControlOperacion& c) {
    if (++comprobaciones == 3) c.PideCancelar();
  });
  ContextoOperacion contexto = ContextoDe(8, nullptr);
  contexto.Control = &control;
  const ResultadoOperacion r = CorreOperacion(Tabla, "Espera", caja, contexto);
  EXPECT_EQ(r.Fin, FinOperacion::Cancelada);
  EXPECT_EQ(caja.Texto(), "abc");
  EXPECT_TRUE(r.Avisos.empty());
  EXPECT_EQ(comprobaciones, 3);
}

}  // namespace
}  // namespace dorvalis
