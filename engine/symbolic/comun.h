// Small helpers shared by the files of the symbolic subsystem (not part of its interface).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/fallo.h"
#include "engine/symbolic/algebra.h"

namespace dorvalis::simbolico {

inline bool EsNumero(const std::string& s) { return NumeroValido(s, 0, 0); }

inline bool EsDigito(char c) { return c >= '0' && c <= '9'; }
inline bool EsCifra(char c) { return EsDigito(c) || c == '.'; }

// Index just after the number that starts at i: digits and point, then an exponent introduced by
// "E" or "D" with its sign.
inline std::size_t FinNumero(const std::string& t, std::size_t i) {
  while (i < t.size() && EsCifra(t[i])) ++i;
  if (i + 1 < t.size() && (t[i] == 'E' || t[i] == 'D' || t[i] == 'e' || t[i] == 'd')) {
    std::size_t j = i + 1;
    if (t[j] == '+' || t[j] == '-') ++j;
    if (j < t.size() && EsDigito(t[j])) {
      while (j < t.size() && EsDigito(t[j])) ++j;
      i = j;
    }
  }
  return i;
}

// A plain number, or a number written in exponent form ("1E-05"), and nothing else.
inline bool EsNumeroEscrito(const std::string& s) {
  if (EsNumero(s)) return true;
  const std::size_t inicio = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  return inicio < s.size() && EsCifra(s[inicio]) && FinNumero(s, inicio) == s.size();
}

// A text that is a number and nothing else, as the term and coefficient splitters read one: an
// optional sign, digits and point, an exponent whose sign no splitter takes for a term's.
inline bool SoloNumero(const std::string& t) {
  if (t.empty() || t.size() > 64) return false;
  const std::size_t inicio = t[0] == '+' || t[0] == '-' ? 1 : 0;
  if (inicio >= t.size() || !EsCifra(t[inicio])) return false;
  if (FinNumero(t, inicio) != t.size()) return false;
  const std::size_t marca = t.find_first_of("eEdD", inicio);
  return marca == std::string::npos || t[marca] == 'E' || t[marca] == 'D' ||
         (marca + 1 < t.size() && EsDigito(t[marca + 1]));
}

inline std::vector<std::string> Terminos(const std::string& s) {
  std::vector<std::string> t;
  SeparaTerminos(s, t);
  return t;
}

inline std::vector<std::string> Factores(const std::string& s) {
  std::vector<std::string> f;
  SeparaFactores(s, f);
  return f;
}

inline int Cuantos(const std::vector<std::string>& piezas) { return static_cast<int>(piezas.size()) - 1; }


inline double Cociente(double a, double b) {
  if (b == 0) LanzaFallo(a == 0 ? FalloDesbordamiento : FalloDivisionCero);  // 0/0 is no number
  return Finito(a / b);
}

inline double Potencia(double base, double exponente) {
  if (base == 0 && exponente < 0) LanzaFallo(FalloDivisionCero);
  return Finito(std::pow(base, exponente));
}

// Nearest 16-bit integer, halves to even; beyond the 16-bit range is the overflow failure.
inline std::int16_t RedondeaEntero16(double v) {
  if (!std::isfinite(v)) LanzaFallo(FalloDesbordamiento);
  double r = std::floor(v);
  const double resto = v - r;
  if (resto > 0.5 || (resto == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  if (r > 32767 || r < -32768) LanzaFallo(FalloDesbordamiento);
  return static_cast<std::int16_t>(r);
}

// Texts that later routines scan with 16-bit positions are checked as they grow, so that a huge
// intermediate text ends the operation before it eats the memory.
inline void Anade(std::string& destino, const std::string& pieza) {
  destino += pieza;
  CompruebaLongitud(destino);
}

// Depth guard of the mutually recursive routines (sums, products and quotients of fractions).
class Profundidad {
 public:
  explicit Profundidad(Calculo& cal);
  ~Profundidad();
  Profundidad(const Profundidad&) = delete;
  Profundidad& operator=(const Profundidad&) = delete;

 private:
  Calculo& cal_;
};

}  // namespace dorvalis::simbolico
