#include "engine/symbolic/escrito.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/expression/expresion.h"

namespace dorvalis {

namespace {

int CifrasEntero(std::uint64_t u) {
  int n = 1;
  for (; u >= 10; u /= 10) ++n;
  return n;
}

// Powers of ten from 1E-320 to 1E+320 as long doubles, each correctly rounded, read from their
// texts once when the program starts.
constexpr int MenorPotencia = -320, MayorPotencia = 320;
const std::array<long double, MayorPotencia - MenorPotencia + 1> PotenciasDeDiez = [] {
  std::array<long double, MayorPotencia - MenorPotencia + 1> t{};
  for (int k = MenorPotencia; k <= MayorPotencia; ++k)
    t[static_cast<std::size_t>(k - MenorPotencia)] = std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
  return t;
}();

long double DiezA(int k) { return PotenciasDeDiez[static_cast<std::size_t>(k - MenorPotencia)]; }

// The doubles next to a positive finite r, from its bits.
double Vecino(double r, bool arriba) {
  std::uint64_t bits;
  std::memcpy(&bits, &r, sizeof r);
  bits = arriba ? bits + 1 : bits - 1;
  std::memcpy(&r, &bits, sizeof r);
  return r;
}

// The nearest double to the long double y, when y is within a relative 2^-62 of the exact value z
// and no double half-way point lies that close to y (then it is the nearest double to z).
bool Redondo(long double y, double& r) {
  r = static_cast<double>(y);
  if (!(r > 0) || !std::isfinite(r)) return false;
  const long double medio =
      (y < r ? static_cast<long double>(r) - Vecino(r, false) : Vecino(r, true) - static_cast<long double>(r)) / 2;
  const long double distancia = std::fabs(y - static_cast<long double>(r));
  return medio - distancia > std::fabs(y) * 4e-19L;
}

// The 15 significant digits of |v| >= 1E+15 that %.15G writes, and the value they read back as,
// worked out in long double; false where the error of that work could change a digit or the
// reading (near a half or a power of ten), which the exact route then decides.
bool EnExponente(double v, double& leido, int& cifras) {
  const double a = std::fabs(v);
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof a);
  const int e2 = static_cast<int>(bits >> 52) - 1023;  // a is normal, a >= 2^e2
  // The estimate of the decimal exponent is exact or one too low.
  int q = static_cast<int>(std::floor(e2 * 0.30102999566398119521)) - 14;
  long double x = static_cast<long double>(a) * DiezA(-q);
  if (x >= 1e15L) {
    ++q;
    x = static_cast<long double>(a) * DiezA(-q);
  }
  const long double margen = 1e-3L;
  if (x < 1e14L + margen || x > 1e15L - 1) return false;
  const long double entero = std::floor(x);
  const long double resto = x - entero;
  if (std::fabs(resto - 0.5L) < margen) return false;
  std::uint64_t cifrasD = static_cast<std::uint64_t>(entero) + (resto > 0.5L ? 1 : 0);
  const int exponente = q + 14;
  if (q <= 22) {
    // Both factors exact: one rounding, the nearest double.
    static constexpr double exactas[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    leido = static_cast<double>(cifrasD) * exactas[q];
  } else if (!Redondo(static_cast<long double>(cifrasD) * DiezA(q), leido)) {
    return false;
  }
  if (v < 0) leido = -leido;
  int significativas = 15;
  while (cifrasD % 10 == 0) {
    cifrasD /= 10;
    --significativas;
  }
  cifras = (v < 0 ? 1 : 0) + (significativas == 1 ? 1 : significativas + 1) + 2 + (exponente >= 100 ? 3 : 2);
  return true;
}

}  // namespace

double LeidoDeTexto(double v, int& cifras) {
  const double a = std::fabs(v);
  if (a < 1e15 && v == std::trunc(v)) {
    cifras = (v < 0 ? 1 : 0) + CifrasEntero(static_cast<std::uint64_t>(a));
    return v;
  }
  double leido;
  if (a >= 1e15 && a < 1e300 && EnExponente(v, leido, cifras)) return leido;
  char texto[64];
  const auto r = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::general, 15);
  const std::size_t n = static_cast<std::size_t>(r.ptr - texto);
  // TextoNúmero drops the 0 before the point.
  const bool cero = (n > 1 && texto[0] == '0' && texto[1] == '.') || (n > 2 && texto[0] == '-' && texto[1] == '0' && texto[2] == '.');
  cifras = static_cast<int>(n) - (cero ? 1 : 0);
  const auto l = std::from_chars(texto, r.ptr, leido);
  // Overflow and underflow are the general reader's to decide.
  if (l.ec != std::errc() || l.ptr != r.ptr) return ValorDecimal(TextoNumero(v));
  return leido;
}

}  // namespace dorvalis
