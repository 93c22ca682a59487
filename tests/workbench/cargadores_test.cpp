/*
 * Runs the two text-box loaders of the bench, CargaDatosFuncion and CargaNumeros, over tables of
 * input lines. Each parameterised test hands its text to the fixture through Lee, calls the loader
 * on a vector that already holds one filler element, and compares the result, the values from
 * index 1 on, the warnings and the selection left in the box. In both tables a bad field selects
 * its whole line, while a wrong count of lines or fields warns without selecting. A last test
 * covers mode numbers beyond those the tables use.
 */
#include <optional>
#include <string>
#include <vector>

#include "tests/workbench/mesa_prueba.h"

namespace dorvalis {
namespace {

// The warnings are compared whole, so the doubled spaces, the line breaks and the accents here are
// part of what is checked. This one goes with mode 1, a function alone.
const std::string Formato1 =
    "Se esperaba una línea con la forma : f(x), en donde  f(x) es una función de la variable x.\r\n"
    "Ejemplo : \r\n(1/3)*X^2+LOG(X-3)+COS(X+11)-3";
// Mode 2, a function and a point: shown both when the point is missing and when there is a field
// too many.
const std::string Formato2 =
    "Se esperaba una línea con el formato: f(x),punto, en donde  el primer parámetro es una función de la "
    "variable x, y el segundo, un valor de doble precisión, que indica el punto donde se aplicará la operación "
    "solicitada.\r\nEjemplo : \r\n(1/3)*X^2+LOG(X-3)+COS(X+11)-3,3";
const std::string Formato3 =
    "Se esperaba una línea con el formato: f(x),extremo1,extremo2, en donde  el primer parámetro es una función "
    "de la variable x,  el segundo, un valor de doble precisión, que indica el punto inicial de aplicación de la "
    "operación solicitada, y el tercero el punto final.\r\nEjemplo : \r\n(1/3)*X^2+LOG(X-3)+COS(X+11)-3,3,7";
// Equal ends also get this warning in mode 3, whereas mode 5 takes them and makes a table of one
// point.
const std::string Extremos = "Se esperaba que el extremo superior fuera mayor que el inferior";
const std::string DoblePrecision = "Se esperaba un número de doble precisión";

struct Seleccion {
  // The start counts characters from 0 over the whole text, with CR and LF as two: in "'c\r\n2
  // X,1" the second line starts at 4 and is 5 long.
  int inicio, longitud;
};

struct CasoFuncion {
  const char* nombre;
  std::string texto;
  // Fixes the fields a line must have: 1 is f(x), 2 adds a point, 3 adds two ends; 4 and 5 are
  // described beside their cases.
  int modo;
  bool acepta;
  std::vector<std::string> datos;     // elements 1.. appended by the loader
  std::vector<std::string> mensajes;  // warnings, in order
  std::optional<Seleccion> seleccion;
  // GoogleTest finds this by argument-dependent lookup, so a failing case prints its quoted input
  // text instead of the bytes of the struct.
  friend void PrintTo(const CasoFuncion& c, std::ostream* os) { *os << ::testing::PrintToString(c.texto); }
};

class CargaFuncion : public MesaPrueba, public ::testing::WithParamInterface<CasoFuncion> {};

TEST_P(CargaFuncion, ComprueboLaLinea) {
  const auto& caso = GetParam();
  Lee(caso.texto);
  std::vector<std::string> datos{""};
  EXPECT_EQ(CargaDatosFuncion(mesa, datos, caso.modo), caso.acepta);
  if (caso.acepta) {
    // The contents of the vector are part of the contract only when the load succeeds; after a
    // refusal they are not compared.
    std::vector<std::string> esperados{""};
    esperados.insert(esperados.end(), caso.datos.begin(), caso.datos.end());
    EXPECT_EQ(datos, esperados);
  }
  EXPECT_EQ(servicios.Textos(), caso.mensajes);
  // Textos gives only the wording, so the kind of each message has to be checked apart.
  for (const auto& m : servicios.mensajes) EXPECT_EQ(m.clase, ClaseMensaje::Aviso);
  // An assertion, not an expectation: with no selection where one is due, the positions below
  // would mean nothing.
  ASSERT_EQ(HaySeleccion(), caso.seleccion.has_value());
  if (caso.seleccion) {
    EXPECT_EQ(caja.InicioSeleccion(), caso.seleccion->inicio);
    EXPECT_EQ(caja.LongitudSeleccion(), caso.seleccion->longitud);
  }
  // Loading must not rewrite the box, even when the function comes back normalised, as
  // +2E-3*X--SIN(X) does as .002*X+SIN(X).
  EXPECT_EQ(caja.Texto(), caso.texto);
}

// Edges worth knowing: mode 3 drops whatever follows the third comma, so "X^2,3,7,9" loads as X^2,
// 3, 7, yet modes 1 and 2 refuse an extra field. An empty end stays empty text but compares as
// zero, so "X,,5" passes. Exponents are accepted inside the function and refused in a number
// field. The selection is the first match of the line's text: when a comment holds the same text,
// it falls at 1, inside the comment, and not at 10.
INSTANTIATE_TEST_SUITE_P(
    Casos, CargaFuncion,
    ::testing::Values(
        CasoFuncion{"solo_función", "X^2", 1, true, {"X^2"}, {}, {}},
        CasoFuncion{"normaliza_la_función", "+2E-3*X--SIN(X),1", 2, true, {".002*X+SIN(X)", "1"}, {}, {}},
        CasoFuncion{"intervalo", "X^2,-1,2.5", 3, true, {"X^2", "-1", "2.5"}, {}, {}},
        CasoFuncion{"campos_tras_la_tercera_coma", "X^2,3,7,9", 3, true, {"X^2", "3", "7"}, {}, {}},
        CasoFuncion{"extremo_vacío_es_cero", "X,,5", 3, true, {"X", "", "5"}, {}, {}},
        CasoFuncion{"ninguna_línea", "'nada", 1, false, {}, {Formato1}, {}},
        CasoFuncion{"dos_líneas_válidas", "X,1,2\r\nX,1,2", 3, false, {}, {Formato3}, {}},
        CasoFuncion{"coma_en_modo_1", "X^2,3", 1, false, {}, {Formato1}, {}},
        CasoFuncion{"sin_punto_en_modo_2", "X^2", 2, false, {}, {Formato2}, {}},
        CasoFuncion{"dos_números_en_modo_2", "X^2,1,2", 2, false, {}, {Formato2}, {}},
        CasoFuncion{"falta_extremo_en_modo_3", "X^2,3", 3, false, {}, {Formato3}, {}},
        CasoFuncion{"extremos_iguales", "X^2,3,3", 3, false, {}, {Extremos}, Seleccion{0, 7}},
        CasoFuncion{"extremos_al_revés", "X^2,7,3", 3, false, {}, {Extremos}, Seleccion{0, 7}},
        CasoFuncion{"punto_no_numérico", "X^2,abc", 2, false, {}, {DoblePrecision}, Seleccion{0, 7}},
        CasoFuncion{"exponente_no_es_número_simple", "X,1,1E5", 3, false, {}, {DoblePrecision}, Seleccion{0, 7}},
        CasoFuncion{"la_línea_también_está_en_un_comentario", "'X^2,3,3\r\nX^2,3,3", 3, false, {}, {Extremos},
                    Seleccion{1, 7}},
        CasoFuncion{"sintaxis_solo_su_mensaje", "'c\r\n2 X,1", 2, false, {}, {"Error de sintáxis: ' '"},
                    Seleccion{4, 5}},
        CasoFuncion{"función_vacía", ",1,2", 3, false, {}, {"No ha escrito ninguna función o valor numérico "},
                    Seleccion{0, 4}},
        // Two functions and an interval (4), one function, an interval and a step (5).
        CasoFuncion{"dos_funciones_normalizadas", "+2E-3*X,X--1,-1,2", 4, true, {".002*X", "X+1", "-1", "2"}, {}, {}},
        CasoFuncion{"segunda_función_vacía", "X,,0,1", 4, false, {}, {"No ha escrito ninguna función o valor numérico "},
                    Seleccion{0, 6}},
        CasoFuncion{"tabla_de_un_punto", "X,2,2,1", 5, true, {"X", "2", "2", "1"}, {}, {}},
        CasoFuncion{"paso_vacío_es_cero", "X,0,1,", 5, false, {}, {"No está permitido el número cero"}, Seleccion{0, 6}},
        CasoFuncion{"paso_no_numérico", "X,0,1,h", 5, false, {}, {DoblePrecision}, Seleccion{0, 7}}),
    [](const auto& info) { return NombreCaso(info.param.nombre); });

const std::string RangoDoble =
    "números de doble precisión : -1.79769313486231E+308 a 1.79769313486231E+308";
const std::string RangoLargo = "números enteros largos : -2147483648 a 2147483647";
const std::string RangoCorto = "números enteros cortos : -32768 a 32767";
// The range starts at 2, so mode 3 refuses 1, and also an empty field, which the other modes can
// read as 0.
const std::string RangoPositivo = "números enteros positivos : 2 a 2147483647";

std::string SintaxisValida(const std::string& rango) {
  return "Error de sintaxis , se esperaba un número en el rango de los " + rango;
}

struct CasoNumeros {
  const char* nombre;
  std::string texto;
  // The mode picks the range: 0 double, 1 long, 2 short, 3 positive. A quantity of 0 takes any
  // count of numbers except none; any other value must be matched exactly.
  int modo, cantidad;
  bool acepta;
  // Doubles in every mode; they hold each 32-bit integer exactly, so the comparison needs no
  // tolerance even at the long limits.
  std::vector<double> valores;  // elements 1..
  std::string mensaje;          // empty: none
  std::optional<Seleccion> seleccion;
  friend void PrintTo(const CasoNumeros& c, std::ostream* os) { *os << ::testing::PrintToString(c.texto); }
};

class CargaListaNumeros : public MesaPrueba, public ::testing::WithParamInterface<CasoNumeros> {};

TEST_P(CargaListaNumeros, LeeYCompruebaLosCampos) {
  const auto& caso = GetParam();
  Lee(caso.texto);
  std::vector<double> numeros{0.0};
  EXPECT_EQ(CargaNumeros(mesa, numeros, caso.modo, caso.cantidad), caso.acepta);
  if (caso.acepta) {
    std::vector<double> esperados{0.0};
    esperados.insert(esperados.end(), caso.valores.begin(), caso.valores.end());
    EXPECT_EQ(numeros, esperados);
  }
  if (caso.mensaje.empty()) {
    EXPECT_TRUE(servicios.mensajes.empty());
  } else {
    // Comparing the whole list checks the kind and the wording together, and also that exactly one
    // warning was shown.
    EXPECT_EQ(servicios.mensajes, (std::vector<MensajeGrabado>{{ClaseMensaje::Aviso, caso.mensaje}}));
  }
  ASSERT_EQ(HaySeleccion(), caso.seleccion.has_value());
  if (caso.seleccion) {
    EXPECT_EQ(caja.InicioSeleccion(), caso.seleccion->inicio);
    EXPECT_EQ(caja.LongitudSeleccion(), caso.seleccion->longitud);
  }
}

// Numbers may be split by commas, by lines or both, and comment lines are skipped: "12", a comment
// and "18" give 12 and 18. A trailing comma opens one more field, so "12,,18," gives four values,
// 12, 0, 18, 0. In "1\r\n40000" the selection starts at 3, after one digit and the line break, and
// covers only the offending line.
INSTANTIATE_TEST_SUITE_P(
    Casos, CargaListaNumeros,
    ::testing::Values(
        CasoNumeros{"una_línea", "12,18", 0, 0, true, {12, 18}, "", {}},
        CasoNumeros{"dos_líneas", "12\r\n'c\r\n18", 0, 0, true, {12, 18}, "", {}},
        CasoNumeros{"decimales", "-.5,+2.25", 0, 0, true, {-0.5, 2.25}, "", {}},
        CasoNumeros{"campos_vacíos_son_cero", "12,,18,", 1, 0, true, {12, 0, 18, 0}, "", {}},
        CasoNumeros{"cantidad_exacta", "3\r\n97", 3, 2, true, {3, 97}, "", {}},
        CasoNumeros{"bordes_largos", "-2147483648,2147483647", 1, 2, true, {-2147483648.0, 2147483647.0}, "", {}},
        CasoNumeros{"fuera_de_enteros_largos", "2147483648", 1, 1, false, {}, SintaxisValida(RangoLargo),
                    Seleccion{0, 10}},
        CasoNumeros{"fuera_de_enteros_cortos", "1\r\n40000", 2, 0, false, {}, SintaxisValida(RangoCorto),
                    Seleccion{3, 5}},
        CasoNumeros{"campo_vacío_en_modo_3", "5,,7", 3, 0, false, {}, SintaxisValida(RangoPositivo), Seleccion{0, 4}},
        CasoNumeros{"uno_no_es_positivo", "1,7", 3, 2, false, {}, SintaxisValida(RangoPositivo), Seleccion{0, 3}},
        CasoNumeros{"exponente", "1E5", 0, 0, false, {}, SintaxisValida(RangoDoble), Seleccion{0, 3}},
        CasoNumeros{"texto", "doce", 0, 0, false, {}, SintaxisValida(RangoDoble), Seleccion{0, 4}},
        CasoNumeros{"sin_líneas_cantidad_1", "", 1, 1, false, {},
                    "Se esperaba 1 número en el rango de los " + RangoLargo, {}},
        CasoNumeros{"sobra_uno_cantidad_1", "6,8", 1, 1, false, {},
                    "Se esperaba 1 número en el rango de los " + RangoLargo, {}},
        CasoNumeros{"tres_en_vez_de_dos", "5,7,9", 3, 2, false, {},
                    "Se esperaba una lista de  2 números, separados por comas,  ó separados por al menos una línea "
                    " en el rango de los " +
                        RangoPositivo,
                    {}},
        CasoNumeros{"sin_líneas_cualquier_cantidad", "'solo comentario", 0, 0, false, {},
                    "Se esperaba una lista de  números, separados por comas,  ó separados por al menos una línea "
                    " en el rango de los " +
                        RangoDoble,
                    {}}),
    [](const auto& info) { return NombreCaso(info.param.nombre); });

// The first mode past each table, 6 and 4, must throw instead of returning false with a warning: a
// wrong mode is the caller's error, not the user's.
TEST_F(MesaPrueba, ModoFueraDeRangoEsUnFalloDeEjecucion) {
  Lee("X");
  std::vector<std::string> datos{""};
  std::vector<double> numeros{0.0};
  EXPECT_THROW(CargaDatosFuncion(mesa, datos, 6), FalloEjecucion);
  EXPECT_THROW(CargaNumeros(mesa, numeros, 4, 0), FalloEjecucion);
}

}  // namespace
}  // namespace dorvalis
