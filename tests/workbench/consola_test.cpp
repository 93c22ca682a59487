#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/consola/caja_memoria.h"
#include "platform/consola/servicios_consola.h"
#include "shell/lote/lote.h"

namespace dorvalis {
namespace {

TEST(ServiciosConsola, UnaLíneaPorMensaje) {
  std::ostringstream salida;
  ServiciosConsola consola(salida);
  EXPECT_EQ(consola.Muestra(ClaseMensaje::Aviso, "línea 1\r\nlínea 2"), Respuesta::Aceptar);
  consola.Muestra(ClaseMensaje::Error, "fallo\nsuelto\r");
  consola.Muestra(ClaseMensaje::Mensaje, "");
  EXPECT_EQ(consola.Muestra(ClaseMensaje::Reintentar, "¿otra vez?"), Respuesta::Cancelar);
  EXPECT_EQ(salida.str(),
            "aviso: línea 1\\nlínea 2\n"
            "error: fallo\\nsuelto\\r\n"
            "mensaje: \n"
            "reintentar: ¿otra vez?\n");
}

TEST(ServiciosConsola, SeparadorDadoGanaAlDelEntorno) {
  ServiciosConsola consola;
  consola.FijaSeparador(",");
  EXPECT_EQ(consola.SeparadorDecimal(), ",");
}

TEST(CajaMemoria, SelecciónEnCaracteresYAcotada) {
  std::ostringstream informe;
  CajaMemoria caja(&informe);
  caja.PonTexto("ñu\r\nX^2,3,3");
  caja.Selecciona(4, 7);
  EXPECT_EQ(caja.TextoSeleccionado(), "X^2,3,3");
  caja.Selecciona(-3, 100);
  EXPECT_EQ(caja.InicioSelección(), 0);
  EXPECT_EQ(caja.LongitudSelección(), 11);
  EXPECT_EQ(informe.str(), "selección: X^2,3,3\nselección: ñu\\nX^2,3,3\n");
}

TEST(CajaMemoria, ByteInválidoEsUnCarácterYSeCitaComoSustituto) {
  std::ostringstream informe;
  CajaMemoria caja(&informe);
  caja.PonTexto("\x80\x80ñ\xE2\x82X");
  caja.Selecciona(2, 3);  // ñ, the cut character's two bytes
  EXPECT_EQ(caja.TextoSeleccionado(), "ñ\xE2\x82");
  EXPECT_EQ(informe.str(), "selección: ñ\xEF\xBF\xBD\xEF\xBF\xBD\n");
  caja.Selecciona(0, 100);
  EXPECT_EQ(caja.LongitudSelección(), 6);
}

struct CasoArchivo {
  std::string archivo, texto;
  friend void PrintTo(const CasoArchivo& c, std::ostream* os) { *os << ::testing::PrintToString(c.archivo); }
};

class TextoDelLote : public ::testing::TestWithParam<CasoArchivo> {};

TEST_P(TextoDelLote, LecturaYEscritura) {
  EXPECT_EQ(TextoDeEntrada(GetParam().archivo), GetParam().texto);
  // Writing then reading gives the text back.
  EXPECT_EQ(TextoDeEntrada(TextoDeSalida(GetParam().texto)), GetParam().texto);
}

INSTANTIATE_TEST_SUITE_P(Casos, TextoDelLote,
                         ::testing::Values(CasoArchivo{"", ""}, CasoArchivo{"A", "A"}, CasoArchivo{"A\n", "A"},
                                           CasoArchivo{"A\n\n", "A\r\n"}, CasoArchivo{"A\r\nB\nC", "A\r\nB\r\nC"},
                                           CasoArchivo{"\n", ""}, CasoArchivo{"A\rB\r\n", "A\rB"}));

TEST(TextoDelLote, CadaCrlfSaleComoUnLf) {
  EXPECT_EQ(TextoDeSalida("A\r\n"), "A\n\n");
  EXPECT_EQ(TextoDeSalida(""), "\n");
  EXPECT_EQ(TextoDeSalida("A\rB\r\nC"), "A\rB\nC\n");
  // A lone CR at the very end stays in the text read, though it cannot survive a round trip.
  EXPECT_EQ(TextoDeEntrada("A\r"), "A\r");
}

}  // namespace
}  // namespace dorvalis
