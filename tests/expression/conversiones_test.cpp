/*
 * Checks the conversions between doubles and their decimal texts in both directions, along with
 * rounding and the position of the last digit. Tables of fixed cases pin the formats, while two
 * loops over seeded random values take snprintf and strtod as the reference. Numbers too large for
 * a double, or infinite, must end in a FalloEjecucion with code 6. Rounded values are compared
 * through TextoNumero, so a change to that writer can break the rounding test as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/expression/expresion.h"
#include "platform/prueba/servicios_grabados.h"

using namespace dorvalis;

TEST(TextoNumero, FormaEstandar) {
  // Fifteen significant digits are kept and trailing zeros dropped: the root of 2 rounds to
  // 1.41421356237310 and loses its last 0. The exponent form starts at 1e15 and below 1e-4.
  const struct { double valor; const char* texto; } casos[] = {
      {0, "0"},           {-0.0, "0"},         {0.5, ".5"},        {-0.25, "-.25"},
      {7, "7"},           {-2, "-2"},          {1.5, "1.5"},       {123.45, "123.45"},
      {0.1 + 0.2, ".3"},  {1e15, "1E+15"},     {1.5e-7, "1.5E-07"}, {-2.5e20, "-2.5E+20"},
      {1e-4, ".0001"},    {9.99e-5, "9.99E-05"}, {999999999999999, "999999999999999"},
      {1e20, "1E+20"},    {1.25e-5, "1.25E-05"}, {std::sqrt(2.0), "1.4142135623731"},
      {1e300, "1E+300"},  {-1e-300, "-1E-300"},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoNumero(c.valor), c.texto) << c.valor;
}

// The text is what %.15G writes, without the leading zero: whole numbers, which take a short
// way, and every other magnitude.
TEST(TextoNumero, ComoPorcentaje15G) {
  std::mt19937_64 azar(11);
  for (int k = 0; k < 300000; ++k) {
    double v;
    // Three ranges in turn: whole numbers of up to about 1e15 either side of zero, whole numbers
    // below 2^59 that cross the fifteen-digit limit, and 53-bit values scaled by 2^-120 to 2^79.
    switch (k % 3) {
      case 0: v = static_cast<double>(static_cast<long long>(azar() % 2000000000000000ull) - 1000000000000000ll); break;
      case 1: v = std::trunc(std::ldexp(static_cast<double>(azar() >> 11), static_cast<int>(azar() % 60) - 53)); break;
      default: v = std::ldexp(static_cast<double>(azar() >> 11), static_cast<int>(azar() % 200) - 120); break;
    }
    if (azar() % 2) v = -v;
    char c[64];
    std::snprintf(c, sizeof c, "%.15G", v);
    std::string esperado = c;
    // Negating a zero makes snprintf write "-0", while TextoNumero gives zero no sign.
    if (esperado == "-0") esperado = "0";
    if (esperado.rfind("0.", 0) == 0) esperado.erase(0, 1);
    else if (esperado.rfind("-0.", 0) == 0) esperado.erase(1, 1);
    ASSERT_EQ(TextoNumero(v), esperado) << v;
  }
}

TEST(TextoNumero, FormaEspaciadaYRegional) {
  ServiciosGrabados servicios;
  EXPECT_EQ(TextoEspaciado(1.5), " 1.5");
  EXPECT_EQ(TextoEspaciado(0), " 0");
  EXPECT_EQ(TextoEspaciado(-2), "-2");
  // TextoRegional is not handed the separator, yet it follows the live servicios object, so the
  // change shows in the next call. Unlike TextoNumero, it keeps the zero before the separator.
  servicios.separador = ",";
  EXPECT_EQ(TextoRegional(0.5), "0,5");
  EXPECT_EQ(TextoRegional(-0.5), "-0,5");
  EXPECT_EQ(TextoRegional(1234.5), "1234,5");
  EXPECT_EQ(TextoRegional(1.5e-7), "1,5E-07");
  EXPECT_EQ(TextoRegional(3), "3");
  servicios.separador = ".";
  EXPECT_EQ(TextoRegional(0.25), "0.25");
}

// The same number, read back to the same double, with no exponent for a data line to refuse.
TEST(TextoNumero, FormaLlanaSinExponente) {
  struct Caso {
    double valor;
    const char* texto;
  };
  // Zeros take the place of the exponent: 1.5e-7 is 15 times 10^-8, so its last digit lands in the
  // eighth decimal place.
  const Caso casos[] = {
      {0, "0"},           {-10, "-10"},          {2.5, "2.5"},
      {1.5e-7, ".00000015"}, {-1e-5, "-.00001"}, {1.23456e-4, ".000123456"},
      {1e15, "1000000000000000"}, {-2.5e20, "-250000000000000000000"},
      {1.234567890123e16, "12345678901230000"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(TextoLlano(c.valor), c.texto) << c.valor;
    EXPECT_EQ(ValorDecimal(TextoLlano(c.valor)), ValorDecimal(TextoNumero(c.valor))) << c.valor;
    EXPECT_TRUE(NumeroValido(TextoLlano(c.valor), 0, 0)) << c.valor;
  }
  // One sign and 309 digits: the 14 significant ones followed by 295 zeros.
  EXPECT_EQ(TextoLlano(-1.7976931348623e308).size(), 1 + 309u);
}

TEST(TextoNumero, ValorNoFinitoEsDesbordamiento) {
  try {
    TextoNumero(INFINITY);
    FAIL();
  } catch (const FalloEjecucion& f) {
    EXPECT_EQ(f.Codigo(), 6);
  }
}

TEST(ValorDecimal, LecturaDelNumeroInicial) {
  // Reading stops at the first character that cannot continue the number, and blanks inside it are
  // skipped. D works like E, an exponent without digits is dropped ("5E+" is 5), and a value too
  // small becomes 0 without failing.
  const struct { const char* texto; double valor; } casos[] = {
      {"", 0},          {"abc", 0},        {"5", 5},          {".5", 0.5},      {"-2.5", -2.5},
      {"+3", 3},        {"1.5E-3", 0.0015}, {"2D+10", 2e10},  {"2d2", 200},      {"1e5", 1e5},
      {" - 1 2 . 5", -12.5}, {"3*X", 3},   {"4E-05-X", 4e-5}, {"5E", 5},         {"5E+", 5},
      {"5EXP", 5},      {"1.2.3", 1.2},    {"+-5", 0},        {"-", 0},          {".", 0},
      {"1E-400", 0},    {"7)", 7},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(ValorDecimal(c.texto), c.valor) << c.texto;
}

TEST(ValorDecimal, FueraDeRangoEsDesbordamiento) {
  // The last exponent does not fit in 32 bits and must still end in code 6.
  for (const char* texto : {"1E400", "-1D309", "1E99999999999"}) {
    try {
      ValorDecimal(texto);
      ADD_FAILURE() << texto;
    } catch (const FalloEjecucion& f) {
      EXPECT_EQ(f.Codigo(), 6) << texto;
    }
  }
}

// The reader's fast path must give strtod's value bit for bit: every answer depends on it.
TEST(ValorDecimal, MismoValorQueStrtodBitABit) {
  std::mt19937_64 azar(7);
  const auto cifras = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + azar() % 10);
    return s;
  };
  for (int k = 0; k < 200000; ++k) {
    std::string texto = azar() % 4 == 0 ? "-" : "";
    texto += cifras(static_cast<int>(azar() % 25));
    if (azar() % 2) texto += "." + cifras(static_cast<int>(azar() % 25));
    // Both digit runs may be empty, leaving "" or "-."; the added 1 makes it a number before any
    // exponent follows.
    if (texto.find_first_of("0123456789") == std::string::npos) texto += "1";
    if (azar() % 3 == 0) texto += std::string("E") + (azar() % 2 ? "-" : "+") + std::to_string(azar() % 340);
    std::string c = texto;
    if (const auto e = c.find('E'); e != std::string::npos) c[e] = 'e';
    const double esperado = std::strtod(c.c_str(), nullptr);
    // ValorDecimal throws for these instead of returning infinity.
    if (std::isinf(esperado)) continue;
    const double leido = ValorDecimal(texto);
    // Comparing bytes also tells -0.0 from 0.0, which == would treat as equal.
    ASSERT_EQ(std::memcmp(&leido, &esperado, sizeof leido), 0) << texto;
  }
}

TEST(Redondea, MitadesLejosDelCero) {
  // The double nearest 1.005 lies just below it, so two decimals give 1, whereas 0.005 is stored
  // slightly above and goes up to .01.
  const struct { double valor; int decimales; const char* texto; } casos[] = {
      {2.5, 0, "3"},  {-2.5, 0, "-3"},   {1.005, 2, "1"},     {7, 3, "7"},
      {0.123456789, 8, ".12345679"},     {3.141592653589, 8, "3.14159265"},
      {0.004, 2, "0"}, {0.005, 2, ".01"}, {-0.005, 2, "-.01"}, {2.4999, 0, "2"},
      {1e20, 8, "1E+20"},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoNumero(Redondea(c.valor, c.decimales)), c.texto) << c.valor;
}

TEST(ExponenteDecimal, PotenciaDeLaUltimaCifra) {
  // 123.45 is 12345 times 10^-2, hence -2 with 2 decimals; 1.5e20 is 15 times 10^19, hence 19 with
  // 1 decimal, counted in the mantissa. A mantissa without a point gives -1.
  const struct { double valor; int exponente; int decimales; } casos[] = {
      {123.45, -2, 2}, {1.5e20, 19, 1}, {1e20, 20, -1}, {1.25e-5, -7, 2}, {7, 0, -1}, {-0.5, -1, 1},
  };
  for (const auto& c : casos) {
    std::int16_t decimales = -1;
    EXPECT_EQ(ExponenteDecimal(c.valor, decimales), c.exponente) << c.valor;
    EXPECT_EQ(decimales, c.decimales) << c.valor;
  }
}
