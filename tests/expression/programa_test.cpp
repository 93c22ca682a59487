// The program derived from a table against the walk of the table itself: the same bits and the
// same failure code at every point, one point at a time and in blocks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/expression/derivacion.h"
#include "engine/expression/expresion.h"
#include "engine/expression/pasos_programa.h"
#include "engine/expression/programa.h"
#include "platform/prueba/servicios_grabados.h"
#include "tests/expression/tabla_prueba.h"

using namespace dorvalis;
using prueba::Compila;

namespace {

const std::vector<double>& Puntos() {
  static const std::vector<double> puntos = [] {
    std::vector<double> p = {0,    -0.0,  1,     -1,     0.5,   -0.5,   2,     -2,    3,     -3,
                             1e-9, -1e-9, 1e-300, 1e300, -1e300, 710,   -710,  1e16,  0.1,   7.25,
                             -8,   1.5707963267948966,   3.141592653589793,   100,   -100,  1e50, -1e100,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    std::mt19937_64 azar(7);
    std::uniform_real_distribution<double> u(-12, 12);
    for (int i = 0; i < 150; ++i) p.push_back(u(azar));
    return p;
  }();
  return puntos;
}

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Compiles the checked text.
TablaInstrucciones Tabla(const std::string& texto) {
  Calculo cal;
  std::string t = texto;
  EXPECT_TRUE(SintaxisValida(cal, t)) << texto;
  return Compila(t);
}

// The derivations the comparisons run: every pass on, every pass off, and each pass off alone.
std::vector<std::pair<std::string, OpcionesDerivacion>> Variantes() {
  std::vector<std::pair<std::string, OpcionesDerivacion>> v = {{"todos los pases", {}}};
  OpcionesDerivacion ninguno;
  for (const derivacion::Pase& pase : derivacion::Pases) {
    OpcionesDerivacion o;
    o.*pase.activo = false;
    ninguno.*pase.activo = false;
    v.emplace_back(std::string("sin ") + pase.nombre, o);
  }
  v.emplace_back("ningún pase", ninguno);
  return v;
}

// Every point, one by one and in one block, against the table's walk; the codes seen are counted.
void ComparaConLaTabla(const TablaInstrucciones& tabla, const std::string& texto, int (&vistos)[32],
                       const OpcionesDerivacion& opciones = {}) {
  const ProgramaEvaluacion programa = DerivaPrograma(tabla, opciones);
  const std::vector<double>& x = Puntos();
  std::vector<double> bloque(x.size());
  std::vector<std::int16_t> codigos(x.size(), -1);
  EvaluaBloque(programa, x.data(), bloque.data(), codigos.data(), x.size());
  for (std::size_t j = 0; j < x.size(); ++j) {
    std::int16_t esperado = 0, uno = 0;
    const double v = Evalua(tabla, x[j], esperado);
    const double w = Evalua(programa, x[j], uno);
    ++vistos[esperado & 31];
    ASSERT_EQ(uno, esperado) << texto << " en X=" << x[j];
    ASSERT_EQ(codigos[j], esperado) << texto << " en X=" << x[j] << " (bloque)";
    if (esperado != 0) continue;
    ASSERT_EQ(Bits(w), Bits(v)) << texto << " en X=" << x[j] << ": " << w << " frente a " << v;
    ASSERT_EQ(Bits(bloque[j]), Bits(v)) << texto << " en X=" << x[j] << " (bloque)";
  }
}

// A random text of the grammar: numbers, X, the five operators, the functions, parentheses.
std::string TextoAlAzar(std::mt19937_64& azar, int hondura) {
  static const char* const funciones[] = {"SIN(", "COS(", "TAN(", "ATN(", "EXP(", "LOG(", "SQR(",
                                          "SEC(", "COSEC(", "ARCSIN("};
  static const char* const numeros[] = {"0", "1", "2", "3", ".5", "0.1", "10", "1E+300", "7", "64", "65", "2.5"};
  static const char operadores[] = {'+', '-', '*', '/', '^'};
  const auto elige = [&](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
  const auto hoja = [&]() -> std::string { return elige(3) == 0 ? numeros[elige(12)] : "X"; };
  if (hondura <= 0) return hoja();
  switch (elige(5)) {
    case 0: return hoja();
    case 1: return std::string(funciones[elige(10)]) + TextoAlAzar(azar, hondura - 1) + ")";
    case 2: return "(" + TextoAlAzar(azar, hondura - 1) + ")";
    default: {
      std::string s = TextoAlAzar(azar, hondura - 1);
      const char op = operadores[elige(5)];
      s += op;
      if (elige(6) == 0) s += "-";
      return s + TextoAlAzar(azar, hondura - 1);
    }
  }
}

// The tests of the runs, once on each copy of the block runs: the baseline one, and the AVX2 one
// where the processor has it.
enum class Copia { Base, Avx2 };
const char* Nombre(Copia c) { return c == Copia::Base ? "Base" : "Avx2"; }
void PrintTo(Copia c, std::ostream* os) { *os << Nombre(c); }

class CopiaDeLasEjecuciones : public testing::TestWithParam<Copia> {
 protected:
  void SetUp() override {
    if (GetParam() == Copia::Avx2 && !pasos::HayCopiaAvx2()) GTEST_SKIP() << "el procesador no tiene AVX2 y FMA";
    pasos::UsaCopiaBase(GetParam() == Copia::Base);
  }
  void TearDown() override { pasos::UsaCopiaBase(false); }
  Calculo cal;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(ProgramaEvaluacion, CopiaDeLasEjecuciones, testing::Values(Copia::Base, Copia::Avx2),
                         [](const testing::TestParamInfo<Copia>& i) { return std::string(Nombre(i.param)); });

// Texts chosen for what the derivation does: folded constants (including the steps on constants
// that fail, which must still fail in their place), whole and other powers, operations with a
// constant on either side, the functions and their domains.
TEST_P(CopiaDeLasEjecuciones, IgualBitABitQueLaTabla) {
  const char* const textos[] = {
      "SIN(X)*X^2+3*X-1", "X+1", "3*X^4-2*X^3+X^2-5*X+7",
      "SIN(X)*COS(X)+EXP(-X*X/2)/SQR(2*3.14159)+LOG(X*X+2)*ATN(X)", "(0.1*X+1)*X+1.1-SIN(X)-LOG(X)/X*3/4",
      "7*X^7+6*X^6+5*X^5+4*X^4+3*X^3+2*X^2+X+0.1", "X", "-X", "2", "2+3", "1/3*X", "X/3", "3/X", "X-X",
      "X/X", "X^X", "X^.5", "X^-1", "X^-2", "X^0", "X^1", "X^64", "X^65", "X^2.5", "2^X", "(-2)^X",
      "(-8)^(1/3)+X", "X+(-8)^(1/3)", "LOG(X)+1/0", "1/0+LOG(X)", "SQR(X-5)+EXP(1000)", "X*0/0",
      "EXP(X)*EXP(X)", "EXP(710)*X", "10^X", "X*1E+300*1E+300", "LOG(0)", "LOG(-X)", "SQR(-X)",
      "ARCSIN(X)", "ARCSIN(1)", "ARCSIN(.5)*X", "ARCSIN(X/4)", "SEC(X)", "COSEC(X)", "COSEC(0)+X",
      "TAN(X)^2", "1/(X-1)", "LOG(X)/LOG(2)", "SQR(X)^2-X", "(X+1)*(X-1)/(X^2-1)", "X^(1/X)",
      "0^X", "0^-X", "(X-X)^-1", "SIN(COS(TAN(ATN(X))))", "EXP(LOG(X))", "2^.5", "X*2^.5",
      "(((X+1)*2-3)/4)^3", "-X^2", "X*-3", "X/-3", "X^-X", "1E+300*X*X",
      // Powers of one base off one chain: overflows of a later power, steps between that fail
      // otherwise (which keep the powers apart), the same power twice, the highest exponent.
      "X^2+X^60", "X^60+X^2", "X^2/X+X^60", "(X^2/(X-X))+X^60", "X^3*LOG(X)+X^5", "SQR(X)+X^2*X^40", "X^3+X^3+X^2",
      "X^64+X^63+X^1+X^2", "(X+1)^2*(X+1)^5-(X+1)^3", "EXP(X)^2+SIN(X)^3*EXP(X)^4", "1E+300*X^2-X^3",
      "X^9+1/0+X^2", "X^40*(X-1)^2+X^41",
      // Every power from the square up to the eighth, and one more, with a base in range whose
      // higher powers overflow (1E+50, -1E+100).
      "X^3+X^2", "X^5-X^4+X^3-X^2", "X^2+X^3+X^4+X^5+X^6", "X^7*X^6*X^5*X^4*X^3*X^2",
      "X^8+X^7+X^6+X^5+X^4+X^3+X^2", "X^9+X^8+X^7+X^6+X^5+X^4+X^3+X^2",
      // Programs of one sum, difference or product on X, which Evalúa runs without the dispatch.
      "X+X", "X*X", "3-X", "X-2*X", "X+3*X", "X*1E+300+X",
      // A product by a constant and the sum or difference after it.
      "2*X-3*X^2", "X-3*X^2", "3*X^2-X", "X*3+X*4", "1E+300*X+1E+300*X", "X-1E+300*X^2", "(1E+300*X)+X/0",
      "(X*1E+300)-LOG(-X)", "(1E+300*X^2)-SQR(-X)", "X/0-1E+300*X",
      // A sine and a cosine of one value.
      "SIN(X)*COS(X)", "COS(X)+SIN(X)", "SIN(X*2)+COS(X*2)", "COS(LOG(X))*SIN(LOG(X))", "SIN(X)+COS(X)/X",
      // A sum with a constant and the sine or cosine of it.
      "SIN(X)", "SIN(X+1)", "COS(1+X)*X", "SIN(X)+COS(X+1)", "SIN(X+1)+X/0", "COS(X+1E+308)",
      // The sine or cosine of a product by a constant, with steps between, one failing otherwise.
      "SIN(2*X)", "COS(X*3)/2+SIN(2*X)", "SIN(2*X)*(2*X)", "COS(1E+300*X)+LOG(-X)", "LOG(-X)+COS(1E+300*X)",
      "SIN(1E+300*X)/.5+1/(X-X)", "COS(2*X)/4+COS(3*X)/9+SQR(-X)",
      // Runs of sums in one step: -0 (the sign the first term keeps), the running value on either
      // side, a partial sum or a product read twice, products of two registers, an overflow in the
      // middle that later terms would undo, steps between that fail otherwise and close the run.
      "X+X+X", "X-X-X", "X*X+X*X+X", "X*X-X*X-X", "-X-X+0", "X*0+X*0+X*0", "X-0-0", "0-X-X+X",
      "1-(X+2)-X", "2*X-(X*X+1)", "(X+1)*(X+1)+X*X+1", "(X*3+1)*(X*3+1)+2", "SIN(X)*X+COS(X)*X+X",
      "X*X*X+X*X+X+1", "(X+1)+(X+2)+(X+3)", "X+(X+(X+1))", "1E+308*X+1E+308*X-1E+308*X",
      "X+1E+308+1E+308-1E+308", "X*1E+300*X+X-X*1E+300*X", "1E+300*X*X+1/(X-X)", "1E+300*X*X+LOG(-X)+X",
      "2*X+LOG(X)+3*X", "X*3+SQR(X)-2*X", "X*X+1/X+X*X", "SQR(X)+1E+300*X*X+LOG(X-100)",
      "(1E+308*X+X)+LOG(-X)", "(X*X*1E+300+1)-1/(X-X)", "(X*1E+300*X)+SQR(-X)+X",
      // Divisions by a constant inside a run: by a small one that overflows, and by zero.
      "(X+1)+X/2+X", "(X+1)+X/0+X", "1E+300*X*X+X/.5+LOG(-X)", "X/3+X/7-X/1E-300", "(X+1)+X/1E-300+SQR(-X)",
      // The same step twice is made once: the functions' arguments, a failing step, a power.
      "SIN(X)+SIN(X)", "LOG(X)*LOG(X)-LOG(X)", "COS(X)/SIN(X)+TAN(X)", "1/X+1/X", "X/0+X/0",
      "SQR(X-5)*SQR(X-5)", "X^3*X^3+X^2", "EXP(X*X)+EXP(X*X)",
  };
  for (const auto& [nombre, opciones] : Variantes()) {
    SCOPED_TRACE(nombre);
    int vistos[32] = {};
    for (const char* t : textos) {
      ComparaConLaTabla(Tabla(t), t, vistos, opciones);
      if (HasFatalFailure()) return;
    }
    // The cases reach every failure code, at points and at constant steps.
    EXPECT_GT(vistos[FalloArgumento], 0);
    EXPECT_GT(vistos[FalloDesbordamiento], 0);
    EXPECT_GT(vistos[FalloDivisionCero], 0);
  }
}

TEST_P(CopiaDeLasEjecuciones, TextosAlAzarIgualesALaTabla) {
  std::mt19937_64 azar(2024);
  int vistos[32] = {};
  int comparados = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string texto = TextoAlAzar(azar, 1 + i % 5);
    if (!SintaxisValida(cal, texto)) continue;
    TablaInstrucciones tabla;
    try {
      tabla = Compila(texto);
    } catch (const FalloEjecucion&) {
      continue;
    }
    ComparaConLaTabla(tabla, texto, vistos);
    if (HasFatalFailure()) return;
    // Without the passes too: each pass is checked alone by the fixed texts.
    ComparaConLaTabla(tabla, texto, vistos, Variantes().back().second);
    if (HasFatalFailure()) return;
    ++comparados;
  }
  EXPECT_GT(comparados, 2000);
  EXPECT_GT(vistos[FalloArgumento], 0);
  EXPECT_GT(vistos[FalloDesbordamiento], 0);
  EXPECT_GT(vistos[FalloDivisionCero], 0);
}

// Tables no compiler writes: registers read before they are written, destinations over X,
// unknown operation codes, registers out of range.
TEST_P(CopiaDeLasEjecuciones, TablasHechasAMano) {
  const auto tabla = [](std::vector<Instruccion> instrucciones, std::vector<double> registros) {
    TablaInstrucciones t;
    for (const auto& i : instrucciones) t.Instrucciones.push_back(i);
    t.NumInstrucciones = static_cast<std::int16_t>(instrucciones.size());
    t.Registros = std::move(registros);
    t.NumRegistros = static_cast<std::int16_t>(t.Registros.size() - 1);
    return t;
  };
  int vistos[32] = {};
  const TablaInstrucciones casos[] = {
      tabla({{0, OpProducto, 1, 2}, {2, OpSuma, 0, 1}}, {0, 3, 5}),   // 2 is read before and after
      tabla({{0, OpProducto, 0, 0}, {0, OpSuma, 0, 1}}, {0, 1}),      // X itself is overwritten
      tabla({{0, OpSuma, 1, 2}, {0, 99, 1, 2}, {0, OpLog, 0, 2}}, {0, 1, 0}),  // unknown code
      tabla({{0, OpLog, 1, 2}, {2, OpDivision, 0, 1}}, {0, 0, 0}),    // constant step that fails
      tabla({}, {0}),                                                  // no instructions: X
      tabla({{0, OpSuma, 7, 1}}, {0, 1}),                              // register out of range
      // The sum before a sine or cosine: -0 as the constant, a sum that overflows, a sum read again.
      tabla({{1, OpSuma, 0, 2}, {0, OpSin, 2, 3}}, {0, -0.0, 0, 0}),
      tabla({{0, OpSuma, 1, 2}, {0, OpCos, 2, 3}}, {0, std::numeric_limits<double>::max(), 0, 0}),
      tabla({{0, OpSuma, 1, 2}, {0, OpSin, 2, 3}, {3, OpProducto, 2, 3}}, {0, 0.0, 0, 0}),
      // A partial sum, or a product, that a run of sums would take and a later step reads again.
      tabla({{0, OpSuma, 1, 2}, {2, OpSuma, 0, 3}, {2, OpProducto, 3, 3}}, {0, 1, 0, 0}),
      tabla({{0, OpProducto, 0, 2}, {2, OpSuma, 1, 3}, {2, OpProducto, 3, 3}}, {0, 1, 0, 0}),
  };
  for (const auto& [nombre, opciones] : Variantes()) {
    SCOPED_TRACE(nombre);
    for (const auto& t : casos) {
      if (t.Instrucciones.back().Operando2 == 7 || t.Instrucciones.back().Operando1 == 7) {
        // The walk would read outside the registers: the program must not follow it.
        const ProgramaEvaluacion p = DerivaPrograma(t, opciones);
        EXPECT_TRUE(p.Recorre);
        continue;
      }
      ComparaConLaTabla(t, "tabla a mano", vistos, opciones);
    }
  }
}

// SLN of 0 draws a random number at each run: a block takes the draws in the order of the
// points, as one run after another does.
// Two draws written alike are two draws.
TEST_P(CopiaDeLasEjecuciones, SlnSacaLosNumerosEnElOrdenDeLosPuntos) {
  ServiciosGrabados servicios;
  for (const char* texto : {"SLN(0)*X+SLN(0)", "SLN(X)+SLN(X)", "SLN(X-X)*X+SLN(X-X)", "SLN(1-1)*X"}) {
    const TablaInstrucciones t = Compila(texto);
    const ProgramaEvaluacion p = DerivaPrograma(t);
    EXPECT_TRUE(p.ConAzar) << texto;
    const std::vector<double> x = {1, 0, 3, 0, 5};
    ServiciosActivos().Siembra(5);
    std::vector<double> uno;
    for (double v : x) {
      std::int16_t c = 0;
      uno.push_back(Evalua(t, v, c));
    }
    ServiciosActivos().Siembra(5);
    std::vector<double> bloque(x.size());
    std::vector<std::int16_t> c(x.size());
    EvaluaBloque(p, x.data(), bloque.data(), c.data(), x.size());
    for (std::size_t j = 0; j < x.size(); ++j) EXPECT_EQ(Bits(bloque[j]), Bits(uno[j])) << texto << " " << j;
  }
}

// A draw between two powers of X: where the later power overflows, the run has drawn its number
// before it fails, and the next points draw theirs after it.
TEST_P(CopiaDeLasEjecuciones, SlnEntreDosPotenciasSacaSuNumeroAntesDelDesbordamiento) {
  ServiciosGrabados servicios;
  const TablaInstrucciones t = Compila("(X^2)*SLN(0)+X^60");
  const ProgramaEvaluacion p = DerivaPrograma(t);
  const std::vector<double> x = {2, 1e16, 3, 1e200, 0.5};
  const auto corre = [&](auto&& evalua) {
    ServiciosActivos().Siembra(9);
    std::vector<std::pair<std::uint64_t, int>> r;
    for (double v : x) {
      std::int16_t c = 0;
      const double y = evalua(v, c);
      r.emplace_back(c == 0 ? Bits(y) : 0, c);
    }
    return r;
  };
  const auto esperado = corre([&](double v, std::int16_t& c) { return Evalua(t, v, c); });
  EXPECT_EQ(esperado[1].second, FalloDesbordamiento);
  EXPECT_EQ(corre([&](double v, std::int16_t& c) { return Evalua(p, v, c); }), esperado);
  EXPECT_EQ(corre([&](double v, std::int16_t& c) {
              double y;
              EvaluaBloque(p, &v, &y, &c, 1);
              return y;
            }),
            esperado);
}

