/*
 * Checks the integer engine: common divisors, primality, factoring, sorting, rounding to 32 bits
 * and the text replies built on them. Most tests walk a table of inputs and expected results, with
 * many values close to 2147483647, where sums and squares no longer fit. The prime functions are
 * handed the sieve's table, so no file is needed. Failures are thrown and turned into codes by one
 * helper, while replies are compared as exact text or split into lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/integers/enteros.h"
#include "engine/integers/primos.h"

namespace dorvalis {
namespace {

// The failure code a call throws, or 0.
template <class F>
int Fallo(F&& f) {
  // Only FalloEjecucion is turned into a code; another exception passes through and fails the
  // test.
  try {
    f();
  } catch (const FalloEjecucion& e) {
    return e.Codigo();
  }
  return 0;
}

// Results are compared as text, which pins both the value and its printed form. Rows that succeed
// leave fallo at 0; in failing rows esperado is not read.
struct CasoMcd {
  double a, b;
  const char* esperado;  // TextoNúmero of the result, or "" when it fails
  int fallo = 0;
};

// Fractions are scaled to whole numbers first: 9.69907 and 2 become 969907 and 200000, whose
// common divisor 1 scales back to 1E-05. When one argument is zero the other comes back with its
// sign, so (-4, 0) gives -4, while (-4, 6) gives 2.
TEST(Mcd, Table) {
  const CasoMcd casos[] = {
      {12, 18, "6"},
      {18, 12, "6"},
      {0.5, 0.75, ".25"},
      {-4, 6, "2"},
      {-4, 0, "-4"},
      {0, -4, "-4"},
      {0, 0, "0"},
      {7, 7, "7"},
      {7, 13, "1"},
      {1071, 462, "21"},
      {0.1, 0.2, ".1"},
      {300, 45, "15"},
      {1.5e20, 3e20, "1.5E+20"},
      {9.69907, 2, "1E-05"},        // the scaled 969907.0000000001 is rounded first
      {2e-200, 3e-200, "1E-200"},   // their product underflows to 0, yet neither is 0
      {2147483647, 2147483646, "1"},
      {1e200, 1e200, "", FalloDesbordamiento},  // the product overflows
      {1.7e308, 1e-5, "", FalloDesbordamiento},  // so does the scaling
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << "Mcd(" << c.a << ", " << c.b << ")");
    if (c.fallo) {
      EXPECT_EQ(Fallo([&] { Mcd(c.a, c.b); }), c.fallo);
    } else {
      EXPECT_EQ(TextoNumero(Mcd(c.a, c.b)), c.esperado);
    }
  }
}

TEST(EsPrimo, Table) {
  // 46341 squared already exceeds 2147483647, so a composite 32-bit number has a prime factor of
  // at most 46337, the table's last prime. 46337 squared needs that very last entry.
  const std::pair<std::int32_t, bool> casos[] = {
      {-7, false}, {0, false}, {1, false}, {2, true}, {3, true}, {4, false}, {9, false}, {25, false},
      {97, true}, {46337, true}, {46339, false}, {46349, true},  // the first prime above the table
      {2147117569, false},                                       // 46337 squared
      {2147483629, true}, {2147483646, false}, {2147483647, true},
  };
  for (const auto& [n, primo] : casos) EXPECT_EQ(EsPrimo(PrimosDeCriba(), n), primo) << n;
}

// Gathers the output arrays into a map for easy comparison. Results start at index 1, hence the
// extra element in both vectors.
std::map<std::int32_t, int> Factores(std::int32_t n) {
  std::vector<std::int32_t> factores(FactoresMaximos + 1, 0);
  std::vector<std::int16_t> exponentes(FactoresMaximos + 1, 0);
  std::int16_t cuenta = 0;
  FactoresPrimos(PrimosDeCriba(), factores, exponentes, cuenta, n);
  std::map<std::int32_t, int> lista;
  for (int i = 1; i <= cuenta; ++i) {
    // Order is checked here because the map sorts its keys and would hide factors delivered out of
    // order.
    EXPECT_TRUE(i == 1 || factores[i - 1] < factores[i]) << "factors out of order for " << n;
    lista[factores[i]] = exponentes[i];
  }
  return lista;
}

TEST(FactoresPrimos, Table) {
  using L = std::map<std::int32_t, int>;
  // 223092870 is the product of the first nine primes; a tenth, 29, would pass the 32-bit limit,
  // so no input has more distinct factors. In the last row, dividing by 2 leaves a prime far above
  // the table, which must still be reported as a factor.
  const std::pair<std::int32_t, L> casos[] = {
      {1, {}},
      {2, {{2, 1}}},
      {360, {{2, 3}, {3, 2}, {5, 1}}},
      {97, {{97, 1}}},
      {1073741824, {{2, 30}}},
      {223092870, {{2, 1}, {3, 1}, {5, 1}, {7, 1}, {11, 1}, {13, 1}, {17, 1}, {19, 1}, {23, 1}}},
      {2147117569, {{46337, 2}}},
      {2147483646, {{2, 1}, {3, 2}, {7, 1}, {11, 1}, {31, 1}, {151, 1}, {331, 1}}},
      {2147483647, {{2147483647, 1}}},  // a prime above the table
      {2 * 1073741789, {{2, 1}, {1073741789, 1}}},
  };
  for (const auto& [n, esperado] : casos) EXPECT_EQ(Factores(n), esperado) << n;
}

// Zero is divisible by any prime and stays zero, so repeated division would never end.
TEST(FactoresPrimos, RefusesNonPositiveInsteadOfDividingForever) {
  EXPECT_EQ(Fallo([] { Factores(0); }), FalloArgumento);
  EXPECT_EQ(Fallo([] { Factores(-12); }), FalloArgumento);
}

TEST(OrdenaEnteros, SortsOnlyTheGivenRange) {
  // The fixed seed gives the same numbers on every run, so a failure can be repeated.
  std::mt19937 azar(7);
  std::vector<std::vector<std::int32_t>> tablas = {
      {0, 5},
      {0, 3, 1, 2},
      {0, 5, 4, 3, 2, 1, 0, -1},
      {0, 7, 7, 7, 7, 7},
      {0, 2147483647, -2147483647 - 1, 0, 2147483647, -5},
  };
  std::vector<std::int32_t> grande(2001);
  for (auto& v : grande) v = static_cast<std::int32_t>(azar() % 50);  // many repeats
  tablas.push_back(grande);
  // Taken by value because the sort works in place. Index 0 is left out of both sorts and must
  // keep its value.
  for (auto tabla : tablas) {
    auto esperado = tabla;
    std::sort(esperado.begin() + 1, esperado.end());
    OrdenaEnteros(tabla, 1, static_cast<int>(tabla.size()) - 1);
    EXPECT_EQ(tabla, esperado);
  }
  // The 9 and the 0 lie just outside the range 1 to 3; a sort that strayed past either end would
  // move them.
  std::vector<std::int32_t> parte = {9, 3, 2, 1, 0};
  OrdenaEnteros(parte, 1, 3);
  EXPECT_EQ(parte, (std::vector<std::int32_t>{9, 1, 2, 3, 0}));
}

// The range is tested on the rounded value: -2147483648.5 rounds to the even -2147483648 and is
// accepted, while 2147483647.5 rounds up to 2147483648 and is refused. Infinity and NaN fail with
// the same code.
TEST(EnteroLargo, RoundsHalvesToEvenAndRefusesOutOfRange) {
  const std::pair<double, std::int32_t> casos[] = {
      {12, 12},   {12.4, 12},  {12.6, 13},  {2.5, 2},   {3.5, 4},
      {-2.5, -2}, {-3.5, -4},  {0.5, 0},    {-0.4, 0},  {2147483647, 2147483647},
      {2147483646.5, 2147483646}, {-2147483648.0, -2147483647 - 1}, {-2147483648.5, -2147483647 - 1},
  };
  for (const auto& [v, n] : casos) EXPECT_EQ(EnteroLargo(v), n) << v;
  for (double v : {2147483647.5, 2147483648.0, -2147483649.0, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(Fallo([&] { EnteroLargo(v); }), FalloDesbordamiento) << v;
}

// Text ending in a line break gives a last empty line, and the line counts expected below include
// it.
std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> lineas;
  std::size_t inicio = 0;
  for (std::size_t p; (p = texto.find("\r\n", inicio)) != std::string::npos; inicio = p + 2)
    lineas.push_back(texto.substr(inicio, p - inicio));
  lineas.push_back(texto.substr(inicio));
  return lineas;
}

// The count has two spaces before it, one from the sentence and one from the number's own spacing;
// the divisors are printed without any.
TEST(RespuestaDivisores, TwelveLetterForLetter) {
  EXPECT_EQ(DevRespuestaDivisores(PrimosDeCriba(), 12),
            "\r\n\r\n'Se han hallado  6 divisores.\r\n'Divisores hallados :\r\n'1\r\n'2\r\n'3\r\n'4\r\n'6\r\n'12\r\n"
            "\r\n'(Sólo se muestran divisores positivos.)\r\n");
  EXPECT_EQ(DevRespuestaDivisores(PrimosDeCriba(), 1),
            "\r\n\r\n'Se han hallado  1 divisores.\r\n'Divisores hallados :\r\n'1\r\n"
            "\r\n'(Sólo se muestran divisores positivos.)\r\n");
}

TEST(RespuestaDivisores, CountAndOrderMatchTrialDivision) {
  for (std::int32_t n : {2, 97, 360, 720720, 735134400, 1073741824, 2147483646, 2147483647}) {
    SCOPED_TRACE(n);
    std::vector<std::int32_t> pequenos, grandes;
    // The 64-bit d keeps d * d from overflowing: for 2147483647 the loop stops at 46341, whose
    // square does not fit in 32 bits.
    for (std::int64_t d = 1; d * d <= n; ++d)
      if (n % d == 0) {
        pequenos.push_back(static_cast<std::int32_t>(d));
        // A square root is its own partner and is listed once, as with 32768 for 1073741824.
        // Inserting at the front keeps the larger divisors ascending.
        if (d * d != n) grandes.insert(grandes.begin(), static_cast<std::int32_t>(n / d));
      }
    pequenos.insert(pequenos.end(), grandes.begin(), grandes.end());

    const auto lineas = Lineas(DevRespuestaDivisores(PrimosDeCriba(), n));
    // The 7 extra lines are two blank ones and two headings before the divisors, then a blank
    // line, the closing note and the empty piece after its line break.
    ASSERT_EQ(lineas.size(), pequenos.size() + 7);
    EXPECT_EQ(lineas[2], "'Se han hallado " + TextoEspaciado(static_cast<double>(pequenos.size())) + " divisores.");
    for (std::size_t i = 0; i < pequenos.size(); ++i) EXPECT_EQ(lineas[4 + i], "'" + std::to_string(pequenos[i]));
  }
}

// An exponent of 1 is not printed, and a factor without one has no leading space: 360 gives ( 2^3)
// but (5).
TEST(RespuestaFactores, Table) {
  const std::string cabeza = "\r\n\r\n'Encontrados ";
  const std::string pie = "\r\n'(Sólo se muestran los factores primos positivos.)";
  const std::pair<std::int32_t, std::string> casos[] = {
      {360, " 3 factores primos, descomposición : \r\n'( 2^3)*( 3^2)*(5)"},
      {97, " 1 factores primos, descomposición : \r\n'(97)"},
      {2147483647, " 1 factores primos, descomposición : \r\n'(2147483647)"},
      {1073741824, " 1 factores primos, descomposición : \r\n'( 2^30)"},
      {1, " 0 factores primos, descomposición : \r\n"},  // the apostrophe is what gets removed
  };
  for (const auto& [n, medio] : casos) EXPECT_EQ(DevRespuestaFactores(PrimosDeCriba(), n), cabeza + medio + pie) << n;
}

TEST(RespuestaPrimos, TenToThirty) {
  EXPECT_EQ(DevRespuestaPrimos(PrimosDeCriba(), 10, 30),
            "\r\n\r\n'Hallados  6 primos :\r\n' 11\r\n' 13\r\n' 17\r\n' 19\r\n' 23\r\n' 29\r\n\r\n"
            "'(Sólo se muestran los primos positivos)");
  // Both bounds belong to the range: 3 is listed, and 1 is left out because it is not prime.
  EXPECT_EQ(DevRespuestaPrimos(PrimosDeCriba(), 1, 3), "\r\n\r\n'Hallados  2 primos :\r\n' 2\r\n' 3\r\n\r\n"
                                      "'(Sólo se muestran los primos positivos)");
  EXPECT_EQ(DevRespuestaPrimos(PrimosDeCriba(), 24, 28), "\r\n\r\n'Hallados  0 primos :\r\n\r\n'(Sólo se muestran los primos positivos)");
}

// The upper bound is the largest 32-bit integer and itself prime, so the walk must list it and
// then stop without stepping past it.
TEST(RespuestaPrimos, WalkEndsAfterTheLargestInteger) {
  const auto lineas = Lineas(DevRespuestaPrimos(PrimosDeCriba(), 2147483547, 2147483647));
  const std::vector<std::string> esperado = {
      "", "", "'Hallados  6 primos :", "' 2147483549", "' 2147483563", "' 2147483579", "' 2147483587",
      "' 2147483629", "' 2147483647", "", "'(Sólo se muestran los primos positivos)"};
  EXPECT_EQ(lineas, esperado);
}

// The range holds millions of primes, so the call must fail instead of returning a list with a
// wrong count.
TEST(RespuestaPrimos, MoreThan32767PrimesOverflows) {
  EXPECT_EQ(Fallo([] { DevRespuestaPrimos(PrimosDeCriba(), 2, 2147483647); }), FalloDesbordamiento);
}

}  // namespace
}  // namespace dorvalis
