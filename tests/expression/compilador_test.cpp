#include <gtest/gtest.h>

#include "engine/expression/expresion.h"
#include "platform/prueba/servicios_grabados.h"
#include "tests/expression/tabla_prueba.h"

using namespace dorvalis;
using prueba::Compila;

namespace {

// Checks, compiles and evaluates a typed text at x.
double Valor(std::string texto, double x = 0) {
  Calculo cal;
  EXPECT_TRUE(SintaxisValida(cal, texto)) << texto;
  std::int16_t codigo = 0;
  const double v = Evalua(Compila(texto), x, codigo);
  EXPECT_EQ(codigo, 0) << texto;
  return v;
}

std::vector<int> Codigos(const TablaInstrucciones& t) {
  std::vector<int> codigos;
  for (int i = 1; i <= t.NumInstrucciones; ++i) codigos.push_back(t.Instrucciones[i].Operacion);
  return codigos;
}

}  // namespace

TEST(CompilaEn, EjemploResuelto) {
  const TablaInstrucciones t = Compila("2*X+SIN(X)");
  ASSERT_EQ(t.NumInstrucciones, 4);
  EXPECT_EQ(t.NumRegistros, 6);
  const Instruccion esperadas[] = {{1, 1, 0, 2}, {0, 7, 2, 3}, {4, 3, 0, 5}, {5, 1, 3, 6}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.Instrucciones[i + 1], esperadas[i]) << i + 1;
  EXPECT_EQ(t.Registros[1], 0);
  EXPECT_EQ(t.Registros[4], 2);
}

TEST(CompilaEn, PrecedenciaYAsociatividad) {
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

TEST(CompilaEn, TextoVacioYNumeroSolo) {
  const TablaInstrucciones vacio = Compila("");
  EXPECT_EQ(vacio.NumInstrucciones, 1);
  std::int16_t codigo = 0;
  EXPECT_EQ(Evalua(vacio, 3, codigo), 0);
  const TablaInstrucciones x = Compila("X");
  EXPECT_EQ(x.NumInstrucciones, 1);
  EXPECT_EQ(x.Instrucciones[1], (Instruccion{1, 1, 0, 2}));
}

TEST(CompilaEn, NombresLargosEnteros) {
  // Every group is reduced before the names in front of it: the three (X) first.
  EXPECT_EQ(Codigos(Compila("ARCSIN(X)+COSEC(X)+SEC(X)")), (std::vector<int>{1, 1, 1, 15, 14, 13, 1, 1}));
  EXPECT_EQ(Codigos(Compila("SIN(COS(X))")), (std::vector<int>{1, 8, 7}));
}

TEST(CompilaEn, VariableSln) {
  const TablaInstrucciones t = Compila("SLN(3)");
  EXPECT_EQ(Codigos(t), (std::vector<int>{1, 128}));
  std::int16_t codigo = 0;
  EXPECT_EQ(Evalua(t, 0, codigo), 3);
}

// A table compiled again in place holds the new text alone, as a fresh one does; so does the code
// of a right constant beyond the double range, for both compilers (the rewriting one takes the
// texts the fast one refuses).
TEST(CompilaEn, EnUnaTablaUsadaComoEnUnaNueva) {
  const char* const textos[] = {"2*X+SIN(X)", "X^-2/(X-1)", "((X))", "2..3", "X+1E+999", "X*(2+1E+999)", "", "X"};
  for (const char* texto : textos) {
    SCOPED_TRACE(texto);
    TablaInstrucciones nueva;
    std::int16_t codigoNueva = 0;
    CompilaEn(texto, nueva, codigoNueva);
    EXPECT_EQ(codigoNueva, std::string(texto).find("1E+999") == std::string::npos ? 0 : 6);

    TablaInstrucciones usada;
    std::int16_t codigo = 0;
    CompilaEn("SIN(X)*COS(X)+X^2", usada, codigo);
    CompilaEn(texto, usada, codigo);
    EXPECT_EQ(usada, nueva);
    EXPECT_EQ(codigo, codigoNueva);
    EXPECT_EQ(usada.Instrucciones.size(), static_cast<std::size_t>(usada.NumInstrucciones) + 1);
  }
}

// Deep nesting is compiled by a loop, one group per round, never by recursion.
TEST(CompilaEn, MilesDeGruposSinAgotarLaPila) {
  const int n = 8000;
  std::string texto = std::string(n, '(') + "X";
  for (int i = 0; i < n; ++i) texto += "+1)";
  const TablaInstrucciones t = Compila(texto);
  EXPECT_EQ(t.NumInstrucciones, n);
  std::int16_t codigo = 0;
  EXPECT_EQ(Evalua(t, 2.5, codigo), n + 2.5);
}

TEST(CompilaEn, DemasiadosRegistrosEsDesbordamiento) {
  std::string texto = "1";
  for (int i = 0; i < 16400; ++i) texto += "+1";
  try {
    Compila(texto);
    FAIL();
  } catch (const FalloEjecucion& f) {
    EXPECT_EQ(f.Codigo(), 6);
  }
}

// Texts the syntax check would refuse: the compiler never hangs on them, and either ends with
// failure 5 or leaves a table whose result is as shown at X = 2.
TEST(CompilaEn, TextoQueNingunComprobadorDariaNoCuelga) {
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
    int fallo = 0;
    TablaInstrucciones t;
    try {
      t = Compila(c.texto);
    } catch (const FalloEjecucion& f) {
      fallo = f.Codigo();
    }
    EXPECT_EQ(fallo, c.fallo);
    if (fallo != 0) continue;
    EXPECT_EQ(t.NumInstrucciones, c.instrucciones);
    std::int16_t codigo = 0;
    EXPECT_EQ(Evalua(t, 2, codigo), c.valor);
    EXPECT_EQ(codigo, 0);
  }
}
