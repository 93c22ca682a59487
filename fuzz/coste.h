// What one input may cost, judged from its text before any work. The expansions multiply sums
// term by term and gather like terms, comparing them in pairs where their keys differ, so a
// sum of n terms costs about n² comparisons. In X alone like terms merge, and a power of a sum of
// t terms to n has at most C(n+t-1, t-1) of them, whatever the exponents of the terms: 496 for
// (X^2+X+1)^30, 5 005 for ten terms to the sixth power (over ten seconds in this build). With
// several variables, when like terms fail to merge (a coefficient that overflows) a power keeps
// every product: (A+B+C)^9 is 19 683 terms, half a minute. Such inputs are expensive by their
// algorithm, not faults, and one of them costs as much as ten thousand ordinary ones; the targets
// skip a text whose estimate is above the cap. The program's answers are untouched: only what
// the fuzzer feeds it is chosen.
#pragma once

#include <cctype>
#include <cmath>
#include <cstddef>
#include <string>

namespace dorvalis::fuzz {

// Terms an expansion may reach; past this an input is skipped.
inline constexpr double TopeTerminos = 500;

namespace coste {

// An upper bound of the terms of a text: a sum adds the counts of its terms, a product or a
// quotient multiplies them, a power of a sum of t terms to a number n has C(n+t-1, t-1) terms in
// X alone and t^n with several variables (an exponent that is no number counts as the cap), a
// function or a number is one term. Reads any text: what is no expression still ends the reading,
// and the estimate is of what was read.
class Estimador {
 public:
  Estimador(const std::string& texto, bool variasVariables) : s_(texto), varias_(variasVariables) {}

  double Terminos() {
    double mayor = 0;
    while (i_ < s_.size()) {
      mayor = std::fmax(mayor, Suma());
      if (i_ < s_.size()) ++i_;  // a character that starts nothing: a comma, '=', ')'
    }
    return std::fmax(mayor, mayor_);
  }

 private:
  static double Tope(double n) { return std::fmin(n, 1e300); }
  // C(n, k) for k ≥ 1, in doubles: past the cap its exact value does not matter.
  static double Combinaciones(double n, double k) {
    k = std::fmin(k, n - k);
    double c = 1;
    for (double i = 1; i <= k && c < 1e300; ++i) c = c * (n - k + i) / i;
    return c;
  }
  char Actual() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  void Espacios() {
    while (Actual() == ' ') ++i_;
  }
  double Anota(double n) {
    mayor_ = std::fmax(mayor_, n);
    return n;
  }

  double Suma() {
    double n = Producto();
    for (Espacios(); Actual() == '+' || Actual() == '-'; Espacios()) {
      ++i_;
      n = Anota(Tope(n + Producto()));
    }
    return n;
  }

  double Producto() {
    double n = Potencia();
    for (;;) {
      Espacios();
      const char c = Actual();
      if (c == '*' || c == '/') ++i_;
      else if (!EmpiezaFactor(c)) return n;  // else a product written without its sign: 2X
      n = Anota(Tope(n * Potencia()));
    }
  }

  static bool EmpiezaFactor(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '(' ||
           std::isupper(static_cast<unsigned char>(c));
  }

  double Potencia() {
    Espacios();
    while (Actual() == '-' || Actual() == '+') {
      ++i_;
      Espacios();
    }
    const double base = Base();
    Espacios();
    if (Actual() != '^') return base;
    ++i_;
    double exponente = 0;
    const bool numero = Exponente(exponente);
    const double e = numero ? std::ceil(std::fabs(exponente)) : 0;
    if (base <= 1) return 1;
    if (!numero || e > 1e4) return Anota(1e300);
    return Anota(Tope(varias_ ? std::pow(base, e) : Combinaciones(e + base - 1, base - 1)));
  }

  // The exponent: a number, signed or in parentheses, or whatever else stands there (read as a
  // factor and unknown).
  bool Exponente(double& valor) {
    const std::size_t inicio = i_;
    std::size_t j = i_;
    int parentesis = 0;
    while (j < s_.size() && s_[j] == '(') ++j, ++parentesis;
    const std::size_t signo = j;
    while (j < s_.size() && (s_[j] == '-' || s_[j] == '+')) ++j;
    const std::size_t cifras = j;
    j = FinNumero(j);
    if (j > cifras) {
      std::size_t k = j;
      int cierran = 0;
      while (cierran < parentesis && k < s_.size() && s_[k] == ')') ++k, ++cierran;
      if (cierran == parentesis && (k >= s_.size() || s_[k] != '^')) {
        valor = Valor(s_.substr(signo, j - signo));
        i_ = k;
        return std::isfinite(valor);
      }
    }
    i_ = inicio;
    Potencia();
    return false;
  }

  // The end of a number at j: digits and a point, then an exponent marker with its digits.
  std::size_t FinNumero(std::size_t j) const {
    const auto digito = [&](std::size_t k) { return k < s_.size() && std::isdigit(static_cast<unsigned char>(s_[k])); };
    const std::size_t inicio = j;
    while (digito(j) || (j < s_.size() && s_[j] == '.')) ++j;
    if (j == inicio) return j;
    if (j < s_.size() && (s_[j] == 'D' || s_[j] == 'E')) {
      std::size_t k = j + 1;
      if (k < s_.size() && (s_[k] == '+' || s_[k] == '-')) ++k;
      if (digito(k)) {
        while (digito(k)) ++k;
        j = k;
      }
    }
    return j;
  }

  static double Valor(std::string numero) {
    for (char& c : numero)
      if (c == 'D') c = 'E';
    try {
      return std::stod(numero);
    } catch (...) {
      return NAN;
    }
  }

  double Base() {
    Espacios();
    const char c = Actual();
    if (c == '(') {
      ++i_;
      const double n = Suma();
      Espacios();
      if (Actual() == ')') ++i_;
      return n;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      const std::size_t fin = FinNumero(i_);
      i_ = fin > i_ ? fin : i_ + 1;
      return 1;
    }
    if (std::isupper(static_cast<unsigned char>(c))) {
      // A function's name up to its parenthesis, or a variable.
      std::size_t j = i_;
      while (j < s_.size() && std::isupper(static_cast<unsigned char>(s_[j]))) ++j;
      if (j < s_.size() && s_[j] == '(' && j - i_ > 1) {
        i_ = j + 1;
        Anota(Suma());
        Espacios();
        if (Actual() == ')') ++i_;
      } else {
        ++i_;
      }
      return 1;
    }
    return 1;  // nothing here: the caller's next character ends its part
  }

  const std::string& s_;
  const bool varias_;
  std::size_t i_ = 0;
  double mayor_ = 0;
};

}  // namespace coste

// The largest number of terms the text, or any part of it, may expand to.
inline double TerminosEstimados(const std::string& texto, bool variasVariables) {
  return coste::Estimador(texto, variasVariables).Terminos();
}

inline bool DemasiadoCaro(const std::string& texto, bool variasVariables) {
  return TerminosEstimados(texto, variasVariables) > TopeTerminos;
}

// A power whose exponent is a number with a fractional part: "X^.5", "(X+1)^1.25". A division
// of polynomials with such exponents lowers the degree by that fraction at each step, and the
// remainders of a greatest common divisor need not reach zero: up to 32 767 steps on texts that
// grow at each one.
inline bool ExponenteFraccionario(const std::string& texto) {
  const auto digito = [&](std::size_t k) { return k < texto.size() && std::isdigit(static_cast<unsigned char>(texto[k])); };
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != '^') continue;
    std::size_t j = i + 1;
    while (j < texto.size() && (texto[j] == '(' || texto[j] == '-' || texto[j] == '+' || texto[j] == ' ')) ++j;
    while (digito(j)) ++j;
    if (j >= texto.size() || texto[j] != '.') continue;
    for (++j; digito(j); ++j)
      if (texto[j] != '0') return true;
  }
  return false;
}

}  // namespace dorvalis::fuzz
