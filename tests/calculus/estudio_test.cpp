#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/calculus/estudio.h"
#include "engine/expression/expresion.h"
#include "platform/prueba/servicios_grabados.h"

using namespace dorvalis;

namespace {

using Estudio = void (*)(Calculo&, const std::string&, double, double, double, std::string&);

struct Caso {
  const char* nombre;
  Estudio estudio;
  const char* f;
  double a, b;
  const char* respuesta;  // after the leading CR LF CR LF
};

class EstudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    servicios.separador = ",";
  }

  std::string Estudia(Estudio estudio, const std::string& f, double a, double b) {
    std::string salida;
    estudio(cal, f, a, b, (b - a) / 1000, salida);
    return salida;
  }

  ServiciosGrabados servicios;
  Calculo cal;
};

}  // namespace

TEST_F(EstudioTest, Respuestas) {
  const Caso casos[] = {
      {"soluciones", DevSolucionesReales, "X^2-1", -2, 2, "'Solución en X=-1\r\n'Solución en X= 1\r\n"},
      {"sin soluciones", DevSolucionesReales, "X^2+1", -2, 2, "'No se hallaron soluciones"},
      {"polo", DevSolucionesReales, "1/X", -1, 1, "'Solución en X= 0\r\n"},
      {"solución en el extremo", DevSolucionesReales, "X-2", 0, 2, "'Solución en X= 2\r\n"},
      {"máximo", DevMaximos, "X^3-3*X", -3, 3, "'Máximo en X=-1    f(X)=2\r\n"},
      {"mínimo", DevMinimos, "X^3-3*X", -3, 3, "'Mínimo en X= 1    f(X)=-2\r\n"},
      {"sin máximos", DevMaximos, "X^2", -1, 1, "'No se hallaron máximos"},
      {"sin mínimos", DevMinimos, "X+1", -1, 1, "'No se hallaron mínimos"},
      {"dos máximos", DevMaximos, "-(X^2-1)^2", -2, 2,
       "'Máximo en X=-1    f(X)=0\r\n'Máximo en X= 1    f(X)=0\r\n"},
      {"inflexión", DevPuntosInflexion, "X^3-3*X^2", -3, 3, "'Punto de inflexión en X= 1    f(X)=-2\r\n"},
      {"sin inflexión", DevPuntosInflexion, "X^2", -1, 1, "'No se hallaron puntos de inflexión"},
      {"área", DevArea, "X", 0, 1, "'Area= .5"},
      {"área absoluta", DevArea, "X", -1, 1, "'Area= 1"},
      {"área sin puntos definidos", DevArea, "LOG(X)", -2, -1, "'Area= 0"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Estudia(c.estudio, c.f, c.a, c.b), std::string("\r\n\r\n") + c.respuesta) << c.nombre;
    EXPECT_EQ(cal.CodigoError, 0) << c.nombre;
  }
}

TEST_F(EstudioTest, ValorConElSeparadorRegional) {
  const std::string salida = Estudia(DevMaximos, "X^3-X", -1, 1);
  EXPECT_EQ(salida.rfind("\r\n\r\n'Máximo en X=-.57735027    f(X)=0,3849", 0), 0u) << salida;
}

// The minimum of X^4 has f'' = 0: the bare root only moves the search on and is never written.
TEST_F(EstudioTest, RaicesSinClasificarNoSeEscriben) {
  EXPECT_EQ(DevPuntoExtremo(cal, "X^4", -1, 1, .002), " 0");
  EXPECT_EQ(Estudia(DevMinimos, "X^4", -1, 1), "\r\n\r\n'No se hallaron mínimos");
  EXPECT_EQ(Estudia(DevMinimos, "X^4-2*X^2", -2, 2),
            "\r\n\r\n'Mínimo en X=-1    f(X)=-1\r\n'Mínimo en X= 1    f(X)=-1\r\n");
  EXPECT_EQ(DevPuntoExtremo(cal, "X", -1, 1, .002), "No hay puntos extremos");
  EXPECT_EQ(DevPuntoInflexion(cal, "X^2", -1, 1, .002), "No hay punto de inflexión");
}

// Each search starts past the unrounded root: with no decimals the root 1.41 prints " 1", and
// starting again from 1 + h would find it again for ever.
TEST_F(EstudioTest, CadaBusquedaAvanzaAunqueLaRaizSeRedondee) {
  cal.CifrasRedondeo = 0;
  EXPECT_EQ(Estudia(DevSolucionesReales, "(X*X-2)*(X*X-3)", 1, 2),
            "\r\n\r\n'Solución en X= 1\r\n'Solución en X= 2\r\n");
}

// A step below the precision of the ends: nothing is bracketed and every loop ends.
TEST_F(EstudioTest, PasoBajoLaPrecisionDeLosExtremos) {
  const double a = 1e20, b = 1e20 + 1000;
  EXPECT_EQ(Estudia(DevSolucionesReales, "X-1", a, b), "\r\n\r\n'No se hallaron soluciones");
  EXPECT_EQ(Estudia(DevMaximos, "-(X-1E+20)^2", a, b), "\r\n\r\n'No se hallaron máximos");
  EXPECT_EQ(Estudia(DevPuntosInflexion, "(X-1E+20)^3", a, b), "\r\n\r\n'No se hallaron puntos de inflexión");
}

TEST_F(EstudioTest, SumaDelAreaQueDesbordaConservaLoEscrito) {
  std::string salida;
  try {
    DevArea(cal, "1E+308", 0, 1, .001, salida);
    FAIL() << "no failure";
  } catch (const FalloEjecucion& f) {
    EXPECT_EQ(f.Codigo(), 6);
  }
  EXPECT_EQ(salida, "\r\n\r\n");
}

// The points an answer names come back as numbers with the answer's own texts, in order, and only
// those written: the minima of a search for maxima and the unclassified roots stay out. The answer
// is the same as without them.
TEST_F(EstudioTest, PuntosHalladosSonLosDeLaRespuesta) {
  using ConPuntos = void (*)(Calculo&, const std::string&, double, double, double, std::string&,
                             std::vector<PuntoHallado>&);
  const struct {
    const char* nombre;
    Estudio sola;
    ConPuntos conPuntos;
    const char* f;
    double a, b;
    std::vector<PuntoHallado> puntos;
  } casos[] = {
      {"soluciones", DevSolucionesReales, DevSolucionesReales, "X^2-1", -2, 2, {{-1, 0, "-1", " 0"}, {1, 0, " 1", " 0"}}},
      {"máximos", DevMaximos, DevMaximos, "X^3-3*X", -3, 3, {{-1, 2, "-1", "2"}}},
      {"mínimos", DevMinimos, DevMinimos, "X^3-3*X", -3, 3, {{1, -2, " 1", "-2"}}},
      {"mínimo sin clasificar", DevMinimos, DevMinimos, "X^4", -1, 1, {}},
      {"inflexión", DevPuntosInflexion, DevPuntosInflexion, "X^3-3*X^2", -3, 3, {{1, -2, " 1", "-2"}}},
      {"valor con el separador regional", DevMaximos, DevMaximos, "-X^2+.5", -1, 1, {{0, .5, " 0", "0,5"}}},
  };
  for (const auto& c : casos) {
    std::string salida, sola;
    std::vector<PuntoHallado> hallados;
    c.conPuntos(cal, c.f, c.a, c.b, (c.b - c.a) / 1000, salida, hallados);
    EXPECT_EQ(hallados, c.puntos) << c.nombre;
    c.sola(cal, c.f, c.a, c.b, (c.b - c.a) / 1000, sola);
    EXPECT_EQ(salida, sola) << c.nombre;
  }
}
