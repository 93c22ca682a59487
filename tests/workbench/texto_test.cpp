/*
 * Checks how box text becomes data lines, where its length limit falls, and how a line is selected
 * and an answer appended. One parameterised test runs a table of texts through Lee and compares
 * mesa.LineasDatos. The fixture tests call the workbench functions themselves, with a second
 * CajaMemoria where the text's source and the target box must differ.
 */
#include <string>
#include <vector>

#include "tests/workbench/mesa_prueba.h"

namespace dorvalis {
namespace {

using Lineas = std::vector<std::string>;

struct CasoLectura {
  const char* nombre;
  std::string texto;
  Lineas datos;  // lines 1..n
  // Prints the text quoted and escaped, so CR, LF and tabs can be seen in a failed case.
  friend void PrintTo(const CasoLectura& c, std::ostream* os) { *os << ::testing::PrintToString(c.texto); }
};

class LecturaMesa : public MesaPrueba, public ::testing::WithParamInterface<CasoLectura> {};

TEST_P(LecturaMesa, DaLasLineasDeDatos) {
  const auto& caso = GetParam();
  Lee(caso.texto);
  // Element 0 is the empty filler, so a case without data expects exactly {""}.
  Lineas esperadas{""};
  esperadas.insert(esperadas.end(), caso.datos.begin(), caso.datos.end());
  EXPECT_EQ(mesa.LineasDatos, esperadas);
  EXPECT_EQ(caja.Texto(), caso.texto);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LecturaMesa,
    ::testing::Values(
        CasoLectura{"vacío", "", {}},
        CasoLectura{"comentario_con_espacios", "  'palabra", {}},
        CasoLectura{"apóstrofo_corta_la_línea", "X^2 'palabra", {"X^2 "}},
        CasoLectura{"solo_espacios", "   ", {}},
        CasoLectura{"solo_tabulador", "\t", {"\t"}},
        CasoLectura{"tabulador_antes_de_comentario", "\t'c", {"\t"}},
        CasoLectura{"crlf_final", "A\r\n", {"A"}},
        CasoLectura{"cr_y_lf_sueltos_no_cortan", "A\rB\nC", {"A\rB\nC"}},
        CasoLectura{"líneas_vacías_en_medio", "A\r\n\r\n  \r\nB", {"A", "B"}},
        CasoLectura{"espacios_se_conservan", "  x^2  ", {"  x^2  "}},
        CasoLectura{"primer_apóstrofo", "a'b'c", {"a"}},
        CasoLectura{"mezcla", "'Solución\r\n12,18\r\n'' otra\r\n7", {"12,18", "7"}}),
    [](const auto& info) { return NombreCaso(info.param.nombre); });

TEST_F(MesaPrueba, LeeTextBoxCopiaElTextoEnLaCajaDada) {
  caja.PonTexto("X,1\r\n'c");
  CajaMemoria otra;
  // Old content in the output must vanish: the lines are replaced, not appended.
  std::vector<std::string> lineas{"resto", "viejo"};
  LeeTextBox(mesa, otra, lineas);
  EXPECT_EQ(otra.Texto(), "X,1\r\n'c");
  EXPECT_EQ(lineas, (Lineas{"", "X,1"}));
}

TEST_F(MesaPrueba, LimiteDelTextoCuentaCaracteres) {
  // 32 764 characters pass, whatever their bytes; one more overflows.
  std::string acentos;
  // In UTF-8 each á takes two bytes, so 65528 bytes still count as 32764 characters.
  for (int i = 0; i < 32764; ++i) acentos += "á";
  EXPECT_NO_THROW(Lee(acentos));
  EXPECT_EQ(mesa.LineasDatos.size(), 2u);

  // Bytes that start no valid character count one each.
  for (const std::string& largo : {std::string(32765, 'X'), std::string(32765, '\x80'), std::string(1 << 20, '\xBF')}) {
    caja.PonTexto(largo);
    try {
      LeeTextBox(mesa, caja, mesa.LineasDatos);
      // Reached only when nothing was thrown; the failure is not fatal, so the remaining texts
      // still run.
      ADD_FAILURE() << "sin desbordamiento con " << largo.size() << " bytes";
    } catch (const FalloEjecucion& f) {
      EXPECT_EQ(f.Codigo(), 6);
    }
  }
}

TEST_F(MesaPrueba, SeleccionaLaPrimeraAparicionEnCaracteres) {
  // The line also occurs inside the comment before it, after two accented letters.
  caja.PonTexto("'ñá X^2\r\nX^2");
  SeleccionaLinea(mesa, caja, "X^2");
  // Four characters come first: the apostrophe, ñ, á and the space. A byte count would give 6.
  EXPECT_EQ(caja.InicioSeleccion(), 4);
  EXPECT_EQ(caja.LongitudSeleccion(), 3);
  EXPECT_EQ(caja.TextoSeleccionado(), "X^2");
  EXPECT_EQ(caja.enfoques, 1);
}

TEST_F(MesaPrueba, SeleccionaLineaBuscaEnElTextoDeLaMesa) {
  caja.PonTexto("1\r\nfila");
  CajaMemoria otra;
  otra.PonTexto("fila");
  SeleccionaLinea(mesa, otra, "fila");
  // "1\r\n" puts the match at 3 in the text of caja; in otra's own text it would be 0.
  EXPECT_EQ(otra.InicioSeleccion(), 3);
  EXPECT_EQ(otra.enfoques, 1);
}

TEST_F(MesaPrueba, AnadeRespuestaSoloAnade) {
  caja.PonTexto("X^2");
  AnadeRespuesta(mesa, "\r\n\r\n'Derivada : ");
  AnadeRespuesta(mesa, "\r\n'2*X");
  EXPECT_EQ(caja.Texto(), "X^2\r\n\r\n'Derivada : \r\n'2*X");
}

}  // namespace
}  // namespace dorvalis
