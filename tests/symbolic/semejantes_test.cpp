// Like terms of functions: the answers of "Derivar" and "Desarrollo completo" where ten random
// points rounded to the program's decimals took different terms for one (values small at every
// point) or kept one term apart from itself (values large, their last bits apart), against the
// reference, under several seeds and decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/derivative/deriva.h"
#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/symbolic/algebra.h"
#include "engine/symbolic/clave.h"
#include "engine/symbolic/desarrollo.h"
#include "tests/symbolic/comun_prueba.h"
#include "tests/symbolic/referencia/algebra.h"
#include "tests/symbolic/referencia/desarrollo.h"

namespace dorvalis::prueba {
namespace {

using SemejantesTest = SimbolicoTest;

constexpr int Cifras[] = {0, 8, 15};

// What "Derivar" answers: the derivative of the checked text, then the simplified expansion.
std::string Derivada(Calculo& cal, std::string texto, bool referencia = false) {
  EXPECT_TRUE(SintaxisValida(cal, texto)) << texto;
  std::string d = Deriva(texto);
  if (referencia) {
    referencia::ReiniciaSimbolico();
    referencia::Modulo.cal.CifrasRedondeo = cal.CifrasRedondeo;
    referencia::CompilaExpresion(d);
    referencia::DesarrolloSimplificado(d);
  } else {
    DesarrolloSimplificado(cal, CompilaTabla(cal, d), d);
  }
  return d;
}

std::string Completo(Calculo& cal, const std::string& texto, bool referencia = false) {
  if (!referencia) return Desarrolla(cal, texto, DesarrolloCompleto);
  referencia::ReiniciaSimbolico();
  referencia::Modulo.cal.CifrasRedondeo = cal.CifrasRedondeo;
  return Desarrolla(cal, texto, referencia::DesarrolloCompleto);
}

std::vector<std::string> TerminosDe(const std::string& s) {
  std::vector<std::string> t;
  SeparaTerminos(s, t);
  t.erase(t.begin());
  return t;
}

std::string Producto(int desde, int hasta) {
  std::string p;
  for (int k = desde; k <= hasta; ++k) p += (p.empty() ? "SIN(X+" : "*SIN(X+") + std::to_string(k) + ")";
  return p;
}

// The product of n sines rounds to 0 at every point: every term of its derivative was like every
// other, and the answer came out as one term. Each COS(X+k) of the product rule must stay, once.
TEST_F(SemejantesTest, DerivadaDeProductoDeMuchosSenosTieneUnTerminoPorFactor) {
  for (const int n : {36, 40}) {
    const std::string texto = Producto(1, n);
    std::set<std::string> respuestas;
    bool antesFallaba = false;
    for (const int cifras : Cifras)
      for (std::uint64_t semilla = 1; semilla <= 3; ++semilla) {
        cal.CifrasRedondeo = static_cast<std::int16_t>(cifras);
        servicios.Siembra(semilla);
        const std::string d = Derivada(cal, texto);
        respuestas.insert(d);
        for (int k = 1; k <= n; ++k) {
          const std::string cos = "COS(X+" + std::to_string(k) + ")";
          const std::size_t i = d.find(cos);
          EXPECT_TRUE(i != std::string::npos && d.find(cos, i + 1) == std::string::npos)
              << n << " factores, " << cos << ", " << cifras << " cifras, semilla " << semilla;
        }
        servicios.Siembra(semilla);
        antesFallaba = antesFallaba || Derivada(cal, texto, true) != d;
      }
    EXPECT_EQ(respuestas.size(), 1u) << n << " factores: the answer changes with the seed or the decimals";
    EXPECT_TRUE(antesFallaba) << n << " factores: the reference no longer shows the mended fault";
  }
}

// Terms whose values round alike at every point without being alike, at 0 decimals: 1/X and 2/X
// (1/X+2/X came out as 4/X), high powers of sines and cosines, (X+1)^-10 and (X+2)^-10.
TEST_F(SemejantesTest, DerivadaNoJuntaTerminosQueSoloRedondeanIgual) {
  struct Caso {
    const char* texto;
    const char* derivada;
  };
  const Caso casos[] = {
      {"LOG(X)+LOG(X*X)", "((1)/(X))+((2*X)/(X^2))"},
      {"SIN(X)^12*COS(X)^12", "-12*(SIN(X))^13*(COS(X))^11+12*(COS(X))^13*(SIN(X))^11"},  // was 0
      {"SIN(X)^30+COS(X)^30*SIN(X)", "30*(SIN(X))^29*COS(X)+(COS(X))^31-30*SIN(X)^2*(COS(X))^29"},
      {"(X+1)^-9+(X+2)^-9", "-9*(X+1)^-10-9*(X+2)^-10"},
  };
  for (const auto& c : casos) {
    bool antesFallaba = false;
    for (const int cifras : Cifras)
      for (std::uint64_t semilla = 1; semilla <= 6; ++semilla) {
        cal.CifrasRedondeo = static_cast<std::int16_t>(cifras);
        servicios.Siembra(semilla);
        EXPECT_EQ(Derivada(cal, c.texto), c.derivada) << c.texto << ", " << cifras << " cifras, semilla " << semilla;
        servicios.Siembra(semilla);
        antesFallaba = antesFallaba || Derivada(cal, c.texto, true) != c.derivada;
      }
    EXPECT_TRUE(antesFallaba) << c.texto << ": the reference no longer shows the mended fault";
  }
}

// The power of a sum of five functions of X has C(11, 4) = 330 terms, each a product of powers
// of SIN(X), COS(X), EXP(X) and X that no other term has: the products in other orders, whose
// values are far beyond the decimals at the points, are collected by their factors.
TEST_F(SemejantesTest, DesarrolloDePotenciaDeFuncionesNoDejaSemejantesAparte) {
  const std::string texto = "(SIN(X)+COS(X)+EXP(X)+X+1)^7";
  std::set<std::string> respuestas;
  bool antesFallaba = false;
  for (const int cifras : Cifras)
    for (std::uint64_t semilla = 1; semilla <= 3; ++semilla) {
      cal.CifrasRedondeo = static_cast<std::int16_t>(cifras);
      servicios.Siembra(semilla);
      const std::string r = Completo(cal, texto);
      respuestas.insert(r);
      const auto terminos = TerminosDe(r);
      EXPECT_EQ(terminos.size(), 330u) << cifras << " cifras, semilla " << semilla;
      std::set<std::string> claves;
      for (const auto& t : terminos) {
        std::string c, l, clave;
        SeparaCoeficiente(t, c, l);
        ASSERT_NE(ClaveDe(l, clave), TipoClave::Ninguna) << t;
        EXPECT_TRUE(claves.insert(clave).second) << t << " twice, " << cifras << " cifras, semilla " << semilla;
      }
      servicios.Siembra(semilla);
      antesFallaba = antesFallaba || Completo(cal, texto, true) != r;
    }
  EXPECT_EQ(respuestas.size(), 1u) << "the answer changes with the seed or the decimals";
  EXPECT_TRUE(antesFallaba) << "the reference no longer shows the mended fault";
}

// ---- Random products and sums of function terms ------------------------------------------------

// Sums of products of SIN, COS, ATN and EXP of a*X+b, some squared or cubed, up to 60 function
// factors in all, whole coefficients (the derivative's are whole too: its sums round alike at any
// decimals).
class Funciones {
 public:
  explicit Funciones(std::uint64_t semilla) : azar_(semilla) {}
  std::string Texto() {
    int quedan = 1 + Uno(60);
    std::string t;
    while (quedan > 0) {
      const int factores = std::min(quedan, 1 + Uno(Uno(3) == 0 ? 45 : 6));
      quedan -= factores;
      const int c = 1 + Uno(9);
      t += (Uno(3) == 0 ? "-" : t.empty() ? "" : "+") + (c == 1 ? std::string() : std::to_string(c) + "*");
      for (int k = 0; k < factores; ++k) t += (k ? "*" : "") + Factor();
    }
    return t;
  }

 private:
  int Uno(int n) { return static_cast<int>(azar_() % static_cast<unsigned>(n)); }
  std::string Factor() {
    static const char* funciones[] = {"SIN", "COS", "SIN", "COS", "ATN", "EXP"};
    const int a = 1 + Uno(3) / 2;  // 1 or 2
    std::string f = std::string(funciones[Uno(6)]) + "(" + (a == 1 ? "" : "2*") + "X+" + std::to_string(Uno(25)) + ")";
    if (Uno(5) == 0) f += "^" + std::to_string(2 + Uno(2));
    return f;
  }
  std::mt19937_64 azar_;
};

// Whether the derivative text d takes the value of a five-point difference quotient of f at each
// of the points where both are defined.
bool DerivadaNumerica(const std::string& f, const std::string& d, const std::vector<double>& puntos, std::string& donde) {
  TablaInstrucciones tf, td;
  std::int16_t codigo = 0;
  CompilaEn(f, tf, codigo);
  CompilaEn(d, td, codigo);
  for (const double x : puntos) {
    const double h = 1e-4;
    double y[5];
    double mayor = 0;
    bool definida = true;
    for (int k = 0; k < 5; ++k) {
      codigo = 0;
      y[k] = Evalua(tf, x + (k - 2) * h, codigo);
      definida = definida && codigo == 0;
      mayor = std::max(mayor, std::fabs(y[k]));
    }
    codigo = 0;
    const double valor = Evalua(td, x, codigo);
    if (!definida || codigo != 0) continue;
    const double numerica = (y[0] - 8 * y[1] + 8 * y[3] - y[4]) / (12 * h);
    // The quotient's own error: the rounding of the values over h, and a relative part for the
    // higher derivatives of products of many factors.
    const double tolerancia = 1e-5 * std::max(std::fabs(numerica), std::fabs(valor)) + 1e-9 * mayor / h;
    if (!(std::fabs(valor - numerica) <= tolerancia)) {
      donde = "X=" + std::to_string(x) + ": " + std::to_string(valor) + " against " + std::to_string(numerica);
      return false;
    }
  }
  return true;
}

TEST_F(SemejantesTest, DerivadaDeSumasYProductosDeFuncionesCoincideConLaNumerica) {
  Funciones generador(20261219);
  std::mt19937_64 azar(7);
  std::uniform_real_distribution<double> punto(-3, 3);
  int casos = 0, malAntes = 0;
  // Each text at three seeds, the decimals taking turns from one text to the next.
  for (int i = 0; i < 15; ++i) {
    const std::string texto = generador.Texto();
    const int cifras = Cifras[i % 3];
    cal.CifrasRedondeo = static_cast<std::int16_t>(cifras);
    for (std::uint64_t semilla = 1; semilla <= 3; ++semilla) {
      std::vector<double> puntos(8);
      for (auto& x : puntos) x = punto(azar);
      servicios.Siembra(semilla);
      std::string donde;
      ++casos;
      EXPECT_TRUE(DerivadaNumerica(texto, Derivada(cal, texto), puntos, donde))
          << texto << ", " << cifras << " cifras, semilla " << semilla << ", " << donde;
      servicios.Siembra(semilla);
      if (!DerivadaNumerica(texto, Derivada(cal, texto, true), puntos, donde)) ++malAntes;
    }
  }
  std::cout << casos << " derivadas, " << malAntes << " que la referencia daba mal\n";
}

}  // namespace
}  // namespace dorvalis::prueba
