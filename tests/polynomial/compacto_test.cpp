// Long division and the greatest common divisor work on term values between their steps; these
// tests hold them to the text arithmetic they stand for, byte for byte and failure for failure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/polynomial/compacto.h"
#include "engine/polynomial/polinomio.h"
#include "engine/polynomial/racional.h"

namespace dorvalis {
namespace {

// The division and the greatest common divisor step by step on texts: every step writes the
// remainder and reads it again.
std::string PasoEnTexto(Calculo& cal, std::string& r, const std::string& d) {
  const ListaTerminos tr = LeeTerminos(r), td = LeeTerminos(d);
  if (tr.size() < 2 || td.size() < 2) LanzaFallo(FalloIndice);
  if (td[1].Coeficiente == 0) LanzaFallo(FalloDivisionCero);
  const std::string t = TextoNumero(Finito(tr[1].Coeficiente / td[1].Coeficiente)) + "*X^" +
                        TextoNumero(Finito(tr[1].Exponente - td[1].Exponente));
  r = FormatoPolinomio(cal, RestaRacional(cal, r, MultiplicaRacional(t, d)));
  return t;
}

std::string Ordenada(Calculo& cal, const std::string& t) { return FormatoPolinomio(cal, NormalizaPolinomio(t)); }

struct Division {
  std::string cociente, resto, escalado;
  int fallo = 0;
  bool operator==(const Division&) const = default;
};

Division DivideEnTexto(Calculo& cal, const std::string& p, const std::string& q) {
  Division r;
  try {
    std::string resto = Ordenada(cal, p);
    const std::string d = Ordenada(cal, q);
    std::string c, cl;
    for (int pasos = 1;; Entero16(++pasos)) {
      const ListaTerminos tr = LeeTerminos(resto), td = LeeTerminos(d);
      const std::string principal = TextoNumero(tr[1].Coeficiente) + "*X^" +
                                    TextoNumero(tr[1].Exponente - td[1].Exponente);
      c += "+" + PasoEnTexto(cal, resto, d);
      cl += "+" + principal;
      if (c.size() > 2 * static_cast<std::size_t>(LimiteTexto) || cl.size() > 2 * static_cast<std::size_t>(LimiteTexto))
        LanzaFallo(FalloDesbordamiento);
      if (resto == "0" || LeeTerminos(resto)[1].Exponente < td[1].Exponente) break;
    }
    r.cociente = NormalizaPolinomio(SimplificaSignos(c));
    r.resto = resto;
    r.escalado = NormalizaPolinomio(SimplificaSignos(cl));
  } catch (const FalloEjecucion& e) {
    r = Division{};
    r.fallo = e.Codigo();
  }
  return r;
}

Division Divide(Calculo& cal, const std::string& p, const std::string& q) {
  Division r;
  try {
    DividePolinomios(cal, p, q, r.cociente, r.resto, r.escalado);
  } catch (const FalloEjecucion& e) {
    r = Division{};
    r.fallo = e.Codigo();
  }
  return r;
}

std::string McdEnTexto(Calculo& cal, const std::string& a, const std::string& b) {
  try {
    std::string x = Ordenada(cal, a), y = Ordenada(cal, b);
    if (LeeTerminos(x)[1].Exponente < LeeTerminos(y)[1].Exponente) std::swap(x, y);
    for (int pasos = 1;;) {
      do {
        PasoEnTexto(cal, x, y);
        Entero16(++pasos);
      } while (x != "0" && LeeTerminos(x)[1].Exponente >= LeeTerminos(y)[1].Exponente);
      std::swap(x, y);
      if (y == "0") return x;
    }
  } catch (const FalloEjecucion& e) {
    return "fallo " + std::to_string(e.Codigo());
  }
}

std::string Mcd(Calculo& cal, const std::string& a, const std::string& b) {
  try {
    return McdPolinomios(cal, a, b);
  } catch (const FalloEjecucion& e) {
    return "fallo " + std::to_string(e.Codigo());
  }
}

TEST(NumeroEscrito, ReadsBackAsItsTextAndWritesTheSameText) {
  std::vector<double> valores = {0.0, -0.0, 1, -1, 7, -123456789012345.0, 999999999999999.0, 1e15, -1e15,
                                 0.5, -0.25, 1.0 / 3, -2.0 / 3, 1e-4, 9.99999999999999e-5, 1.5e-7, 1e20,
                                 123456789012345.6, 0.1 + 0.2, 1.7976931348623157e308, -1.79769313486231e308,
                                 2.2250738585072014e-308, 4.9406564584124654e-324, 5e-324, 1e-320,
                                 std::ldexp(1.0, 1023), std::ldexp(1.0, -1074)};
  std::mt19937_64 azar(29);
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t bits = azar();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) valores.push_back(v);
    // Values near the ones the texts hold: sums and quotients of 15-digit numbers.
    const double a = std::ldexp(static_cast<double>(azar() % 1000000000000000ULL), static_cast<int>(azar() % 200) - 100);
    valores.push_back(a);
    valores.push_back(Escrito(a).valor * 3 + Escrito(a / 7).valor);
    // Every decimal exponent of the fixed notation, and halves at the sixteenth digit (ties).
    const double u = std::ldexp(static_cast<double>(azar() >> 11), -53);
    valores.push_back((azar() % 2 ? -1 : 1) * u * std::pow(10.0, static_cast<int>(azar() % 22) - 6));
    valores.push_back(static_cast<double>(100000000000000LL + static_cast<long long>(azar() % 900000000000000ULL)) + 0.5);
    valores.push_back((static_cast<double>(azar() % 1000000000000000ULL) + 0.5) / std::pow(10.0, static_cast<int>(azar() % 19)));
  }
  for (double v : {1e-4, 0.0001, 0.00009999999999999999, 0.000099999999999999995, 999999999999999.9, 99999999999999.99,
                   9.999999999999999, 9.9999999999999995, 0.99999999999999994, 1.0000000000000002, 123456789012345.5,
                   123456789012344.5, 0.1, 0.7, 1e14 + 0.5, 1e13 + 0.25})
    valores.push_back(v);
  for (double v : valores) {
    SCOPED_TRACE(v);
    std::string texto;
    double leido = 0;
    int fallo = 0;
    try {
      texto = TextoNumero(v);
      leido = ValorDecimal(texto);
    } catch (const FalloEjecucion& e) {
      fallo = e.Codigo();
    }
    if (fallo != 0) {
      EXPECT_THROW(Escrito(v), FalloEjecucion);
      continue;
    }
    const NumeroEscrito e = Escrito(v);
    EXPECT_EQ(std::memcmp(&e.valor, &leido, sizeof leido), 0) << texto;  // same bits, sign of zero included
    EXPECT_EQ(e.largo, static_cast<int>(texto.size())) << texto;
    EXPECT_EQ(TextoNumero(e.valor), texto);
  }
  EXPECT_THROW(Escrito(INFINITY), FalloEjecucion);
  // The rounding to the decimals setting, its powers of ten computed once.
  for (int cifras : {-1, 0, 2, 8, 15, 300}) {
    const Redondeo redondea(cifras);
    for (double v : valores) {
      int fallo = 0, otro = 0;
      double a = 0, b = 0;
      try {
        a = Redondea(v, cifras);
      } catch (const FalloEjecucion& e) {
        fallo = e.Codigo();
      }
      try {
        b = redondea(v);
      } catch (const FalloEjecucion& e) {
        otro = e.Codigo();
      }
      EXPECT_EQ(otro, fallo) << v;
      EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << v << " cifras " << cifras;
    }
  }
}

void AnadeTerminoDePrueba(std::string& s, double c, double e) { s += "+" + TextoNumero(c) + "*X^" + TextoNumero(e); }

// A polynomial text of n terms with coefficients of every kind the loads write.
std::string Polinomio(std::mt19937& azar, int n, int grado, bool exponentesRaros) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    double c = 0;
    switch (azar() % 6) {
      case 0: c = static_cast<int>(azar() % 21) - 10; break;
      case 1: c = (static_cast<int>(azar() % 2001) - 1000) / 8.0; break;
      case 2: c = std::ldexp(static_cast<double>(azar()), -20) / 3; break;
      case 3: c = std::pow(10.0, static_cast<int>(azar() % 60)) / 7; break;
      case 4: c = 1e-9 * (static_cast<int>(azar() % 9) + 1); break;
      default: c = (azar() % 2 ? 1 : -1) * std::pow(3.0, static_cast<int>(azar() % 200)); break;
    }
    double e = static_cast<double>(azar() % static_cast<unsigned>(grado + 1));
    if (exponentesRaros && azar() % 5 == 0) e = (static_cast<int>(azar() % 41) - 20) / 4.0;
    AnadeTerminoDePrueba(s, c, e);
  }
  return s.empty() ? "0" : SimplificaSignos(s);
}

TEST(DivisionCompacta, MatchesTheTextArithmeticByteForByte) {
  std::mt19937 azar(2029);
  Calculo cal;
  int exactas = 0;
  for (int caso = 0; caso < 400; ++caso) {
    cal.CifrasRedondeo = std::vector<int>{0, 2, 8, 8, 15}[caso % 5];
    const bool raros = caso % 4 == 3;
    std::string p = Polinomio(azar, 1 + static_cast<int>(azar() % 12), 14, raros);
    std::string q = Polinomio(azar, 1 + static_cast<int>(azar() % 4), 5, raros);
    if (caso % 3 == 0) {
      // A common factor, so that some divisions and divisors come out exact.
      const std::string f = Polinomio(azar, 2, 3, false);
      p = MultiplicaRacional(p, f);
      q = MultiplicaRacional(q, f);
    }
    SCOPED_TRACE(p + " / " + q + " cifras " + std::to_string(cal.CifrasRedondeo));
    const Division esperada = DivideEnTexto(cal, p, q);
    EXPECT_EQ(Divide(cal, p, q), esperada) << esperada.fallo;
    exactas += esperada.fallo == 0 && esperada.resto == "0";
    EXPECT_EQ(Mcd(cal, p, q), McdEnTexto(cal, p, q));
    EXPECT_EQ(Mcd(cal, q, p), McdEnTexto(cal, q, p));
  }
  EXPECT_GT(exactas, 20);
}

TEST(DivisionCompacta, OverflowsAtTheSameStepAsTheTexts) {
  // Remainders whose texts end just below or just above 32 767 characters, the intermediate texts
  // of a step (the remainder with the product appended) longer still.
  std::mt19937 azar(7);
  Calculo cal;
  int desbordadas = 0, enteras = 0;
  for (int caso = 0; caso < 40; ++caso) {
    const int n = 1135 + static_cast<int>(azar() % 35);
    std::string p;
    for (int i = n; i >= 0; --i) {
      const double c = (i % 2 ? -1 : 1) * std::pow(10.0, 100 + static_cast<int>(azar() % 100)) *
                       (1 + static_cast<double>(azar() % 100000000000000ULL) / 1e14);
      // Signs written as SimplificaSignos folds them, which measures the text before it folds.
      p += (c > 0 && !p.empty() ? "+" : "") + TextoNumero(c) + "*X^" + std::to_string(i);
    }
    const std::string q = caso % 2 ? "X^" + std::to_string(n - 2) + "+3*X-1" : "X^" + std::to_string(n) + "-7";
    SCOPED_TRACE(caso);
    const Division esperada = DivideEnTexto(cal, p, q);
    EXPECT_EQ(Divide(cal, p, q), esperada);
    EXPECT_EQ(Mcd(cal, p, q), McdEnTexto(cal, p, q));
    desbordadas += esperada.fallo == FalloDesbordamiento;
    enteras += esperada.fallo == 0;
  }
  // Both sides of the limit are crossed.
  EXPECT_GT(desbordadas, 0);
  EXPECT_GT(enteras, 0);
}

TEST(DivisionCompacta, MeasuresEveryTextOfAStep) {
  // Short dividends over a divisor of long coefficients: the first step writes texts far longer
  // than its operands, a few characters more from one case to the next, across the limit.
  std::mt19937 azar(11);
  Calculo cal;
  const int m = 760, grado = 2000;
  std::string d = "X^" + std::to_string(grado);
  for (int k = m - 1; k >= 0; --k) {
    const double c = (azar() % 3 ? 1 : -1) * std::pow(10.0, 150) * (1 + static_cast<double>(azar() % 100000000000000ULL) / 1e14);
    d += (c > 0 ? "+" : "") + TextoNumero(c) + "*X^" + std::to_string(k);
  }
  int desbordadas = 0, enteras = 0;
  for (int cortos = 1340; cortos < 1400; ++cortos) {
    std::string p = "X^" + std::to_string(grado);
    for (int k = cortos - 1; k >= 0; --k) p += "+2*X^" + std::to_string(k);
    SCOPED_TRACE(cortos);
    const Division esperada = DivideEnTexto(cal, p, d);
    EXPECT_EQ(Divide(cal, p, d), esperada);
    EXPECT_EQ(Mcd(cal, p, d), McdEnTexto(cal, p, d));
    desbordadas += esperada.fallo == FalloDesbordamiento;
    enteras += esperada.fallo == 0;
  }
  EXPECT_GT(desbordadas, 0);
  EXPECT_GT(enteras, 0);
}

}  // namespace
}  // namespace dorvalis
