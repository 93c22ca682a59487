#include "engine/symbolic/producto.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/symbolic/algebra.h"
#include "engine/symbolic/clave.h"
#include "engine/symbolic/comun.h"
#include "engine/symbolic/desarrollo.h"
#include "engine/symbolic/escrito.h"

namespace dorvalis {

using namespace simbolico;

namespace simbolico {

struct Factor {
  std::string base, exponente, texto;
};

// A term as the sum text holds it.
struct Termino {
  std::string texto;        // as written in the sum, its sign included
  double coeficiente = 0;   // the value SeparaCoeficiente reads, ±1 when no number is written
  std::string numero;       // TextoNúmero of it
  std::string literal;      // "" for a constant
  std::string clave;
  std::vector<Factor> factores;
};

}  // namespace simbolico

// The last product made on parsed terms, kept so that the next product of it does not read it
// again (the powers of the rational load multiply each result once more).
struct ProductoLeido {
  std::string texto;
  std::vector<simbolico::Termino> terminos;
};

namespace {

bool Lee(const std::string& texto, Termino& t) {
  if (texto.empty()) return false;
  std::string c;
  SeparaCoeficiente(texto, c, t.literal);
  const std::size_t inicio = texto[0] == '+' || texto[0] == '-' ? 1 : 0;
  if (inicio < texto.size() && EsCifra(texto[inicio])) {
    const std::size_t fin = FinNumero(texto, inicio);
    if (fin < texto.size() && texto[fin] != '*') return false;
    if (fin < texto.size() && texto.compare(fin + 1, std::string::npos, t.literal) != 0) return false;
  } else if (texto.compare(inicio, std::string::npos, t.literal) != 0) {
    return false;
  }
  if (!ClaveLiteral(t.literal, t.clave)) return false;
  t.texto = texto;
  t.coeficiente = ValorDecimal(c);
  t.numero = c;
  t.factores.clear();
  std::size_t i = 0;
  while (i < t.literal.size()) {
    std::size_t fin = t.literal.find('*', i);
    if (fin == std::string::npos) fin = t.literal.size();
    Factor f;
    f.texto = t.literal.substr(i, fin - i);
    const std::size_t potencia = f.texto.find('^');
    f.base = f.texto.substr(0, potencia);
    f.exponente = potencia == std::string::npos ? "1" : f.texto.substr(potencia + 1);
    t.factores.push_back(std::move(f));
    i = fin + 1;
  }
  return true;
}

// The value SeparaCoeficiente reads back from the number text c.
double Leido(const std::string& c, double valor) {
  return std::fabs(valor) < 1e15 && valor == std::trunc(valor) ? valor : ValorDecimal(c);
}

// A whole number written as TextoNúmero writes one below 1E+15.
bool EnteroCorto(const std::string& s, long long& valor) {
  const std::size_t inicio = !s.empty() && s[0] == '-' ? 1 : 0;
  const std::size_t cifras = s.size() - inicio;
  if (cifras < 1 || cifras > 15 || (s[inicio] == '0' && cifras > 1)) return false;
  valor = 0;
  for (std::size_t i = inicio; i < s.size(); ++i) {
    if (!EsDigito(s[i])) return false;
    valor = valor * 10 + (s[i] - '0');
  }
  if (inicio == 1) valor = -valor;
  return true;
}

// SumaExpresiones of two exponents: whole numbers add exactly, as its number route does.
std::string SumaExponentes(Calculo& cal, const std::string& a, const std::string& b) {
  long long x, y;
  if (EnteroCorto(a, x) && EnteroCorto(b, y) && std::llabs(x + y) < 1000000000000000LL) return std::to_string(x + y);
  return SumaExpresiones(cal, a, b);
}

// LimpiaPotencia of base^(suma).
std::string Potencia(const std::string& base, const std::string& suma) {
  long long v;
  if (!EnteroCorto(suma, v)) return LimpiaPotencia(base + "^(" + suma + ")");
  if (v == 0) return "1";
  if (v == 1) return base;
  return base + "^" + suma;
}

// NormalizaMonomio of a * b: its text in m and the term in t; false when the product leaves the
// form.
bool Producto(Calculo& cal, const Termino& a, const Termino& b, std::string& m, Termino& t) {
  const double coeficiente = Finito(a.coeficiente * b.coeficiente);
  std::vector<const Factor*> g;
  g.reserve(a.factores.size() + b.factores.size());
  for (const auto& f : a.factores) g.push_back(&f);
  for (const auto& f : b.factores) g.push_back(&f);
  const std::size_t n = g.size();
  std::vector<bool> quitado(n, false);
  std::string literal;
  t.factores.clear();
  t.factores.reserve(n);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (quitado[i]) continue;
    std::string suma = g[i]->exponente;
    bool unido = false;
    for (std::size_t j = i + 1; j < n; ++j) {
      if (quitado[j] || g[j]->base != g[i]->base) continue;
      suma = SumaExponentes(cal, suma, g[j]->exponente);
      quitado[j] = true;
      unido = true;
    }
    if (unido) {
      quitado[i] = true;
      std::string potencia = Potencia(g[i]->base, suma);
      if (potencia != "1") {
        Anade(literal, "*" + potencia);
        const std::size_t marca = potencia.find('^');
        t.factores.push_back({g[i]->base, marca == std::string::npos ? "1" : potencia.substr(marca + 1), potencia});
      }
    }
  }
  for (std::size_t k = 0; k < n; ++k)
    if (!quitado[k]) {
      Anade(literal, "*" + g[k]->texto);
      t.factores.push_back(*g[k]);
    }
  // A whole coefficient times 1 or -1 is itself, rounded or not: its text is known.
  const Termino* entero = std::fabs(b.coeficiente) == 1 ? &a : std::fabs(a.coeficiente) == 1 ? &b : nullptr;
  if (entero && entero->coeficiente != std::trunc(entero->coeficiente)) entero = nullptr;
  const double redondo = entero ? coeficiente : Redondea(coeficiente, cal.CifrasRedondeo);
  std::string c;
  if (!entero) c = TextoNumero(redondo);
  else if (coeficiente == entero->coeficiente || entero->numero == "0") c = entero->numero;
  else c = entero->numero[0] == '-' ? entero->numero.substr(1) : "-" + entero->numero;
  if (c == "0") {
    m = "0";
    t.factores.clear();
  } else if (c == "1") {
    m = literal.empty() ? "1" : literal.substr(1);
  } else if (c == "-1") {
    m = literal.empty() ? "-1" : "-" + literal.substr(1);
  } else {
    m = c + literal;
  }
  t.coeficiente = c == "0" ? 0 : entero ? redondo : Leido(c, redondo);
  t.numero = c;
  t.literal = c == "0" || literal.empty() ? std::string() : literal.substr(1);
  return ClaveLiteral(t.literal, t.clave);
}

// The running length of a text built by Añade: the same overflow at the same size.
void Crece(std::size_t& largo, std::size_t pieza) {
  largo += pieza;
  if (largo >= static_cast<std::size_t>(LimiteTexto)) LanzaFallo(FalloDesbordamiento);
}

// The text of a term once SimplificaSignos has joined "+" and it: a sign run folds to one sign, and
// the first term of a text loses its "+".
std::string Unido(std::string pieza, bool primero) {
  const bool signo = pieza[0] == '-' || pieza[0] == '+';
  if (primero && pieza[0] == '+') pieza.erase(0, 1);
  else if (!primero && !signo) pieza.insert(0, 1, '+');
  return pieza;
}

// SumaAgrupada(a, b) on parsed terms; false when a term leaves the form.
bool Agrupa(Calculo& cal, std::vector<Termino>& a, bool aVacia, std::vector<Termino>& b) {
  if (!aVacia && a.size() == 1 && b.size() == 1 && SoloNumero(a[0].texto) && SoloNumero(b[0].texto)) {
    Termino t;
    if (!Lee(SumaAgrupada(cal, a[0].texto, b[0].texto), t)) return false;
    a.assign(1, std::move(t));
    return true;
  }
  const std::size_t p = aVacia ? 0 : a.size(), q = b.size();
  // An open table from each key to the first term of a with it that may still be unused; the
  // terms with one key are chained in order.
  std::size_t tamano = 16;
  while (tamano < 2 * p) tamano *= 2;
  constexpr std::size_t Libre = static_cast<std::size_t>(-1);
  std::vector<std::size_t> tabla(tamano, Libre), siguienteIgual(p, Libre);
  const std::hash<std::string_view> dispersion;
  auto busca = [&](const std::string& clave) -> std::size_t& {
    std::size_t k = dispersion(clave) & (tamano - 1);
    while (tabla[k] != Libre && a[tabla[k]].clave != clave) k = (k + 1) & (tamano - 1);
    return tabla[k];
  };
  for (std::size_t j = p; j-- > 0;) {
    std::size_t& primero = busca(a[j].clave);
    siguienteIgual[j] = primero;
    primero = j;
  }
  std::vector<bool> usadoA(p, false), usadoB(q, false);
  // The pieces of the collected text, in order, with the value the clean-up reads of each.
  struct Pieza {
    std::string texto;
    double coeficiente;
    Termino* origen;  // literal, key and factors, moved into the result (each term is used once)
    std::string numero;
  };
  std::vector<Pieza> piezas;
  piezas.reserve(p + q);
  std::size_t largo = 0;
  for (std::size_t i = 0; i < q; ++i) {
    // The slot moves on past used terms but never empties: a free slot would end the probes of
    // the keys placed beyond it.
    std::size_t& primero = busca(b[i].clave);
    if (primero == Libre) continue;
    while (usadoA[primero] && siguienteIgual[primero] != Libre) primero = siguienteIgual[primero];
    if (usadoA[primero]) continue;
    const std::size_t j = primero;
    const double v = Redondea(Finito(a[j].coeficiente + b[i].coeficiente), cal.CifrasRedondeo);
    const std::string numero = TextoNumero(v);
    std::string texto = numero + (b[i].literal.empty() ? "" : "*" + b[i].literal);
    Crece(largo, 1 + texto.size());
    piezas.push_back({std::move(texto), Leido(numero, v), &b[i], numero});
    usadoA[j] = usadoB[i] = true;
  }
  for (std::size_t j = 0; j < p; ++j)
    if (!usadoA[j]) {
      Crece(largo, 1 + a[j].texto.size());
      piezas.push_back({std::move(a[j].texto), a[j].coeficiente, &a[j], std::move(a[j].numero)});
    }
  for (std::size_t i = 0; i < q; ++i)
    if (!usadoB[i]) {
      Crece(largo, 1 + b[i].texto.size());
      piezas.push_back({std::move(b[i].texto), b[i].coeficiente, &b[i], std::move(b[i].numero)});
    }
  // LimpiaSuma: zero terms go, a coefficient 1 or -1 is written the short way.
  std::vector<Termino> r;
  r.reserve(piezas.size());
  std::size_t largoLimpio = 0;
  for (std::size_t k = 0; k < piezas.size(); ++k) {
    const std::string& l = piezas[k].origen->literal;
    const double c = piezas[k].coeficiente;
    std::string u;
    if (c == 0) continue;
    if (c == 1) u = l.empty() ? "1" : l;
    else if (c == -1) u = l.empty() ? "-1" : "-" + l;
    else u = Unido(std::move(piezas[k].texto), k == 0);
    Crece(largoLimpio, 1 + u.size());
    Termino t;
    t.texto = Unido(std::move(u), r.empty());
    t.coeficiente = c;
    t.numero = std::move(piezas[k].numero);
    t.literal = std::move(piezas[k].origen->literal);
    t.clave = std::move(piezas[k].origen->clave);
    t.factores = std::move(piezas[k].origen->factores);
    r.push_back(std::move(t));
  }
  if (r.empty()) {
    r.emplace_back();
    if (!Lee("0", r.back())) return false;
  }
  a = std::move(r);
  return true;
}

}  // namespace

namespace {

// The products of the row loop of MultiplicaSumas, a times b, collected row by row into suma.
bool Multiplica(Calculo& cal, const std::vector<Termino>& a, const std::vector<Termino>& b, std::vector<Termino>& suma) {
  suma.clear();
  bool vacia = true;
  std::vector<Termino> fila;
  std::string m;
  for (const auto& bi : b) {
    CompruebaCancelacion();
    fila.resize(a.size());  // every field is written anew by Producto
    std::size_t largo = 0;
    for (std::size_t j = 0; j < a.size(); ++j) {
      if (!Producto(cal, a[j], bi, m, fila[j])) return false;
      Crece(largo, 1 + m.size());
      fila[j].texto = Unido(m, j == 0);
    }
    if (!Agrupa(cal, suma, vacia, fila)) return false;
    vacia = false;
  }
  return true;
}

// ---- Sums of powers of X alone ---------------------------------------------------------------
//
// The power loop spends most of its time on the terms' texts. When every term is a number times a
// whole power of X, each text follows from the term's value and its place in the sum, so the loop
// keeps only the numbers: the same products, roundings, order, zero terms and length failures as
// Producto and Agrupa, the texts written once at the end.

// A term c*X^e. Its number is TextoNúmero(c), `cifras` characters long; its literal "X^e", "X" for
// 1 and none for 0, unless `escrito` says the power is written out as "X^1" or "X^0" (the
// rational load writes its polynomials so; a factor not merged keeps its text). "X^0" is a power
// of X, not a constant: its key differs from a number's. A term whose number is "0" has no
// literal, as Producto leaves it.
struct Monomio {
  double c = 0;
  std::int64_t e = 0;
  int cifras = 1;
  bool escrito = false;
  int literal = 0;  // characters of the literal
};

bool TieneLiteral(const Monomio& t) { return t.e != 0 || t.escrito; }

// The key of the literal, as ClaveLiteral tells literals apart: "X^1" is "X", "X^0" no number.
constexpr std::int64_t ClaveX0 = INT64_MIN;
std::int64_t Clave(const Monomio& t) { return t.e == 0 && t.escrito ? ClaveX0 : t.e; }

// SumaExponentes adds whole exponents exactly below this bound.
constexpr std::int64_t CotaExponente = 1000000000000000LL;

int CifrasEntero(std::int64_t v) {
  int n = v < 0 ? 2 : 1;
  std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  for (; u >= 10000; u /= 10000) n += 4;
  return n + (u >= 10) + (u >= 100) + (u >= 1000);
}

int LargoLiteral(const Monomio& t) {
  if (t.escrito) return 3;
  return t.e == 0 ? 0 : t.e == 1 ? 1 : 2 + CifrasEntero(t.e);
}

// Characters of the term written with no sign in front of it: "X^3", "-X", "2.5*X", "1", "0".
int Largo(const Monomio& t) {
  const int l = t.literal;
  if (t.c == 1) return l ? l : 1;
  if (t.c == -1) return l ? l + 1 : 2;
  return t.cifras + (l ? l + 1 : 0);
}

// The "+" that a term not first in its sum is given when it has no sign of its own.
int Mas(const Monomio& t, bool primero) { return !primero && !(t.c < 0) ? 1 : 0; }

void AnadeLiteral(std::string& s, const Monomio& t) {
  if (!TieneLiteral(t)) return;
  s += 'X';
  if (t.e == 1 && !t.escrito) return;
  s += '^';
  s += std::to_string(t.e);
}

// The term's text at its place in the sum, as Agrupa leaves it.
void Escribe(std::string& s, const Monomio& t, bool primero) {
  if (Mas(t, primero)) s += '+';
  if (t.c == 1 || t.c == -1) {
    if (t.c == -1) s += '-';
    if (!TieneLiteral(t)) s += '1';
    else AnadeLiteral(s, t);
    return;
  }
  s += TextoNumero(t.c);
  if (TieneLiteral(t)) {
    s += '*';
    AnadeLiteral(s, t);
  }
}

std::string Texto(const std::vector<Monomio>& terminos) {
  std::string s;
  for (std::size_t k = 0; k < terminos.size(); ++k) Escribe(s, terminos[k], k == 0);
  return s;
}

// The terms in compact form, when each is a number times a whole power of X whose literal the
// loop writes back as it stands. Their own texts are never copied into a product.
bool Compacta(const std::vector<Termino>& terminos, std::vector<Monomio>& r) {
  r.clear();
  for (const Termino& t : terminos) {
    Monomio m;
    if (t.literal == "X") {
      m.e = 1;
    } else if (!t.literal.empty()) {
      long long e;
      if (t.literal.compare(0, 2, "X^") != 0 || !EnteroCorto(t.literal.substr(2), e)) return false;
      m.e = e;
      m.escrito = e == 0 || e == 1;
      std::string escrito;
      AnadeLiteral(escrito, m);
      if (escrito != t.literal) return false;  // "X^-0"
    }
    m.c = t.coeficiente;
    if (m.c == 0 && TieneLiteral(m)) return false;
    if (t.numero != TextoNumero(m.c)) return false;
    m.cifras = static_cast<int>(t.numero.size());
    m.literal = LargoLiteral(m);
    r.push_back(m);
  }
  return true;
}

// The row a × t of Multiplica, term by term as Producto makes it.
void FilaCompacta(Calculo& cal, const std::vector<Monomio>& a, const Monomio& t, std::vector<Monomio>& fila) {
  fila.resize(a.size());
  const int decimales = cal.CifrasRedondeo;
  std::size_t largo = 0;
  for (std::size_t j = 0; j < a.size(); ++j) {
    const Monomio& x = a[j];
    Monomio& m = fila[j];
    const double coeficiente = Finito(x.c * t.c);
    // A whole coefficient times 1 or -1 keeps its text, its sign changed when the product's is.
    const Monomio* entero = std::fabs(t.c) == 1 ? &x : std::fabs(x.c) == 1 ? &t : nullptr;
    if (entero && entero->c != std::trunc(entero->c)) entero = nullptr;
    if (entero) {
      m.c = entero->c == 0 ? 0 : coeficiente;
      m.cifras = entero->c == 0 || coeficiente == entero->c ? entero->cifras : entero->cifras + (entero->c < 0 ? -1 : 1);
    } else {
      m.c = LeidoDeTexto(Redondea(coeficiente, decimales), m.cifras);
    }
    if (m.c == 0) {
      m = Monomio{};
    } else if (TieneLiteral(x) && TieneLiteral(t)) {
      // Merged into one power: 0 leaves no factor, 1 is "X".
      m.e = x.e + t.e;
      m.escrito = false;
    } else {
      // The one factor there is keeps its text.
      const Monomio& factor = TieneLiteral(x) ? x : t;
      m.e = factor.e;
      m.escrito = factor.escrito;
    }
    m.literal = LargoLiteral(m);
    largo += 1 + static_cast<std::size_t>(Largo(m));
  }
  if (largo >= static_cast<std::size_t>(LimiteTexto)) LanzaFallo(FalloDesbordamiento);
}

// Tables Agrupa needs, kept from one row to the next.
struct MesaCompacta {
  std::vector<std::uint32_t> tabla, siguienteIgual;
  std::vector<char> usadoA, usadoB;
  std::vector<Monomio> fila, suma, resultado;
  // The step by key, below: values and marks by key, the order of the sum, the row's new keys.
  std::vector<double> valor, valorSuelto, sumas;
  std::vector<std::uint32_t> enSuma, casada;
  std::vector<std::uint32_t> orden, nuevo, suelto;
  std::uint32_t sello = 0;
};

// The part of Agrupa the two kinds of compact terms share, once `busca` finds the slot of a key
// (the key of a term given by `clave`) in the table of `mesa`: a's terms chained by key, each of
// b's joined to the first unused term of a with its key, the rest after, as Agrupa orders them.
template <class T, class Tablas, class ClaveDe, class Busca>
void AgrupaEnTabla(Calculo& cal, std::vector<T>& a, std::size_t p, const std::vector<T>& b, Tablas& mesa,
                   const ClaveDe& clave, const Busca& busca) {
  constexpr std::uint32_t Libre = static_cast<std::uint32_t>(-1);
  const std::size_t q = b.size();
  auto& siguienteIgual = mesa.siguienteIgual;
  siguienteIgual.resize(p);
  for (std::size_t j = p; j-- > 0;) {
    std::uint32_t& primero = busca(clave(a[j]));
    siguienteIgual[j] = primero;
    primero = static_cast<std::uint32_t>(j);
  }
  auto& usadoA = mesa.usadoA;
  auto& usadoB = mesa.usadoB;
  usadoA.assign(p, 0);
  usadoB.assign(q, 0);
  const int decimales = cal.CifrasRedondeo;
  // The pieces in Agrupa's order, each checked as written, then as LimpiaSuma leaves it: zero
  // terms go, and the sign a piece is given counts by its place among all pieces.
  auto& r = mesa.resultado;
  r.clear();
  std::size_t largo = 0, largoLimpio = 0, k = 0;
  auto limpia = [&](const T& m) {
    if (m.c != 0) {
      const bool unitario = m.c == 1 || m.c == -1;
      largoLimpio += static_cast<std::size_t>(1 + Largo(m) + (unitario ? 0 : Mas(m, k == 0)));
      r.push_back(m);
    }
    ++k;
  };
  if (p > 0)
    for (std::size_t i = 0; i < q; ++i) {
      // As in Agrupa, the slot never empties once it holds a term.
      std::uint32_t& primero = busca(clave(b[i]));
      if (primero == Libre) continue;
      while (usadoA[primero] && siguienteIgual[primero] != Libre) primero = siguienteIgual[primero];
      if (usadoA[primero]) continue;
      const std::size_t j = primero;
      T m = b[i];  // its literal
      m.c = LeidoDeTexto(Redondea(Finito(a[j].c + b[i].c), decimales), m.cifras);
      // Written number "*" literal, "1*X" included, before the clean-up shortens it.
      largo += static_cast<std::size_t>(1 + m.cifras + (m.literal ? m.literal + 1 : 0));
      limpia(m);
      usadoA[j] = usadoB[i] = 1;
    }
  for (std::size_t j = 0; j < p; ++j)
    if (!usadoA[j]) {
      largo += static_cast<std::size_t>(1 + Largo(a[j]) + Mas(a[j], j == 0));
      limpia(a[j]);
    }
  for (std::size_t i = 0; i < q; ++i)
    if (!usadoB[i]) {
      largo += static_cast<std::size_t>(1 + Largo(b[i]) + Mas(b[i], i == 0));
      limpia(b[i]);
    }
  if (largo >= static_cast<std::size_t>(LimiteTexto) || largoLimpio >= static_cast<std::size_t>(LimiteTexto))
    LanzaFallo(FalloDesbordamiento);
  if (r.empty()) r.emplace_back();
  a.swap(r);
}


// Agrupa(a, aVacía, b) on compact terms, the result in a. b has two terms or more, so the case
// of two lone numbers never arises.
void AgrupaCompacta(Calculo& cal, std::vector<Monomio>& a, bool aVacia, const std::vector<Monomio>& b, MesaCompacta& mesa) {
  const std::size_t p = aVacia ? 0 : a.size();
  constexpr std::uint32_t Libre = static_cast<std::uint32_t>(-1);
  // From each key to the first term of a with it that may still be unused, the terms with one
  // key chained in order: a table by key where the keys are close together (the powers of a sum
  // of X mostly are), else an open table by hash.
  std::int64_t menor = INT64_MAX, mayor = INT64_MIN;
  for (std::size_t j = 0; j < p; ++j) {
    menor = std::min(menor, Clave(a[j]));
    mayor = std::max(mayor, Clave(a[j]));
  }
  const bool directa = p > 0 && menor != ClaveX0 && static_cast<std::uint64_t>(mayor - menor) < 4 * p + 64;
  std::size_t tamano = 16;
  if (directa) tamano = static_cast<std::size_t>(mayor - menor) + 1;
  else while (tamano < 2 * p) tamano *= 2;
  const std::size_t mascara = tamano - 1;
  auto& tabla = mesa.tabla;
  tabla.assign(tamano + 1, Libre);  // the last one stays free: the slot of keys beyond the table
  auto busca = [&](std::int64_t clave) -> std::uint32_t& {
    if (directa) {
      if (clave < menor || clave > mayor) {
        tabla[tamano] = Libre;
        return tabla[tamano];
      }
      return tabla[static_cast<std::size_t>(clave - menor)];
    }
    std::size_t k = static_cast<std::size_t>((static_cast<std::uint64_t>(clave) * 0x9E3779B97F4A7C15ULL) >> 32) & mascara;
    while (tabla[k] != Libre && Clave(a[tabla[k]]) != clave) k = (k + 1) & mascara;
    return tabla[k];
  };
  AgrupaEnTabla(cal, a, p, b, mesa, [](const Monomio& t) { return Clave(t); }, busca);
}

// Characters of the sum's text.
std::size_t LargoTexto(const std::vector<Monomio>& terminos) {
  std::size_t largo = 0;
  for (std::size_t k = 0; k < terminos.size(); ++k) largo += static_cast<std::size_t>(Largo(terminos[k]) + Mas(terminos[k], k == 0));
  return largo;
}

std::int64_t MayorExponente(const std::vector<Monomio>& terminos) {
  std::int64_t mayor = 0;
  for (const auto& t : terminos) mayor = std::max(mayor, t.e < 0 ? -t.e : t.e);
  return mayor;
}

// ---- One step by key ----
//
// Where the keys of a step lie close together, every term's number is not 0 and the step's
// texts cannot reach the length limit, FilaCompacta and AgrupaCompacta reduce to the numbers by
// key and the order of the sum: each row's products, each matched piece's sum, rounded as they
// round them, in their order. The lengths are then bounded instead of counted, and the numbers'
// lengths left for when they are needed (cifras -1).

// x == trunc(x) for a finite x, without the library call: every double from 2^52 on is whole.
inline bool Entero(double x) {
  return std::fabs(x) >= 4503599627370496.0 || static_cast<double>(static_cast<std::int64_t>(x)) == x;
}

// The product of FilaCompacta: a whole number times 1 or -1 keeps its value, others are rounded.
inline double ProductoDeFila(double x, double t, bool unidad, int decimales) {
  if (unidad && Entero(x)) return x == 0 ? 0 : x * t;  // finite: x is, and t is 1 or -1
  const double coeficiente = Finito(x * t);
  if (std::fabs(x) == 1 && Entero(t)) return t == 0 ? 0 : coeficiente;
  return LeidoRedondeado(coeficiente, decimales);
}

// The sum of steps by key: its keys in order, their numbers, and bounds of its keys.
struct SumaPorClave {
  std::vector<std::int64_t> clave;
  std::vector<double> valor;
  std::int64_t menor = 0, mayor = 0;
};

// actual as a sum of steps by key, when its numbers are not 0, its keys distinct and none is
// written out.
bool EntraPorClave(const std::vector<Monomio>& actual, SumaPorClave& d, MesaCompacta& mesa) {
  std::int64_t menor = INT64_MAX, mayor = INT64_MIN;
  for (const auto& t : actual) {
    if (t.escrito || t.c == 0) return false;
    menor = std::min(menor, t.e);
    mayor = std::max(mayor, t.e);
  }
  if (static_cast<std::uint64_t>(mayor - menor) >= 4 * actual.size() + 64) return false;
  const std::size_t rango = static_cast<std::size_t>(mayor - menor) + 1;
  if (mesa.casada.size() < rango) mesa.casada.resize(rango, 0);
  const std::uint32_t distinto = ++mesa.sello;
  for (const auto& t : actual) {
    const std::size_t k = static_cast<std::size_t>(t.e - menor);
    if (mesa.casada[k] == distinto) return false;
    mesa.casada[k] = distinto;
  }
  d.clave.resize(actual.size());
  d.valor.resize(actual.size());
  for (std::size_t j = 0; j < actual.size(); ++j) {
    d.clave[j] = actual[j].e;
    d.valor[j] = actual[j].c;
  }
  d.menor = menor;
  d.mayor = mayor;
  return true;
}

void SalePorClave(const SumaPorClave& d, std::vector<Monomio>& actual) {
  actual.resize(d.clave.size());
  for (std::size_t j = 0; j < d.clave.size(); ++j) {
    Monomio& m = actual[j];
    m.c = d.valor[j];
    m.e = d.clave[j];
    m.cifras = -1;
    m.escrito = false;
    m.literal = LargoLiteral(m);
  }
}

// The step d * base into d; false, with d as it was, where it does not apply. The base's keys
// are distinct and none is written out, its numbers not 0.
bool PasoPorClave(Calculo& cal, const std::vector<Monomio>& base, std::int64_t bmenor, std::int64_t bmayor,
                  SumaPorClave& d, MesaCompacta& mesa) {
  const std::size_t n = d.clave.size();
  const std::int64_t menor = d.menor + bmenor, mayor = d.mayor + bmayor;
  if (static_cast<std::uint64_t>(mayor - menor) >= 4 * n + 64) return false;
  const std::size_t rango = static_cast<std::size_t>(mayor - menor) + 1;
  // The longest piece: separator, sign, number (22 characters at most), "*" and the literal.
  const std::int64_t mayorModulo = std::max({-d.menor, d.mayor, -menor, mayor});
  const std::size_t pieza = 25 + 2 + static_cast<std::size_t>(CifrasEntero(-mayorModulo));
  if ((n + 1) * pieza >= static_cast<std::size_t>(LimiteTexto)) return false;
  if (mesa.sello > 0xFFFF0000u) {
    mesa.enSuma.assign(mesa.enSuma.size(), 0);
    mesa.casada.assign(mesa.casada.size(), 0);
    mesa.sello = 0;
  }
  auto& valor = mesa.valor;
  auto& enSuma = mesa.enSuma;
  auto& casada = mesa.casada;
  if (valor.size() < rango) valor.resize(rango);
  if (enSuma.size() < rango) enSuma.resize(rango, 0);
  if (casada.size() < rango) casada.resize(rango, 0);
  const int decimales = cal.CifrasRedondeo;
  const std::uint32_t paso = ++mesa.sello;
  auto& orden = mesa.orden;
  auto& nuevo = mesa.nuevo;
  auto& suelto = mesa.suelto;
  auto& valorSuelto = mesa.valorSuelto;
  orden.clear();
  const std::int64_t* claves = d.clave.data();
  const double* valores = d.valor.data();
  for (std::size_t r = 0; r < base.size(); ++r) {
    CompruebaCancelacion();
    const Monomio& t = base[r];
    const bool unidad = std::fabs(t.c) == 1;
    const std::int64_t desplazamiento = t.e - menor;  // key x.e + t.e - menor
    if (r == 0) {
      for (std::size_t j = 0; j < n; ++j) {
        const double f = ProductoDeFila(valores[j], t.c, unidad, decimales);
        if (f == 0) return false;
        const std::size_t k = static_cast<std::size_t>(claves[j] + desplazamiento);
        valor[k] = f;
        enSuma[k] = paso;
        orden.push_back(static_cast<std::uint32_t>(k));
      }
      continue;
    }
    const std::uint32_t fila = ++mesa.sello;
    nuevo.clear();
    suelto.clear();
    valorSuelto.clear();
    // The matched pieces' sums, rounded all together (every failure of a row is an overflow, so
    // their order does not matter).
    auto& sumas = mesa.sumas;
    sumas.clear();
    for (std::size_t j = 0; j < n; ++j) {
      const double f = ProductoDeFila(valores[j], t.c, unidad, decimales);
      if (f == 0) return false;
      const std::size_t k = static_cast<std::size_t>(claves[j] + desplazamiento);
      if (enSuma[k] == paso) {
        sumas.push_back(Finito(valor[k] + f));
        nuevo.push_back(static_cast<std::uint32_t>(k));
      } else {
        suelto.push_back(static_cast<std::uint32_t>(k));
        valorSuelto.push_back(f);
      }
    }
    LeidosRedondeados(sumas.data(), sumas.size(), decimales);
    for (std::size_t i = 0; i < sumas.size(); ++i) {
      if (sumas[i] == 0) return false;
      valor[nuevo[i]] = sumas[i];
      casada[nuevo[i]] = fila;
    }
    if ((orden.size() + suelto.size() + 1) * pieza >= static_cast<std::size_t>(LimiteTexto)) return false;
    for (const std::uint32_t k : orden)
      if (casada[k] != fila) nuevo.push_back(k);
    for (std::size_t i = 0; i < suelto.size(); ++i) {
      valor[suelto[i]] = valorSuelto[i];
      enSuma[suelto[i]] = paso;
      nuevo.push_back(suelto[i]);
    }
    orden.swap(nuevo);
  }
  d.clave.resize(orden.size());
  d.valor.resize(orden.size());
  for (std::size_t j = 0; j < orden.size(); ++j) {
    d.clave[j] = static_cast<std::int64_t>(orden[j]) + menor;
    d.valor[j] = valor[orden[j]];
  }
  d.menor = menor;
  d.mayor = mayor;
  return true;
}

// The numbers' lengths a step by key left out.
void CompletaCifras(std::vector<Monomio>& terminos) {
  for (auto& m : terminos)
    if (m.cifras < 0) LeidoDeTexto(m.c, m.cifras);
}

// Products actual = actual * base of the power loop while both stay in compact form, hechas
// counting them up to veces.
void PotenciaCompacta(Calculo& cal, const std::vector<Monomio>& base, std::vector<Monomio>& actual, int& hechas, int veces,
                      TramoAvance* avance, int primerPaso) {
  MesaCompacta mesa;
  const std::int64_t mayorBase = MayorExponente(base);
  // Steps by key need a base of distinct keys, none written out, no number 0.
  bool porClave = true;
  std::int64_t bmenor = INT64_MAX, bmayor = INT64_MIN;
  for (std::size_t i = 0; i < base.size(); ++i) {
    porClave = porClave && !base[i].escrito && base[i].c != 0;
    for (std::size_t j = 0; j < i; ++j) porClave = porClave && base[j].e != base[i].e;
    bmenor = std::min(bmenor, base[i].e);
    bmayor = std::max(bmayor, base[i].e);
  }
  SumaPorClave d;
  auto avanza = [&] {
    if (avance) AvanzaPaso(*avance, primerPaso + hechas);
    else CompruebaCancelacion();
  };
  while (hechas < veces) {
    if (actual.size() < 2 || MayorExponente(actual) + mayorBase >= CotaExponente) return;
    avanza();
    // The bound of the step by key covers the length of actual. The steps that follow one stay
    // on its sum while they apply (its keys' bounds stand for MayorExponente).
    if (porClave && EntraPorClave(actual, d, mesa) && PasoPorClave(cal, base, bmenor, bmayor, d, mesa)) {
      ++hechas;
      while (hechas < veces && d.clave.size() >= 2 &&
             std::max(-d.menor, d.mayor) + mayorBase < CotaExponente) {
        avanza();
        if (!PasoPorClave(cal, base, bmenor, bmayor, d, mesa)) break;
        ++hechas;
      }
      SalePorClave(d, actual);
      continue;
    }
    CompletaCifras(actual);
    // Each product of the text route checks the text it multiplies; the first one's is the
    // caller's, its terms written perhaps otherwise, and checked there.
    if (hechas > 0 && LargoTexto(actual) >= static_cast<std::size_t>(LimiteTexto)) LanzaFallo(FalloDesbordamiento);
    auto& suma = mesa.suma;
    suma.clear();
    bool vacia = true;
    for (const auto& t : base) {
      CompruebaCancelacion();
      FilaCompacta(cal, actual, t, mesa.fila);
      AgrupaCompacta(cal, suma, vacia, mesa.fila, mesa);
      vacia = false;
    }
    actual.swap(suma);
    ++hechas;
  }
}

// ---- Sums of powers of several variables ------------------------------------------------------
//
// The same loop on terms that are a number times distinct variables ("X" or "SLN(k)") to whole
// powers of 1 to 255, at most 16 variables in all: a term keeps its factors in the order of its
// text and, as its key, the power of each variable, one byte each, which ClaveLiteral's keys
// tell apart exactly as they do.

constexpr std::size_t MaximoVariables = 16;
constexpr int MaximoPotencia = 255;

struct MonomioVarias {
  double c = 0;
  int cifras = 1;
  int literal = 0;  // characters of the literal
  std::uint8_t n = 0;  // factors
  std::array<std::uint8_t, MaximoVariables> variable{}, potencia{};  // the factors in order
  std::array<std::uint8_t, MaximoVariables> clave{};  // the power of each variable, 0 if absent
};

struct Variables {
  std::vector<std::string> nombres;
  std::array<int, MaximoVariables> largos{};
};

int LargoLiteral(const MonomioVarias& t, const Variables& v) {
  if (t.n == 0) return 0;
  int l = t.n - 1;
  for (std::uint8_t k = 0; k < t.n; ++k) {
    l += v.largos[t.variable[k]];
    if (t.potencia[k] >= 2) l += 1 + CifrasEntero(t.potencia[k]);
  }
  return l;
}

int Largo(const MonomioVarias& t) {
  const int l = t.literal;
  if (t.c == 1) return l ? l : 1;
  if (t.c == -1) return l ? l + 1 : 2;
  return t.cifras + (l ? l + 1 : 0);
}

int Mas(const MonomioVarias& t, bool primero) { return !primero && !(t.c < 0) ? 1 : 0; }

void AnadeLiteral(std::string& s, const MonomioVarias& t, const Variables& v) {
  for (std::uint8_t k = 0; k < t.n; ++k) {
    if (k > 0) s += '*';
    s += v.nombres[t.variable[k]];
    if (t.potencia[k] >= 2) {
      s += '^';
      s += std::to_string(t.potencia[k]);
    }
  }
}

void Escribe(std::string& s, const MonomioVarias& t, bool primero, const Variables& v) {
  if (Mas(t, primero)) s += '+';
  if (t.c == 1 || t.c == -1) {
    if (t.c == -1) s += '-';
    if (t.n == 0) s += '1';
    else AnadeLiteral(s, t, v);
    return;
  }
  s += TextoNumero(t.c);
  if (t.n > 0) {
    s += '*';
    AnadeLiteral(s, t, v);
  }
}

std::string Texto(const std::vector<MonomioVarias>& terminos, const Variables& v) {
  std::string s;
  for (std::size_t k = 0; k < terminos.size(); ++k) Escribe(s, terminos[k], k == 0, v);
  return s;
}

// The terms in this form, when each is one; new variables are numbered as they come.
bool CompactaVarias(const std::vector<Termino>& terminos, std::vector<MonomioVarias>& r, Variables& v) {
  r.clear();
  for (const Termino& t : terminos) {
    MonomioVarias m;
    for (const Factor& f : t.factores) {
      if (m.n >= MaximoVariables) return false;
      long long e = 1;
      if (f.texto != f.base) {
        if (f.texto.size() <= f.base.size() + 1 || f.texto.compare(0, f.base.size(), f.base) != 0 ||
            f.texto[f.base.size()] != '^' || !EnteroCorto(f.exponente, e) || e < 2 || e > MaximoPotencia ||
            f.texto.compare(f.base.size() + 1, std::string::npos, std::to_string(e)) != 0)
          return false;
      }
      if (f.base != "X" && f.base.compare(0, 4, "SLN(") != 0) return false;
      std::size_t k = 0;
      while (k < v.nombres.size() && v.nombres[k] != f.base) ++k;
      if (k == v.nombres.size()) {
        if (k >= MaximoVariables) return false;
        v.nombres.push_back(f.base);
        v.largos[k] = static_cast<int>(f.base.size());
      }
      if (m.clave[k] != 0) return false;  // a base met twice
      m.variable[m.n] = static_cast<std::uint8_t>(k);
      m.potencia[m.n] = static_cast<std::uint8_t>(e);
      m.clave[k] = static_cast<std::uint8_t>(e);
      ++m.n;
    }
    m.c = t.coeficiente;
    if (m.c == 0 && m.n > 0) return false;
    if (t.numero != TextoNumero(m.c)) return false;
    m.cifras = static_cast<int>(t.numero.size());
    m.literal = LargoLiteral(m, v);
    r.push_back(m);
  }
  return true;
}

// The row a × t of Multiplica, term by term as Producto makes it: the powers of x's variables
// that t also has, merged, in x's order; then x's other factors; then t's.
void FilaVarias(Calculo& cal, const std::vector<MonomioVarias>& a, const MonomioVarias& t, std::vector<MonomioVarias>& fila,
                const Variables& v) {
  fila.resize(a.size());
  const int decimales = cal.CifrasRedondeo;
  std::size_t largo = 0;
  for (std::size_t j = 0; j < a.size(); ++j) {
    const MonomioVarias& x = a[j];
    MonomioVarias& m = fila[j];
    const double coeficiente = Finito(x.c * t.c);
    const MonomioVarias* entero = std::fabs(t.c) == 1 ? &x : std::fabs(x.c) == 1 ? &t : nullptr;
    if (entero && entero->c != std::trunc(entero->c)) entero = nullptr;
    if (entero) {
      m.c = entero->c == 0 ? 0 : coeficiente;
      m.cifras = entero->c == 0 || coeficiente == entero->c ? entero->cifras : entero->cifras + (entero->c < 0 ? -1 : 1);
    } else {
      m.c = LeidoDeTexto(Redondea(coeficiente, decimales), m.cifras);
    }
    if (m.c == 0) {
      m = MonomioVarias{};
    } else {
      m.n = 0;
      for (std::uint8_t k = 0; k < x.n; ++k)
        if (t.clave[x.variable[k]] != 0) {
          m.variable[m.n] = x.variable[k];
          m.potencia[m.n++] = static_cast<std::uint8_t>(x.potencia[k] + t.clave[x.variable[k]]);
        }
      for (std::uint8_t k = 0; k < x.n; ++k)
        if (t.clave[x.variable[k]] == 0) {
          m.variable[m.n] = x.variable[k];
          m.potencia[m.n++] = x.potencia[k];
        }
      for (std::uint8_t k = 0; k < t.n; ++k)
        if (x.clave[t.variable[k]] == 0) {
          m.variable[m.n] = t.variable[k];
          m.potencia[m.n++] = t.potencia[k];
        }
      for (std::size_t k = 0; k < MaximoVariables; ++k) m.clave[k] = static_cast<std::uint8_t>(x.clave[k] + t.clave[k]);
    }
    m.literal = LargoLiteral(m, v);
    largo += 1 + static_cast<std::size_t>(Largo(m));
  }
  if (largo >= static_cast<std::size_t>(LimiteTexto)) LanzaFallo(FalloDesbordamiento);
}

std::uint64_t Dispersion(const std::array<std::uint8_t, MaximoVariables>& clave) {
  std::uint64_t x, y;
  std::memcpy(&x, clave.data(), 8);
  std::memcpy(&y, clave.data() + 8, 8);
  return (x * 0x9E3779B97F4A7C15ULL) ^ (y * 0xC2B2AE3D27D4EB4FULL);
}

struct MesaVarias {
  std::vector<std::uint32_t> tabla, siguienteIgual;
  std::vector<char> usadoA, usadoB;
  std::vector<MonomioVarias> fila, suma, resultado;
};

// AgrupaCompacta on these terms.
void AgrupaVarias(Calculo& cal, std::vector<MonomioVarias>& a, bool aVacia, const std::vector<MonomioVarias>& b,
                  MesaVarias& mesa) {
  const std::size_t p = aVacia ? 0 : a.size();
  constexpr std::uint32_t Libre = static_cast<std::uint32_t>(-1);
  std::size_t tamano = 16;
  while (tamano < 2 * p) tamano *= 2;
  const std::size_t mascara = tamano - 1;
  auto& tabla = mesa.tabla;
  tabla.assign(tamano, Libre);
  auto busca = [&](const std::array<std::uint8_t, MaximoVariables>& clave) -> std::uint32_t& {
    std::size_t k = static_cast<std::size_t>(Dispersion(clave) >> 32) & mascara;
    while (tabla[k] != Libre && !(a[tabla[k]].clave == clave)) k = (k + 1) & mascara;
    return tabla[k];
  };
  AgrupaEnTabla(cal, a, p, b, mesa, [](const MonomioVarias& t) -> const auto& { return t.clave; }, busca);
}

std::size_t LargoTexto(const std::vector<MonomioVarias>& terminos) {
  std::size_t largo = 0;
  for (std::size_t k = 0; k < terminos.size(); ++k) largo += static_cast<std::size_t>(Largo(terminos[k]) + Mas(terminos[k], k == 0));
  return largo;
}

// PotenciaCompacta on these terms, while the powers stay within a byte and no product is 0 with
// a literal left (Producto leaves "0" then, a constant).
void PotenciaVarias(Calculo& cal, const std::vector<MonomioVarias>& base, std::vector<MonomioVarias>& actual, int& hechas,
                    int veces, TramoAvance* avance, int primerPaso, const Variables& v) {
  MesaVarias mesa;
  std::array<int, MaximoVariables> mayorBase{};
  for (const auto& t : base)
    for (std::size_t k = 0; k < MaximoVariables; ++k) mayorBase[k] = std::max<int>(mayorBase[k], t.clave[k]);
  while (hechas < veces) {
    if (actual.size() < 2) return;
    for (const auto& t : actual)
      for (std::size_t k = 0; k < MaximoVariables; ++k)
        if (t.clave[k] + mayorBase[k] > MaximoPotencia) return;
    if (avance) AvanzaPaso(*avance, primerPaso + hechas);
    else CompruebaCancelacion();
    if (hechas > 0 && LargoTexto(actual) >= static_cast<std::size_t>(LimiteTexto)) LanzaFallo(FalloDesbordamiento);
    auto& suma = mesa.suma;
    suma.clear();
    bool vacia = true;
    for (const auto& t : base) {
      CompruebaCancelacion();
      FilaVarias(cal, actual, t, mesa.fila, v);
      // A product 0 is the constant "0", which this form does not hold apart: the text route
      // takes the step again.
      for (const auto& m : mesa.fila)
        if (m.c == 0) return;
      AgrupaVarias(cal, suma, vacia, mesa.fila, mesa);
      vacia = false;
    }
    actual.swap(suma);
    ++hechas;
  }
}

bool LeeTodos(const std::vector<std::string>& textos, std::vector<Termino>& terminos) {
  terminos.assign(textos.size() > 0 ? textos.size() - 1 : 0, Termino{});
  for (std::size_t k = 1; k < textos.size(); ++k)
    if (!Lee(textos[k], terminos[k - 1])) return false;
  return true;
}

std::string Texto(const std::vector<Termino>& terminos) {
  std::string r;
  for (const auto& t : terminos) r += t.texto;
  return r;
}

}  // namespace

bool MultiplicaSumasPorClave(Calculo& cal, const std::string& texto, const std::vector<std::string>& ta,
                             const std::vector<std::string>& tb, std::string& resultado) {
  // Deep inside a quotient the depth guard could end the route at another place: leave it.
  if (Cuantos(ta) < 1 || Cuantos(tb) < 1 || cal.Profundidad > 150) return false;
  std::vector<Termino> leidos, b, suma;
  const auto& anterior = cal.UltimoProducto;
  const bool conocido = anterior && anterior->texto == texto;
  if (!conocido && !LeeTodos(ta, leidos)) return false;
  if (!LeeTodos(tb, b) || !Multiplica(cal, conocido ? anterior->terminos : leidos, b, suma)) return false;
  resultado = Texto(suma);
  cal.UltimoProducto = std::make_shared<ProductoLeido>(ProductoLeido{resultado, std::move(suma)});
  return true;
}

int PotenciaPorClave(Calculo& cal, const std::string& base, int veces, std::string& r, TramoAvance* avance, int primerPaso) {
  if (veces < 1 || cal.Profundidad > 150) return 0;
  // The product MultiplicaExpresiones would take: base unwrapped, and no quotient.
  const std::string b = QuitaParentesis(base);
  if (PosicionDivision(b) != 0 || r.find_first_of("(/") != std::string::npos) return 0;
  CompruebaLongitud(r);
  CompruebaLongitud(b);
  std::vector<Termino> terminosB, actual, siguiente;
  if (!LeeTodos(Terminos(b), terminosB) || terminosB.empty() || !LeeTodos(Terminos(r), actual) || actual.empty())
    return 0;
  std::vector<Monomio> baseCompacta, compacta;
  const bool compactable = Compacta(terminosB, baseCompacta);
  Variables variables;
  std::vector<MonomioVarias> baseVarias, varias;
  const bool enVarias = !compactable && CompactaVarias(terminosB, baseVarias, variables);
  int hechas = 0;
  while (hechas < veces) {
    if (enVarias && actual.size() >= 2 && CompactaVarias(actual, varias, variables)) {
      const int antes = hechas;
      PotenciaVarias(cal, baseVarias, varias, hechas, veces, avance, primerPaso, variables);
      if (hechas > antes) {
        r = Texto(varias, variables);
        if (hechas == veces || !LeeTodos(Terminos(r), actual)) return hechas;
        continue;
      }
    }
    if (compactable && actual.size() >= 2 && Compacta(actual, compacta)) {
      const int antes = hechas;
      PotenciaCompacta(cal, baseCompacta, compacta, hechas, veces, avance, primerPaso);
      if (hechas > antes) {
        r = Texto(compacta);
        if (hechas == veces || !LeeTodos(Terminos(r), actual)) return hechas;
        continue;
      }
    }
    if (avance) AvanzaPaso(*avance, primerPaso + hechas);
    else CompruebaCancelacion();
    // Each product of the text route checks the text it multiplies.
    std::size_t largo = 0;
    for (const auto& t : actual) largo += t.texto.size();
    if (largo >= static_cast<std::size_t>(LimiteTexto)) LanzaFallo(FalloDesbordamiento);
    if (!Multiplica(cal, actual, terminosB, siguiente)) break;
    actual.swap(siguiente);
    ++hechas;
  }
  if (hechas > 0) r = Texto(actual);
  return hechas;
}

}  // namespace dorvalis
