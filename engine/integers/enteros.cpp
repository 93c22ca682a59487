#include "engine/integers/enteros.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/expression/expresion.h"
#include "engine/integers/primos.h"

namespace dorvalis {

namespace {

constexpr const char* Salto = "\r\n";
constexpr const char* DobleSalto = "\r\n\r\n";


}  // namespace

double Mcd(double a, double b) {
  Finito(a * b);
  // Zero is tested on each argument: a product of two tiny decimals can underflow to 0.
  if (a == 0 || b == 0) return a != 0 ? a : b;
  std::int16_t decimales = 0;
  const std::int16_t k = std::min(ExponenteDecimal(a, decimales), ExponenteDecimal(b, decimales));
  const double escala = Finito(std::pow(10.0, -k));
  // Whole by construction, but the floating product is not always exact (9.69907 × 10^5 is
  // 969907.0000000001): rounded, or the repeated division would stop early.
  const double x = std::round(Finito(std::abs(a * escala)));
  const double y = std::round(Finito(std::abs(b * escala)));
  double mayor = std::max(x, y), menor = std::min(x, y);
  // fmod is the exact remainder of whole doubles, so each step strictly decreases.
  while (menor >= 1) {
    const double r = std::fmod(mayor, menor);
    mayor = menor;
    menor = r;
  }
  return Finito(mayor * std::pow(10.0, k));
}

void FactoresPrimos(const std::vector<std::int32_t>& primos, std::vector<std::int32_t>& factores, std::vector<std::int16_t>& exponentes,
                    std::int16_t& cuenta, std::int32_t n) {
  if (n < 1) LanzaFallo(FalloArgumento);  // 0 would divide forever
  auto nuevo = [&](std::int32_t factor) {
    const int i = cuenta + 1;
    if (i >= static_cast<int>(factores.size()) || i >= static_cast<int>(exponentes.size()))
      LanzaFallo(FalloIndice);
    cuenta = static_cast<std::int16_t>(i);
    factores[i] = factor;
    return i;
  };
  for (int i = 1; i <= CantidadPrimos && n != 1; ++i) {
    const std::int32_t p = primos[i];
    // Beyond the square root what remains is prime: the same list, without trying every prime.
    if (static_cast<std::int64_t>(p) * p > n) break;
    if (n % p != 0) continue;
    const int j = nuevo(p);
    while (n % p == 0) {
      n /= p;
      ++exponentes[j];
    }
  }
  if (n != 1) exponentes[nuevo(n)] = 1;
}

bool EsPrimo(const std::vector<std::int32_t>& primos, std::int32_t n) {
  if (n < 2) return false;
  const auto r = static_cast<std::int32_t>(std::sqrt(static_cast<double>(n)));
  for (int i = 1; i <= CantidadPrimos; ++i) {
    if (primos[i] > r) return true;
    if (n % primos[i] == 0) return false;
  }
  return true;  // no divisor up to 46337: n >= 2147117569 and prime
}

void OrdenaEnteros(std::vector<std::int32_t>& tabla, int inferior, int superior) {
  if (inferior >= superior) return;
  if (inferior < 0 || superior >= static_cast<int>(tabla.size())) LanzaFallo(FalloIndice);
  // Quicksort on the middle element; the smaller side recurses, the larger one loops, so the
  // depth stays logarithmic.
  while (inferior < superior) {
    const std::int32_t pivote = tabla[inferior + (superior - inferior) / 2];
    int i = inferior, j = superior;
    do {
      while (tabla[i] < pivote) ++i;
      while (tabla[j] > pivote) --j;
      if (i <= j) {
        std::swap(tabla[i], tabla[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - inferior < superior - i) {
      OrdenaEnteros(tabla, inferior, j);
      inferior = i;
    } else {
      OrdenaEnteros(tabla, i, superior);
      superior = j;
    }
  }
}

std::int32_t EnteroLargo(double valor) {
  if (!std::isfinite(valor) || valor < -2147483648.5 || valor > 2147483647.5)
    LanzaFallo(FalloDesbordamiento);
  double entero = std::floor(valor);
  const double resto = valor - entero;  // exact in this range
  if (resto > 0.5 || (resto == 0.5 && std::fmod(entero, 2.0) != 0)) entero += 1;
  if (entero < -2147483648.0 || entero > 2147483647.0) LanzaFallo(FalloDesbordamiento);
  return static_cast<std::int32_t>(entero);
}

std::string DevRespuestaDivisores(const std::vector<std::int32_t>& primos, std::int32_t n) {
  std::vector<std::int32_t> factores(FactoresMaximos + 1, 0);
  std::vector<std::int16_t> exponentes(FactoresMaximos + 1, 0);
  std::int16_t cuenta = 0;
  FactoresPrimos(primos, factores, exponentes, cuenta, n);
  long long total = 1;
  for (int i = 1; i <= cuenta; ++i) total = Entero16(total * (exponentes[i] + 1));
  const std::int16_t d = Entero16(total);

  // Every choice of exponents, the first factor varying slowest.
  std::vector<std::int32_t> divisores{0};
  divisores.reserve(d + 1);
  std::vector<int> elegido(cuenta + 1, 0);
  for (;;) {
    CompruebaCancelacion();
    long long producto = 1;
    for (int i = 1; i <= cuenta; ++i)
      for (int e = 0; e < elegido[i]; ++e) producto *= factores[i];
    divisores.push_back(static_cast<std::int32_t>(producto));
    int i = cuenta;
    while (i >= 1 && elegido[i] == exponentes[i]) elegido[i--] = 0;
    if (i < 1) break;
    ++elegido[i];
  }
  OrdenaEnteros(divisores, 1, d);

  std::string texto = std::string(DobleSalto) + "'Se han hallado " + TextoEspaciado(d) + " divisores." +
                      Salto + "'Divisores hallados :" + Salto;
  for (int i = 1; i <= d; ++i) texto += "'" + TextoNumero(divisores[i]) + Salto;
  return texto + Salto + "'(Sólo se muestran divisores positivos.)" + Salto;
}

std::string DevRespuestaFactores(const std::vector<std::int32_t>& primos, std::int32_t n) {
  std::vector<std::int32_t> factores(FactoresMaximos + 1, 0);
  std::vector<std::int16_t> exponentes(FactoresMaximos + 1, 0);
  std::int16_t cuenta = 0;
  FactoresPrimos(primos, factores, exponentes, cuenta, n);
  std::string texto = std::string(DobleSalto) + "'Encontrados " + TextoEspaciado(cuenta) +
                      " factores primos, descomposición : " + Salto + "'";
  for (int i = 1; i <= cuenta; ++i) {
    if (exponentes[i] > 1)
      texto += "(" + TextoEspaciado(factores[i]) + "^" + TextoNumero(exponentes[i]) + ")*";
    else
      texto += "(" + TextoNumero(factores[i]) + ")*";
  }
  texto.pop_back();  // the last "*", or for n = 1 the apostrophe
  return texto + Salto + "'(Sólo se muestran los factores primos positivos.)";
}

std::string DevRespuestaPrimos(const std::vector<std::int32_t>& primos, std::int32_t desde, std::int32_t hasta) {
  std::string lista;
  std::int16_t cuenta = 0;
  // A 64-bit walk: it ends after hasta even when hasta is 2147483647. Nothing below 2 is prime.
  const std::int64_t primero = std::max<std::int32_t>(desde, 2);
  TramoAvance tramo(static_cast<std::int64_t>(hasta) - primero + 1);
  for (std::int64_t n = primero; n <= hasta; ++n) {
    AvanzaPaso(tramo, n - primero);
    if (!EsPrimo(primos, static_cast<std::int32_t>(n))) continue;
    cuenta = Entero16(cuenta + 1);
    lista += "'" + TextoEspaciado(static_cast<double>(n)) + Salto;
  }
  return std::string(DobleSalto) + "'Hallados " + TextoEspaciado(cuenta) + " primos :" + Salto + lista + Salto +
         "'(Sólo se muestran los primos positivos)";
}

}  // namespace dorvalis
