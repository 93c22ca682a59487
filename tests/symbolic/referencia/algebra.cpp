#include "tests/symbolic/referencia/algebra.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/expression/funcion.h"
#include "tests/symbolic/referencia/comun.h"
#include "tests/symbolic/referencia/desarrollo.h"
#include "platform/servicios.h"

namespace dorvalis::referencia {

using namespace simbolico;

EstadoSimbolico Simbolico;

void ReiniciaSimbolico() { Simbolico = EstadoSimbolico{}; }

namespace simbolico {

constexpr int MaximaProfundidad = 200;

Profundidad::Profundidad() {
  if (Simbolico.Profundidad >= MaximaProfundidad) LanzaFallo(FalloPila);
  ++Simbolico.Profundidad;
}
Profundidad::~Profundidad() { --Simbolico.Profundidad; }

}  // namespace simbolico

void SeparaTerminos(const std::string& s, std::vector<std::string>& terminos) {
  CompruebaLongitud(s);
  terminos.assign(1, "");
  int nivel = 0;
  std::size_t inicio = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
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
  for (std::size_t i = 0; i < t.size(); ++i) {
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

void SeparaBaseExponente(const std::string& f, std::string& base, std::string& exponente) {
  if (Cuantos(Terminos(f)) > 1 || Cuantos(Factores(f)) > 1) {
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
    const std::string u = LimpiaMonomio(t[i]);
    if (u != "0") Anade(r, "+" + u);
  }
  return r.empty() ? "0" : SimplificaSignos(r);
}

std::string NormalizaMonomio(const std::string& t) {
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
    for (int i = 1; i <= n - 1; ++i) {
      if (quitado[i]) continue;
      std::string bi, ei;
      SeparaBaseExponente(g[i], bi, ei);
      std::string suma = ei;
      bool unido = false;
      for (int j = i + 1; j <= n; ++j) {
        if (quitado[j]) continue;
        std::string bj, ej;
        SeparaBaseExponente(g[j], bj, ej);
        if (!bi.empty() && !bj.empty() && Equivalentes(bi, bj)) {
          suma = SumaExpresiones(suma, ej);
          quitado[j] = true;
          unido = true;
        }
      }
      if (unido) {
        quitado[i] = true;
        const std::string m = LimpiaPotencia(bi + "^(" + suma + ")");
        if (m != "1") Anade(literal, "*" + m);
      }
    }
    for (int k = 1; k <= n; ++k)
      if (!quitado[k]) Anade(literal, "*" + g[k]);
  }
  return LimpiaMonomio(TextoNumero(Redondea(coeficiente, Expresion.CifrasRedondeo)) + literal);
}

namespace {

// A text that is a number and nothing else, as the term and coefficient splitters read one: an
// optional sign, digits and point, an exponent whose sign no splitter takes for a term's.
bool SoloNumero(const std::string& t) {
  if (t.empty() || t.size() > 64) return false;
  const std::size_t inicio = t[0] == '+' || t[0] == '-' ? 1 : 0;
  if (inicio >= t.size() || !EsCifra(t[inicio])) return false;
  if (FinNumero(t, inicio) != t.size()) return false;
  const std::size_t marca = t.find_first_of("eEdD", inicio);
  return marca == std::string::npos || t[marca] == 'E' || t[marca] == 'D' ||
         (marca + 1 < t.size() && EsDigito(t[marca + 1]));
}

}  // namespace

std::string SumaAgrupada(const std::string& a, const std::string& b) {
  // Two numbers (the exponents of every product of monomials): the one constant term each has
  // is collected with the other, and the clean-up leaves the number text of the sum as it is.
  if (SoloNumero(a) && SoloNumero(b)) {
    const double ca = ValorDecimal(TextoNumero(ValorDecimal(a)));
    const double cb = ValorDecimal(TextoNumero(ValorDecimal(b)));
    return TextoNumero(Redondea(Finito(ca + cb), Expresion.CifrasRedondeo));
  }
  const auto ta = Terminos(a);
  const auto tb = Terminos(b);
  const int p = Cuantos(ta), q = Cuantos(tb);
  std::vector<bool> usadoA(static_cast<std::size_t>(p) + 1, false), usadoB(static_cast<std::size_t>(q) + 1, false);
  // Each term of a is split once, when first compared, not once for every term of b.
  std::vector<std::string> coeficientesA(static_cast<std::size_t>(p) + 1), literalesA(static_cast<std::size_t>(p) + 1);
  std::vector<bool> partidoA(static_cast<std::size_t>(p) + 1, false);
  std::string acumulado;
  for (int i = 1; i <= q; ++i) {
    std::string cb, lb;
    SeparaCoeficiente(tb[i], cb, lb);
    for (int j = 1; j <= p; ++j) {
      if (usadoA[j]) continue;
      if (!partidoA[j]) {
        SeparaCoeficiente(ta[j], coeficientesA[j], literalesA[j]);
        partidoA[j] = true;
      }
      const std::string& ca = coeficientesA[j];
      const std::string& la = literalesA[j];
      // A constant term (empty literal, the coefficient times 1) is like constants only: the
      // empty text compiles to 0, so a literal worth 0 everywhere, such as "((0)/(X))", would
      // otherwise take the constants' coefficients.
      if (lb.empty() != la.empty() || !Equivalentes(lb, la)) continue;
      const double v = Redondea(Finito(ValorDecimal(ca) + ValorDecimal(cb)), Expresion.CifrasRedondeo);
      Anade(acumulado, "+" + TextoNumero(v) + (lb.empty() ? "" : "*" + lb));
      usadoA[j] = usadoB[i] = true;
      break;
    }
  }
  for (int j = 1; j <= p; ++j)
    if (!usadoA[j]) Anade(acumulado, "+" + ta[j]);
  for (int i = 1; i <= q; ++i)
    if (!usadoB[i]) Anade(acumulado, "+" + tb[i]);
  return LimpiaSuma(SimplificaSignos(acumulado));
}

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

struct RestauraTabla {
  RestauraTabla() { GuardaInstrucciones(true); }
  ~RestauraTabla() { GuardaInstrucciones(false); }
  RestauraTabla(const RestauraTabla&) = delete;
  RestauraTabla& operator=(const RestauraTabla&) = delete;
};

}  // namespace

// Texts in X compare their values rounded to the program's decimals. Texts in numbered variables
// have had each variable replaced by a random line of our own, so their values carry no meaning
// at any number of decimals: there only the relative difference counts. Rounding them would take
// two different variables for one at 0 decimals, and would keep apart the same product computed
// in another order once its value outgrows the decimals.
static bool MismoValor(double a, double b, int cifras, bool conVariables) {
  if (!conVariables) return Redondea(a, cifras) == Redondea(b, cifras);
  return std::fabs(a - b) <= 1e-10 * std::max(std::fabs(a), std::fabs(b));
}

bool Equivalentes(const std::string& p, const std::string& q) {
  if (p == q) return true;
  CompruebaLongitud(p);
  CompruebaLongitud(q);
  double x[11] = {}, yp[11] = {};
  for (int i = 1; i <= 10; ++i) x[i] = ServiciosActivos().Aleatorio() * 21 - 10;
  std::map<std::string, std::string> rectas;
  const std::string tp = SustituyeRectas(p, rectas);
  const std::string tq = SustituyeRectas(q, rectas);
  const int cifras = Expresion.CifrasRedondeo;
  const bool conVariables = !rectas.empty();

  RestauraTabla guarda;
  bool definidoP[11] = {};
  Simbolico.Tabla = CompilaTabla(tp);
  for (int i = 1; i <= 10; ++i) {
    const double v = Evalua(Simbolico.Tabla, x[i], Expresion.CodigoError);
    definidoP[i] = Expresion.CodigoError == 0;
    yp[i] = definidoP[i] ? v : 0;
    Expresion.CodigoError = 0;
  }
  // A point where only one of the texts has a value tells them apart, and texts never compared
  // at all are not taken as equal: otherwise "2+ARCSIN(X)" became "3*ARCSIN(X)" whenever no point
  // fell inside [-1, 1] (one call in three).
  int comparados = 0;
  Simbolico.Tabla = CompilaTabla(tq);
  for (int i = 1; i <= 10; ++i) {
    const double v = Evalua(Simbolico.Tabla, x[i], Expresion.CodigoError);
    const bool definidoQ = Expresion.CodigoError == 0;
    Expresion.CodigoError = 0;
    if (definidoP[i] != definidoQ) return false;
    if (!definidoQ) continue;
    if (!MismoValor(yp[i], v, cifras, conVariables)) return false;
    ++comparados;
  }
  return comparados > 0;
}

void GuardaInstrucciones(bool guarda) {
  // The registers go with the instructions: a caller that evaluates the table after an
  // expansion must find the constants of its own text, not those of the last comparison.
  if (guarda) Simbolico.TablaGuardada = Simbolico.Tabla;
  else Simbolico.Tabla = Simbolico.TablaGuardada;
}

std::int16_t DevIndiceSln(const std::string& t) {
  const std::size_t p = t.find('(');
  return RedondeaEntero16(ValorDecimal(p == std::string::npos ? t : t.substr(p + 1)));
}

}  // namespace dorvalis::referencia
