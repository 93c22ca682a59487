#include "engine/symbolic/algebra.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <string_view>
#include <unordered_map>

#include "engine/symbolic/clave.h"
#include "engine/symbolic/comun.h"
#include "engine/symbolic/desarrollo.h"
#include "platform/servicios.h"

namespace dorvalis {

using namespace simbolico;

namespace simbolico {

constexpr int MaximaProfundidad = 200;

Profundidad::Profundidad(Calculo& cal) : cal_(cal) {
  if (cal_.Profundidad >= MaximaProfundidad) LanzaFallo(FalloPila);
  ++cal_.Profundidad;
}
Profundidad::~Profundidad() { --cal_.Profundidad; }

}  // namespace simbolico

namespace {

// The characters a splitter stops at: parentheses and the separators it looks for.
struct Marcas {
  bool en[256] = {};
  constexpr Marcas(const char* separadores) {
    en[static_cast<unsigned char>('(')] = en[static_cast<unsigned char>(')')] = true;
    for (; *separadores; ++separadores) en[static_cast<unsigned char>(*separadores)] = true;
  }
  bool operator()(char c) const { return en[static_cast<unsigned char>(c)]; }
};

constexpr Marcas MarcasTerminos("+-"), MarcasFactores("*");

}  // namespace

void SeparaTerminos(const std::string& s, std::vector<std::string>& terminos) {
  CompruebaLongitud(s);
  terminos.assign(1, "");
  int nivel = 0;
  std::size_t inicio = 0;
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n; ++i) {
    while (i < n && !MarcasTerminos(s[i])) ++i;  // nothing else changes the split
    if (i == n) break;
    const char c = s[i];
    if (c == '(') ++nivel;
    else if (c == ')') --nivel;
    if (i >= 1 && nivel == 0 && (c == '+' || c == '-')) {
      const char previo = s[i - 1];
      if (previo != '*' && previo != '^' && previo != 'D' && previo != 'E') {
        terminos.push_back(s.substr(inicio, i - inicio));
        inicio = i;
      }
    }
  }
  if (!s.empty()) terminos.push_back(s.substr(inicio));
}

void SeparaFactores(const std::string& t, std::vector<std::string>& factores) {
  CompruebaLongitud(t);
  factores.assign(1, "");
  int nivel = 0;
  std::size_t inicio = 0;
  const std::size_t n = t.size();
  for (std::size_t i = 0; i < n; ++i) {
    while (i < n && !MarcasFactores(t[i])) ++i;
    if (i == n) break;
    const char c = t[i];
    if (c == '(') ++nivel;
    else if (c == ')') --nivel;
    if (nivel == 0 && c == '*') {
      factores.push_back(t.substr(inicio, i - inicio));
      inicio = i + 1;
    }
  }
  factores.push_back(t.substr(inicio));
}

namespace {

// Whether f splits into more than one term or factor, as SeparaTérminos and SeparaFactores split
// it, without building the pieces.
bool VariasPiezas(const std::string& f) {
  CompruebaLongitud(f);
  int nivel = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (c == '(') ++nivel;
    else if (c == ')') --nivel;
    if (nivel != 0) continue;
    if (c == '*') return true;
    if (i >= 1 && (c == '+' || c == '-')) {
      const char previo = f[i - 1];
      if (previo != '*' && previo != '^' && previo != 'D' && previo != 'E') return true;
    }
  }
  return false;
}

}  // namespace

void SeparaBaseExponente(const std::string& f, std::string& base, std::string& exponente) {
  if (VariasPiezas(f)) {
    base = f;
    exponente = "1";
    return;
  }
  int nivel = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (c == '(') ++nivel;
    else if (c == ')') --nivel;
    if (nivel == 0 && c == '^') {
      const std::string b = f.substr(0, i);
      exponente = f.substr(i + 1);
      base = b;
      return;
    }
  }
  base = f;
  exponente = "1";
}

void SeparaCoeficiente(const std::string& t, std::string& coeficiente, std::string& literal) {
  CompruebaLongitud(t);
  const char c1 = t.empty() ? '\0' : t[0];
  const char c2 = t.size() > 1 ? t[1] : '\0';
  std::size_t inicio = std::string::npos;
  if (EsCifra(c1)) inicio = 0;
  else if ((c1 == '+' || c1 == '-') && EsCifra(c2)) inicio = 1;
  if (inicio != std::string::npos) {
    const std::size_t fin = FinNumero(t, inicio);
    // A leading number raised to a power is a base, not a coefficient.
    if (fin >= t.size() || t[fin] != '^') {
      const std::string resto = fin + 1 < t.size() ? t.substr(fin + 1) : "";
      // A whole number of up to 15 digits is written back as its digits: the common case needs
      // neither the conversion nor the formatting.
      const std::size_t cifras = fin - inicio;
      const bool entero = cifras >= 1 && cifras <= 15 && (t[inicio] != '0' || cifras == 1) &&
                          (fin == t.size() || t[fin] == '*') &&
                          std::all_of(t.begin() + static_cast<long>(inicio), t.begin() + static_cast<long>(fin), EsDigito);
      if (entero) {
        const bool negativo = inicio == 1 && c1 == '-' && t[inicio] != '0';
        coeficiente.assign(negativo ? "-" : "");
        coeficiente.append(t, inicio, cifras);
        literal = resto;
        return;
      }
      coeficiente = TextoNumero(ValorDecimal(t));
      literal = resto;
      return;
    }
  }
  const std::string copia = t;
  if (c1 == '+') {
    coeficiente = "1";
    literal = copia.substr(1);
  } else if (c1 == '-') {
    coeficiente = "-1";
    literal = copia.substr(1);
  } else {
    coeficiente = "1";
    literal = copia;
  }
}

std::int16_t PosicionDivision(const std::string& s) {
  CompruebaLongitud(s);
  int nivel = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '(') ++nivel;
    else if (c == ')') --nivel;
    if (nivel == 0 && c == '/') return Entero16(static_cast<long long>(i) + 1);
  }
  return 0;
}

void SeparaFraccion(const std::string& s, std::string& numerador, std::string& denominador) {
  const long long p = PosicionDivision(s);
  const long long largo = static_cast<long long>(s.size());
  // Only "(N)/(D)" texts come here; anything else would read outside the text.
  if (p < 3 || largo - p - 2 < 0) LanzaFallo(FalloArgumento);
  const std::string n = s.substr(1, static_cast<std::size_t>(p - 3));
  const std::string d = s.substr(static_cast<std::size_t>(p + 1), static_cast<std::size_t>(largo - p - 2));
  numerador = n;
  denominador = d;
}

std::string QuitaParentesis(const std::string& s) {
  CompruebaLongitud(s);
  std::string r = s;
  while (r.size() >= 2 && r.front() == '(' && r.back() == ')') {
    int nivel = 0;
    for (std::size_t i = 1; i + 1 < r.size() && nivel >= 0; ++i) {
      if (r[i] == '(') ++nivel;
      else if (r[i] == ')') --nivel;
    }
    if (nivel != 0) break;
    r = r.substr(1, r.size() - 2);
  }
  return r;
}

std::string LimpiaMonomio(const std::string& t) {
  std::string c, l;
  SeparaCoeficiente(t, c, l);
  if (c == "0") return "0";
  if (c == "1") return l.empty() ? "1" : l;
  if (c == "-1") return l.empty() ? "-1" : "-" + l;
  return t;
}

std::string LimpiaPotencia(const std::string& p) {
  std::string b, e;
  SeparaBaseExponente(p, b, e);
  const std::string limpio = QuitaParentesis(e);
  if (!EsNumero(limpio)) return p;
  if (limpio == "0") return "1";
  if (limpio == "1") return b;
  return b + "^" + limpio;
}

std::string LimpiaSuma(const std::string& s) {
  std::string r;
  const auto t = Terminos(s);
  for (int i = 1; i <= Cuantos(t); ++i) {
    const std::string& termino = t[i];
    const std::size_t signo = !termino.empty() && (termino[0] == '+' || termino[0] == '-') ? 1 : 0;
    r += '+';
    // A term that does not start with a number has the coefficient 1 or -1: it is its literal,
    // with its "-".
    if (signo < termino.size() && !EsCifra(termino[signo])) r.append(termino, termino[0] == '+' ? 1 : 0);
    else if (const std::string u = LimpiaMonomio(termino); u != "0") r += u;
    else r.pop_back();
    CompruebaLongitud(r);
  }
  return r.empty() ? "0" : SimplificaSignos(r);
}

// A term of a sum the walk made, read once: its text as LimpiaSuma writes it (no "+" in front),
// which cleaning again leaves as it is, and what SumaAgrupada reads of it.
struct TerminoLeido {
  std::string texto, coeficiente, literal, clave;
  TipoClave tipo = TipoClave::Ninguna;
  // The values of the literal, read at its first numeric comparison.
  mutable bool conHuella = false;
  mutable Huella huella;
};

using TerminoPtr = std::shared_ptr<const TerminoLeido>;

// The last monomial NormalizaMonomio made in the scope, when no two of its bases are alike and
// its factors read back as they were made: its bases, indexed.
struct MonomioLeido {
  std::string texto;
  std::vector<std::string> bases;
  IndiceSemejantes indice;
};

struct MemoriaComparaciones {
  bool sorteados = false;
  double x[10] = {};
  std::map<std::string, std::string> rectas;
  std::unordered_map<std::string, Huella> huellas;
  std::size_t caracteres = 0;  // of the texts whose values are kept
  // The last sum SumaAgrupada made in the scope, with its terms.
  std::string ultimaSuma;
  std::vector<TerminoPtr> terminosUltimaSuma;
  std::unique_ptr<MonomioLeido> ultimoMonomio;
  // Answers of SumaAgrupada and NormalizaMonomio on short texts, which a walk makes again and
  // again (the "X+k" inside every factor of a product's derivative), by operation and texts.
  std::unordered_map<std::string, std::string> cortos;
};

namespace {

constexpr std::size_t LargoCorto = 48, MaximoCortos = std::size_t{1} << 14;

// The key of a short operation in the scope, empty where its answer is not kept: no scope, a
// failure code pending (the first comparison takes it), or texts too long.
std::string ClaveCorta(const Calculo& cal, char operacion, const std::string& a, const std::string* b = nullptr) {
  const std::size_t largo = a.size() + (b ? b->size() : 0);
  if (!cal.Comparaciones || cal.CodigoError != 0 || largo > LargoCorto) return {};
  std::string clave(1, operacion);
  clave += a;
  if (b) {
    clave += '\0';
    clave += *b;
  }
  return clave;
}

// The answer kept under clave, or nullptr.
const std::string* Corto(const Calculo& cal, const std::string& clave) {
  if (clave.empty()) return nullptr;
  const auto& cortos = cal.Comparaciones->cortos;
  const auto it = cortos.find(clave);
  return it == cortos.end() ? nullptr : &it->second;
}

void GuardaCorto(Calculo& cal, std::string&& clave, const std::string& respuesta) {
  if (clave.empty() || !cal.Comparaciones || cal.CodigoError != 0) return;
  auto& cortos = cal.Comparaciones->cortos;
  if (cortos.size() >= MaximoCortos) cortos.clear();
  cortos.emplace(std::move(clave), respuesta);
}

}  // namespace

namespace {

// Whether s has a "*" outside parentheses.
bool VariosFactores(const std::string& s) {
  int nivel = 0;
  for (const char c : s) {
    if (c == '(') ++nivel;
    else if (c == ')') --nivel;
    else if (c == '*' && nivel == 0) return true;
  }
  return false;
}

// NormalizaMonomio(t) where t is the scope's last monomial times one more factor whose base is
// like none of its bases: the factors stay as they are, the new one last.
bool MonomioConMemoria(Calculo& cal, const std::string& t, std::string& resultado) {
  if (!cal.Comparaciones || !cal.Comparaciones->ultimoMonomio || cal.CodigoError != 0) return false;
  MemoriaComparaciones& m = *cal.Comparaciones;
  MonomioLeido& u = *m.ultimoMonomio;
  const std::size_t n = u.texto.size();
  if (t.size() >= LimiteTexto || t.size() <= n + 1 || t[n] != '*' || t.compare(0, n, u.texto) != 0) return false;
  const std::string y = t.substr(n + 1);
  if (VariosFactores(y)) return false;
  std::string c, l;
  try {
    SeparaCoeficiente(y, c, l);
  } catch (const FalloEjecucion&) {
    return false;
  }
  if (c != "1" || l != y) return false;
  std::string base, exponente;
  SeparaBaseExponente(y, base, exponente);
  switch (u.indice.AnadeSiDistinto(cal, u.bases, base)) {
    case IndiceSemejantes::Anadido::Si:
      u.texto = t;
      resultado = t;
      return true;
    case IndiceSemejantes::Anadido::Semejante:
      return false;
    case IndiceSemejantes::Anadido::Imposible:
      m.ultimoMonomio.reset();
      return false;
  }
  return false;
}

// Keeps r, made by NormalizaMonomio without merging any of the factors literales (their bases
// given, indexed), as the scope's last monomial, when its factors read back as the same literal
// factors and a coefficient that is written as r's is.
void GuardaMonomio(Calculo& cal, const std::string& r, const std::vector<std::string>& literales, double coeficiente,
                   std::vector<std::string>&& bases, IndiceSemejantes&& indice) {
  MemoriaComparaciones& m = *cal.Comparaciones;
  m.ultimoMonomio.reset();
  const auto f = Factores(r);
  double v = 1;
  std::size_t k = 1;
  for (int i = 1; i <= Cuantos(f); ++i) {
    std::string c, l;
    try {
      SeparaCoeficiente(f[i], c, l);
      v = Finito(v * ValorDecimal(c));
    } catch (const FalloEjecucion&) {
      return;
    }
    if (l.empty()) continue;
    if (k >= literales.size() || l != literales[k] || (i > 1 && c != "1")) return;
    ++k;
  }
  if (k != literales.size()) return;
  if (TextoNumero(Redondea(v, cal.CifrasRedondeo)) != TextoNumero(Redondea(coeficiente, cal.CifrasRedondeo))) return;
  auto u = std::make_unique<MonomioLeido>();
  u->texto = r;
  u->bases = std::move(bases);
  u->indice = std::move(indice);
  m.ultimoMonomio = std::move(u);
}

}  // namespace

namespace {
std::string NormalizaMonomioLargo(Calculo& cal, const std::string& t);
}  // namespace

std::string NormalizaMonomio(Calculo& cal, const std::string& t) {
  std::string corta = ClaveCorta(cal, 'M', t);
  if (const std::string* r = Corto(cal, corta)) return *r;
  const std::string r = NormalizaMonomioLargo(cal, t);
  GuardaCorto(cal, std::move(corta), r);
  return r;
}

namespace {

std::string NormalizaMonomioLargo(Calculo& cal, const std::string& t) {
  if (std::string r; MonomioConMemoria(cal, t, r)) return r;
  const auto factores = Factores(t);
  double coeficiente = 1;
  std::string literal;
  for (int i = 1; i <= Cuantos(factores); ++i) {
    std::string c, l;
    SeparaCoeficiente(factores[i], c, l);
    coeficiente = Finito(coeficiente * ValorDecimal(c));
    if (!l.empty()) Anade(literal, "*" + l);
  }
  if (!literal.empty()) {
    const auto g = Factores(literal.substr(1));
    const int n = Cuantos(g);
    std::vector<bool> quitado(static_cast<std::size_t>(n) + 1, false);
    literal.clear();
    std::vector<std::string> bases(static_cast<std::size_t>(n) + 1), exponentes(static_cast<std::size_t>(n) + 1);
    for (int k = 1; k <= n; ++k) SeparaBaseExponente(g[k], bases[k], exponentes[k]);
    // Each base takes the later ones alike to it: found by the index where it can answer, else
    // by comparing it with each of them.
    IndiceSemejantes indice;
    const bool indexado = n >= 2 && indice.Prepara(cal, bases);
    std::vector<bool> vivos(static_cast<std::size_t>(n) + 1, true);
    std::vector<int> semejantes;
    for (int i = 1; i <= n - 1; ++i) {
      if (quitado[i]) continue;
      const std::string& bi = bases[i];
      std::string suma = exponentes[i];
      bool unido = false;
      if (indexado) {
        indice.Posteriores(i, vivos, semejantes);
        for (const int j : semejantes) {
          suma = SumaExpresiones(cal, suma, exponentes[j]);
          quitado[j] = true;
          vivos[j] = false;
          unido = true;
        }
      } else {
        for (int j = i + 1; j <= n; ++j) {
          if (quitado[j]) continue;
          const std::string& bj = bases[j];
          if (!bi.empty() && !bj.empty() && Semejantes(cal, bi, bj)) {
            suma = SumaExpresiones(cal, suma, exponentes[j]);
            quitado[j] = true;
            unido = true;
          }
        }
      }
      if (unido) {
        quitado[i] = true;
        vivos[i] = false;
        const std::string m = LimpiaPotencia(bi + "^(" + suma + ")");
        if (m != "1") Anade(literal, "*" + m);
      }
    }
    bool unidos = false;
    for (int k = 1; k <= n; ++k) {
      if (!quitado[k]) Anade(literal, "*" + g[k]);
      else unidos = true;
    }
    if (indexado && !unidos) {
      std::string r = LimpiaMonomio(TextoNumero(Redondea(coeficiente, cal.CifrasRedondeo)) + literal);
      GuardaMonomio(cal, r, g, coeficiente, std::move(bases), std::move(indice));
      return r;
    }
  }
  return LimpiaMonomio(TextoNumero(Redondea(coeficiente, cal.CifrasRedondeo)) + literal);
}


namespace {

// The term read for SumaAgrupada; false when its coefficient cannot be read or it holds a "Z",
// which the comparisons of a scope do not take.
bool LeeTermino(const std::string& texto, TerminoLeido& t) {
  if (texto.find('Z') != std::string::npos) return false;
  try {
    SeparaCoeficiente(texto, t.coeficiente, t.literal);
  } catch (const FalloEjecucion&) {
    return false;
  }
  t.texto = texto;
  t.tipo = ClaveDe(t.literal, t.clave);
  return true;
}

// Whether s is one term as SeparaTerminos splits it, without building the pieces.
bool UnTermino(const std::string& s) {
  if (s.empty()) return false;
  int nivel = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '(') ++nivel;
    else if (c == ')') --nivel;
    if (i >= 1 && nivel == 0 && (c == '+' || c == '-')) {
      const char previo = s[i - 1];
      if (previo != '*' && previo != '^' && previo != 'D' && previo != 'E') return false;
    }
  }
  return true;
}

// The terms of s when it is the scope's last sum (whose terms are clean) or a single term;
// false otherwise.
bool TerminosLeidos(MemoriaComparaciones& m, const std::string& s, std::vector<TerminoPtr>& terminos, bool& limpios) {
  limpios = s.size() == m.ultimaSuma.size() && !m.terminosUltimaSuma.empty() && s == m.ultimaSuma;
  if (limpios) {
    // Taken out: the sum made from them becomes the last one, or, where this route gives up,
    // none is kept.
    terminos = std::move(m.terminosUltimaSuma);
    m.terminosUltimaSuma.clear();
    m.ultimaSuma.clear();
    return true;
  }
  if (!UnTermino(s)) return false;
  auto t = std::make_shared<TerminoLeido>();
  if (!LeeTermino(s, *t)) return false;
  terminos.assign(1, std::move(t));
  return true;
}

// How the piece "+" & term comes out of LimpiaSuma(SimplificaSignos(...)) of a sum it stands in:
// "" when it is dropped, else the term as written there. False where the piece could touch its
// neighbours (a sign or an operator at its end, unbalanced parentheses), would not stay one term,
// or would change if cleaned again: the sum is then cleaned whole.
bool PiezaLimpia(const std::string& pieza, std::string& limpia) {
  const std::string u = LimpiaSuma(SimplificaSignos(pieza));
  if (u == "0") {
    limpia.clear();
    return true;
  }
  if (u.empty() || u[0] == '+' || std::string_view("+-(/*^DE").find(u.back()) != std::string_view::npos) return false;
  int nivel = 0;
  for (const char c : u) {
    if (c == '(') ++nivel;
    else if (c == ')' && --nivel < 0) return false;
  }
  if (nivel != 0 || !UnTermino(u) || LimpiaSuma(SimplificaSignos("+" + u)) != u) return false;
  limpia = u;
  return true;
}

// Equivalentes of two literals inside a scope with no code pending, on the values each term keeps.
bool LiteralesEquivalentes(Calculo& cal, const TerminoLeido& p, const TerminoLeido& q) {
  CompruebaCancelacion();
  if (p.literal == q.literal) return true;
  for (const TerminoLeido* t : {&p, &q}) {
    if (t->conHuella) continue;
    CompruebaLongitud(t->literal);
    HuellaDe(cal, t->literal, t->huella);
    t->conHuella = true;
  }
  return HuellasIguales(p.huella, q.huella);
}

// SumaAgrupada(a, b) inside a scope, where one of a and b is a single term and the other the
// scope's last sum or a single term: the terms of the last sum are not read again, the one term
// is looked for by scanning, and the answer is written from the terms as cleaned, each on its
// own. The answer becomes the scope's last sum. False, with nothing kept, where that route does
// not apply; SumaAgrupada then takes its own.
constexpr std::size_t MaximoSinMemoria = 256;

bool SumaConMemoria(Calculo& cal, const std::string& a, const std::string& b, std::string& resultado) {
  if (!cal.Comparaciones || cal.CodigoError != 0) return false;
  MemoriaComparaciones& m = *cal.Comparaciones;
  if (a.size() >= LimiteTexto || b.size() >= LimiteTexto) return false;
  // Two terms of no sum made here are cleaned whole as quickly, unless they are short: the sum
  // they make is kept for the next one.
  const auto esUltima = [&](const std::string& s) {
    return !m.terminosUltimaSuma.empty() && s.size() == m.ultimaSuma.size() && s == m.ultimaSuma;
  };
  if (a.size() + b.size() > MaximoSinMemoria && !esUltima(a) && !esUltima(b)) return false;
  std::vector<TerminoPtr> ta, tb;
  bool limpiosA = false, limpiosB = false;
  if (!TerminosLeidos(m, a, ta, limpiosA) || !TerminosLeidos(m, b, tb, limpiosB)) return false;
  if (ta.size() != 1 && tb.size() != 1) return false;
  const std::size_t p = ta.size(), q = tb.size();
  std::vector<bool> usadoA(p, false), usadoB(q, false);
  // The first unused term of a with the key, p when there is none.
  auto candidatoDe = [&](const TerminoLeido& t) {
    if (t.tipo == TipoClave::Ninguna) return p;
    for (std::size_t j = 0; j < p; ++j)
      if (!usadoA[j] && ta[j]->tipo != TipoClave::Ninguna && ta[j]->clave == t.clave) return j;
    return p;
  };
  // The pieces of the sum, in order: a collected term (made here), or a term of a or b.
  struct Pieza {
    std::string hecha;
    TerminoPtr termino;
    bool limpio = false;
  };
  std::vector<Pieza> piezas;
  piezas.reserve(p + q);
  std::size_t largo = 0;  // of the sum before it is cleaned, as SumaAgrupada writes it
  for (std::size_t i = 0; i < q; ++i) {
    CompruebaCancelacion();
    const TerminoLeido& t = *tb[i];
    std::size_t pareja = p;
    const std::size_t candidato = candidatoDe(t);
    if (t.tipo == TipoClave::Potencias) {
      if (!t.literal.empty()) {
        for (std::size_t j = 0; j < p && pareja == p; ++j) {
          if (ta[j]->tipo == TipoClave::Potencias) continue;
          if (candidato != p && j > candidato) break;
          if (usadoA[j] || ta[j]->literal.empty()) continue;
          if (LiteralesEquivalentes(cal, t, *ta[j])) pareja = j;
        }
      }
    } else {
      const std::size_t hasta = candidato != p && t.tipo == TipoClave::Factores ? candidato : p;
      for (std::size_t j = 0; j < hasta && pareja == p; ++j) {
        if (usadoA[j] || t.literal.empty() != ta[j]->literal.empty()) continue;
        if (LiteralesEquivalentes(cal, t, *ta[j])) pareja = j;
      }
    }
    if (pareja == p) pareja = t.tipo == TipoClave::Ninguna ? p : candidato;
    if (pareja == p) continue;
    const double v = Redondea(Finito(ValorDecimal(ta[pareja]->coeficiente) + ValorDecimal(t.coeficiente)), cal.CifrasRedondeo);
    Pieza pieza;
    pieza.hecha = TextoNumero(v) + (t.literal.empty() ? "" : "*" + t.literal);
    largo += 1 + pieza.hecha.size();
    piezas.push_back(std::move(pieza));
    usadoA[pareja] = usadoB[i] = true;
  }
  for (std::size_t j = 0; j < p; ++j) {
    if (usadoA[j]) continue;
    piezas.push_back({{}, ta[j], limpiosA});
    largo += 1 + ta[j]->texto.size() + (j > 0 && ta[j]->texto[0] != '-' ? 1 : 0);
  }
  for (std::size_t i = 0; i < q; ++i) {
    if (usadoB[i]) continue;
    piezas.push_back({{}, tb[i], limpiosB});
    largo += 1 + tb[i]->texto.size() + (i > 0 && tb[i]->texto[0] != '-' ? 1 : 0);
  }
  // A sum that reaches the limit fails as SumaAgrupada fails.
  if (largo >= LimiteTexto) return false;
  std::vector<TerminoPtr> terminos;
  terminos.reserve(piezas.size());
  std::string r;
  r.reserve(largo);
  std::string limpia;
  for (Pieza& pieza : piezas) {
    // Terms of a sum made in the scope are written as they stand; the others are cleaned.
    TerminoPtr leido = std::move(pieza.termino);
    if (!pieza.limpio) {
      if (!PiezaLimpia("+" + (leido ? leido->texto : pieza.hecha), limpia)) return false;
      if (limpia.empty()) continue;
      auto nuevo = std::make_shared<TerminoLeido>();
      if (!LeeTermino(limpia, *nuevo)) return false;
      leido = std::move(nuevo);
    }
    const std::string& escrito = leido->texto;
    if (!r.empty() && escrito[0] != '-') r += '+';
    r += escrito;
    terminos.push_back(std::move(leido));
  }
  if (r.empty()) r = "0";
  m.ultimaSuma = r;
  m.terminosUltimaSuma = std::move(terminos);
  resultado = std::move(r);
  return true;
}

}  // namespace
}  // namespace

namespace {
std::string SumaAgrupadaLarga(Calculo& cal, const std::string& a, const std::string& b);
}  // namespace

std::string SumaAgrupada(Calculo& cal, const std::string& a, const std::string& b) {
  if (SoloNumero(a) && SoloNumero(b)) return SumaAgrupadaLarga(cal, a, b);
  std::string corta = ClaveCorta(cal, 'S', a, &b);
  if (const std::string* r = Corto(cal, corta)) return *r;
  const std::string r = SumaAgrupadaLarga(cal, a, b);
  GuardaCorto(cal, std::move(corta), r);
  return r;
}

namespace {

std::string SumaAgrupadaLarga(Calculo& cal, const std::string& a, const std::string& b) {
  // Two numbers (the exponents of every product of monomials): the one constant term each has
  // is collected with the other, and the clean-up leaves the number text of the sum as it is.
  if (SoloNumero(a) && SoloNumero(b)) {
    const double ca = ValorDecimal(TextoNumero(ValorDecimal(a)));
    const double cb = ValorDecimal(TextoNumero(ValorDecimal(b)));
    return TextoNumero(Redondea(Finito(ca + cb), cal.CifrasRedondeo));
  }
  if (std::string r; SumaConMemoria(cal, a, b, r)) return r;
  const auto ta = Terminos(a);
  const auto tb = Terminos(b);
  const int p = Cuantos(ta), q = Cuantos(tb);
  std::vector<bool> usadoA(static_cast<std::size_t>(p) + 1, false), usadoB(static_cast<std::size_t>(q) + 1, false);
  // Each term of b takes the first unused term of a that is like it. Terms with a key find theirs
  // by hashing; the numeric comparison is kept for the pairs that the keys do not decide: where a
  // term has no key, where one has a key of powers and the other not, and before the first term
  // of a with b's key of factors, for those with another key of factors.
  std::vector<std::string> coeficientesA(static_cast<std::size_t>(p) + 1), literalesA(static_cast<std::size_t>(p) + 1);
  std::vector<std::exception_ptr> falloA(static_cast<std::size_t>(p) + 1);
  std::unordered_map<std::string, std::vector<int>> porClave;
  std::vector<int> sinPotencias;
  std::string clave;
  for (int j = 1; j <= p; ++j) {
    try {
      SeparaCoeficiente(ta[j], coeficientesA[j], literalesA[j]);
    } catch (...) {
      falloA[j] = std::current_exception();
      continue;
    }
    const TipoClave tipo = ClaveDe(literalesA[j], clave);
    if (tipo != TipoClave::Ninguna) porClave[clave].push_back(j);
    if (tipo != TipoClave::Potencias) sinPotencias.push_back(j);
  }
  // A term of a whose coefficient cannot be read fails when the scan first reaches it, as it did
  // when every term was compared in turn.
  int alcanzado = 0;
  auto alcanza = [&](int j) {
    for (; alcanzado < j; ++alcanzado)
      if (falloA[alcanzado + 1]) std::rethrow_exception(falloA[alcanzado + 1]);
  };
  std::unordered_map<std::string, std::size_t> siguiente;
  // The first unused term of a with the key, 0 when there is none.
  auto candidatoDe = [&](const std::string& c) {
    const auto it = porClave.find(c);
    if (it == porClave.end()) return 0;
    std::size_t& k = siguiente[c];
    while (k < it->second.size() && usadoA[it->second[k]]) ++k;
    return k < it->second.size() ? it->second[k] : 0;
  };
  std::string acumulado;
  for (int i = 1; i <= q; ++i) {
    CompruebaCancelacion();
    std::string cb, lb;
    SeparaCoeficiente(tb[i], cb, lb);
    int pareja = 0;
    const TipoClave tipo = ClaveDe(lb, clave);
    if (tipo == TipoClave::Potencias) {
      const int candidato = candidatoDe(clave);
      // A constant is like constants only; a literal with a key can still be like one without.
      if (!lb.empty()) {
        for (const int j : sinPotencias) {
          if (candidato != 0 && j > candidato) break;
          if (usadoA[j] || literalesA[j].empty()) continue;
          alcanza(j);
          if (Equivalentes(cal, lb, literalesA[j])) {
            pareja = j;
            break;
          }
        }
      }
      if (pareja == 0) pareja = candidato;
      alcanza(pareja == 0 ? p : pareja);
    } else {
      const int candidato = tipo == TipoClave::Factores ? candidatoDe(clave) : 0;
      const int hasta = candidato != 0 ? candidato - 1 : p;
      for (int j = 1; j <= hasta && pareja == 0; ++j) {
        if (usadoA[j]) continue;
        alcanza(j);
        // A constant term (empty literal, the coefficient times 1) is like constants only: the
        // empty text compiles to 0, so a literal worth 0 everywhere, such as "((0)/(X))", would
        // otherwise take the constants' coefficients.
        if (lb.empty() != literalesA[j].empty() || !Equivalentes(cal, lb, literalesA[j])) continue;
        pareja = j;
      }
      if (pareja == 0) pareja = candidato;
      alcanza(pareja == 0 ? p : pareja);
    }
    if (pareja == 0) continue;
    const double v = Redondea(Finito(ValorDecimal(coeficientesA[pareja]) + ValorDecimal(cb)), cal.CifrasRedondeo);
    Anade(acumulado, "+" + TextoNumero(v) + (lb.empty() ? "" : "*" + lb));
    usadoA[pareja] = usadoB[i] = true;
  }
  for (int j = 1; j <= p; ++j)
    if (!usadoA[j]) Anade(acumulado, "+" + ta[j]);
  for (int i = 1; i <= q; ++i)
    if (!usadoB[i]) Anade(acumulado, "+" + tb[i]);
  return LimpiaSuma(SimplificaSignos(acumulado));
}

}  // namespace

namespace {

// Inside a comparison every numbered variable "SLN(k)" stands for its own random line
// c + d*X (c in [1, 2), d in [-0.05, 0.05)), drawn afresh at every call. Taken as the constant k,
// distinct products of variables with equal values (B*T and H*M are both 5544) would be collected
// as like terms, and high powers would overflow at every point and pass for anything.
std::string SustituyeRectas(const std::string& s, std::map<std::string, std::string>& rectas) {
  if (s.find("SLN(") == std::string::npos) return s;
  std::string r;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t p = s.find("SLN(", i);
    if (p == std::string::npos) break;
    const std::size_t q = s.find(')', p + 4);
    if (q == std::string::npos) break;
    const std::string indice = s.substr(p + 4, q - p - 4);
    r += s.substr(i, p - i);
    if (!indice.empty() && EsNumero(indice)) {
      auto [it, nueva] = rectas.try_emplace(indice);
      if (nueva) {
        const double c = 1 + ServiciosActivos().Aleatorio();
        const double d = ServiciosActivos().Aleatorio() / 10 - 0.05;
        it->second = "(" + TextoNumero(c) + (d < 0 ? "-" : "+") + TextoNumero(std::fabs(d)) + "*X)";
      }
      r += it->second;
      i = q + 1;
    } else {
      r += "SLN(";
      i = p + 4;
    }
  }
  r += s.substr(i);
  CompruebaLongitud(r);
  return r;
}

// Two values at one point: alike when their relative difference is below a tolerance that holds
// the error of the same product computed in another order and no more. The program's decimals do
// not enter: rounded to them, values that are small at every point (a product of forty sines, 1/X
// and 2/X at 0 decimals) are 0 and alike, and large ones are apart for their last bits. Values
// too small for their relative difference to mean anything (0, underflows) tell nothing: such a
// point is not compared, unless one of the values is not negligible, when they differ.
enum class Comparacion { Iguales, Distintos, Nada };

Comparacion ComparaValores(double a, double b) {
  constexpr double Despreciable = 1e-200, Tolerancia = 1e-10;
  const double mayor = std::max(std::fabs(a), std::fabs(b));
  if (mayor < Despreciable) return Comparacion::Nada;
  return std::fabs(a - b) <= Tolerancia * mayor ? Comparacion::Iguales : Comparacion::Distintos;
}



// The values a text takes at the points, compiled into a table of its own: a constant that
// overflows in the text fails its first point.
Huella Evaluada(const std::string& texto, const double* x) {
  Huella h;
  TablaInstrucciones tabla;
  std::int16_t codigo = 0;
  CompilaEn(texto, tabla, codigo);
  for (int i = 0; i < 10; ++i) {
    const double y = Evalua(tabla, x[i], codigo);
    if (codigo == 0) {
      h.definidos = static_cast<std::uint16_t>(h.definidos | (1u << i));
      h.valores[static_cast<std::size_t>(i)] = y;
    }
    codigo = 0;
  }
  return h;
}

// The texts kept are forgotten past this many characters; their values are computed again when
// they come back.
constexpr std::size_t MaximoCaracteresHuellas = std::size_t{1} << 23;

}  // namespace

AmbitoComparaciones::AmbitoComparaciones(Calculo& cal) : cal_(cal), propio_(!cal.Comparaciones) {
  if (propio_) cal_.Comparaciones = std::make_shared<MemoriaComparaciones>();
}

AmbitoComparaciones::~AmbitoComparaciones() {
  if (propio_) cal_.Comparaciones.reset();
}

namespace {

// Values a and b combined at every point by op, defined where both are and the result is finite,
// as a step of the evaluator is.
template <typename Op>
Huella Combina(const Huella& a, const Huella& b, Op op) {
  Huella r;
  for (std::size_t i = 0; i < 10; ++i) {
    if (!(a.definidos & b.definidos & (1u << i))) continue;
    const double v = op(a.valores[i], b.valores[i]);
    if (!std::isfinite(v)) continue;
    r.definidos = static_cast<std::uint16_t>(r.definidos | (1u << i));
    r.valores[i] = v;
  }
  return r;
}

Huella Opuesta(Huella h) {
  for (double& v : h.valores) v = -v;
  return h;
}

// Texts shorter than this are compiled whole; longer sums and products are made of the values of
// their terms and factors, as the evaluator makes them (left to right), so that a long text seen
// inside another is not compiled again.
constexpr std::size_t LargoCompuesto = 64;
constexpr int ProfundidadCompuesta = 40;

Huella HuellaEn(MemoriaComparaciones& m, const std::string& texto, int profundidad);

// The values of a term without its sign: the product of its factors when none of them could be
// read another way alone (a sign after "*" binds before a power, a "/" groups with its left
// neighbour), else the term compiled whole.
Huella HuellaTermino(MemoriaComparaciones& m, const std::string& termino, int profundidad) {
  if (const auto it = m.huellas.find(termino); it != m.huellas.end()) return it->second;
  const auto f = Factores(termino);
  bool compuesto = Cuantos(f) > 1;
  for (int k = 1; compuesto && k <= Cuantos(f); ++k) {
    if (f[k].empty() || (k > 1 && (f[k][0] == '-' || f[k][0] == '+')) || PosicionDivision(f[k]) != 0) compuesto = false;
  }
  if (!compuesto) return HuellaEn(m, termino, profundidad);
  Huella h = HuellaEn(m, f[1], profundidad);
  for (int k = 2; k <= Cuantos(f); ++k)
    h = Combina(h, HuellaEn(m, f[k], profundidad), [](double a, double b) { return a * b; });
  return h;
}

Huella Compuesta(MemoriaComparaciones& m, const std::string& texto, int profundidad, bool& hecha) {
  hecha = true;
  const std::string dentro = QuitaParentesis(texto);
  if (dentro.size() < texto.size()) return HuellaEn(m, dentro, profundidad);
  const auto t = Terminos(texto);
  const int n = Cuantos(t);
  Huella h;
  for (int k = 1; k <= n; ++k) {
    const char signo = t[k].empty() ? '\0' : t[k][0];
    const bool conSigno = signo == '-' || signo == '+';
    if (n == 1 && !conSigno) break;
    const Huella u = HuellaTermino(m, conSigno ? t[k].substr(1) : t[k], profundidad);
    if (k == 1) h = signo == '-' ? Opuesta(u) : u;
    else if (signo == '-') h = Combina(h, u, [](double a, double b) { return a - b; });
    else h = Combina(h, u, [](double a, double b) { return a + b; });
  }
  if (n > 1 || (n == 1 && (texto[0] == '-' || texto[0] == '+'))) return h;
  // One term without a sign.
  const auto f = Factores(texto);
  if (Cuantos(f) > 1) return HuellaTermino(m, texto, profundidad);
  hecha = false;
  return h;
}

Huella HuellaEn(MemoriaComparaciones& m, const std::string& texto, int profundidad) {
  if (const auto it = m.huellas.find(texto); it != m.huellas.end()) return it->second;
  Huella h;
  bool hecha = false;
  // The numbered variables are replaced in the whole text, whose length that may overflow.
  if (texto.size() >= LargoCompuesto && profundidad < ProfundidadCompuesta && texto.find("SLN(") == std::string::npos)
    h = Compuesta(m, texto, profundidad + 1, hecha);
  if (!hecha) h = Evaluada(SustituyeRectas(texto, m.rectas), m.x);
  if (m.caracteres + texto.size() > MaximoCaracteresHuellas) {
    m.huellas.clear();
    m.caracteres = 0;
  }
  m.huellas.emplace(texto, h);
  m.caracteres += texto.size();
  return h;
}

}  // namespace

bool HuellaDe(Calculo& cal, const std::string& texto, Huella& huella) {
  // A text holding a "Z" compiles on from the registers of the table it goes into, which a table
  // of its own does not have.
  if (!cal.Comparaciones || texto.find('Z') != std::string::npos) return false;
  MemoriaComparaciones& m = *cal.Comparaciones;
  if (!m.sorteados) {
    for (double& x : m.x) x = ServiciosActivos().Aleatorio() * 21 - 10;
    m.sorteados = true;
  }
  huella = HuellaEn(m, texto, 0);
  return true;
}

bool HuellasIguales(const Huella& p, const Huella& q) {
  // A point where only one of the texts has a value tells them apart, and texts never compared
  // at all (no point where both have a value that is not negligible) are not taken as equal:
  // otherwise "2+ARCSIN(X)" became "3*ARCSIN(X)" whenever no point fell inside [-1, 1] (one call
  // in three), and values that are 0 everywhere would be like anything else that is.
  if (p.definidos != q.definidos) return false;
  int comparados = 0;
  for (std::size_t i = 0; i < 10; ++i) {
    if (!(p.definidos & (1u << i))) continue;
    const Comparacion c = ComparaValores(p.valores[i], q.valores[i]);
    if (c == Comparacion::Distintos) return false;
    if (c == Comparacion::Iguales) ++comparados;
  }
  return comparados > 0;
}

bool Equivalentes(Calculo& cal, const std::string& p, const std::string& q) {
  CompruebaCancelacion();
  if (p == q) return true;
  CompruebaLongitud(p);
  CompruebaLongitud(q);
  Huella hp, hq;
  if (cal.Comparaciones && p.find('Z') == std::string::npos && q.find('Z') == std::string::npos) {
    HuellaDe(cal, p, hp);
    // A code the calculation left fails p's first point, as any first evaluation after a
    // compilation.
    if (cal.CodigoError != 0) {
      hp.definidos = static_cast<std::uint16_t>(hp.definidos & ~1u);
      hp.valores[0] = 0;
    }
    cal.CodigoError = 0;
    HuellaDe(cal, q, hq);
    return HuellasIguales(hp, hq);
  }
  double x[10] = {};
  for (double& xi : x) xi = ServiciosActivos().Aleatorio() * 21 - 10;
  std::map<std::string, std::string> rectas;
  const std::string tp = SustituyeRectas(p, rectas);
  const std::string tq = SustituyeRectas(q, rectas);

  // Each text is compiled into a table of its own and walked there. A code the calculation left,
  // or one of a constant that overflows in the text, fails the text's first point, as any first
  // evaluation after a compilation; every point clears it.
  TablaInstrucciones tabla;
  std::int16_t codigo = cal.CodigoError;
  CompilaEn(tp, tabla, codigo);
  for (int i = 0; i < 10; ++i) {
    const double y = Evalua(tabla, x[i], codigo);
    if (codigo == 0) {
      hp.definidos = static_cast<std::uint16_t>(hp.definidos | (1u << i));
      hp.valores[static_cast<std::size_t>(i)] = y;
    }
    codigo = 0;
  }
  cal.CodigoError = 0;
  return HuellasIguales(hp, Evaluada(tq, x));
}

std::int16_t DevIndiceSln(const std::string& t) {
  const std::size_t p = t.find('(');
  return RedondeaEntero16(ValorDecimal(p == std::string::npos ? t : t.substr(p + 1)));
}

}  // namespace dorvalis
