/*
 * Turns literal texts into canonical keys and decides with them whether two texts are alike,
 * leaving to the values at a scope's points what the keys cannot settle. ClaveDe tries the key of
 * powers before the key of factors, and Semejantes applies the result to a single pair.
 * IndiceSemejantes applies the same rules to a list: Prepara stores each text's key, and its
 * values when some text has no key of powers, and files them in lookup maps. AnadeSiDistinto and
 * Posteriores then draw candidates from those maps and confirm them with Iguales, so Prepara has
 * to succeed first.
 */
#include "engine/symbolic/clave.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/expression/fallo.h"
#include "engine/symbolic/algebra.h"

namespace dorvalis {

namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// The base of a power: "X", or "SLN(" digits ")". Gives its length, 0 when there is none at i.
std::size_t LargoVariable(std::string_view s, std::size_t i) {
  if (i < s.size() && s[i] == 'X') return 1;
  // i may equal s.size(), where an empty piece is compared and the result is 0; beyond it compare
  // would throw. This is how a literal ending in "*" comes to be refused.
  if (s.compare(i, 4, "SLN(") != 0) return 0;
  std::size_t j = i + 4;
  while (j < s.size() && EsDigito(s[j])) ++j;
  // At least one digit and the closing parenthesis are required: "SLN()" gives 0, "SLN(65)" gives
  // 7.
  if (j == i + 4 || j >= s.size() || s[j] != ')') return 0;
  return j + 1 - i;
}

// A plain exponent: an optional "-", digits with at most one point, at least one digit; the
// whole of e. Forms with an exponent marker or a "+" are left to the numeric comparison.
bool LeeExponente(std::string_view e, double& valor) {
  // Only one enclosing pair goes: "(-2)" is read as "-2", while "((2))" keeps a parenthesis and is
  // refused below.
  if (!e.empty() && e.front() == '(' && e.back() == ')') e = e.substr(1, e.size() - 2);
  // i skips the sign, so that the zero inserted further down lands after it: "-.5" becomes "-0.5".
  std::size_t i = !e.empty() && e[0] == '-' ? 1 : 0;
  bool cifra = false, punto = false;
  for (std::size_t j = i; j < e.size(); ++j) {
    if (EsDigito(e[j])) cifra = true;
    else if (e[j] == '.' && !punto) punto = true;
    else return false;
  }
  // Refuses an empty exponent, "-" and "."; it also guarantees that texto[i] exists below.
  if (!cifra) return false;
  // from_chars does not read ".5": the point is given a leading zero.
  std::string texto(e);
  if (texto[i] == '.') texto.insert(i, "0");
  const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  // The number must take up the whole text and fit a double; an exponent out of range leaves the
  // literal without key.
  return r.ec == std::errc() && r.ptr == texto.data() + texto.size();
}

}  // namespace

// Reads powers joined by "*" from left to right, sorts them by base and writes them in one form:
// "X^2*SLN(3)" and "SLN(3)*X^(2)" both give "@SLN(3)^1*X^2*". After a false return clave may hold
// an unfinished key, so the result has to be checked before the key is used.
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
      // The ninth power brings the first eight over, so that muchas holds all of them in one block
      // for the sort.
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
      // The exponent ends at the next "*" at any depth: "X^(2*3)" is cut to "(2", which
      // LeeExponente refuses, and the literal gets no key.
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
  // Pairs sort by base text first, which brings equal bases side by side for the check in the
  // loop.
  std::sort(potencias, potencias + cuantas);
  clave = "@";
  for (std::size_t k = 0; k < cuantas; ++k) {
    // A base met twice would need its exponents added, which the numbers' rounding decides.
    if (k > 0 && potencias[k].first == potencias[k - 1].first) return false;
    if (potencias[k].second == 0) continue;  // a power 0 is the number 1
    char cifras[32];
    // to_chars writes the shortest digits that read back as the same double, so "2", "2.0" and
    // "(2)" end up alike in the key.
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
  // Only the first top-level "^" splits: "X^2^3" has the exponent "2^3", which is no plain number
  // and stays as written.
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
  // "SIN(X)^(N)" keeps its exponent text, "SIN(X)^(2)" becomes "SIN(X)^2" and "SIN(X)^1.0" becomes
  // "SIN(X)".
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
  const auto marca = [](char c) { return c == '(' || c == ')' || c == '+' || c == '-' || c == '*'; };
  // The position past the end counts as a "*", which closes the last factor through the same
  // branch as the others.
  for (std::size_t i = 0; i <= literal.size(); ++i) {
    while (i < literal.size() && !marca(literal[i])) ++i;  // nothing else changes the split
    const char c = i < literal.size() ? literal[i] : '*';
    if (c == '(') {
      ++nivel;
    } else if (c == ')') {
      // A depth below 0 is refused at once, since ")X(" would be back at 0 by the end.
      if (--nivel < 0) return false;
    } else if (nivel == 0 && (c == '+' || c == '-') && i > 0) {
      // A sign at position 0 or after "*" gets past this test but starts a factor, so Elemento
      // refuses it; the one in "X^-2" or "1.5E-3" belongs to its number.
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
  // Sorting makes the order of the factors irrelevant. Repeats are kept: "X*X" gives "#X*X".
  std::sort(elementos.begin(), elementos.end());
  clave = "#";
  for (std::size_t k = 0; k < elementos.size(); ++k) {
    if (k > 0) clave += '*';
    clave += elementos[k];
  }
  return true;
}

// Powers go first because "X^2" would also pass as a product of factors, and only keys of powers
// can prove two texts different. With Ninguna the key is left empty, just like a constant's key,
// so the type must be read before the key.
TipoClave ClaveDe(const std::string& literal, std::string& clave) {
  if (ClaveLiteral(literal, clave)) return TipoClave::Potencias;
  if (ClaveFactores(literal, clave)) return TipoClave::Factores;
  return TipoClave::Ninguna;
}

// Different keys of powers end the matter, different keys of factors do not, and a mixed pair goes
// to the numbers, such as "X^2" (powers) with "X*X" (factors).
bool Semejantes(Calculo& cal, const std::string& p, const std::string& q) {
  if (p == q) return true;
  std::string cp, cq;
  const TipoClave tp = ClaveDe(p, cp);
  const TipoClave tq = ClaveDe(q, cq);
  if (tp == TipoClave::Potencias && tq == TipoClave::Potencias) return cp == cq;
  if (tp == TipoClave::Factores && tq == TipoClave::Factores && cp == cq) return true;
  return Equivalentes(cal, p, q);
}

bool IndiceSemejantes::Prepara(Calculo& cal, const std::vector<std::string>& textos) {
  textos_ = &textos;
  entradas_.clear();
  porTexto_.clear();
  porClave_.clear();
  porValor_.clear();
  numerico_ = false;
  if (!cal.Comparaciones || cal.CodigoError != 0) return false;
  // Entries share the numbering of textos, element 0 included; AnadeSiDistinto relies on the equal
  // sizes.
  entradas_.resize(textos.size());
  const std::size_t n = textos.size();
  for (std::size_t k = 1; k < n; ++k) {
    if (textos[k].empty()) continue;
    Entrada& e = entradas_[k];
    e.tipo = ClaveDe(textos[k], e.clave);
    // One such text is enough to need the values of all, since it may have to be compared
    // numerically even with texts that have a key of powers.
    if (e.tipo != TipoClave::Potencias) numerico_ = true;
  }
  if (numerico_) {
    for (std::size_t k = 1; k < n; ++k) {
      if (textos[k].empty()) continue;
      Huella& h = entradas_[k].huella;
      if (!HuellaDe(cal, textos[k], h)) {
        porValor_.clear();
        return false;
      }
      for (std::size_t i = 0; i < h.valores.size(); ++i) {
        // A NaN has no place in a sorted list, and an infinity would turn the bounds of the search
        // window into NaN.
        if ((h.definidos & (1u << i)) && !std::isfinite(h.valores[i])) {
          porValor_.clear();
          return false;
        }
      }
      if (h.definidos == 0) continue;  // compared nowhere, alike to nothing by its values
      // With definidos 0b0110 the lowest set bit is 1, so valores[1] is the value sorted by. A
      // mask of 0 would give 16, past the ten values, hence the skip above.
      porValor_[h.definidos].emplace_back(h.valores[static_cast<std::size_t>(std::countr_zero(h.definidos))],
                                          static_cast<int>(k));
    }
    for (auto& [definidos, valores] : porValor_) std::sort(valores.begin(), valores.end());
  }
  for (std::size_t k = 1; k < n; ++k) {
    if (textos[k].empty()) continue;
    porTexto_[textos[k]].push_back(static_cast<int>(k));
    if (entradas_[k].tipo != TipoClave::Ninguna) porClave_[entradas_[k].clave].push_back(static_cast<int>(k));
  }
  return true;
}

// Follows the steps of Semejantes on stored entries. The values are reached only when one text has
// no key of powers; numerico_ is then set and both entries have had their values read.
bool IndiceSemejantes::Iguales(const std::string& ta, const Entrada& a, const std::string& tb, const Entrada& b) {
  if (ta == tb) return true;
  if (a.tipo == TipoClave::Potencias && b.tipo == TipoClave::Potencias) return a.clave == b.clave;
  if (a.tipo == TipoClave::Factores && b.tipo == TipoClave::Factores && a.clave == b.clave) return true;
  return HuellasIguales(a.huella, b.huella);
}

bool IndiceSemejantes::Iguales(int i, int j) const {
  const auto& t = *textos_;
  return Iguales(t[static_cast<std::size_t>(i)], entradas_[static_cast<std::size_t>(i)], t[static_cast<std::size_t>(j)],
                 entradas_[static_cast<std::size_t>(j)]);
}

bool IndiceSemejantes::LeeHuella(Calculo& cal, const std::string& texto, Entrada& e) {
  if (!HuellaDe(cal, texto, e.huella)) return false;
  for (std::size_t i = 0; i < e.huella.valores.size(); ++i)
    if ((e.huella.definidos & (1u << i)) && !std::isfinite(e.huella.valores[i])) return false;
  return true;
}

// Inserts at the sorted place, because the window searches are binary and need each list in order
// after every addition.
void IndiceSemejantes::IndexaValor(const Entrada& e, int k) {
  if (e.huella.definidos == 0) return;  // compared nowhere, alike to nothing by its values
  auto& valores = porValor_[e.huella.definidos];
  const std::pair<double, int> v{e.huella.valores[static_cast<std::size_t>(std::countr_zero(e.huella.definidos))], k};
  valores.insert(std::upper_bound(valores.begin(), valores.end(), v), v);
}

IndiceSemejantes::Anadido IndiceSemejantes::AnadeSiDistinto(Calculo& cal, std::vector<std::string>& textos,
                                                           const std::string& texto) {
  textos_ = &textos;
  CompruebaCancelacion();
  // Unequal sizes mean that textos changed outside the index, or that Prepara stopped before
  // making its entries.
  if (!cal.Comparaciones || cal.CodigoError != 0 || entradas_.size() != textos.size()) return Anadido::Imposible;
  const int k = static_cast<int>(textos.size());
  Entrada e;
  if (!texto.empty()) {
    e.tipo = ClaveDe(texto, e.clave);
    if (e.tipo != TipoClave::Potencias && !numerico_) {
      // The first text without a key of powers: from now on values decide what keys do not.
      numerico_ = true;
      // The earlier texts all have keys of powers, so their values were not read until now;
      // without them the new text could not be found alike to any of them by value.
      for (std::size_t j = 1; j < textos.size(); ++j) {
        if (textos[j].empty()) continue;
        if (!LeeHuella(cal, textos[j], entradas_[j])) return Anadido::Imposible;
        IndexaValor(entradas_[j], static_cast<int>(j));
      }
    }
    if (numerico_ && !LeeHuella(cal, texto, e)) return Anadido::Imposible;
    candidatos_.clear();
    const auto anade = [&](const auto& mapa, const std::string& clave) {
      const auto it = mapa.find(clave);
      if (it != mapa.end()) candidatos_.insert(candidatos_.end(), it->second.begin(), it->second.end());
    };
    anade(porTexto_, texto);
    if (e.tipo != TipoClave::Ninguna) anade(porClave_, e.clave);
    if (numerico_ && e.huella.definidos != 0) {
      const auto it = porValor_.find(e.huella.definidos);
      if (it != porValor_.end()) {
        const double v = e.huella.valores[static_cast<std::size_t>(std::countr_zero(e.huella.definidos))];
        // Slightly wider than the comparison's own tolerance: for v = 2 the window is 2 ±
        // 2.002e-10, and for v = 0 it still spans 4e-200 each way, which takes in negligible
        // values. It only preselects; Iguales decides.
        const double margen = 1.001e-10 * std::fabs(v) + 4e-200;
        const auto& valores = it->second;
        // Texts are numbered from 1, so the index 0 makes the search start at the first entry with
        // exactly the lower bound.
        auto j = std::lower_bound(valores.begin(), valores.end(), std::pair<double, int>{v - margen, 0});
        for (; j != valores.end() && j->first <= v + margen; ++j) candidatos_.push_back(j->second);
      }
    }
    // A text found through several maps appears more than once here, which does no harm because
    // the first match ends the search.
    for (const int j : candidatos_)
      if (Iguales(textos[static_cast<std::size_t>(j)], entradas_[static_cast<std::size_t>(j)], texto, e))
        return Anadido::Semejante;
    // Filed only once no match is left, under the position k that the push below gives it.
    porTexto_[texto].push_back(k);
    if (e.tipo != TipoClave::Ninguna) porClave_[e.clave].push_back(k);
    if (numerico_) IndexaValor(e, k);
  }
  // Both vectors grow together, which keeps the numbering common; an empty text comes straight
  // here and gets a blank entry.
  textos.push_back(texto);
  entradas_.push_back(std::move(e));
  return Anadido::Si;
}

void IndiceSemejantes::Posteriores(int i, const std::vector<bool>& vivos, std::vector<int>& semejantes) {
  CompruebaCancelacion();
  semejantes.clear();
  const std::string& texto = (*textos_)[static_cast<std::size_t>(i)];
  if (texto.empty()) return;
  candidatos_.clear();
  const Entrada& e = entradas_[static_cast<std::size_t>(i)];
  const auto anade = [&](const auto& mapa, const std::string& clave) {
    const auto it = mapa.find(clave);
    if (it != mapa.end()) candidatos_.insert(candidatos_.end(), it->second.begin(), it->second.end());
  };
  anade(porTexto_, texto);
  if (e.tipo != TipoClave::Ninguna) anade(porClave_, e.clave);
  if (numerico_ && e.huella.definidos != 0) {
    const auto it = porValor_.find(e.huella.definidos);
    if (it != porValor_.end()) {
      // Alike values at the first point are within a relative 1E-10 of each other, or both
      // negligible: the window holds every text the comparison could take for alike.
      const double v = e.huella.valores[static_cast<std::size_t>(std::countr_zero(e.huella.definidos))];
      const double margen = 1.001e-10 * std::fabs(v) + 4e-200;
      const auto& valores = it->second;
      auto k = std::lower_bound(valores.begin(), valores.end(), std::pair<double, int>{v - margen, 0});
      for (; k != valores.end() && k->first <= v + margen; ++k) candidatos_.push_back(k->second);
    }
  }
  // The maps can give the same text several times, and i itself. For i = 2, candidates 5, 2, 3, 5
  // become 2, 3, 5, and the test j > i leaves 3 and 5.
  std::sort(candidatos_.begin(), candidatos_.end());
  candidatos_.erase(std::unique(candidatos_.begin(), candidatos_.end()), candidatos_.end());
  for (const int j : candidatos_)
    if (j > i && vivos[static_cast<std::size_t>(j)] && Iguales(i, j)) semejantes.push_back(j);
}

}  // namespace dorvalis
