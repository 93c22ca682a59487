/*
 * Checks the text that the console layer and dorvalis-lote give back. The first tests look at the
 * message service and the in-memory box, whose reports quote line breaks so that each message or
 * selection stays on one line. The middle ones follow a text from file to box and back. The last
 * run the whole command in this process through Lote, which returns its status and both output
 * streams for comparison.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/consola/caja_memoria.h"
#include "platform/consola/servicios_consola.h"
#include "shell/lote/lote.h"

namespace dorvalis {
namespace {

TEST(ServiciosConsola, UnaLineaPorMensaje) {
  std::ostringstream salida;
  ServiciosConsola consola(salida);
  // A CR LF pair is quoted as a single \n, as a lone LF is, and a lone CR as \r. The only real LF
  // is the one that ends each message.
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

TEST(CajaMemoria, SeleccionEnCaracteresYAcotada) {
  std::ostringstream informe;
  CajaMemoria caja(&informe);
  caja.PonTexto("ñu\r\nX^2,3,3");
  // Positions count characters, not bytes, and CR and LF count one each: ñ is 0, u 1, CR 2 and LF
  // 3, so X is at 4 and seven characters reach the end.
  caja.Selecciona(4, 7);
  EXPECT_EQ(caja.TextoSeleccionado(), "X^2,3,3");
  // A start below 0 becomes 0, and the length is cut to the 11 characters there are.
  caja.Selecciona(-3, 100);
  EXPECT_EQ(caja.InicioSeleccion(), 0);
  EXPECT_EQ(caja.LongitudSeleccion(), 11);
  EXPECT_EQ(informe.str(), "selección: X^2,3,3\nselección: ñu\\nX^2,3,3\n");
}

TEST(CajaMemoria, ByteInvalidoEsUnCaracterYSeCitaComoSustituto) {
  std::ostringstream informe;
  CajaMemoria caja(&informe);
  caja.PonTexto("\x80\x80ñ\xE2\x82X");
  caja.Selecciona(2, 3);  // ñ, the cut character's two bytes
  // Each stray byte is one character, so ñ is at 2, behind the two 0x80 bytes, and the whole text
  // counts 6. The box returns the bytes unchanged; the report writes U+FFFD for each.
  EXPECT_EQ(caja.TextoSeleccionado(), "ñ\xE2\x82");
  EXPECT_EQ(informe.str(), "selección: ñ\xEF\xBF\xBD\xEF\xBF\xBD\n");
  caja.Selecciona(0, 100);
  EXPECT_EQ(caja.LongitudSeleccion(), 6);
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

// One line end at the close of the file is dropped and the other LFs become CR LF, so "A\n\n"
// gives "A\r\n". A CR belongs to a line end only right before an LF: in "X^2\r\r\nB" the first CR
// is part of the line.
INSTANTIATE_TEST_SUITE_P(Casos, TextoDelLote,
                         ::testing::Values(CasoArchivo{"", ""}, CasoArchivo{"A", "A"}, CasoArchivo{"A\n", "A"},
                                           CasoArchivo{"A\n\n", "A\r\n"}, CasoArchivo{"A\r\nB\nC", "A\r\nB\r\nC"},
                                           CasoArchivo{"\n", ""}, CasoArchivo{"A\rB\r\n", "A\rB"},
                                           // a line that ends in CR, the last one too
                                           CasoArchivo{"X^2\r\r\nB", "X^2\r\r\nB"}, CasoArchivo{"A\r", "A\r"},
                                           CasoArchivo{"\r\r\n\r\n", "\r\r\n"}));

TEST(TextoDelLote, CadaCrlfSaleComoUnLf) {
  EXPECT_EQ(TextoDeSalida("A\r\n"), "A\n\n");
  EXPECT_EQ(TextoDeSalida(""), "\n");
  EXPECT_EQ(TextoDeSalida("A\rB\r\nC"), "A\rB\nC\n");
  // A line that ends in CR is written with CR LF: written "X^2\r\n" it would read back as "X^2".
  EXPECT_EQ(TextoDeSalida("X^2\r\r\nB"), "X^2\r\r\nB\n");
  EXPECT_EQ(TextoDeSalida("A\r"), "A\r\r\n");
  EXPECT_EQ(TextoDeEntrada("A\r"), "A\r");
}

// Runs dorvalis-lote in this process; the status, standard output and standard error.
struct Ejecucion {
  int estado;
  std::string salida, errores;
};
Ejecucion Lote(const std::vector<std::string>& argumentos) {
  std::ostringstream salida, errores;
  auto* viejaSalida = std::cout.rdbuf(salida.rdbuf());
  auto* viejosErrores = std::cerr.rdbuf(errores.rdbuf());
  const int estado = EjecutaLote(argumentos, {});
  // The old buffers go back before salida and errores are destroyed; otherwise std::cout and
  // std::cerr would keep pointing at dead buffers.
  std::cout.rdbuf(viejaSalida);
  std::cerr.rdbuf(viejosErrores);
  return {estado, salida.str(), errores.str()};
}

TEST(OpcionesDelLote, SeparadorSoloDePuntuacionQueNoRompaLasLineas) {
  // An LF separator would write 1.5 as two lines, an apostrophe would start a comment, a digit,
  // sign or letter would make another number.
  for (const char* rechazado : {"\n", "\r", "'", "5", "+", "-", "E", "a", " ", "\t", "\x7F", "ñ", "\xC2\x85"}) {
    const auto r = Lote({"--separador", rechazado, "--sintaxis", "X"});
    EXPECT_EQ(r.estado, 2) << rechazado;
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(r.errores.find('\n'), r.errores.size() - 1) << "una sola línea: " << r.errores;
  }
  EXPECT_EQ(Lote({"--separador", "\n", "--sintaxis", "X"}).errores,
            "dorvalis-lote: --separador espera un signo de puntuación que no sea +, - ni el apóstrofo: U+000A\n");
  EXPECT_EQ(Lote({"--separador", "a", "--sintaxis", "X"}).errores,
            "dorvalis-lote: --separador espera un signo de puntuación que no sea +, - ni el apóstrofo: 'a'\n");
  // U+066B takes two bytes, so the separator has to be judged as a character: a limit of one byte
  // would reject it.
  for (const char* admitido : {",", ".", ";", "/", "_", "\xD9\xAB"}) {  // the last: U+066B
    const auto r = Lote({"--separador", admitido, "--sintaxis", "X"});
    EXPECT_EQ(r.estado, 0) << admitido;
    EXPECT_EQ(r.salida, "X\n");
  }
}

TEST(OpcionesDelLote, UnArgumentoConSaltosDeLineaSeCitaEnUnaLinea) {
  const auto r = Lote({"--cifras", "1\n2"});
  EXPECT_EQ(r.estado, 2);
  EXPECT_EQ(r.errores, "dorvalis-lote: --cifras espera un número entero de 0 a 15: 1\\n2\n");
}

}  // namespace
}  // namespace dorvalis
