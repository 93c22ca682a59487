#include "engine/symbolic/escrito.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/fallo.h"

namespace dorvalis {

namespace {

int CifrasEntero(std::uint64_t u) {
  int n = 1;
  for (; u >= 10; u /= 10) ++n;
  return n;
}

using u128 = unsigned __int128;

// For each q the 128 leading bits of 5^q and of 1/5^q, from which the 15 digits of a large double
// and their reading are worked out with integers. With n the bit length of 5^q:
//   cinco[q]   = floor(5^q / 2^(n-128)), 5^q within [cinco, cinco + 1) * 2^(n-128);
//   inverso[q] = floor(2^(n+127) / 5^q) + 1, above 2^(n+127) / 5^q by at most 1;
// both within [2^127, 2^128). Worked out exactly on first use.
constexpr int MayorQ = 300;
struct Tablas {
  u128 cinco[MayorQ + 1], inverso[MayorQ + 1];
  int bits[MayorQ + 1];  // n
  double diez[MayorQ + 16];  // 10^k rounded, to place a double between powers of ten
  double exactas[23];        // 10^k, exact
};

[[gnu::noinline]] Tablas* CalculaTablas() {
  auto* tablas = new Tablas{};
  Tablas& r = *tablas;
  std::vector<std::uint32_t> n{1};  // 5^q, words of 32 bits from the lowest
  auto largo = [&] {
    int b = 32 * static_cast<int>(n.size() - 1);
    for (std::uint32_t w = n.back(); w; w >>= 1) ++b;
    return b;
  };
  auto bit = [&](int i) { return i < 0 ? 0u : (n[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1u; };
  for (int q = 0; q <= MayorQ; ++q) {
    if (q > 0) {
      std::uint64_t acarreo = 0;
      for (auto& w : n) {
        const std::uint64_t x = static_cast<std::uint64_t>(w) * 5 + acarreo;
        w = static_cast<std::uint32_t>(x);
        acarreo = x >> 32;
      }
      if (acarreo) n.push_back(static_cast<std::uint32_t>(acarreo));
    }
    const int b = largo();
    r.bits[q] = b;
    u128 c = 0;
    for (int i = b - 1; i >= b - 128; --i) c = (c << 1) | bit(i);
    r.cinco[q] = c;
    // Long division of 2^(b+127) by 5^q, one quotient bit at a time, from the remainder 2^b.
    std::vector<std::uint32_t> resto(n.size() + 1, 0);
    resto[static_cast<std::size_t>(b / 32)] = 1u << (b % 32);
    auto menor = [&] {  // resto < n
      for (std::size_t k = resto.size(); k-- > 0;) {
        const std::uint32_t y = k < n.size() ? n[k] : 0;
        if (resto[k] != y) return resto[k] < y;
      }
      return false;
    };
    u128 cociente = 0;
    for (int i = 0; i < 128; ++i) {
      cociente <<= 1;
      if (!menor()) {
        std::int64_t prestado = 0;
        for (std::size_t k = 0; k < resto.size(); ++k) {
          std::int64_t x = static_cast<std::int64_t>(resto[k]) - (k < n.size() ? n[k] : 0) - prestado;
          prestado = x < 0;
          resto[k] = static_cast<std::uint32_t>(x);
        }
        cociente |= 1;
      }
      std::uint32_t sale = 0;
      for (auto& w : resto) {
        const std::uint32_t s = w >> 31;
        w = (w << 1) | sale;
        sale = s;
      }
    }
    r.inverso[q] = q == 0 ? cociente : cociente + 1;  // 5^0 = 1 divides exactly
  }
  for (int k = 0; k < MayorQ + 16; ++k) r.diez[k] = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
  for (int k = 0; k <= 22; ++k) r.exactas[k] = r.diez[k];
  return tablas;
}

// Built once, on first use, and kept for the life of the program.
const Tablas& TablasDeCinco() {
  static const Tablas* const t = CalculaTablas();
  return *t;
}

// a (below 2^64) times b as three words, the highest first.
struct Tres {
  std::uint64_t w2, w1, w0;
};
Tres Multiplica(std::uint64_t a, u128 b) {
  const u128 p0 = static_cast<u128>(a) * static_cast<std::uint64_t>(b);
  const u128 p1 = static_cast<u128>(a) * static_cast<std::uint64_t>(b >> 64) + static_cast<std::uint64_t>(p0 >> 64);
  return {static_cast<std::uint64_t>(p1 >> 64), static_cast<std::uint64_t>(p1), static_cast<std::uint64_t>(p0)};
}

constexpr std::uint64_t Mascara(int bits) { return (std::uint64_t{1} << bits) - 1; }

// The 15 significant digits of |v| >= 1E+15 that %.15G writes, and the value they read back as;
// false where the digits or the reading lie too close to a half for the bounds above to decide
// (the exact route decides those). The usual path has no branch that depends on the digits.
template <bool ConCifras>
[[gnu::always_inline]] inline bool EnExponente(double v, double& leido, int& cifras, const Tablas& t) {
  const double a = std::fabs(v);
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof a);
  const int e2 = static_cast<int>(bits >> 52) - 1023;  // a is normal, a >= 2^e2
  const std::uint64_t m = (bits & Mascara(52)) | (std::uint64_t{1} << 52);
  const int e = e2 - 52;  // a = m * 2^e
  // floor(e2 * log10(2)) for 0 <= e2 < 1024: the decimal exponent or one less.
  int q = ((e2 * 78913) >> 18) - 14;
  if (q < 1 || q >= MayorQ) return false;
  q += a >= t.diez[q + 15];
  // a / 10^q = m * 2^(e-q) / 5^q: its whole part and how it rounds, first from the leading word
  // of 1/5^q, where the value in units of 2^(64-s) lies within (p - 1, p + 2^53) of
  // p = m * inverso's leading word (s - 128 is 1 to 7); the whole of it decides the rest.
  const int corrimiento = t.bits[q] + 127 + q - e - 128;
  if (corrimiento < 1 || corrimiento > 20) return false;
  std::uint64_t entero;
  bool arriba;
  {
    const u128 p = static_cast<u128>(m) * static_cast<std::uint64_t>(t.inverso[q] >> 64);
    const auto alto = static_cast<std::uint64_t>(p >> 64), bajo = static_cast<std::uint64_t>(p);
    entero = alto >> corrimiento;
    const bool mitad = (alto >> (corrimiento - 1)) & 1;
    const std::uint64_t debajo = alto & Mascara(corrimiento - 1);
    if (mitad && (debajo | bajo) != 0) {
      arriba = true;
    } else if (!mitad && !(debajo == Mascara(corrimiento - 1) && bajo >= ~std::uint64_t{0} - (std::uint64_t{1} << 54))) {
      arriba = false;
    } else {
      // Over by at most m units of 2^-s with the whole of 1/5^q.
      const Tres x = Multiplica(m, t.inverso[q]);
      entero = x.w2 >> corrimiento;
      // The fraction: its first bit, then whether the rest is 0 or more than the error (m < 2^54).
      const bool medio = (x.w2 >> (corrimiento - 1)) & 1;
      const std::uint64_t resto = x.w2 & Mascara(corrimiento - 1);
      const bool cero = (resto | x.w1 | x.w0) == 0;
      const bool grande = (resto | x.w1 | (x.w0 >> 54)) != 0;
      if (medio && !cero && !grande) return false;
      arriba = medio && !cero;
    }
  }
  if (entero < 100000000000000ULL || entero >= 1000000000000000ULL) return false;
  std::uint64_t digitos = entero + arriba;
  if (digitos >= 1000000000000000ULL) return false;  // 1E+(k+15): left to the exact route
  const int exponente = q + 14;
  if (q <= 22) {
    // Both factors exact: one rounding, the nearest double.
    leido = static_cast<double>(digitos) * t.exactas[q];
  } else {
    // digitos * 5^q / 2^(n-128) read to 53 bits, first from the leading word of 5^q: in units of
    // 2^64 it lies within [p, p + digitos + 1) of p = digitos * cinco's leading word, a number
    // of 110 to 114 bits; the whole of cinco, within [p, p + digitos) in units of 1, decides the
    // rest. The 53 bits kept are the top of the high word and j bits of the next.
    std::uint64_t mantisa;
    int l;  // bits of p
    bool sube;
    const u128 p = static_cast<u128>(digitos) * static_cast<std::uint64_t>(t.cinco[q] >> 64);
    const auto alto = static_cast<std::uint64_t>(p >> 64), bajo = static_cast<std::uint64_t>(p);
    l = 128 - __builtin_clzll(alto);
    int j = 117 - l;
    if (j < 1 || j > 20) return false;
    mantisa = (alto << j) | (bajo >> (64 - j));
    const std::uint64_t resto = bajo & Mascara(64 - j), mitad = std::uint64_t{1} << (63 - j);
    if (resto > mitad) {
      sube = true;
    } else if (resto + (std::uint64_t{1} << 51) <= mitad) {
      sube = false;
    } else {
      const Tres y = Multiplica(digitos, t.cinco[q]);
      l = 192 - __builtin_clzll(y.w2) - 64;
      j = 117 - l;
      if (j < 1 || j > 20) return false;
      mantisa = (y.w2 << j) | (y.w1 >> (64 - j));
      const bool medio = (y.w1 >> (63 - j)) & 1;
      const std::uint64_t r = y.w1 & Mascara(63 - j);
      sube = medio && (r | y.w0) != 0;
      // At a half, or within digitos of one: the exact route decides.
      if (medio != sube || (!medio && r == Mascara(63 - j))) return false;
    }
    mantisa += sube;
    // mantisa * 2^x, mantisa within [2^52, 2^53], from the bits (a is below 1E+300).
    int potencia = l + 64 - 53 + t.bits[q] - 128 + q;
    const int lleva = static_cast<int>(mantisa >> 53);
    mantisa >>= lleva;
    potencia += lleva;
    const std::uint64_t b = (static_cast<std::uint64_t>(potencia + 52 + 1023) << 52) | (mantisa & Mascara(52));
    std::memcpy(&leido, &b, sizeof leido);
  }
  if (v < 0) leido = -leido;
  if (!ConCifras) return true;
  int significativas = 15;
  while (digitos % 10 == 0) {
    digitos /= 10;
    --significativas;
  }
  cifras = (v < 0 ? 1 : 0) + (significativas == 1 ? 1 : significativas + 1) + 2 + (exponente >= 100 ? 3 : 2);
  return true;
}

}  // namespace

namespace {

// The text route itself, for the numbers the quick ones leave.
[[gnu::noinline]] double PorElTexto(double v, int& cifras) {
  char texto[64];
  const auto r = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::general, 15);
  const std::size_t n = static_cast<std::size_t>(r.ptr - texto);
  // TextoNúmero drops the 0 before the point.
  const bool cero = (n > 1 && texto[0] == '0' && texto[1] == '.') || (n > 2 && texto[0] == '-' && texto[1] == '0' && texto[2] == '.');
  cifras = static_cast<int>(n) - (cero ? 1 : 0);
  double leido;
  const auto l = std::from_chars(texto, r.ptr, leido);
  // Overflow and underflow are the general reader's to decide.
  if (l.ec != std::errc() || l.ptr != r.ptr) return ValorDecimal(TextoNumero(v));
  return leido;
}

}  // namespace

double LeidoDeTexto(double v, int& cifras) {
  const double a = std::fabs(v);
  if (a < 1e15 && v == std::trunc(v)) {
    cifras = (v < 0 ? 1 : 0) + CifrasEntero(static_cast<std::uint64_t>(a));
    return v;
  }
  double leido;
  if (a >= 1e15 && a < 1e300 && EnExponente<true>(v, leido, cifras, TablasDeCinco())) return leido;
  return PorElTexto(v, cifras);
}

void LeidosRedondeados(double* v, std::size_t n, int decimales) {
  const Tablas& t = TablasDeCinco();
  for (std::size_t i = 0; i < n; ++i) {
    const double a = std::fabs(v[i]);
    double leido;
    int cifras;
    if (a >= 4503599627370496.0 && a < 1e300 && EnExponente<false>(v[i], leido, cifras, t)) v[i] = leido;
    else v[i] = LeidoRedondeado(v[i], decimales);
  }
}

double LeidoRedondeado(double v, int decimales) {
  if (!std::isfinite(v)) Finito(v);
  const double a = std::fabs(v);
  // Redondea leaves whole numbers as they are, and every double from 2^52 on is one.
  if (a >= 1e15 && a < 1e300 && (a >= 4503599627370496.0 || v == std::trunc(v))) {
    double leido;
    int cifras;
    if (EnExponente<false>(v, leido, cifras, TablasDeCinco())) return leido;
  }
  int cifras;
  return LeidoDeTexto(Redondea(v, decimales), cifras);
}

}  // namespace dorvalis
