/*
 * Checks the exact rational arithmetic on polynomials, built on FLINT: loading a function from its
 * text, the scale of greatest common divisors, real roots in an interval and the reading of
 * decimals. Expected polynomials are written as coefficient lists, turned into FLINT values by one
 * helper and compared exactly by another, so no tolerance hides a rounding. Root positions alone
 * are compared as doubles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <flint/fmpq.h>

#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/polynomial/exacto.h"

namespace dorvalis {
namespace {

// The text goes in twice: compiled into a table, and as typed, so that the load can look up the
// digits of its literals.
std::optional<FuncionExacta> Carga(const std::string& texto) {
  Calculo cal;
  return CargaExacta(CompilaTabla(cal, texto), texto);
}

// FLINT's text form starts with the number of coefficients and two spaces. The count is taken from
// the spaces, so exactly one may separate neighbours: "1 -3/2 0 2" has three, becomes "4  1 -3/2 0
// 2" and means 2*X^3-3/2*X+1.
PolinomioExacto Lee(const std::string& coeficientes) {  // "1 -3/2 0 2": lowest first
  PolinomioExacto p;
  fmpq_poly_set_str(p.get(), (std::to_string(std::count(coeficientes.begin(), coeficientes.end(), ' ') + 1) +
                              "  " + coeficientes).c_str());
  return p;
}

bool Igual(const PolinomioExacto& a, const PolinomioExacto& b) { return fmpq_poly_equal(a.get(), b.get()) != 0; }

std::string Texto(const PolinomioExacto& p) {
  // FLINT allocates this string; it is copied before flint_free releases it.
  char* s = fmpq_poly_get_str(p.get());
  std::string t = s;
  flint_free(s);
  return t;
}

TEST(Exacto, LoadsTheNumbersAsWritten) {
  // A double holds neither 5461162762208408 nor 1/3; the exact load does.
  const auto f = Carga("5461162762208408*X+1/3");
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->cociente);
  EXPECT_TRUE(Igual(f->n, Lee("1/3 5461162762208408"))) << Texto(f->n);
  // Checked texts write their numbers with 15 digits; the literal of the line is still found.
  Calculo cal;
  // The table comes from the 15-digit text and the second argument from the typed one; the result
  // must carry the typed digits, ending in 8408 and not 8410.
  const auto g = CargaExacta(CompilaTabla(cal, "X-5.46116276220841E+15"), "X-5461162762208408");
  ASSERT_TRUE(g);
  EXPECT_TRUE(Igual(g->n, Lee("-5461162762208408 1")));
}

TEST(Exacto, KeepsTheShapeOfTheTextLoad) {
  struct Caso {
    const char* texto;
    bool cociente;
    const char* n;
    const char* d;
  };
  // For a plain polynomial the denominator must be 1. In the third case (X+1)/X+1 becomes
  // (2*X+1)/X, numerator "1 2" over "0 1".
  const Caso casos[] = {
      {"(X^2-1)/(X+1)", false, "-1 1", "1"},            // divides exactly: the quotient
      {"1/(X+1)", true, "1", "1 1"},
      {"(X+1)/X+1", true, "1 2", "0 1"},                  // a sum cancels nothing
      {"(X/2+1/2)^2", false, "1/4 1/2 1/4", "1"},
      {"(X+1)^-2", true, "1", "1 2 1"},
      {"2^-3*X^2", false, "0 0 1/8", "1"},
  };
  for (const Caso& c : casos) {
    const auto f = Carga(c.texto);
    ASSERT_TRUE(f) << c.texto;
    EXPECT_EQ(f->cociente, c.cociente) << c.texto;
    EXPECT_TRUE(Igual(f->n, Lee(c.n))) << c.texto << ": " << Texto(f->n);
    EXPECT_TRUE(Igual(f->d, Lee(c.d))) << c.texto << ": " << Texto(f->d);
  }
  // What has no exact form here.
  for (const char* t : {"X^.5", "X^-1", "SIN(1)*X", "2^.5*X", "(X+1)^4001"}) EXPECT_FALSE(Carga(t)) << t;
}

// A divisor is fixed only up to a constant factor, so these cases pin the one chosen: 2*X+2 and
// 4*X+4 give X+1, without the common 2.
TEST(Exacto, GreatestCommonDivisorScale) {
  struct Caso {
    std::vector<const char*> operandos;
    const char* mcd;
  };
  const Caso casos[] = {
      {{"2 2", "4 4"}, "1 1"},              // integer inputs: primitive ...
      {{"-3 -3", "-6 0 6"}, "1 1"},         // ... with a positive leading coefficient
      {{"1 2", "2 4"}, "1 2"},              // 2*X+1, not X+1/2
      {{"1/2 1/2", "1 1"}, "1 1"},          // otherwise monic
      {{"1 3", "1/3 1"}, "1/3 1"},
      {{"-1 0 1", "1 0 1"}, "1"},
  };
  for (const Caso& c : casos) {
    std::vector<PolinomioExacto> p;
    for (const char* o : c.operandos) p.push_back(Lee(o));
    const PolinomioExacto g = McdExacto(p);
    EXPECT_TRUE(Igual(g, Lee(c.mcd))) << c.operandos[0] << " / " << c.operandos[1] << ": " << Texto(g);
  }
}

TEST(Exacto, RealRootsInAnInterval) {
  // (3*X-1)*(X^2-2)*(X^2+1)*(X-2)^3
  PolinomioExacto p = Lee("-1 3");
  for (const char* f : {"-2 0 1", "1 0 1", "-2 1", "-2 1", "-2 1"}) fmpq_poly_mul(p.get(), p.get(), Lee(f).get());
  const auto todas = RaicesReales(p, -5, 5);
  ASSERT_TRUE(todas);
  ASSERT_EQ(todas->size(), 4u);  // each distinct root once
  // Roots come in ascending order. X^2+1 adds none, and the rational roots 1/3 and 2 are marked
  // exact while those of X^2-2 are not.
  const double esperadas[] = {-1.4142135623730951, 1.0 / 3, 1.4142135623730951, 2};
  const bool exactas[] = {false, true, false, true};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ((*todas)[i].valor, esperadas[i]) << i;
    EXPECT_EQ((*todas)[i].exacta, exactas[i]) << i;
  }
  // The factor is monic, X-1/3, although the polynomial was built with 3*X-1.
  EXPECT_TRUE(Igual((*todas)[1].factor, Lee("-1/3 1")));
  // The ends belong to the interval.
  const auto parte = RaicesReales(p, 1.0 / 3, 2);
  ASSERT_TRUE(parte);
  EXPECT_EQ(parte->size(), 3u);
  EXPECT_TRUE(RaicesReales(p, 2.5, 5)->empty());
  // Too large to factor here.
  PolinomioExacto grande;
  // X^401 has the root 0 inside -1 to 1, so the missing result means that no search was made; an
  // interval without roots gives an empty list instead.
  fmpq_poly_set_coeff_si(grande.get(), 401, 1);
  EXPECT_FALSE(RaicesReales(grande, -1, 1));
}

TEST(Exacto, DecimalTexts) {
  struct Caso {
    const char* texto;
    bool valido;
    const char* valor;
  };
  const Caso casos[] = {
      {"-1.5E-07", true, "-3/20000000"}, {".25", true, "1/4"}, {"1E+15", true, "1000000000000000"},
      {"12", true, "12"},                {"1.2.3", false, ""}, {"X", false, ""},
  };
  for (const Caso& c : casos) {
    fmpq_t v, w;
    fmpq_init(v);
    fmpq_init(w);
    // EXPECT and not ASSERT, so that a mismatch still reaches the fmpq_clear calls.
    EXPECT_EQ(DecimalExacto(c.texto, v), c.valido) << c.texto;
    if (c.valido) {
      fmpq_set_str(w, c.valor, 10);
      EXPECT_TRUE(fmpq_equal(v, w)) << c.texto;
    }
    fmpq_clear(v);
    fmpq_clear(w);
  }
}

}  // namespace
}  // namespace dorvalis
