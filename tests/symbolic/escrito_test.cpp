#include "engine/symbolic/escrito.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/fallo.h"

using namespace dorvalis;

namespace {

// What the text route does: write, then read back as SeparaCoeficiente does.
void ComparaConElTexto(double v) {
  if (!std::isfinite(v)) return;
  const std::string texto = TextoNumero(v);
  int cifras = -1;
  double esperado;
  try {
    esperado = std::fabs(v) < 1e15 && v == std::trunc(v) ? v : ValorDecimal(texto);
  } catch (const FalloEjecucion& f) {
    ASSERT_EQ(f.Codigo(), FalloDesbordamiento);
    ASSERT_THROW(LeidoDeTexto(v, cifras), FalloEjecucion) << texto;
    return;
  }
  double leido = 0;
  ASSERT_NO_THROW(leido = LeidoDeTexto(v, cifras)) << texto;
  ASSERT_EQ(std::memcmp(&leido, &esperado, sizeof leido), 0) << texto << " de " << v;
  ASSERT_EQ(cifras, static_cast<int>(texto.size())) << texto;
}

// Near halves and powers of ten the quick route must hand over to the exact one; the random
// doubles, the sums of binomial-sized numbers and the values next to the written ones cover both.
TEST(LeidoDeTextoTest, IgualQueEscribirYLeer) {
  // 1.7976931348623157E+308 is written 1.79769313486232E+308, which overflows when read.
  const double fijos[] = {0, -0.0, 1, -1, 7, 1e15, -1e15, 999999999999999, 1e15 + 1, 123456789012345.5,
                          1.5, .1, 1e-5, 1e-4, 1e16, 1e22, 1e23, 5e22, 1.0000000000000005e300, 9.99999999999999e299,
                          1e300, 1.7976931348623157e308, 4.9e-324, 2.2250738585072014e-308, 1e100, 1e-100,
                          1125899906842624.5, 9007199254740993.0, 12345678901234567890.0, 1.000000000000005e20,
                          1.234567890123455e25, 1.5e200, 2.5e17};
  for (const double v : fijos) {
    ComparaConElTexto(v);
    ComparaConElTexto(-v);
    ComparaConElTexto(std::nextafter(v, HUGE_VAL));
    ComparaConElTexto(std::nextafter(v, -HUGE_VAL));
  }
  std::mt19937_64 azar(18);
  for (int i = 0; i < 300000; ++i) {
    std::uint64_t bits = azar();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    ComparaConElTexto(v);
    // Numbers of the sizes a power's coefficients take, and those one digit short of a half.
    const double grande = std::ldexp(static_cast<double>(azar() >> 11), static_cast<int>(azar() % 960) - 2);
    ComparaConElTexto(grande);
    const double escrito = ValorDecimal(TextoNumero(grande));
    ComparaConElTexto(escrito);
    ComparaConElTexto(escrito + std::nextafter(escrito, HUGE_VAL) - escrito);
  }
}

// Where the quick route hands over or rounds at an edge: next to 1E+15 and the powers of ten a
// 15-digit text crosses (999999999999999.5E+k rounds up to 1E+(k+15)), halves of the last digit,
// ±0, subnormals and the largest doubles. Each value is taken with its neighbours.
TEST(LeidoDeTextoTest, BordesDelRedondeo) {
  std::vector<double> valores = {0.0, -0.0, 5e-324, 1e-310, 2.2250738585072009e-308, 9.999999999999995e-5,
                                 1e-4, 999999999999999.4, 999999999999999.5, 999999999999999.9, 1e15 - 2,
                                 1.000000000000005e15, 1.0000000000000015e15, 1.999999999999995e15,
                                 9.999999999999995e22, 9.9999999999999949e22, 1.234567890123455e23,
                                 1.79769313486231e308, 1.7976931348623e308, 1.797693134862315e308, 9.9999999999999949e299};
  for (int k = 15; k <= 308; ++k) {
    valores.push_back(std::pow(10.0, k));
    valores.push_back(9.999999999999995 * std::pow(10.0, k - 1));
    valores.push_back(1.000000000000005 * std::pow(10.0, k));
  }
  for (const double v : valores)
    for (const double w : {v, -v}) {
      double x = w;
      for (int paso = 0; paso < 3; ++paso) x = std::nextafter(x, -HUGE_VAL);
      for (int paso = 0; paso < 7; ++paso, x = std::nextafter(x, HUGE_VAL)) ComparaConElTexto(x);
    }
  int cifras = -1;
  const double cero = LeidoDeTexto(-0.0, cifras);
  EXPECT_EQ(cero, 0.0);
  EXPECT_EQ(cifras, 1);  // "0"
}

// The coefficients the power loop rounds on its way to (a*X+b)^1000: each row's products and
// each sum of two of them, as rounded to the engine's 15 digits, carried on with the text route's
// value until they overflow.
TEST(LeidoDeTextoTest, CoeficientesDePotenciasDeBinomios) {
  const struct {
    double a, b;
  } binomios[] = {{1, 1}, {1, -1}, {1, 7}, {-3, 1}, {1.5, -2.5}, {1.0 / 3, 1}};
  for (const auto& binomio : binomios) {
    std::vector<double> c{1};
    for (int n = 1; n <= 1000; ++n) {
      std::vector<double> siguiente(c.size() + 1, 0);
      bool desborda = false;
      // A product by 1 or -1 is the number already checked.
      auto redondea = [&](double v, bool nuevo = true) {
        if (!std::isfinite(v)) {
          desborda = true;
          return 0.0;
        }
        const double r = Redondea(v, 15);
        if (!nuevo) return r;
        int cifras = -1;
        try {
          const double leido = LeidoDeTexto(r, cifras);
          ComparaConElTexto(r);
          // The rounding and the round trip in one, as the power loop takes them.
          const double junto = LeidoRedondeado(v, 15);
          EXPECT_EQ(std::memcmp(&junto, &leido, sizeof junto), 0) << v;
          return leido;
        } catch (const FalloEjecucion&) {
          ComparaConElTexto(r);
          EXPECT_THROW(LeidoRedondeado(v, 15), FalloEjecucion) << v;
          desborda = true;
          return 0.0;
        }
      };
      for (std::size_t k = 0; k < c.size() && !desborda; ++k) {
        siguiente[k + 1] = redondea(siguiente[k + 1] + redondea(c[k] * binomio.a, std::fabs(binomio.a) != 1));
        siguiente[k] = redondea(siguiente[k] + redondea(c[k] * binomio.b, std::fabs(binomio.b) != 1));
      }
      if (desborda || ::testing::Test::HasFatalFailure()) break;
      c.swap(siguiente);
    }
  }
}

}  // namespace
