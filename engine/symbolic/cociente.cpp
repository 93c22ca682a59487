/*
 * Divides one expression text by another and cancels the powers both sides share.
 * DivideExpresiones first turns fractions on either side into one numerator and one denominator,
 * and DivideSumas settles numeric divisors and alike texts directly. What remains goes to
 * CancelaFactores, which finds the bases present in every term of both sums, divides both by a
 * power of each, and returns to DivideExpresiones if the denominator has become a number. The
 * lists of bases keep an empty element 0, so their loops start at 1.
 */
#include "engine/symbolic/cociente.h"

#include "engine/symbolic/algebra.h"
#include "engine/symbolic/clave.h"
#include "engine/symbolic/comun.h"
#include "engine/symbolic/desarrollo.h"

namespace dorvalis {

using namespace simbolico;

namespace {

// The literal part of the base of a factor: "X^2" and "-X" give "X", "3" and "2^X" give "".
// Numbers are divided by the numeric branch only, so an empty literal never matches a base.
std::string LiteralDeBase(const std::string& factor, std::string* exponente = nullptr) {
  std::string base, e, c, l;
  SeparaBaseExponente(factor, base, e);
  SeparaCoeficiente(base, c, l);
  if (exponente) *exponente = e;
  return l;
}

}  // namespace

std::string DivideExpresiones(Calculo& cal, const std::string& a0, const std::string& b0) {
  Profundidad guarda(cal);
  std::string a = QuitaParentesis(a0), b = QuitaParentesis(b0);
  const bool fa = PosicionDivision(a) != 0, fb = PosicionDivision(b) != 0;
  std::string na, da, nb, db;
  if (fa) SeparaFraccion(a, na, da);
  if (fb) SeparaFraccion(b, nb, db);
  if (fa && fb) {
    // (na/da) / (nb/db) is (na*db) / (da*nb): "((X)/(2))" by "((3)/(X))" gives X*X over 2*3. The
    // two branches below are the same rule with one denominator missing.
    a = MultiplicaSumas(cal, na, db);
    b = MultiplicaSumas(cal, da, nb);
  } else if (fa) {
    a = na;
    b = MultiplicaSumas(cal, da, b);
  } else if (fb) {
    a = MultiplicaSumas(cal, a, db);
    b = nb;
  }
  return DivideSumas(cal, a, b);
}

// The order of the cases matters: a numeric divisor is dealt with before the comparison, so
// Semejantes and the cancelling only see a divisor that is not a number.
std::string DivideSumas(Calculo& cal, const std::string& a, const std::string& b) {
  const int cifras = cal.CifrasRedondeo;
  if (EsNumero(a) && EsNumero(b))
    return TextoNumero(Redondea(Cociente(ValorDecimal(a), ValorDecimal(b)), cifras));
  if (EsNumero(b)) {
    const double divisor = ValorDecimal(b);
    std::string r;
    const auto t = Terminos(a);
    // Each coefficient is divided and rounded by itself: "4*X+6" by "2" builds "+2*X+3". A
    // negative quotient leaves "+-" in the text, which SimplificaSignos has to resolve.
    for (int i = 1; i <= Cuantos(t); ++i) {
      std::string c, l;
      SeparaCoeficiente(t[i], c, l);
      const std::string q = TextoNumero(Redondea(Cociente(ValorDecimal(c), divisor), cifras));
      Anade(r, "+" + (l.empty() ? q : LimpiaMonomio(q + "*" + l)));
    }
    return SimplificaSignos(r);
  }
  if (Semejantes(cal, a, b)) return "1";
  return CancelaFactores(cal, a, b);
}

// For "X^2+X" over "X" the common base is X and its most frequent exponent "1", which leaves X+1
// over 1, and the numeric divisor then finishes the division.
std::string CancelaFactores(Calculo& cal, const std::string& a0, const std::string& b0) {
  std::string a = a0, b = b0;
  const auto comunes = IntersecaBases(cal, BasesComunes(cal, a), BasesComunes(cal, b));
  for (int i = 1; i <= Cuantos(comunes); ++i) {
    // The exponents are counted in a and b as the previous passes left them, while the list of
    // bases is the one found at the start.
    const std::string e = ExponenteMasFrecuente(cal, comunes[i], a, b);
    DividePorPotencia(cal, a, b, comunes[i], e);
  }
  if (EsNumero(b)) return DivideExpresiones(cal, a, b);
  // The outer parentheses hide the "/" from a top-level split, so the fraction can stand as one
  // factor.
  return "((" + a + ")/(" + b + "))";
}

std::vector<std::string> BasesComunes(Calculo& cal, const std::string& s) {
  std::vector<std::string> bases{""};
  const auto t = Terminos(s);
  const int n = Cuantos(t);
  if (n < 1) return bases;
  std::vector<std::vector<std::string>> literales(static_cast<std::size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) {
    const auto f = Factores(t[k]);
    literales[k].push_back("");
    for (int j = 1; j <= Cuantos(f); ++j) literales[k].push_back(LiteralDeBase(f[j]));
  }
  // A common base must occur in the first term too, so only its bases are tried: "X^2*SIN(X)+3*X"
  // gives X alone, as SIN(X) is missing from the second term.
  for (std::size_t j = 1; j < literales[1].size(); ++j) {
    const std::string& l = literales[1][j];
    if (l.empty()) continue;
    bool comun = true;
    for (int k = 2; k <= n && comun; ++k) {
      bool hallado = false;
      for (std::size_t m = 1; m < literales[k].size() && !hallado; ++m)
        hallado = !literales[k][m].empty() && Semejantes(cal, l, literales[k][m]);
      comun = hallado;
    }
    if (comun) bases.push_back(l);
  }
  return bases;
}

std::vector<std::string> IntersecaBases(Calculo& cal, const std::vector<std::string>& a,
                                        const std::vector<std::string>& b) {
  std::vector<std::string> r{""};
  for (std::size_t i = 1; i < a.size(); ++i) {
    for (std::size_t j = 1; j < b.size(); ++j) {
      // The first match is enough: a[i] enters once, in the spelling and order of a.
      if (Semejantes(cal, a[i], b[j])) {
        r.push_back(a[i]);
        break;
      }
    }
  }
  return r;
}

// Exponents are counted as texts, so "2" and "2.0" are separate entries. For "X^2+X^3" and "X^2"
// the answer is "2", met twice.
std::string ExponenteMasFrecuente(Calculo& cal, const std::string& c, const std::string& a, const std::string& b) {
  std::vector<std::string> exponentes;
  std::vector<int> cuentas;
  for (const std::string* s : {&a, &b}) {
    const auto t = Terminos(*s);
    for (int i = 1; i <= Cuantos(t); ++i) {
      const auto f = Factores(t[i]);
      for (int j = 1; j <= Cuantos(f); ++j) {
        std::string e;
        const std::string literal = LiteralDeBase(f[j], &e);
        if (literal.empty() || !Semejantes(cal, literal, c)) continue;
        std::size_t k = 0;
        while (k < exponentes.size() && exponentes[k] != e) ++k;
        if (k == exponentes.size()) {
          exponentes.push_back(e);
          cuentas.push_back(1);
        } else {
          cuentas[k] = Entero16(cuentas[k] + 1LL);
        }
      }
    }
  }
  std::size_t mejor = 0;
  // The strict comparison gives a tie to the exponent met first, with a read before b.
  for (std::size_t k = 1; k < cuentas.size(); ++k)
    if (cuentas[k] > cuentas[mejor]) mejor = k;
  return exponentes.empty() ? "" : exponentes[mejor];
}

// Both sums are divided by the same power, which keeps their quotient. A factor with a smaller
// exponent than e ends with a negative one: X by X^2 gives the exponent 1-2.
void DividePorPotencia(Calculo& cal, std::string& a, std::string& b, const std::string& c, const std::string& e) {
  for (std::string* s : {&a, &b}) {
    const auto t = Terminos(*s);
    std::string unido;
    for (int i = 1; i <= Cuantos(t); ++i) {
      auto f = Factores(t[i]);
      std::string termino;
      for (int j = 1; j <= Cuantos(f); ++j) {
        std::string base, x, k, l;
        SeparaBaseExponente(f[j], base, x);
        SeparaCoeficiente(base, k, l);
        // In "-X^2" the base "-X" splits into "-1" and "X"; the coefficient is written back in
        // front of the reduced power.
        if (!l.empty() && Semejantes(cal, l, c)) f[j] = k + "*" + PotenciaExpresiones(cal, l, RestaExpresiones(cal, x, e));
        Anade(termino, (j > 1 ? "*" : "") + f[j]);
      }
      // Terms carry their own signs, so joining them with "+" can give "+-", cleared before the
      // sum is normalised.
      Anade(unido, (i > 1 ? "+" : "") + termino);
    }
    *s = NormalizaSuma(cal, SimplificaSignos(unido));
  }
}

// Works term by term and collects nothing: like terms stay separate.
std::string NormalizaSuma(Calculo& cal, const std::string& s) {
  std::string r;
  const auto t = Terminos(s);
  for (int i = 1; i <= Cuantos(t); ++i) Anade(r, "+" + NormalizaMonomio(cal, t[i]));
  return SimplificaSignos(r);
}

}  // namespace dorvalis
