/*
 * Runs the rational-function and calculus operations by name on an in-memory text box and checks
 * what the user would see. Most tests feed a table of cases to one checker, which loads the text,
 * runs the operation and compares the resulting text, the message boxes, the selection and the
 * error code. The cases of a test share the fixture's box, recorder and workbench, so the checker
 * resets the first two before it runs the operation. Answers are compared as exact text, which
 * puts number formatting under test too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/polynomial/polinomio.h"
#include "operaciones/racionales.h"
#include "operaciones/registro.h"
#include "platform/consola/caja_memoria.h"
#include "platform/prueba/servicios_grabados.h"
#include "workbench/mesa.h"

namespace dorvalis {
namespace {

// The message texts are matched from the first byte of the message box, so accents, spacing and
// line breaks here must equal what the operations show.
const std::string PorCero = "Se intentó dividir por cero, la operación solicitada será cancelada";
const std::string SinLista =
    "Se eperabán una lista de funciones racionales separadas por comas, en la forma f(x),g(x),..., o bien "
    "separadas una o más líneas una de otra.";
const std::string Impar =
    "Se esperaban una lista con un número par de datos, en la forma x1,y1,x2,y2,.....,xn,yn; ejemplo : \r\n"
    "2,4,3,9,4,16,5,25";
const std::string DosParejas =
    "Se esperaban por lo menos dos parejas de valores  en la forma x1,y1,x2,y2,....; ejemplo : \r\n2,8,6,216";
// Cases append the expected code, as in General + "6" where a result leaves the range of a double.
const std::string General = "Se produjo el error número :";
// Plain decimals, as the loaders want them: 1E+308 and 1E+154.
const std::string E308 = "1" + std::string(308, '0');
const std::string E154 = "1" + std::string(154, '0');

// A case that succeeds needs just the first three fields: the defaults then demand that no message
// box came up and no text is selected.
struct Caso {
  const char* operacion;
  std::string texto;
  std::string anadido;               // what the operation appends
  std::vector<std::string> mensajes = {};  // the boxes' texts, in order (prefixes)
  std::string seleccionado = "";      // the line pointed at, if any
};

class OperacionesPolinomio : public ::testing::Test {
 protected:
  void SetUp() override {
    // The workbench points at the fixture's own box, so TearDown takes the pointer back before the
    // members are destroyed.
    mesa.txtSalida = &caja;
  }
  void TearDown() override { mesa.txtSalida = nullptr; }

  // Old messages and the old selection are dropped first, so a case can't pass on what its
  // predecessor left. The ASSERT on the number of messages guards the indexing below it; it leaves
  // this helper alone, and the next case of the table still runs.
  void Comprueba(const Caso& c) {
    SCOPED_TRACE(std::string(c.operacion) + " on " + c.texto);
    servicios.Olvida();
    caja.PonTexto(c.texto);
    caja.Selecciona(0, 0);
    EjecutaInstrucciones(mesa, c.operacion);
    EXPECT_EQ(caja.Texto(), c.texto + c.anadido);
    const auto textos = servicios.Textos();
    ASSERT_EQ(textos.size(), c.mensajes.size());
    for (std::size_t i = 0; i < textos.size(); ++i)
      EXPECT_EQ(textos[i].substr(0, c.mensajes[i].size()), c.mensajes[i]);
    EXPECT_EQ(caja.TextoSeleccionado(), c.seleccionado);
    EXPECT_EQ(cal.CodigoError, 0);
  }

  ServiciosGrabados servicios;
  CajaMemoria caja;
  Mesa mesa;
  Calculo cal;
};

const std::string S = "\r\n\r\n";

// Numeric factors cancel as well: (2*X+2)/(4*X^2+2) loses a 2, and (2*X^2-2)/(4*X+4) divides out
// to .5*X-.5. The failing cases still expect the two line breaks, which stay in the text although
// no answer follows them.
TEST_F(OperacionesPolinomio, Simplify) {
  const Caso casos[] = {
      {"Simplificar función racional", "(X^2-1)/(X^2+2*X+1)", S + "'Simplificación :(X-1)/(X+1)"},
      {"Simplificar función racional", "(2*X+2)/(4*X^2+2)", S + "'Simplificación :(X+1)/(2*X^2+1)"},
      {"Simplificar función racional", "(2*X^2-2)/(4*X+4)", S + "'Simplificación :.5*X-.5"},
      {"Simplificar función racional", "'nota\r\nX^2+1", S + "'Simplificación :X^2+1"},
      {"Simplificar función racional", "(X+1)/(X+1)^2", S + "'Simplificación :(1)/(X+1)"},
      {"Simplificar función racional", "SIN(X)", S, {"Se esperaba una función racional"}},
      {"Simplificar función racional", "X/0", S, {PorCero}},
      {"Simplificar función racional", "0/(X-X)", S, {PorCero}},
      {"Simplificar función racional", "X,2", S, {"Se esperaba una línea con la forma : "}},
  };
  for (const auto& c : casos) Comprueba(c);
}

// The divisor keeps the scale that Euclid's steps leave: X^2-1 minus X^2+2*X+1 gives -2*X-2, which
// divides the other operand and is the answer as it stands. The multiple inherits such a factor:
// for X-1 and X+1 the last remainder is -2, and (X^2-1)/-2 is -.5*X^2+.5. A refused function
// selects its line, so a list on one line is selected whole. Here failures append nothing, not
// even the line breaks.
TEST_F(OperacionesPolinomio, GcdAndLcm) {
  const Caso casos[] = {
      {"Máximo común divisor función racional", "X^2-1", S + "'Máximo común divisor hallado :X^2-1"},
      {"Máximo común divisor función racional", "X^2-1,X^2+2*X+1", S + "'Máximo común divisor hallado :-2*X-2"},
      {"Máximo común divisor función racional", "X^2-1\r\nX^2+2*X+1\r\nX+1",
       S + "'Máximo común divisor hallado :X+1"},
      {"Mínimo común múltiplo función racional", "X-1,X+1", S + "'Mínimo común múltiplo hallado :-.5*X^2+.5"},
      {"Mínimo común múltiplo función racional", "2*X", S + "'Mínimo común múltiplo hallado :2*X"},
      {"Máximo común divisor función racional", "X^2-1,,X", "", {"No ha"}, "X^2-1,,X"},
      {"Mínimo común múltiplo función racional", "X,SIN(X)", "", {"Se esperaba una función racional"}, "X,SIN(X)"},
      {"Máximo común divisor función racional", "", "", {SinLista}},
      {"Máximo común divisor función racional", "'solo comentario", "", {SinLista}},
      {"Máximo común divisor función racional", "X+1,0", "", {General + "11"}},
      {"Máximo común divisor función racional", "X+1\r\n(X^2+1)/X", "",
       {"Se esperaba una lista de polinomios, la función (X^2+1)/X es un cociente de polinomios"}, "(X^2+1)/X"},
      {"Mínimo común múltiplo función racional", "1/(X+1),X", "",
       {"Se esperaba una lista de polinomios, la función 1/(X+1) es un cociente de polinomios"}, "1/(X+1),X"},
      // One function is its own answer, whatever it loads as.
      {"Máximo común divisor función racional", "(X^2+1)/X", S + "'Máximo común divisor hallado :(X^2+1)/(X)"},
  };
  for (const auto& c : casos) Comprueba(c);
}

// The two numbers bound the search for roots. X^3-2*X on -1 to 2 yields the roots 0 and
// 1.41421356; the factor X+1.41421356 is what remains after dividing by them, though its root lies
// outside. The last case has bounds whose distance, 2E+308, no double can hold.
TEST_F(OperacionesPolinomio, Factorise) {
  const Caso casos[] = {
      {"Factorizar función racional", "X^3-X,-2,2", S + "'Factorización :(X+1)*X*(X-1)"},
      {"Factorizar función racional", "X^3-2*X,-1,2", S + "'Factorización :X*(X-1.41421356)*(X+1.41421356)"},
      {"Factorizar función racional", "(X^2-1)/(X^2-4),-3,3", S + "'Factorización :((X+1)*(X-1))/((X+2)*(X-2))"},
      {"Factorizar función racional", "X^2+1,-5,5", S + "'Factorización :X^2+1"},
      {"Factorizar función racional", "X^2,3,3", S, {"Se esperaba que el extremo superior"}, "X^2,3,3"},
      {"Factorizar función racional", "LOG(X),1,3", S, {"El argumento de una función es invalido"}},
      {"Factorizar función racional", "X^2-1,-" + E308 + "," + E308, S, {General + "6"}},
  };
  for (const auto& c : casos) Comprueba(c);
}

// Two points give a line: 2,8 and 6,216 have slope 208/4 = 52 and intercept 8-104 = -96. Four
// points on a parabola must collapse to X^2, without leftover cubic terms. A malformed list
// appends nothing, whereas a repeated x, which makes a difference of zero, fails after the line
// breaks are written.
TEST_F(OperacionesPolinomio, Lagrange) {
  const Caso casos[] = {
      {"Hallar polinomio de Lagrange", "2,8,6,216", S + "'Polinomio de Lagrange: \r\n'52*X-96"},
      {"Hallar polinomio de Lagrange", "2,4,3,9,4,16,5,25", S + "'Polinomio de Lagrange: \r\n'X^2"},
      {"Hallar polinomio de Lagrange", "1,1\r\n2,1", S + "'Polinomio de Lagrange: \r\n'1"},
      {"Hallar polinomio de Lagrange", "0,0,1,1", S + "'Polinomio de Lagrange: \r\n'X"},
      {"Hallar polinomio de Lagrange", "-1,1,1,1,2,4", S + "'Polinomio de Lagrange: \r\n'X^2"},
      {"Hallar polinomio de Lagrange", "2,4,2,5", S, {PorCero}},
      {"Hallar polinomio de Lagrange", "1,2,3", "", {Impar}},
      {"Hallar polinomio de Lagrange", "1,2", "", {DosParejas}},
      {"Hallar polinomio de Lagrange", "1,a", "", {"Error de sintaxis , se esperaba un número "}, "1,a"},
      {"Hallar polinomio de Lagrange", "-" + E308 + ",1," + E308 + ",2", S, {General + "6"}},
  };
  for (const auto& c : casos) Comprueba(c);
}

// A missing tangent or secant is an answer in the text, not a message box. The secant names the
// end without a real value, and a positive number carries a leading blank where the minus sign
// would stand. At 1E+154 the slope of X^2 is 2E+154, and slope times point, 2E+308, overflows.
TEST_F(OperacionesPolinomio, TangentAndSecant) {
  const Caso casos[] = {
      {"Hallar tangente", "X^2,1", S + "'Tangente :2*X-1"},
      {"Hallar tangente", "X^2,0", S + "'Tangente :0"},
      {"Hallar tangente", "SQR(X),0", S + "'No existe tangente en el punto"},
      {"Hallar tangente", "LOG(X),-1", S + "'No existe tangente en el punto"},
      {"Hallar tangente", "X^2," + E154, S, {General + "6"}},
      {"Hallar tangente", "X^2", S, {"Se esperaba una línea con el formato: "}},
      {"Hallar secante", "X^2,0,2", S + "'Secante :2*X"},
      {"Hallar secante", "LOG(X),-1,1",
       S + "'No se puede trazar la secante pués para -1 no hay valor real definido"},
      {"Hallar secante", "SQR(X-3),2,4",
       S + "'No se puede trazar la secante pués para  2 no hay valor real definido"},
      {"Hallar secante", "SQR(3-X),2,4",
       S + "'No se puede trazar la secante pués para  4 no hay valor real definido"},
      {"Hallar secante", "X,-" + E308 + "," + E308, S, {General + "6"}},
  };
  for (const auto& c : casos) Comprueba(c);
}

TEST_F(OperacionesPolinomio, Derivative) {
  Caso c{"Derivar", "X^2", ""};
  servicios.Olvida();
  caja.PonTexto(c.texto);
  EjecutaInstrucciones(mesa, c.operacion);
  const std::string texto = caja.Texto();
  // A position of 0 means the text starts with this prefix. Stopping here on failure also ensures
  // that the text is long enough for the size() - 2 below.
  ASSERT_EQ(texto.rfind("X^2" + S + "'Derivada : \r\n'", 0), 0u) << texto;
  EXPECT_EQ(texto.find("\r\n", texto.size() - 2), std::string::npos);  // nothing after the expression
  EXPECT_TRUE(servicios.mensajes.empty());
  // A refused line appends nothing at all.
  Comprueba({"Derivar", "X^2,1", "", {"Se esperaba una línea con la forma : "}});
}

}  // namespace
}  // namespace dorvalis
