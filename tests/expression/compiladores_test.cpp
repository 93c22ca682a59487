// The fast compiler must build exactly the table of the rewriting one: the symbolic engines walk
// it instruction by instruction and register by register.
#include <gtest/gtest.h>

#include <random>

#include "engine/expression/compilador_reescritura.h"
#include "engine/expression/expresion.h"
#include "platform/prueba/servicios_grabados.h"

using namespace dorvalis;

namespace {

// What one compile left behind. The compiler fills the table in place, so after a throw it can
// hold a half-built result.
struct Resultado {
  TablaInstrucciones tabla;
  int fallo = 0;
  int codigoError = 0;
  bool operator==(const Resultado&) const = default;
};

// Runs either compiler and turns a thrown FalloEjecucion into a value, with fallo left at 0 when
// nothing is thrown. The error code is copied on both paths, because a compile may set it without
// throwing.
template <typename F>
Resultado Compila(F compila, const std::string& texto) {
  Resultado r;
  std::int16_t codigo = 0;
  try {
    compila(texto, r.tabla, codigo);
  } catch (const FalloEjecucion& f) {
    r.fallo = f.Codigo();
  }
  r.codigoError = codigo;
  return r;
}

void ComparaCompiladores(const std::string& texto) {
  Resultado rapido = Compila(CompilaEn, texto);
  Resultado reescritura = Compila(CompilaPorReescritura, texto);
  EXPECT_EQ(rapido.fallo, reescritura.fallo) << texto;
  EXPECT_EQ(rapido.codigoError, reescritura.codigoError) << texto;
  // After a failure only the two codes have to agree; what each compiler had written by then is
  // not compared.
  if (rapido.fallo == 0) {
    EXPECT_TRUE(rapido.tabla == reescritura.tabla) << texto;
  }
}

class Generador {
 public:
  explicit Generador(unsigned semilla) : azar_(semilla) {}

  // Joins one to four terms, at times behind a sign. The text need not pass the syntax check, so
  // the caller filters it.
  std::string Expresion(int profundidad) {
    std::string s;
    if (Uno(5) == 0) s += Uno(2) ? "-" : "+";
    int terminos = 1 + Uno(4);
    for (int t = 0; t < terminos; ++t) {
      if (t > 0) {
        static const char* const ops[] = {"+", "-", "*", "/", "^", "*-", "/-", "^-", "--", "+-"};
        s += ops[Uno(10)];
      }
      s += Termino(profundidad);
    }
    return s;
  }

 private:
  // Both bounds are inclusive, so n must be at least 1 and equal the length of the array being
  // indexed.
  int Uno(int n) { return std::uniform_int_distribution<int>(0, n - 1)(azar_); }

  std::string Termino(int profundidad) {
    static const char* const funciones[] = {"SIN", "COS", "TAN", "ATN", "LOG", "EXP", "SQR",
                                            "SEC", "COSEC", "ARCSIN"};
    // At depth 0 the draw stops at 2, leaving only X or a number, which ends the recursion. Above
    // that, 3 opens a group and 4 or 5 a function call, each one level shallower.
    switch (profundidad > 0 ? Uno(6) : Uno(3)) {
      case 0: return "X";
      case 1:
      case 2: return Numero();
      case 3: return "(" + Expresion(profundidad - 1) + ")";
      default: return std::string(funciones[Uno(10)]) + "(" + Expresion(profundidad - 1) + ")";
    }
  }

  std::string Numero() {
    static const char* const numeros[] = {"0", "1", "2", "3.5", ".25", "10", "1E+15", "1.5E-07",
                                          "2E5", "123456789", "0.001", "1E-5", "7"};
    return numeros[Uno(13)];
  }

  std::mt19937 azar_;
};

}  // namespace

TEST(Compiladores, MismaTablaEnExpresionesComprobadas) {
  Calculo cal;
  ServiciosGrabados servicios;
  Generador generador(20261218);
  int comparadas = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string texto = generador.Expresion(3);
    if (!SintaxisValida(cal, texto)) continue;
    ComparaCompiladores(texto);
    ++comparadas;
  }
  // Guards against a syntax check that refuses nearly everything, which would let the loop pass
  // without comparing much.
  EXPECT_GT(comparadas, 1000);
}

// No syntax check here, so failures must match too. Pieces run together into odd numbers: "1E+3"
// before "2.5" gives "1E+32.5". Zero pieces gives the empty text.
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
