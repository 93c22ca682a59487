#include "engine/polynomial/polinomio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/expression/expresion.h"
#include "engine/polynomial/racional.h"
#include "engine/polynomial/texto_polinomio.h"

namespace dorvalis {


void CompruebaCrecimiento(const std::string& texto) {
  // Twice the limit leaves room for the signs SimplificaSignos folds; the exact check comes
  // when the text is parsed.
  if (texto.size() > 2 * static_cast<std::size_t>(LimiteTexto)) LanzaFallo(FalloDesbordamiento);
}

void AnadeTermino(std::string& texto, double coeficiente, double exponente) {
  texto += '+';
  texto += TextoNumero(coeficiente);
  texto += "*X^";
  texto += TextoNumero(exponente);
  CompruebaCrecimiento(texto);
}

std::string TextoTermino(double coeficiente, double exponente) {
  return TextoNumero(coeficiente) + "*X^" + TextoNumero(exponente);
}

namespace {

Termino LeeTermino(const std::string& t) {
  Termino r;
  const bool empiezaConX = t.rfind("+X", 0) == 0 || t.rfind("-X", 0) == 0 || t.rfind("X^", 0) == 0 || t == "X";
  if (empiezaConX) r.Coeficiente = t[0] == '-' ? -1 : 1;
  else r.Coeficiente = ValorDecimal(t);
  const auto x = t.find('X');
  r.ContieneX = x != std::string::npos;
  if (r.ContieneX) {
    const std::string resto = t.substr(x + 1);
    // The symbolic product writes an exponent in exponent form in parentheses: "X^(8.5E-07)".
    const std::size_t inicioExponente = std::min(x + (resto.rfind("^(", 0) == 0 ? 3 : 2), t.size());
    r.Exponente = resto.empty() || resto == "^1" ? 1 : ValorDecimal(t.substr(inicioExponente));
  }
  return r;
}

}  // namespace

ListaTerminos LeeTerminos(const std::string& texto) {
  CompruebaLongitud(texto);
  const std::string s = texto + "+";
  ListaTerminos terminos{Termino{}};
  std::size_t inicio = 0;
  // A sign in first place belongs to the first term; one after "^" or "E", or inside an
  // exponent's parentheses, to an exponent.
  int nivel = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] == '(') ++nivel;
    else if (s[i] == ')') --nivel;
    if (nivel == 0 && (s[i] == '+' || s[i] == '-') && s[i - 1] != '^' && s[i - 1] != 'E') {
      terminos.push_back(LeeTermino(s.substr(inicio, i - inicio)));
      inicio = i;
    }
  }
  return terminos;
}

std::string NormalizaPolinomio(const std::string& texto) {
  ListaTerminos t = LeeTerminos(texto);
  std::stable_sort(t.begin() + 1, t.end(),
                   [](const Termino& a, const Termino& b) { return a.Exponente > b.Exponente; });
  std::string s;
  for (std::size_t i = 1; i < t.size();) {
    const double exponente = t[i].Exponente;
    double coeficiente = 0;
    for (; i < t.size() && t[i].Exponente == exponente; ++i)
      coeficiente = Finito(coeficiente + t[i].Coeficiente);
    AnadeTermino(s, coeficiente, exponente);
  }
  s = SimplificaSignos(s);
  CompruebaLongitud(s);
  return s;
}

std::string FormatoPolinomio(Calculo& cal, const std::string& texto) {
  const ListaTerminos t = LeeTerminos(texto);
  const int cifras = cal.CifrasRedondeo;
  std::string s;
  for (std::size_t i = 1; i < t.size(); ++i) {
    const double c = Redondea(t[i].Coeficiente, cifras);
    const double e = Redondea(t[i].Exponente, cifras);
    if (c == 0) continue;
    const std::string cs = TextoNumero(c), es = TextoNumero(e);
    if (c == 1 || c == -1) {
      const char* signo = c == 1 ? "+" : "-";
      if (e == 0) s += signo + std::string("1");
      else if (e == 1) s += signo + std::string("X");
      else s += signo + std::string("X^") + es;
    } else if (e == 0) {
      s += "+" + cs;
    } else if (e == 1) {
      s += "+" + cs + "*X";
    } else {
      s += "+" + cs + "*X^" + es;
    }
    CompruebaCrecimiento(s);
  }
  if (s.empty()) return "0";
  s = SimplificaSignos(s);
  CompruebaLongitud(s);
  return s;
}

bool EsCociente(const std::string& texto) { return texto.find('/') != std::string::npos; }

void SeparaFuncionRacional(const std::string& texto, std::string& numerador, std::string& denominador) {
  const auto p = texto.find('/');
  if (p == std::string::npos) {
    numerador = texto;
    denominador.clear();
    return;
  }
  // "(" N ")/(" D ")": the parentheses next to the bar and at both ends are dropped.
  numerador = p >= 2 ? texto.substr(1, p - 2) : std::string();
  denominador = texto.size() >= p + 3 ? texto.substr(p + 2, texto.size() - p - 3) : std::string();
}

std::string FormatoFuncionRacional(Calculo& cal, const std::string& texto) {
  if (!EsCociente(texto)) return FormatoPolinomio(cal, texto);
  std::string n, d;
  SeparaFuncionRacional(texto, n, d);
  return "(" + FormatoPolinomio(cal, n) + ")/(" + FormatoPolinomio(cal, d) + ")";
}

Termino TerminoPrincipal(const ListaTerminos& terminos) {
  if (terminos.size() < 2) return Termino{};
  const Termino* mejor = &terminos[1];
  for (std::size_t i = 2; i < terminos.size(); ++i)
    if (terminos[i].Exponente > mejor->Exponente) mejor = &terminos[i];
  return *mejor;
}

namespace {

// The display form with the terms in falling order, so that the first term leads. Texts in
// normal order come out as FormatoPolinomio writes them; others (a power expanded by the
// symbolic product keeps that product's order) would otherwise make the division climb in
// degree for ever.
std::string FormaOrdenada(Calculo& cal, const std::string& texto) { return FormatoPolinomio(cal, NormalizaPolinomio(texto)); }

const Termino& Primero(const ListaTerminos& t) {
  if (t.size() < 2) LanzaFallo(FalloIndice);
  return t[1];
}

// One reduction step: the term that cancels the leading term of r against d, r reduced by it.
std::string ReducePaso(Calculo& cal, std::string& r, const ListaTerminos& tr, const std::string& d, const ListaTerminos& td) {
  const Termino& a = Primero(tr);
  const Termino& b = Primero(td);
  if (b.Coeficiente == 0) LanzaFallo(FalloDivisionCero);
  const std::string termino =
      TextoTermino(Finito(a.Coeficiente / b.Coeficiente), Finito(a.Exponente - b.Exponente));
  // Rounding in the display form is what removes the cancelled leading term.
  r = FormatoPolinomio(cal, RestaRacional(cal, r, MultiplicaRacional(termino, d)));
  return termino;
}

}  // namespace

void DividePolinomios(Calculo& cal, const std::string& dividendo, const std::string& divisor, std::string& cociente,
                      std::string& resto, std::string& cocienteEscalado) {
  std::string r = FormaOrdenada(cal, dividendo);
  const std::string d = FormaOrdenada(cal, divisor);
  ListaTerminos tr = LeeTerminos(r);
  const ListaTerminos td = LeeTerminos(d);
  std::string q, ql;
  // Each step counts; a division that cannot finish within the 16-bit counter overflows.
  for (int pasos = 1;; Entero16(++pasos)) {
    CompruebaCancelacion();
    const Termino principal = Primero(tr);
    const std::string termino = ReducePaso(cal, r, tr, d, td);
    q += "+" + termino;
    ql += "+" + TextoTermino(principal.Coeficiente, principal.Exponente - Primero(td).Exponente);
    CompruebaCrecimiento(q);
    CompruebaCrecimiento(ql);
    tr = LeeTerminos(r);
    if (r == "0" || Primero(tr).Exponente < Primero(td).Exponente) break;
  }
  cociente = NormalizaPolinomio(SimplificaSignos(q));
  resto = r;
  cocienteEscalado = NormalizaPolinomio(SimplificaSignos(ql));
}

std::string McdPolinomios(Calculo& cal, const std::string& a, const std::string& b) {
  std::string x = FormaOrdenada(cal, a), y = FormaOrdenada(cal, b);
  ListaTerminos tx = LeeTerminos(x), ty = LeeTerminos(y);
  if (Primero(tx).Exponente < Primero(ty).Exponente) {
    std::swap(x, y);
    std::swap(tx, ty);
  }
  for (int pasos = 1;;) {
    // Reduce x by y until its degree falls below y's: x is then the remainder.
    do {
      CompruebaCancelacion();
      ReducePaso(cal, x, tx, y, ty);
      tx = LeeTerminos(x);
      Entero16(++pasos);
    } while (x != "0" && Primero(tx).Exponente >= Primero(ty).Exponente);
    std::swap(x, y);
    std::swap(tx, ty);
    if (y == "0") return x;
  }
}

}  // namespace dorvalis
