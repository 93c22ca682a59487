// The operations about one function of X leave what they found, in numbers, beside their answer:
// the graph draws it from there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/derivative/deriva.h"
#include "operaciones/registro.h"
#include "platform/consola/caja_memoria.h"
#include "platform/prueba/servicios_grabados.h"
#include "workbench/corrida.h"
#include "workbench/mesa.h"

namespace dorvalis {
namespace {

using Clase = ResultadoGrafico::Clase;

// Runs one operation by name on a new in-memory box that holds only this text, so no call can see
// what an earlier one left there.
ResultadoOperacion Corre(const std::string& operacion, const std::string& texto) {
  CajaMemoria caja;
  caja.PonTexto(texto);
  return CorreOperacion(Operaciones(), operacion, caja, ContextoDe(8, nullptr));
}

// An empty puntos is an expectation too: the area and the derivative must leave no points.
struct Caso {
  const char* operacion;
  const char* datos;
  Clase clase;
  std::vector<ResultadoGrafico::Punto> puntos = {};
};

TEST(ResultadoGrafico, CadaOperacionDejaLoQueHallo) {
  ServiciosGrabados servicios;
  // X^3-3*X has derivative 3*X^2-3, zero at -1 and 1, where it is worth 2 and -2. The texts are
  // compared exactly, so the leading space of " 1" counts.
  const Caso casos[] = {
      {"Hallar soluciones ecuación", "X^2-1,-2,2", Clase::Soluciones, {{-1, 0, "-1", " 0"}, {1, 0, " 1", " 0"}}},
      {"Hallar máximos", "X^3-3*X,-3,3", Clase::Maximos, {{-1, 2, "-1", "2"}}},
      {"Hallar mínimos", "X^3-3*X,-3,3", Clase::Minimos, {{1, -2, " 1", "-2"}}},
      {"Hallar puntos de inflexión", "X^3-3*X^2,-3,3", Clase::Inflexiones, {{1, -2, " 1", "-2"}}},
      {"Hallar área", "X,-1,3", Clase::Area},
      {"Derivar", "X^3", Clase::Derivada},
      {"Hallar tangente", "X^2,1.5", Clase::Tangente, {{1.5, 2.25, "1.5", "2.25"}}},
      {"Hallar secante", "X^2,0,2", Clase::Secante, {{0, 0, "0", "0"}, {2, 4, "2", "4"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.operacion);
    const ResultadoOperacion r = Corre(c.operacion, c.datos);
    const std::string datos = c.datos;
    EXPECT_EQ(r.Grafico.clase, c.clase);
    // The function is the data up to the first comma. "X^3" has none, so find gives npos and
    // substr keeps it whole.
    EXPECT_EQ(r.Grafico.funcion, datos.substr(0, datos.find(',')));
    EXPECT_EQ(r.Grafico.puntos, c.puntos);
  }
  const ResultadoGrafico area = Corre("Hallar área", "X,-1,3").Grafico;
  EXPECT_EQ(area.desde, -1);
  EXPECT_EQ(area.hasta, 3);
  // The derivation's own text, as --deriva writes it.
  EXPECT_EQ(Corre("Derivar", "X^3").Grafico.derivada, Deriva("X^3"));
  // The slope is 2*1.5 = 3, and the line meets the Y axis at 2.25-3*1.5 = -2.25.
  const ResultadoGrafico tangente = Corre("Hallar tangente", "X^2,1.5").Grafico;
  EXPECT_EQ(tangente.pendiente, 3);
  EXPECT_EQ(tangente.ordenada, -2.25);
  // From (0,0) to (2,4) the slope is 4/2 = 2, and a line through the origin has ordinate 0.
  const ResultadoGrafico secante = Corre("Hallar secante", "X^2,0,2").Grafico;
  EXPECT_EQ(secante.pendiente, 2);
  EXPECT_EQ(secante.ordenada, 0);
}

// Refused data, a cancelled run and the operations of other kinds leave nothing; an answer without
// a line leaves the function alone.
TEST(ResultadoGrafico, SinRespuestaNoQuedaNada) {
  ServiciosGrabados servicios;
  EXPECT_EQ(Corre("Hallar máximos", "X^2").Grafico.clase, Clase::Ninguna);
  EXPECT_EQ(Corre("Hallar divisores", "12").Grafico.clase, Clase::Ninguna);
  // The first line alone is answered in the test above; the extra line is enough to leave no
  // result.
  EXPECT_EQ(Corre("Hallar soluciones ecuación", "X^2-1,-2,2\r\n5").Grafico.clase, Clase::Ninguna);

  CajaMemoria caja;
  caja.PonTexto("X^2-1,-2,2");
  ControlOperacion control;
  // Asked for before the run starts, so the outcome does not depend on timing.
  control.PideCancelar();
  ContextoOperacion contexto = ContextoDe(8, nullptr);
  contexto.Control = &control;
  const ResultadoOperacion cancelada = CorreOperacion(Operaciones(), "Hallar soluciones ecuación", caja, contexto);
  EXPECT_EQ(cancelada.Fin, FinOperacion::Cancelada);
  EXPECT_EQ(cancelada.Grafico.clase, Clase::Ninguna);

  // The logarithm has no real value at -1, so there is no point of tangency, yet the class and the
  // function are still left.
  const ResultadoGrafico sinTangente = Corre("Hallar tangente", "LOG(X),-1").Grafico;
  EXPECT_EQ(sinTangente.clase, Clase::Tangente);
  EXPECT_EQ(sinTangente.funcion, "LOG(X)");
  EXPECT_TRUE(sinTangente.puntos.empty());
}

}  // namespace
}  // namespace dorvalis
