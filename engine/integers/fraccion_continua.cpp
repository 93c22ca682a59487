#include "engine/integers/fraccion_continua.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/expression/expresion.h"

namespace dorvalis {

namespace {


}  // namespace

std::string FraccionContinua(double x) {
  Finito(x);
  std::int16_t m = 0;  // digits after the point of the mantissa; left alone when there is no point
  const std::int16_t e = ExponenteDecimal(x, m);
  if (e >= 0) return TextoNumero(x);
  const int d = -e;
  const int s = d - m;  // 0 for a plain decimal, the exponent for the exponent form
  // x × 10^d is whole by construction, but the floating product is not always exact
  // (9.69907 × 10^5 is 969907.0000000001): rounded, or the repeated division would stop early.
  double n = std::round(Finito(x * std::pow(10.0, d)));
  double g = std::pow(10.0, m);
  const double y = Finito(x * std::pow(10.0, s));

  // fmod is the exact remainder of whole doubles: every step strictly decreases g.
  std::vector<double> a;
  double r = 0;
  do {
    r = std::fmod(n, g);
    a.push_back((n - r) / g);
    Entero16(static_cast<long long>(a.size()));
    n = g;
    g = r;
  } while (std::abs(r) >= 1);
  const int k = static_cast<int>(a.size());

  std::vector<double> p(k), q(k);
  p[0] = a[0];
  q[0] = 1;
  if (k > 1) {
    p[1] = a[1] * a[0] + 1;
    q[1] = a[1];
  }
  for (int i = 2; i < k; ++i) {
    p[i] = a[i] * p[i - 1] + p[i - 2];
    q[i] = a[i] * q[i - 1] + q[i - 2];
  }
  double mejor = 1;
  int elegido = 0;
  for (int i = 1; i < k; ++i) {
    const double error = std::abs(y - p[i] / q[i]) * q[i] * q[i];
    if (error < mejor) {
      mejor = error;
      elegido = i;
    }
  }
  double numerador = p[elegido], denominador = q[elegido];
  if (denominador < 0) {
    numerador = -numerador;
    denominador = -denominador;
  }
  // The shift is kept also over a denominator of 1: "1E-08" is (1E-8), never 1.
  const std::string potencia = s != 0 ? "E-" + TextoNumero(s) : "";
  if (denominador == 1) return s != 0 ? "(" + TextoNumero(numerador) + potencia + ")" : TextoNumero(numerador);
  return "(" + TextoNumero(numerador) + potencia + "/" + TextoNumero(denominador) + ")";
}

void ConvFrCont(const std::string& expresion, std::string& resultado) {
  std::string salida;
  std::size_t i = 0;
  while (i < expresion.size()) {
    const char c = expresion[i];
    if ((c >= '0' && c <= '9') || c == '.') {
      std::int16_t codigo = 0;
      int fin = static_cast<int>(i) + 1;  // position of the number's last character, from 1
      const double valor = LeeNumero(expresion, static_cast<int>(i), fin, codigo);
      if (codigo != 0) LanzaFallo(FalloDesbordamiento);
      salida += FraccionContinua(valor);
      // The number ends at fin; the walk goes on after it (at least one character on).
      i = std::max(static_cast<std::size_t>(fin), i + 1);
    } else {
      salida += c;
      ++i;
    }
  }
  CompruebaLongitud(salida);  // the converted text must still fit the 16-bit positions
  resultado = std::move(salida);
}

}  // namespace dorvalis
