// What one input may cost, judged from its text before any work. The expansions multiply sums
// term by term and gather like terms. Terms whose powers are whole numbers merge by their power
// at once, and what counts is how many terms a power may keep: C(n+t-1, t-1) for a sum of t terms
// to n, 496 for (X^2+X+1)^30; ten terms to the sixth power keep 5 005 (over ten seconds in this
// build). Other terms (X^2.5, X^81E025, X^X, a function) and the terms of several variables are
// gathered by comparing them in pairs, so every step of a power of a sum costs the square of its
// terms: (X^81E025-8)^40 takes a second; and such terms may fail to merge at all, so that a power
// keeps every product: (A+B+C)^9 with a coefficient that overflows is 19 683 terms, half a
// minute. These inputs are expensive by their algorithm, not faults, and one of them costs as
// much as ten thousand ordinary ones; the targets skip a text whose estimate is above the cap.
// The program's answers are untouched: only what the fuzzer feeds it is chosen.
#pragma once

#include <cctype>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace dorvalis::fuzz {

// Terms an expansion may reach, and comparisons of terms in pairs (up to 150 µs each here, on
// long terms); past either an input is skipped.
inline constexpr double TopeTerminos = 500;
inline constexpr double TopeComparaciones = 20000;

namespace coste {

// A part of a text: an upper bound of its terms, and whether they merge by their powers (every
// power in it is a whole number of at most four digits, of X or of a variable).
struct Parte {
  double terminos = 1;
  bool llana = true;
};

// Reads any text: what is no expression still ends the reading, and the estimate is of what was
// read. A sum adds the terms of its parts, a product or a quotient multiplies them, a power of a
// sum of t terms to a number n has C(n+t-1, t-1) terms, or t^n where terms of several variables
// may fail to merge (an exponent that is no number counts as the cap); a function or a number is
// one term. The comparisons are the square of the terms of every sum, product and step of a power
// whose terms do not merge by their powers, and of all of them with several variables.
class Estimador {
 public:
  Estimador(const std::string& texto, bool variasVariables) : s_(texto), varias_(variasVariables) {
    while (i_ < s_.size()) {
      Suma();
      if (i_ < s_.size()) ++i_;  // a character that starts nothing: a comma, '=', ')'
    }
  }

  double Terminos() const { return terminos_; }
  double Comparaciones() const { return comparaciones_; }

 private:
  static double Tope(double n) { return std::fmin(n, 1e300); }
  // C(n, k), in doubles: past the cap its exact value does not matter.
  static double Combinaciones(double n, double k) {
    k = std::fmin(k, n - k);
    double c = 1;
    for (double i = 1; i <= k && c < 1e300; ++i) c = c * (n - k + i) / i;
    return c;
  }
  char Actual() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  bool Digito(std::size_t k) const { return k < s_.size() && std::isdigit(static_cast<unsigned char>(s_[k])); }
  void Espacios() {
    while (Actual() == ' ') ++i_;
  }
  Parte Anota(Parte p) {
    p.terminos = Tope(p.terminos);
    terminos_ = std::fmax(terminos_, p.terminos);
    if (varias_ || !p.llana) comparaciones_ = Tope(comparaciones_ + p.terminos * p.terminos);
    return p;
  }

  Parte Suma() {
    Parte p = Producto();
    for (Espacios(); Actual() == '+' || Actual() == '-'; Espacios()) {
      ++i_;
      const Parte q = Producto();
      p = Anota({p.terminos + q.terminos, p.llana && q.llana});
    }
    return p;
  }

  Parte Producto() {
    Parte p = Potencia();
    for (;;) {
      Espacios();
      const char c = Actual();
      if (c == '*' || c == '/') ++i_;
      else if (!EmpiezaFactor(c)) return p;  // else a product written without its sign: 2X
      const Parte q = Potencia();
      p = Anota({p.terminos * q.terminos, p.llana && q.llana});
    }
  }

  static bool EmpiezaFactor(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '(' ||
           std::isupper(static_cast<unsigned char>(c));
  }

  Parte Potencia() {
    Espacios();
    while (Actual() == '-' || Actual() == '+') {
      ++i_;
      Espacios();
    }
    const Parte base = Base();
    Espacios();
    if (Actual() != '^') return base;
    ++i_;
    double exponente = 0;
    bool entero = false;
    const bool numero = Exponente(exponente, entero);
    const bool llana = base.llana && entero;
    if (base.terminos <= 1) return {1, llana};
    if (!numero || std::fabs(exponente) > 1e4) return Anota({1e300, false});
    const double e = std::ceil(std::fabs(exponente));
    const double t = base.terminos;
    Parte p = base;
    for (double k = 2; k <= e && p.terminos < 1e300; ++k)
      p = Anota({llana || !varias_ ? Combinaciones(k + t - 1, t - 1) : std::pow(t, k), llana});
    return p;
  }

  // The exponent: a number, signed or in parentheses, or whatever else stands there (read as a
  // factor and unknown). Whole: digits only, at most four.
  bool Exponente(double& valor, bool& entero) {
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
        entero = j - cifras <= 4;
        for (std::size_t d = cifras; d < j; ++d) entero = entero && Digito(d);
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
    const std::size_t inicio = j;
    while (Digito(j) || (j < s_.size() && s_[j] == '.')) ++j;
    if (j == inicio) return j;
    if (j < s_.size() && (s_[j] == 'D' || s_[j] == 'E')) {
      std::size_t k = j + 1;
      if (k < s_.size() && (s_[k] == '+' || s_[k] == '-')) ++k;
      if (Digito(k)) {
        while (Digito(k)) ++k;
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

  Parte Base() {
    Espacios();
    const char c = Actual();
    if (c == '(') {
      ++i_;
      const Parte p = Suma();
      Espacios();
      if (Actual() == ')') ++i_;
      return p;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      const std::size_t fin = FinNumero(i_);
      i_ = fin > i_ ? fin : i_ + 1;
      return {};
    }
    if (std::isupper(static_cast<unsigned char>(c))) {
      // A function's name up to its parenthesis, or a variable: a letter, or SLN(k), which the
      // multivariable engines write for one.
      std::size_t j = i_;
      while (j < s_.size() && std::isupper(static_cast<unsigned char>(s_[j]))) ++j;
      if (j >= s_.size() || s_[j] != '(' || j - i_ == 1) {
        ++i_;
        return {};
      }
      const bool variable = s_.compare(i_, j - i_, "SLN") == 0;
      i_ = j + 1;
      Suma();
      Espacios();
      if (Actual() == ')') ++i_;
      return {1, variable};
    }
    return {};  // nothing here: the caller's next character ends its part
  }

  const std::string& s_;
  const bool varias_;
  std::size_t i_ = 0;
  double terminos_ = 0;
  double comparaciones_ = 0;
};

}  // namespace coste

// The largest number of terms the text, or any part of it, may expand to.
inline double TerminosEstimados(const std::string& texto, bool variasVariables) {
  return coste::Estimador(texto, variasVariables).Terminos();
}

inline bool DemasiadoCaro(const std::string& texto, bool variasVariables) {
  const coste::Estimador estimador(texto, variasVariables);
  return estimador.Terminos() > TopeTerminos || estimador.Comparaciones() > TopeComparaciones;
}

// The powers of a text that are numbers, as in "X^2", "(X+1)^-1.5", "X^5E-3": the largest
// magnitude (infinite beyond the double range), and whether any has a fractional part.
struct Exponentes {
  double mayor = 0;
  bool fraccionario = false;
};

inline Exponentes ExponentesDe(const std::string& texto) {
  const auto digito = [&](std::size_t k) { return k < texto.size() && std::isdigit(static_cast<unsigned char>(texto[k])); };
  Exponentes e;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != '^') continue;
    std::size_t j = i + 1;
    while (j < texto.size() && (texto[j] == '(' || texto[j] == '-' || texto[j] == '+' || texto[j] == ' ')) ++j;
    const std::size_t inicio = j;
    while (digito(j) || (j < texto.size() && texto[j] == '.')) ++j;
    if (j < texto.size() && (texto[j] == 'D' || texto[j] == 'E')) {
      std::size_t k = j + 1;
      if (k < texto.size() && (texto[k] == '+' || texto[k] == '-')) ++k;
      if (digito(k)) {
        while (digito(k)) ++k;
        j = k;
      }
    }
    if (j == inicio) continue;
    std::string numero = texto.substr(inicio, j - inicio);
    for (char& c : numero)
      if (c == 'D') c = 'E';
    double valor = 0;
    try {
      valor = std::stod(numero);
    } catch (const std::out_of_range&) {
      valor = INFINITY;
    } catch (...) {
      continue;  // a lone point
    }
    e.mayor = std::fmax(e.mayor, valor);
    e.fraccionario = e.fraccionario || valor != std::floor(valor);
  }
  return e;
}

// Powers that the greatest common divisors of the rational-function operations of the workbench
// cannot get through in a few steps: one far from zero ("X^90", "X^-22202") spreads the degrees
// over thousands of steps, and one with a fractional part ("X^.5") lowers the degree by that
// fraction at each step; the remainders need not reach zero with such powers, so that the
// division runs to the 16-bit step limit on texts that grow at each step: a minute and more.
inline constexpr double MayorExponenteDivisor = 64;

inline bool DivisorCaro(const std::string& texto) {
  const Exponentes e = ExponentesDe(texto);
  return e.fraccionario || e.mayor > MayorExponenteDivisor;
}

}  // namespace dorvalis::fuzz
