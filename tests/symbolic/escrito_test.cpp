#include "engine/symbolic/escrito.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "engine/expression/expresion.h"
#include "engine/expression/fallo.h"

using namespace dorvalis;

namespace {

// What the text route does: write, then read back as SeparaCoeficiente does.
void ComparaConElTexto(double v) {
  if (!std::isfinite(v)) return;
  const std::string texto = TextoNúmero(v);
  int cifras = -1;
  double esperado;
  try {
    esperado = std::fabs(v) < 1e15 && v == std::trunc(v) ? v : ValorDecimal(texto);
  } catch (const FalloEjecución& f) {
    ASSERT_EQ(f.Código(), FalloDesbordamiento);
    ASSERT_THROW(LeídoDeTexto(v, cifras), FalloEjecución) << texto;
    return;
  }
  double leído = 0;
  ASSERT_NO_THROW(leído = LeídoDeTexto(v, cifras)) << texto;
  ASSERT_EQ(std::memcmp(&leído, &esperado, sizeof leído), 0) << texto << " de " << v;
  ASSERT_EQ(cifras, static_cast<int>(texto.size())) << texto;
}

// Near halves and powers of ten the quick route must hand over to the exact one; the random
// doubles, the sums of binomial-sized numbers and the values next to the written ones cover both.
TEST(LeídoDeTextoTest, IgualQueEscribirYLeer) {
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
    const double escrito = ValorDecimal(TextoNúmero(grande));
    ComparaConElTexto(escrito);
    ComparaConElTexto(escrito + std::nextafter(escrito, HUGE_VAL) - escrito);
  }
}

}  // namespace
