/*
 * Runs EjecutaInstrucciones on a small table of test operations and checks what it reads, calls
 * and reports. The dispatcher reads the box into mesa.LineasDatos, calls the operation whose name
 * matches, and turns an exception into one error message. The operations share namespace variables
 * with the tests: the fixture's constructor clears llamadas and leidas before each test, while
 * falloPedido has to be set before the failing operation is run.
 */
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/workbench/mesa_prueba.h"

namespace dorvalis {
namespace {

int llamadas = 0;
std::vector<std::string> leidas;

void OperacionQueAnota(Mesa& mesa) {
  ++llamadas;
  leidas = mesa.LineasDatos;
  AnadeRespuesta(mesa, "\r\n\r\n'Respuesta");
}

// Appends a line, leaves engine state dirty and fails as told.
int falloPedido = 0;
void OperacionQueFalla(Mesa& mesa) {
  Calculo& cal = mesa.cal;
  AnadeRespuesta(mesa, "\r\n\r\n'Antes del fallo");
  // Both fields are set before the throw so that the test can tell whether the dispatcher clears
  // them after a failure; the appended line, by contrast, has to stay.
  cal.CodigoError = 5;
  cal.FuncionAdicional = "SLN(";
  switch (falloPedido) {
    case 0: throw FalloEjecucion(FalloDivisionCero);
    case 1: throw std::bad_alloc();
    case 2: throw std::out_of_range("index");
    case 3: throw std::length_error("vector::_M_realloc_insert");
    case 4: throw std::invalid_argument("stod");
    case 5: throw std::runtime_error("other");
    default: throw 42;
  }
}

constexpr FilaOperacion Tabla[] = {
    {"Prueba anota", OperacionQueAnota},
    {"Prueba falla", OperacionQueFalla},
};

class Despacho : public MesaPrueba {
 protected:
  Despacho() {
    llamadas = 0;
    leidas.clear();
  }
  void Ejecuta(const std::string& nombre) { EjecutaInstrucciones(mesa, Tabla, nombre); }
};

TEST_F(Despacho, LlamaAlMetodoConLasLineasLeidas) {
  caja.PonTexto("12,18\r\n'nota");
  Ejecuta("Prueba anota");
  Ejecuta("Prueba anota");
  // Only comment lines were appended, so the second run reads the same data.
  EXPECT_EQ(llamadas, 2);
  // Data lines start at index 1, behind an empty element 0, and the 'nota line is left out because
  // it is a comment.
  EXPECT_EQ(leidas, (std::vector<std::string>{"", "12,18"}));
  EXPECT_EQ(caja.Texto(), "12,18\r\n'nota\r\n\r\n'Respuesta\r\n\r\n'Respuesta");
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST_F(Despacho, NombreDesconocidoSoloLeeElTexto) {
  caja.PonTexto("7");
  for (const char* nombre : {"Hallar divisores ", "prueba anota", ""}) {
    // The stale line shows that the text is read even when no operation matches: "viejo" gives way
    // to "7". Names are compared with case, so "prueba anota" finds nothing, and no message is
    // shown.
    mesa.LineasDatos = {"", "viejo"};
    Ejecuta(nombre);
    EXPECT_EQ(mesa.LineasDatos, (std::vector<std::string>{"", "7"})) << nombre;
  }
  EXPECT_EQ(llamadas, 0);
  EXPECT_EQ(caja.Texto(), "7");
  EXPECT_TRUE(servicios.mensajes.empty());
}

struct CasoFallo {
  int pedido;
  const char* informe;
  friend void PrintTo(const CasoFallo& c, std::ostream* os) { *os << "fallo " << c.pedido; }
};

// Despacho already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TrampaDespacho : public Despacho, public ::testing::WithParamInterface<CasoFallo> {};

TEST_P(TrampaDespacho, InformaYConservaLoAnadido) {
  falloPedido = GetParam().pedido;
  caja.PonTexto("X");
  Ejecuta("Prueba falla");
  ASSERT_EQ(servicios.mensajes.size(), 1u);
  EXPECT_EQ(servicios.mensajes[0].clase, ClaseMensaje::Error);
  EXPECT_EQ(servicios.mensajes[0].texto, GetParam().informe);
  EXPECT_EQ(caja.Texto(), "X\r\n\r\n'Antes del fallo");
  EXPECT_EQ(cal.CodigoError, 0);
  EXPECT_EQ(cal.FuncionAdicional, "");
}

#define INFORME(codigo, tipo)                                                                        \
  "Se produjo el error número :" codigo ". Tipo de error :" tipo                                    \
  ". Utilice valores diferentes para evitar este tipo de error. El proceso solicitado se cancelará."

// The report depends on the exception's type and not on its what() text, so "index" appears
// nowhere. Case 6 throws an int, which no handler for std::exception can catch, and gets the same
// report as runtime_error.
INSTANTIATE_TEST_SUITE_P(
    Fallos, TrampaDespacho,
    ::testing::Values(CasoFallo{0, INFORME("11", "División por cero")},
                      CasoFallo{1, INFORME("7", "Memoria insuficiente")},
                      CasoFallo{2, INFORME("9", "Índice fuera del intervalo permitido")},
                      CasoFallo{3, INFORME("6", "Desbordamiento, un resultado está fuera del rango permitido")},
                      CasoFallo{4, INFORME("5", "Argumento no válido para una función matemática")},
                      CasoFallo{5, INFORME("51", "Error de ejecución")},
                      CasoFallo{6, INFORME("51", "Error de ejecución")}));

TEST_F(Despacho, TextoDemasiadoLargoEsDesbordamientoSinTocarNada) {
  // This length fails before the operation is called, so nothing is appended to the box.
  const std::string largo = std::string(32765, 'X');
  caja.PonTexto(largo);
  Ejecuta("Prueba anota");
  EXPECT_EQ(llamadas, 0);
  EXPECT_EQ(caja.Texto(), largo);
  EXPECT_EQ(servicios.Textos(),
            (std::vector<std::string>{INFORME("6", "Desbordamiento, un resultado está fuera del rango permitido")}));
}

TEST_F(Despacho, SinCajaNoHaceNada) {
  mesa.txtSalida = nullptr;
  Ejecuta("Prueba anota");
  EXPECT_EQ(llamadas, 0);
}

}  // namespace
}  // namespace dorvalis
