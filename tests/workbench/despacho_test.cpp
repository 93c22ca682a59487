#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/workbench/mesa_prueba.h"

namespace dorvalis {
namespace {

int llamadas = 0;
std::vector<std::string> leídas;

void OperaciónQueAnota() {
  ++llamadas;
  leídas = Mesa.LíneasDatos;
  AñadeRespuesta("\r\n\r\n'Respuesta");
}

// Appends a line, leaves engine state dirty and fails as told.
int falloPedido = 0;
void OperaciónQueFalla() {
  AñadeRespuesta("\r\n\r\n'Antes del fallo");
  Expresión.CódigoError = 5;
  Expresión.FunciónAdicional = "SLN(";
  switch (falloPedido) {
    case 0: throw FalloEjecución(FalloDivisiónCero);
    case 1: throw std::bad_alloc();
    case 2: throw std::out_of_range("índice");
    case 3: throw std::runtime_error("otro");
    default: throw 42;
  }
}

std::string Informe(int código, const std::string& descripción) {
  return "Se produjo el error número :" + std::to_string(código) + ". Tipo de error :" + descripción +
         ". Utilice valores diferentes para evitar este tipo de error. El proceso solicitado se cancelará.";
}

class Despacho : public MesaPrueba {
 protected:
  Despacho() {
    RegistraOperación("Prueba anota", OperaciónQueAnota);
    RegistraOperación("Prueba falla", OperaciónQueFalla);
    llamadas = 0;
    leídas.clear();
  }
};

TEST_F(Despacho, LlamaAlMétodoConLasLíneasLeídas) {
  caja.PonTexto("12,18\r\n'nota");
  EjecutaInstrucciones("Prueba anota");
  EjecutaInstrucciones("Prueba anota");
  // Only comment lines were appended, so the second run reads the same data.
  EXPECT_EQ(llamadas, 2);
  EXPECT_EQ(leídas, (std::vector<std::string>{"", "12,18"}));
  EXPECT_EQ(caja.Texto(), "12,18\r\n'nota\r\n\r\n'Respuesta\r\n\r\n'Respuesta");
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST_F(Despacho, NombreDesconocidoSoloLeeElTexto) {
  caja.PonTexto("7");
  for (const char* nombre : {"Hallar divisores ", "prueba anota", ""}) {
    Mesa.LíneasDatos = {"", "viejo"};
    EjecutaInstrucciones(nombre);
    EXPECT_EQ(Mesa.LíneasDatos, (std::vector<std::string>{"", "7"})) << nombre;
  }
  EXPECT_EQ(llamadas, 0);
  EXPECT_EQ(caja.Texto(), "7");
  EXPECT_TRUE(servicios.mensajes.empty());
}

struct CasoFallo {
  int pedido;
  int código;
  friend void PrintTo(const CasoFallo& c, std::ostream* os) { *os << "código " << c.código; }
};

class TrampaDespacho : public Despacho, public ::testing::WithParamInterface<CasoFallo> {};

TEST_P(TrampaDespacho, InformaYConservaLoAñadido) {
  falloPedido = GetParam().pedido;
  caja.PonTexto("X");
  EjecutaInstrucciones("Prueba falla");
  ASSERT_EQ(servicios.mensajes.size(), 1u);
  EXPECT_EQ(servicios.mensajes[0].clase, ClaseMensaje::Error);
  EXPECT_EQ(servicios.mensajes[0].texto, Informe(GetParam().código, DescripciónFallo(GetParam().código)));
  EXPECT_EQ(caja.Texto(), "X\r\n\r\n'Antes del fallo");
  EXPECT_EQ(Expresión.CódigoError, 0);
  EXPECT_EQ(Expresión.FunciónAdicional, "");
}

INSTANTIATE_TEST_SUITE_P(Fallos, TrampaDespacho,
                         ::testing::Values(CasoFallo{0, 11}, CasoFallo{1, 7}, CasoFallo{2, 9}, CasoFallo{3, 51},
                                           CasoFallo{4, 51}));

TEST_F(Despacho, TextoDemasiadoLargoEsDesbordamientoSinTocarNada) {
  const std::string largo = std::string(32765, 'X');
  caja.PonTexto(largo);
  EjecutaInstrucciones("Prueba anota");
  EXPECT_EQ(llamadas, 0);
  EXPECT_EQ(caja.Texto(), largo);
  EXPECT_EQ(servicios.Textos(), (std::vector<std::string>{Informe(6, DescripciónFallo(6))}));
}

TEST_F(Despacho, SinCajaNoHaceNada) {
  Mesa.txtSalida = nullptr;
  EjecutaInstrucciones("Prueba anota");
  EXPECT_EQ(llamadas, 0);
}

TEST(RegistroOperaciones, OrdenDelDespachoYÚltimoMétodo) {
  RegistraOperación("Otra de prueba", OperaciónQueAnota);
  RegistraOperación("Hallar polinomio de Lagrange", OperaciónQueFalla);
  RegistraOperación("Resolver sistema lineal", OperaciónQueFalla);
  RegistraOperación("Hallar polinomio de Lagrange", OperaciónQueAnota);

  std::vector<std::string> nombres;
  for (const auto& n : OperacionesRegistradas())
    if (n == "Otra de prueba" || n == "Hallar polinomio de Lagrange" || n == "Resolver sistema lineal")
      nombres.push_back(n);
  EXPECT_EQ(nombres,
            (std::vector<std::string>{"Resolver sistema lineal", "Hallar polinomio de Lagrange", "Otra de prueba"}));

  ServiciosGrabados servicios;
  CajaMemoria caja;
  Mesa.txtSalida = &caja;
  llamadas = 0;
  EjecutaInstrucciones("Hallar polinomio de Lagrange");
  EXPECT_EQ(llamadas, 1);
  EXPECT_TRUE(servicios.mensajes.empty());

  for (const char* n : {"Otra de prueba", "Hallar polinomio de Lagrange", "Resolver sistema lineal"}) {
    RegistraOperación(n, nullptr);
    EXPECT_FALSE(ExisteOperación(n));
  }
  ReiniciaMesa();
}

}  // namespace
}  // namespace dorvalis
