#include "engine/symbolic/clave.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/symbolic/algebra.h"

namespace dorvalis {

namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// The base of a power: "X", or "SLN(" digits ")". Gives its length, 0 when there is none at i.
std::size_t LargoVariable(std::string_view s, std::size_t i) {
  if (i < s.size() && s[i] == 'X') return 1;
  if (s.compare(i, 4, "SLN(") != 0) return 0;
  std::size_t j = i + 4;
  while (j < s.size() && EsDigito(s[j])) ++j;
  if (j == i + 4 || j >= s.size() || s[j] != ')') return 0;
  return j + 1 - i;
}

// A plain exponent: an optional "-", digits with at most one point, at least one digit; the
// whole of e. Forms with an exponent marker or a "+" are left to the numeric comparison.
bool LeeExponente(std::string_view e, double& valor) {
  if (!e.empty() && e.front() == '(' && e.back() == ')') e = e.substr(1, e.size() - 2);
  std::size_t i = !e.empty() && e[0] == '-' ? 1 : 0;
  bool cifra = false, punto = false;
  for (std::size_t j = i; j < e.size(); ++j) {
    if (EsDigito(e[j])) cifra = true;
    else if (e[j] == '.' && !punto) punto = true;
    else return false;
  }
  if (!cifra) return false;
  // from_chars does not read ".5": the point is given a leading zero.
  std::string texto(e);
  if (texto[i] == '.') texto.insert(i, "0");
  const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  return r.ec == std::errc() && r.ptr == texto.data() + texto.size();
}

}  // namespace

bool ClaveLiteral(const std::string& literal, std::string& clave) {
  clave.clear();
  if (literal.empty()) return true;
  const std::string_view s = literal;
  // Most literals have a few powers: no allocation for them.
  std::array<std::pair<std::string_view, double>, 8> pocas;
  std::vector<std::pair<std::string_view, double>> muchas;
  std::size_t cuantas = 0;
  auto anade = [&](std::string_view base, double exponente) {
    if (cuantas < pocas.size()) {
      pocas[cuantas] = {base, exponente};
    } else {
      if (muchas.empty()) muchas.assign(pocas.begin(), pocas.end());
      muchas.emplace_back(base, exponente);
    }
    ++cuantas;
  };
  std::size_t i = 0;
  while (true) {
    const std::size_t largo = LargoVariable(s, i);
    if (largo == 0) return false;
    const std::string_view base = s.substr(i, largo);
    i += largo;
    double exponente = 1;
    if (i < s.size() && s[i] == '^') {
      std::size_t fin = s.find('*', i + 1);
      if (fin == std::string_view::npos) fin = s.size();
      if (!LeeExponente(s.substr(i + 1, fin - i - 1), exponente)) return false;
      i = fin;
    }
    anade(base, exponente);
    if (i == s.size()) break;
    if (s[i] != '*') return false;
    ++i;
  }
  auto* potencias = cuantas <= pocas.size() ? pocas.data() : muchas.data();
  std::sort(potencias, potencias + cuantas);
  clave = "@";
  for (std::size_t k = 0; k < cuantas; ++k) {
    // A base met twice would need its exponents added, which the numbers' rounding decides.
    if (k > 0 && potencias[k].first == potencias[k - 1].first) return false;
    if (potencias[k].second == 0) continue;  // a power 0 is the number 1
    char cifras[32];
    const auto r = std::to_chars(cifras, cifras + sizeof cifras, potencias[k].second);
    clave.append(potencias[k].first);
    clave += '^';
    clave.append(cifras, r.ptr);
    clave += '*';
  }
  return true;
}

namespace {

// The factor's text in the key of factors, "" when it has none: a plain numeric exponent is
// written as a number, and the power 1 is the base alone.
std::string Elemento(std::string_view f) {
  if (f.empty() || f[0] == '+' || f[0] == '-') return {};
  int nivel = 0;
  std::size_t marca = std::string_view::npos;
  for (std::size_t i = 0; i < f.size() && marca == std::string_view::npos; ++i) {
    if (f[i] == '(') ++nivel;
    else if (f[i] == ')') --nivel;
    else if (nivel == 0 && f[i] == '^') marca = i;
  }
  if (marca == std::string_view::npos) return std::string(f);
  if (marca == 0 || marca + 1 == f.size()) return {};
  std::string elemento(f.substr(0, marca));
  const std::string_view e = f.substr(marca + 1);
  double valor;
  if (!LeeExponente(e, valor)) {
    elemento += '^';
    elemento.append(e);
  } else if (valor != 1) {
    char cifras[32];
    const auto r = std::to_chars(cifras, cifras + sizeof cifras, valor);
    elemento += '^';
    elemento.append(cifras, r.ptr);
  }
  return elemento;
}

}  // namespace

bool ClaveFactores(const std::string& literal, std::string& clave) {
  clave.clear();
  if (literal.empty()) return false;
  // A product of factors, split at the top-level "*": a sign that starts another term (one not
  // after "*", "^" or a number's exponent marker) or a factor of its own leaves the literal
  // without key, as do unbalanced parentheses.
  std::vector<std::string> elementos;
  int nivel = 0;
  std::size_t inicio = 0;
  for (std::size_t i = 0; i <= literal.size(); ++i) {
    const char c = i < literal.size() ? literal[i] : '*';
    if (c == '(') {
      ++nivel;
    } else if (c == ')') {
      if (--nivel < 0) return false;
    } else if (nivel == 0 && (c == '+' || c == '-') && i > 0) {
      const char previo = literal[i - 1];
      if (previo != '*' && previo != '^' && previo != 'D' && previo != 'E') return false;
    } else if (nivel == 0 && c == '*') {
      std::string elemento = Elemento(std::string_view(literal).substr(inicio, i - inicio));
      if (elemento.empty()) return false;
      elementos.push_back(std::move(elemento));
      inicio = i + 1;
    }
  }
  if (nivel != 0) return false;
  std::sort(elementos.begin(), elementos.end());
  clave = "#";
  for (std::size_t k = 0; k < elementos.size(); ++k) {
    if (k > 0) clave += '*';
    clave += elementos[k];
  }
  return true;
}

TipoClave ClaveDe(const std::string& literal, std::string& clave) {
  if (ClaveLiteral(literal, clave)) return TipoClave::Potencias;
  if (ClaveFactores(literal, clave)) return TipoClave::Factores;
  return TipoClave::Ninguna;
}

bool Semejantes(Calculo& cal, const std::string& p, const std::string& q) {
  if (p == q) return true;
  std::string cp, cq;
  const TipoClave tp = ClaveDe(p, cp);
  const TipoClave tq = ClaveDe(q, cq);
  if (tp == TipoClave::Potencias && tq == TipoClave::Potencias) return cp == cq;
  if (tp == TipoClave::Factores && tq == TipoClave::Factores && cp == cq) return true;
  return Equivalentes(cal, p, q);
}

}  // namespace dorvalis
