// The fast compiler must build exactly the table of the rewriting one: the symbolic engines walk
// it instruction by instruction and register by register.
#include <gtest/gtest.h>

#include <random>

#include "engine/expression/compilador_reescritura.h"
#include "engine/expression/expresion.h"
#include "platform/prueba/servicios_grabados.h"

using namespace dorvalis;

namespace {

struct Resultado {
  TablaInstrucciones tabla;
  int fallo = 0;
  int códigoError = 0;
  bool operator==(const Resultado&) const = default;
};

template <typename F>
Resultado Compila(F compila, const std::string& texto) {
  Resultado r;
  Expresión.CódigoError = 0;
  Expresión.Tabla = TablaInstrucciones{};
  try {
    compila(texto);
  } catch (const FalloEjecución& f) {
    r.fallo = f.Código();
  }
  r.tabla = Expresión.Tabla;
  r.códigoError = Expresión.CódigoError;
  Expresión.CódigoError = 0;
  return r;
}

void ComparaCompiladores(const std::string& texto) {
  Resultado rápido = Compila(CompilaExpresión, texto);
  Resultado reescritura = Compila(CompilaPorReescritura, texto);
  EXPECT_EQ(rápido.fallo, reescritura.fallo) << texto;
  EXPECT_EQ(rápido.códigoError, reescritura.códigoError) << texto;
  if (rápido.fallo == 0) {
    EXPECT_TRUE(rápido.tabla == reescritura.tabla) << texto;
  }
}

class Generador {
 public:
  explicit Generador(unsigned semilla) : azar_(semilla) {}

  std::string Expresión(int profundidad) {
    std::string s;
    if (Uno(5) == 0) s += Uno(2) ? "-" : "+";
    int términos = 1 + Uno(4);
    for (int t = 0; t < términos; ++t) {
      if (t > 0) {
        static const char* const ops[] = {"+", "-", "*", "/", "^", "*-", "/-", "^-", "--", "+-"};
        s += ops[Uno(10)];
      }
      s += Término(profundidad);
    }
    return s;
  }

 private:
  int Uno(int n) { return std::uniform_int_distribution<int>(0, n - 1)(azar_); }

  std::string Término(int profundidad) {
    static const char* const funciones[] = {"SIN", "COS", "TAN", "ATN", "LOG", "EXP", "SQR",
                                            "SEC", "COSEC", "ARCSIN"};
    switch (profundidad > 0 ? Uno(6) : Uno(3)) {
      case 0: return "X";
      case 1:
      case 2: return Número();
      case 3: return "(" + Expresión(profundidad - 1) + ")";
      default: return std::string(funciones[Uno(10)]) + "(" + Expresión(profundidad - 1) + ")";
    }
  }

  std::string Número() {
    static const char* const números[] = {"0", "1", "2", "3.5", ".25", "10", "1E+15", "1.5E-07",
                                          "2E5", "123456789", "0.001", "1E-5", "7"};
    return números[Uno(13)];
  }

  std::mt19937 azar_;
};

}  // namespace

TEST(Compiladores, MismaTablaEnExpresionesComprobadas) {
  ServiciosGrabados servicios;
  Generador generador(20261218);
  int comparadas = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string texto = generador.Expresión(3);
    if (!Sintaxis(texto)) continue;
    ComparaCompiladores(texto);
    ++comparadas;
  }
  EXPECT_GT(comparadas, 1000);
}

TEST(Compiladores, MismaConductaEnTextosCualesquiera) {
  static const char* const piezas[] = {"X", "1", "2.5", "E", "D", "+", "-", "*", "/", "^", "(", ")",
                                       "SIN", "COSEC", "SEC", "SLN", "Z", "3Z", ".", "E-", "1E+3",
                                       "ARCSIN", "COS", "EXP", "LOG", "-(", "^-", "0"};
  std::mt19937 azar(7);
  for (int i = 0; i < 20000; ++i) {
    std::string texto;
    int n = std::uniform_int_distribution<int>(0, 12)(azar);
    for (int k = 0; k < n; ++k) texto += piezas[std::uniform_int_distribution<int>(0, 27)(azar)];
    ComparaCompiladores(texto);
  }
}

TEST(Compiladores, CasosFijos) {
  for (const char* texto : {"", "X", "-X", "-(X)", "2*X+SIN(X)", "1E+15+4E-05-X", "2*-3^2", "X/-2*3",
                            "SIN(COS(X))", "ARCSIN(X)+COSEC(X)+SEC(X)", "SLN(3)*SLN(65)", "((X))",
                            "1E400+X", "X+1E400", "2D-3*X", "-SIN(X)^-2", "(-X)^2-X^-1"})
    ComparaCompiladores(texto);
}
