// The examples of Ayuda > Ejemplos, and the check of a workbench line while it is typed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "operaciones/ejemplos.h"
#include "operaciones/registro.h"
#include "operaciones/revision.h"
#include "platform/consola/caja_memoria.h"
#include "platform/prueba/servicios_grabados.h"
#include "workbench/mesa.h"

namespace dorvalis {
namespace {

TEST(Ejemplos, UnoPorOperacionEnElOrdenDelRegistro) {
  std::vector<std::string> registro, ejemplos;
  for (const FilaOperacion& fila : Operaciones()) registro.emplace_back(fila.nombre);
  for (const EjemploOperacion& e : Ejemplos()) ejemplos.emplace_back(e.operacion);
  EXPECT_EQ(ejemplos, registro);
}

// Alone in the workbench, each line gets its answer and no message; the live check finds
// nothing wrong in it either.
TEST(Ejemplos, CadaLineaDaSuRespuestaSinAvisos) {
  ServiciosGrabados servicios;
  for (const EjemploOperacion& e : Ejemplos()) {
    SCOPED_TRACE(e.operacion);
    servicios.Olvida();
    CajaMemoria caja;
    Mesa mesa;
    mesa.txtSalida = &caja;
    caja.PonTexto(e.linea);
    EXPECT_EQ(EjecutaInstrucciones(mesa, e.operacion), FinOperacion::Terminada);
    const std::string texto = caja.Texto();
    ASSERT_EQ(texto.substr(0, std::string(e.linea).size() + 5), std::string(e.linea) + "\r\n\r\n'");
    EXPECT_GT(texto.size(), std::string(e.linea).size() + 6);
    EXPECT_TRUE(servicios.Textos().empty()) << servicios.Textos().front();
    EXPECT_FALSE(RevisaLineaDatos(8, e.linea).has_value());
  }
}

std::string Lee(const std::string& ruta) {
  std::ifstream f(std::string(CARPETA_FUENTE) + "/" + ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The README and both manual pages show each operation's example, so a row added to the table
// asks for its documentation.
TEST(Ejemplos, LosMuestranElLeemeYLasPaginasDeManual) {
  const std::string leeme = Lee("README.md");
  const std::string paginas[] = {Lee("man/dorvalis-lote.1.in"), Lee("man/es/dorvalis-lote.1.in")};
  ASSERT_FALSE(leeme.empty());
  for (const EjemploOperacion& e : Ejemplos()) {
    const std::string linea = e.linea;
    EXPECT_NE(leeme.find("| " + std::string(e.operacion) + " | " + e.formato + " | `" + linea + "` |"), std::string::npos)
        << e.operacion;
    std::string roff;
    for (char c : linea) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    for (const std::string& pagina : paginas) {
      const auto entrada = pagina.find(".B " + std::string(e.operacion) + "\n");
      ASSERT_NE(entrada, std::string::npos) << e.operacion;
      const auto siguiente = pagina.find(".TP", entrada);
      EXPECT_NE(pagina.substr(entrada, siguiente - entrada).find("\\fB" + roff + "\\fR"), std::string::npos) << e.operacion;
    }
  }
}

TEST(RevisaLineaDatos, ElCaracterDeCadaFallo) {
  const std::string logica = "Error de lógica en la expresión, verifique la sintaxis";
  const std::string parentesis = "Desequilibrio de paréntesis abiertos y cerrados";
  const struct {
    std::string linea;
    int posicion;  // 0: no fault
    std::string mensaje;
  } casos[] = {
      // Lines no operation reads, and lines some operation reads.
      {"", 0, ""},
      {"   ", 0, ""},
      {"  'un comentario 2X", 0, ""},
      {"X^2-2,0,2'la nota 2X", 0, ""},
      {"12,,18", 0, ""},
      {"(A+B)^2*(X-Y)", 0, ""},
      {"ñ+1", 0, ""},
      {"2*X(1)+x(2)=3", 0, ""},
      // A function, and the pieces after it.
      {"2X,0,1", 2, logica},
      {"X^2,0,2X", 8, logica},
      {"SIN(X,0,1", 4, parentesis},
      {"X^2 'nota", 4, "Error de sintáxis: ' '"},
      {"X--+*2", 5, logica},
      {"1E400,2", 1, "Un número de doble precisión está fuera del rango permitido"},
      // Characters, not bytes, before the fault.
      {"ñ+1,X^^2", 7, logica},
      // Several letters: the reading that gets further tells.
      {"(A+B)^^2", 7, logica},
      // Linear equations, with the variables written X(i).
      {"2*X(1)+X(2)==3", 13, "Sólo se permite un sólo signo igual"},
      {"=X(1)", 1, "No se permite comenzar o terninar con el signo '='"},
      {"X(1)=2=", 7, "No se permite comenzar o terninar con el signo '='"},
      {"X(1)+=3", 5, "No está permitido terminar con: +"},
      {"X(1)=2*X(2", 9, parentesis},
  };
  for (const auto& c : casos) {
    const auto fallo = RevisaLineaDatos(8, c.linea);
    if (c.posicion == 0) {
      EXPECT_FALSE(fallo.has_value()) << c.linea << ": " << fallo->Texto;
      continue;
    }
    ASSERT_TRUE(fallo.has_value()) << c.linea;
    EXPECT_EQ(fallo->Posicion, c.posicion) << c.linea;
    EXPECT_EQ(fallo->Texto, c.mensaje) << c.linea;
  }
}

}  // namespace
}  // namespace dorvalis
