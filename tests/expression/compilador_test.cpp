#include <gtest/gtest.h>

#include "engine/expression/expresion.h"
#include "platform/prueba/servicios_grabados.h"

using namespace dorvalis;

namespace {

// Checks, compiles and evaluates a typed text at x.
double Valor(std::string texto, double x = 0) {
  Calculo cal;
  EXPECT_TRUE(SintaxisValida(cal, texto)) << texto;
  CompilaExpresion(texto);
  Expresion.CodigoError = 0;
  EvaluaExpresion(x);
  EXPECT_EQ(Expresion.CodigoError, 0) << texto;
  return ResultadoExpresion();
}

std::vector<int> Codigos() {
  std::vector<int> codigos;
  const auto& t = Expresion.Tabla;
  for (int i = 1; i <= t.NumInstrucciones; ++i) codigos.push_back(t.Instrucciones[i].Operacion);
  return codigos;
}

}  // namespace

TEST(CompilaExpresion, EjemploResuelto) {
  ReiniciaExpresion();
  CompilaExpresion("2*X+SIN(X)");
  const auto& t = Expresion.Tabla;
  ASSERT_EQ(t.NumInstrucciones, 4);
  EXPECT_EQ(t.NumRegistros, 6);
  const Instruccion esperadas[] = {{1, 1, 0, 2}, {0, 7, 2, 3}, {4, 3, 0, 5}, {5, 1, 3, 6}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.Instrucciones[i + 1], esperadas[i]) << i + 1;
  EXPECT_EQ(t.Registros[1], 0);
  EXPECT_EQ(t.Registros[4], 2);
}

TEST(CompilaExpresion, PrecedenciaYAsociatividad) {
  ServiciosGrabados servicios;
  const struct { const char* texto; double x; double valor; } casos[] = {
      {"2^3^2", 0, 64},   {"8/2/2", 0, 2},     {"2*3/4", 0, 1.5},  {"1-2-3", 0, -4},
      {"-2^2", 0, -4},    {"2^-2", 0, 0.25},   {"10-2*3", 0, 4},   {"1234-X-1", 0, 1233},
      {"X", 7, 7},        {"5", 0, 5},         {"2^-X", 1, 0.5},   {"X/-2*3", 4, -6},
      {"-(X+1)*2", 1, -4}, {"((((X))))", 3, 3}, {"SIN(COS(X))", 0, 0.8414709848078965},
      {"X^2-2", 2, 2},    {"1E+15+4E-05-X", 0, 1e15 + 4e-5}, {"2*-3-4", 0, -10},
      {"X*-1E-5", 2, -2e-5},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(Valor(c.texto, c.x), c.valor) << c.texto;
}

TEST(CompilaExpresion, TextoVacioYNumeroSolo) {
  CompilaExpresion("");
  EXPECT_EQ(Expresion.Tabla.NumInstrucciones, 1);
  EvaluaExpresion(3);
  EXPECT_EQ(ResultadoExpresion(), 0);
  CompilaExpresion("X");
  EXPECT_EQ(Expresion.Tabla.NumInstrucciones, 1);
  EXPECT_EQ(Expresion.Tabla.Instrucciones[1], (Instruccion{1, 1, 0, 2}));
}

TEST(CompilaExpresion, NombresLargosEnteros) {
  CompilaExpresion("ARCSIN(X)+COSEC(X)+SEC(X)");
  // Every group is reduced before the names in front of it: the three (X) first.
  EXPECT_EQ(Codigos(), (std::vector<int>{1, 1, 1, 15, 14, 13, 1, 1}));
  CompilaExpresion("SIN(COS(X))");
  EXPECT_EQ(Codigos(), (std::vector<int>{1, 8, 7}));
}

TEST(CompilaExpresion, VariableSln) {
  CompilaExpresion("SLN(3)");
  EXPECT_EQ(Codigos(), (std::vector<int>{1, 128}));
  EvaluaExpresion(0);
  EXPECT_EQ(ResultadoExpresion(), 3);
}

TEST(CompilaExpresion, UnaCompilacionNuevaBorraLaAnterior) {
  CompilaExpresion("SIN(X)*COS(X)+X^2");
  CompilaExpresion("X");
  EXPECT_EQ(Expresion.Tabla.NumInstrucciones, 1);
  EXPECT_EQ(Expresion.Tabla.NumRegistros, 2);
  EXPECT_EQ(Expresion.Tabla.Instrucciones.size(), 2u);
}

// Deep nesting is compiled by a loop, one group per round, never by recursion.
TEST(CompilaExpresion, MilesDeGruposSinAgotarLaPila) {
  const int n = 8000;
  std::string texto = std::string(n, '(') + "X";
  for (int i = 0; i < n; ++i) texto += "+1)";
  CompilaExpresion(texto);
  EXPECT_EQ(Expresion.Tabla.NumInstrucciones, n);
  EvaluaExpresion(2.5);
  EXPECT_EQ(ResultadoExpresion(), n + 2.5);
}

TEST(CompilaExpresion, DemasiadosRegistrosEsDesbordamiento) {
  std::string texto = "1";
  for (int i = 0; i < 16400; ++i) texto += "+1";
  try {
    CompilaExpresion(texto);
    FAIL();
  } catch (const FalloEjecucion& f) {
    EXPECT_EQ(f.Codigo(), 6);
  }
}

// Texts the syntax check would refuse: the compiler never hangs on them, and either ends with
// failure 5 or leaves a table whose result is as shown at X = 2.
TEST(CompilaExpresion, TextoQueNingunComprobadorDariaNoCuelga) {
  struct Caso {
    const char* texto;
    int fallo;          // 0: compiled
    int instrucciones;  // of the compiled table
    double valor;       // its result at X = 2
  };
  const Caso casos[] = {
      {"*", 5, 0, 0},   {"X+", 5, 0, 0},   {"(", 5, 0, 0},    {")", 5, 0, 0},
      {"+X", 5, 0, 0},  {"SIN", 5, 0, 0},  {"(X", 5, 0, 0},   {"X)", 0, 1, 2},
      {"2..3", 0, 1, 2}, {"ZZ", 0, 0, 2},  {"Z9Z", 0, 0, 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    ReiniciaExpresion();
    int fallo = 0;
    try {
      CompilaExpresion(c.texto);
    } catch (const FalloEjecucion& f) {
      fallo = f.Codigo();
    }
    EXPECT_EQ(fallo, c.fallo);
    if (fallo != 0) continue;
    EXPECT_EQ(Expresion.Tabla.NumInstrucciones, c.instrucciones);
    EvaluaExpresion(2);
    EXPECT_EQ(Expresion.CodigoError, 0);
    EXPECT_EQ(ResultadoExpresion(), c.valor);
  }
}

// Compiling into a table of one's own gives the module's table and code, and leaves the module's
// table, its program and its code as they were: both compilers (the rewriting one takes the texts
// the fast one refuses), and the code of a right constant beyond the double range.
TEST(CompilaExpresion, EnUnaTablaPropiaComoEnLaDelModulo) {
  const char* const textos[] = {"2*X+SIN(X)", "X^-2/(X-1)", "((X))", "2..3", "X+1E+999", "X*(2+1E+999)", ""};
  for (const char* texto : textos) {
    SCOPED_TRACE(texto);
    ReiniciaExpresion();
    CompilaExpresion(texto);
    const TablaInstrucciones delModulo = Expresion.Tabla;
    const std::int16_t codigoDelModulo = Expresion.CodigoError;

    CompilaExpresion("X*3");
    Expresion.CodigoError = 0;
    const TablaInstrucciones antes = Expresion.Tabla;
    TablaInstrucciones propia;
    std::int16_t codigo = 0;
    CompilaEn(texto, propia, codigo);
    EXPECT_EQ(propia, delModulo);
    EXPECT_EQ(codigo, codigoDelModulo);
    EXPECT_EQ(codigo, std::string(texto).find("1E+999") == std::string::npos ? 0 : 6);
    EXPECT_EQ(Expresion.Tabla, antes);
    EXPECT_EQ(Expresion.CodigoError, 0);
    EvaluaExpresion(2);
    EXPECT_EQ(ResultadoExpresion(), 6);
  }
}
