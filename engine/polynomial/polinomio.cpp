#include "engine/polynomial/polinomio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/expression/expresion.h"
#include "engine/polynomial/compacto.h"
#include "engine/polynomial/racional.h"
#include "engine/polynomial/texto_polinomio.h"
#include "engine/symbolic/escrito.h"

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

// The fixed notation of TextoNumero, 1E-4 <= |v| < 1E+15 and v not whole, in exact integer
// arithmetic: v to 15 significant digits, ties to even as to_chars rounds them. False where the
// general path decides.
bool EscritoFijo(double v, NumeroEscrito& r) {
  const double a = std::fabs(v);
  if (!(a >= 1e-4 && a < 1e15)) return false;
  int e = 0;
  const double f = std::frexp(a, &e);
  const auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));  // a = m / 2^j, exactly
  const int j = 53 - e;
  static constexpr std::uint64_t Cinco[19] = {1ULL, 5ULL, 25ULL, 125ULL, 625ULL, 3125ULL, 15625ULL, 78125ULL,
                                              390625ULL, 1953125ULL, 9765625ULL, 48828125ULL, 244140625ULL,
                                              1220703125ULL, 6103515625ULL, 30517578125ULL, 152587890625ULL,
                                              762939453125ULL, 3814697265625ULL};
  static constexpr double Diez[19] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                                      1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
  constexpr std::uint64_t Menor = 100000000000000ULL, Mayor15 = 1000000000000000ULL;
  // The decimal exponent from the binary one, about floor((e - 1) * log10(2)): one or two off at
  // most, which the loop mends.
  int k = std::clamp(((e - 1) * 78913) >> 18, -4, 14);
  for (int intento = 0; intento < 4; ++intento) {
    const int s = 14 - k;
    // a * 10^s = m * 5^s * 2^(s - j): below 2^96 before the shift.
    const unsigned __int128 x = static_cast<unsigned __int128>(m) * Cinco[s];
    const int desplazo = j - s;
    unsigned __int128 entero = 0, resto = 0, mitad = 0;
    if (desplazo <= 0) {
      entero = x << -desplazo;
    } else {
      entero = x >> desplazo;
      resto = x & ((static_cast<unsigned __int128>(1) << desplazo) - 1);
      mitad = static_cast<unsigned __int128>(1) << (desplazo - 1);
    }
    if (entero >= Mayor15) {
      if (++k > 14) return false;
      continue;
    }
    if (entero < Menor) {
      if (--k < -4) return false;
      continue;
    }
    auto n = static_cast<std::uint64_t>(entero);
    if (resto > mitad || (resto == mitad && resto != 0 && (n & 1))) ++n;
    if (n >= Mayor15) return false;  // carries into the next power of ten
    int ceros = 0;
    for (std::uint64_t t = n; t % 10 == 0; t /= 10) ++ceros;
    const int decimales = std::max(0, 14 - k - ceros);
    int largo = k >= 0 ? k + 1 + (decimales > 0 ? 1 + decimales : 0) : 1 + decimales;
    if (v < 0) ++largo;
    const double valor = static_cast<double>(n) / Diez[s];
    r = {v < 0 ? -valor : valor, largo};
    return true;
  }
  return false;
}

}  // namespace

NumeroEscrito Escrito(double v) {
  if (!std::isfinite(v)) LanzaFallo(FalloDesbordamiento);
  if (v == 0) return {0.0, 1};
  // Whole numbers below 1E+15 are written as their digits and read back unchanged.
  if (std::fabs(v) < 1e15 && v == std::trunc(v)) {
    long long n = static_cast<long long>(v);
    int largo = n < 0 ? 2 : 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10) ++largo;
    return {v, largo};
  }
  if (NumeroEscrito r; EscritoFijo(v, r)) return r;
  // The 15 digits TextoNumero writes, read back as ValorDecimal reads them, worked out on
  // integers; beyond the range of a double once rounded it fails as the reader does.
  int largo = 0;
  const double leido = LeidoDeTexto(v, largo);
  return {leido, largo};
}

Redondeo::Redondeo(int decimales) {
  const int n = decimales < 0 ? 0 : (decimales > 255 ? 255 : decimales);
  arriba_ = std::pow(10.0, n);
  abajo_ = std::pow(10.0, -n);
}

double Redondeo::operator()(double valor) const {
  if (valor - std::trunc(valor) == 0) return valor;
  const double y = arriba_ * valor;
  if (!std::isfinite(y)) LanzaFallo(FalloDesbordamiento);
  double entero = std::trunc(y);
  const double f = y - entero;
  if (f >= 0.5) entero += 1;
  else if (f <= -0.5) entero -= 1;
  const double r = entero * abajo_;
  if (!std::isfinite(r)) LanzaFallo(FalloDesbordamiento);
  return r;
}

namespace {

// The display form with the terms in falling order, so that the first term leads. Texts in
// normal order come out as FormatoPolinomio writes them; others (a power expanded by the
// symbolic product keeps that product's order) would otherwise make the division climb in
// degree for ever.
std::string FormaOrdenada(Calculo& cal, const std::string& texto) { return FormatoPolinomio(cal, NormalizaPolinomio(texto)); }

// A term of a division or a greatest common divisor between its steps: the values its text reads
// back as, the lengths of their number texts and, in a display form, how the term is written.
struct TerminoCompacto {
  double c = 0, e = 0;
  int lc = 1, le = 1;   // TextoNumero(c).size(), TextoNumero(e).size()
  bool unidad = false;  // display: the coefficient written as its sign alone
  int forma = 2;        // display: 0 without X, 1 "X", 2 "X^" exponent
  int ld = 0;           // display: the length of "+" and the term, before the signs fold
  // display: a step that leaves the term where it is could still change it (rounding it again
  // moves it, or the term below has its exponent and the two would be summed)
  bool inestable = true;
};

using Terminos = std::vector<TerminoCompacto>;

// The length of the term in a normal-form text, "+" included, before the signs fold.
int LargoNormal(const TerminoCompacto& t) { return 4 + t.lc + t.le; }

// A polynomial in display form: its terms as LeeTerminos reads them ("0" is the term 0*X^0),
// lowest first so that the steps, which change only the leading terms, work at the end; the
// length of its text; the text itself while it is the one given.
struct Mostrado {
  Terminos t;
  int largo = 1;
  std::string texto;
  // Written by the steps, with the sums a step updates for the terms it changes.
  bool conCuentas = false;
  long long sumaMostrada = 0, sumaNormal = 0;  // of ld, of LargoNormal
  int negativos = 0;                           // terms written "+-c", folded to "-c"
  int inestables = 0;
  bool Cero() const { return t.size() == 1 && t[0].c == 0 && largo == 1; }
  const TerminoCompacto& Principal() const { return t.back(); }
};

// More characters than the 16-bit positions hold: every text is measured before it is folded
// (SimplificaSignos measures its input), and those lengths only grow term by term.
void Mide(long long largo) {
  if (largo >= LimiteTexto) LanzaFallo(FalloDesbordamiento);
}

Mostrado DesdeTexto(const std::string& texto) {
  Mostrado m;
  const ListaTerminos l = LeeTerminos(texto);
  if (l.size() < 2) LanzaFallo(FalloIndice);
  for (std::size_t i = l.size() - 1; i >= 1; --i) {
    TerminoCompacto t;
    t.c = l[i].Coeficiente;
    t.e = l[i].Exponente;
    t.lc = static_cast<int>(TextoNumero(t.c).size());
    t.le = static_cast<int>(TextoNumero(t.e).size());
    m.t.push_back(t);
  }
  m.largo = static_cast<int>(texto.size());
  m.texto = texto;
  return m;
}

std::string Texto(const Mostrado& m) {
  if (!m.texto.empty()) return m.texto;
  if (m.Cero()) return "0";
  std::string s;
  for (auto it = m.t.rbegin(); it != m.t.rend(); ++it) {
    const TerminoCompacto& t = *it;
    if (t.unidad) {
      s += t.c > 0 ? '+' : '-';
      if (t.forma == 0) s += '1';
      else if (t.forma == 1) s += 'X';
      else s += "X^" + TextoNumero(t.e);
    } else {
      s += '+';
      s += TextoNumero(t.c);
      if (t.forma == 1) s += "*X";
      else if (t.forma == 2) s += "*X^" + TextoNumero(t.e);
    }
  }
  return SimplificaSignos(s);
}

const auto Mayor = [](const TerminoCompacto& a, const TerminoCompacto& b) { return a.e > b.e; };

// NormalizaPolinomio of the text the terms are written in, one "+c*X^e" each, highest first:
// equal exponents summed in the order written, the exponents falling. The length of the text.
long long Normaliza(Terminos& t, Terminos& salida) {
  if (!std::is_sorted(t.begin(), t.end(), Mayor)) std::stable_sort(t.begin(), t.end(), Mayor);
  salida.clear();
  long long largo = 0;
  for (std::size_t i = 0; i < t.size();) {
    TerminoCompacto r = t[i];
    std::size_t j = i + 1;
    if (j < t.size() && t[j].e == r.e) {
      double suma = Finito(0.0 + t[i].c);
      for (; j < t.size() && t[j].e == r.e; ++j) suma = Finito(suma + t[j].c);
      const NumeroEscrito n = Escrito(suma);
      r.c = n.valor;
      r.lc = n.largo;
    }
    largo += LargoNormal(r);
    salida.push_back(r);
    i = j;
  }
  return largo;
}

// FormatoPolinomio of one term of a normal form: false when it rounds to zero and is left out.
bool FormateaTermino(const Redondeo& redondea, const TerminoCompacto& t, TerminoCompacto& r) {
  const double c = redondea(t.c);
  const double e = redondea(t.e);
  if (c == 0) return false;
  r = TerminoCompacto{};
  if (c == t.c) {
    r.c = t.c;
    r.lc = t.lc;
  } else {
    const NumeroEscrito x = Escrito(c);
    r.c = x.valor;
    r.lc = x.largo;
  }
  r.unidad = c == 1 || c == -1;
  if (r.unidad) r.c = c;
  r.forma = e == 0 ? 0 : (e == 1 ? 1 : 2);
  if (r.forma == 0) {
    r.e = 0;
    r.le = 1;
  } else if (r.forma == 1) {
    r.e = 1;
    r.le = 1;
  } else if (e == t.e) {
    r.e = t.e;
    r.le = t.le;
  } else {
    const NumeroEscrito x = Escrito(e);
    r.e = x.valor;
    r.le = x.largo;
  }
  const int parteX = r.forma == 0 ? 0 : (r.forma == 1 ? 1 : 2 + r.le);
  r.ld = r.unidad ? 1 + (r.forma == 0 ? 1 : parteX) : 1 + r.lc + (r.forma == 0 ? 0 : 1 + parteX);
  // A term that rounds to itself and is written as before passes a later step unchanged.
  r.inestable = redondea(r.c) != r.c || redondea(r.e) != r.e || r.unidad != (r.c == 1 || r.c == -1) ||
                r.forma != (r.e == 0 ? 0 : (r.e == 1 ? 1 : 2));
  return true;
}

// Appends the display term r above the terms of m, keeping m's sums.
void Apila(Mostrado& m, TerminoCompacto r) {
  if (!m.t.empty() && m.t.back().e == r.e) r.inestable = true;
  m.sumaMostrada += r.ld;
  m.sumaNormal += LargoNormal(r);
  m.negativos += !r.unidad && r.c < 0;
  m.inestables += r.inestable;
  m.t.push_back(r);
}

void Desapila(Mostrado& m) {
  const TerminoCompacto& r = m.t.back();
  m.sumaMostrada -= r.ld;
  m.sumaNormal -= LargoNormal(r);
  m.negativos -= !r.unidad && r.c < 0;
  m.inestables -= r.inestable;
  m.t.pop_back();
}

// The length of the folded display text from the sums: "+-" folded once for each negative written
// coefficient, and the leading "+" dropped.
void Cierra(Mostrado& m) {
  m.texto.clear();
  if (m.t.empty()) {
    // Nothing left: the text "0".
    m = Mostrado{};
    m.t.push_back(TerminoCompacto{});
    return;
  }
  Mide(m.sumaMostrada);
  m.conCuentas = true;
  m.largo = static_cast<int>(m.sumaMostrada - m.negativos - (m.Principal().c > 0 ? 1 : 0));
}

// FormatoPolinomio of a whole normal form, highest first, into m.
void Formatea(const Redondeo& redondea, const Terminos& n, Mostrado& m) {
  m = Mostrado{};
  m.t.reserve(n.size());
  TerminoCompacto r;
  for (auto it = n.rbegin(); it != n.rend(); ++it)
    if (FormateaTermino(redondea, *it, r)) Apila(m, r);
  Cierra(m);
}

// Buffers one division or greatest common divisor reuses from step to step.
struct Espacio {
  explicit Espacio(const Calculo& cal) : redondea(cal.CifrasRedondeo) {}
  Redondeo redondea;
  Terminos producto, normal, resta, alto;
  Mostrado siguiente;
};

// One reduction step: the term that cancels the leading term of r against d, r reduced by it (r
// minus the term times d, as RestaRacional and MultiplicaRacional of the texts, in display form).
void ReducePaso(Mostrado& r, const Mostrado& d, Espacio& w, NumeroEscrito& coeficiente, NumeroEscrito& exponente) {
  if (r.t.empty() || d.t.empty()) LanzaFallo(FalloIndice);
  const TerminoCompacto a = r.Principal();
  const TerminoCompacto& b = d.Principal();
  if (b.c == 0) LanzaFallo(FalloDivisionCero);
  coeficiente = Escrito(Finito(a.c / b.c));
  exponente = Escrito(Finito(a.e - b.e));
  // The product, term by term, then in normal form.
  w.producto.clear();
  long long largo = 0;
  for (auto it = d.t.rbegin(); it != d.t.rend(); ++it) {
    const NumeroEscrito c = Escrito(Finito(coeficiente.valor * it->c));
    const NumeroEscrito e = Escrito(Finito(exponente.valor + it->e));
    TerminoCompacto p;
    p.c = c.valor;
    p.lc = c.largo;
    p.e = e.valor;
    p.le = e.largo;
    largo += LargoNormal(p);
    w.producto.push_back(p);
  }
  Mide(largo);
  Mide(Normaliza(w.producto, w.normal));
  // r minus the product: the text of r, then each term of the product with its sign changed.
  largo = r.largo;
  for (TerminoCompacto& t : w.normal) {
    t.lc = t.c > 0 ? t.lc + 1 : (t.c < 0 ? t.lc - 1 : t.lc);
    t.c = t.c == 0 ? 0.0 : -t.c;
    largo += LargoNormal(t);
  }
  Mide(largo);
  // The terms of r below the product's lowest exponent stay as they are when rounding them again
  // leaves them and none of them shares an exponent: only the terms above are summed and
  // rounded again.
  const double menor = w.normal.back().e;
  std::size_t arriba = 0;
  int inestablesArriba = 0;
  for (auto it = r.t.rbegin(); it != r.t.rend() && it->e >= menor; ++it) {
    ++arriba;
    inestablesArriba += it->inestable;
  }
  if (r.conCuentas && r.inestables == inestablesArriba) {
    w.alto.assign(r.t.rbegin(), r.t.rbegin() + static_cast<std::ptrdiff_t>(arriba));
    w.resta.clear();
    std::merge(w.alto.begin(), w.alto.end(), w.normal.begin(), w.normal.end(), std::back_inserter(w.resta), Mayor);
    const long long normalArriba = Normaliza(w.resta, w.producto);
    for (std::size_t i = 0; i < arriba; ++i) Desapila(r);
    Mide(r.sumaNormal + normalArriba);
    TerminoCompacto t;
    for (auto it = w.producto.rbegin(); it != w.producto.rend(); ++it)
      if (FormateaTermino(w.redondea, *it, t)) Apila(r, t);
    Cierra(r);
    return;
  }
  // Every term summed and rounded again.
  w.alto.assign(r.t.rbegin(), r.t.rend());
  w.resta.clear();
  w.resta.reserve(w.alto.size() + w.normal.size());
  if (std::is_sorted(w.alto.begin(), w.alto.end(), Mayor)) {
    // Both in falling order: merging keeps the order of the text for equal exponents.
    std::merge(w.alto.begin(), w.alto.end(), w.normal.begin(), w.normal.end(), std::back_inserter(w.resta), Mayor);
  } else {
    w.resta.insert(w.resta.end(), w.alto.begin(), w.alto.end());
    w.resta.insert(w.resta.end(), w.normal.begin(), w.normal.end());
  }
  Mide(Normaliza(w.resta, w.producto));
  Formatea(w.redondea, w.producto, w.siguiente);
  std::swap(r, w.siguiente);
}

}  // namespace

void DividePolinomios(Calculo& cal, const std::string& dividendo, const std::string& divisor, std::string& cociente,
                      std::string& resto, std::string& cocienteEscalado) {
  Mostrado r = DesdeTexto(FormaOrdenada(cal, dividendo));
  const Mostrado d = DesdeTexto(FormaOrdenada(cal, divisor));
  Espacio w(cal);
  // The quotient terms, written once at the end; the lengths of their texts as they grow.
  std::vector<NumeroEscrito> terminos, principales;
  long long largoQ = 0, largoQl = 0;
  // Each step counts; a division that cannot finish within the 16-bit counter overflows.
  for (int pasos = 1;; Entero16(++pasos)) {
    CompruebaCancelacion();
    const TerminoCompacto principal = r.Principal();
    NumeroEscrito c, e;
    ReducePaso(r, d, w, c, e);
    terminos.push_back(c);
    terminos.push_back(e);
    principales.push_back({principal.c, principal.lc});
    largoQ += 4 + c.largo + e.largo;
    largoQl += 4 + principal.lc + e.largo;
    if (largoQ > 2LL * LimiteTexto || largoQl > 2LL * LimiteTexto) LanzaFallo(FalloDesbordamiento);
    if (r.Cero() || r.Principal().e < d.Principal().e) break;
  }
  std::string q, ql;
  q.reserve(static_cast<std::size_t>(largoQ));
  ql.reserve(static_cast<std::size_t>(largoQl));
  for (std::size_t i = 0; i < principales.size(); ++i) {
    const std::string e = TextoNumero(terminos[2 * i + 1].valor);
    q += '+';
    q += TextoNumero(terminos[2 * i].valor);
    q += "*X^";
    q += e;
    ql += '+';
    ql += TextoNumero(principales[i].valor);
    ql += "*X^";
    ql += e;
  }
  cociente = NormalizaPolinomio(SimplificaSignos(q));
  resto = Texto(r);
  cocienteEscalado = NormalizaPolinomio(SimplificaSignos(ql));
}

std::string McdPolinomios(Calculo& cal, const std::string& a, const std::string& b) {
  Mostrado x = DesdeTexto(FormaOrdenada(cal, a)), y = DesdeTexto(FormaOrdenada(cal, b));
  if (x.Principal().e < y.Principal().e) std::swap(x, y);
  Espacio w(cal);
  NumeroEscrito c, e;
  for (int pasos = 1;;) {
    // Reduce x by y until its degree falls below y's: x is then the remainder.
    do {
      CompruebaCancelacion();
      ReducePaso(x, y, w, c, e);
      Entero16(++pasos);
    } while (!x.Cero() && x.Principal().e >= y.Principal().e);
    std::swap(x, y);
    if (y.Cero()) return Texto(x);
  }
}

}  // namespace dorvalis
