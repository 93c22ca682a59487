#include "engine/derivative/deriva.h"

#include <vector>

#include "engine/expression/expresion.h"

namespace dorvalis {


namespace {

bool TieneX(const std::string& t) { return t.find('X') != std::string::npos; }

std::string Pide(const std::string& t) { return "D(" + t + ")D"; }

// The character before position p (1-based), or 0 at the start.
char Anterior(const std::string& t, int p) { return p > 1 ? t[p - 2] : '\0'; }

// Left-to-right scan: position of the first top-level operator op that acepta admits, or 0.
template <typename Acepta>
int PrimeroFuera(const std::string& t, char op, Acepta acepta) {
  const int n = static_cast<int>(t.size());
  std::int16_t profundidad = 0;
  for (int i = 1; i <= n; ++i) {
    if (FueraDeParentesis(t, i, profundidad) && t[i - 1] == op && acepta(i)) return i;
  }
  return 0;
}

// Right-to-left scan; it starts at depth 0, which a whole scan of a balanced text leaves anyway.
template <typename Acepta>
int UltimoFuera(const std::string& t, char op, Acepta acepta) {
  std::int16_t profundidad = 0;
  for (int i = static_cast<int>(t.size()); i >= 1; --i) {
    if (FueraDeParentesis(t, i, profundidad) && t[i - 1] == op && acepta(i)) return i;
  }
  return 0;
}

bool Siempre(int) { return true; }

std::string Izquierda(const std::string& t, int p) { return t.substr(0, p - 1); }
std::string Derecha(const std::string& t, int p) { return t.substr(p); }

// Applies a rule at posición when there is one.
bool Aplica(std::string& t, int posicion, std::string (*deriva)(const std::string&, int)) {
  if (posicion == 0) return true;
  t = deriva(t, posicion);
  return false;
}

// How many outer pairs of parentheses enclose the whole text, each "(" matching the ")" at the
// other end. Inside such a pair nothing is at top level, so no rule applies to any of them and
// they can be peeled together instead of one scan per pair.
std::size_t CapasExteriores(const std::string& t) {
  const std::size_t n = t.size();
  if (n < 2 || t.front() != '(' || t.back() != ')') return 0;
  std::vector<std::size_t> abiertos;
  std::vector<std::size_t> pareja(n, n);
  for (std::size_t i = 0; i < n; ++i) {
    if (t[i] == '(') {
      abiertos.push_back(i);
    } else if (t[i] == ')' && !abiertos.empty()) {
      pareja[abiertos.back()] = i;
      abiertos.pop_back();
    }
  }
  std::size_t k = 0;
  while (2 * k + 1 < n && t[k] == '(' && pareja[k] == n - 1 - k) ++k;
  return k;
}

// Index just after the operand that starts at i: X, a number with its exponent, a group, or a
// function with its argument; i itself when there is none.
std::size_t FinOperando(const std::string& t, std::size_t i) {
  const std::size_t n = t.size();
  const auto cifra = [&](std::size_t k) { return k < n && ((t[k] >= '0' && t[k] <= '9') || t[k] == '.'); };
  const auto digito = [&](std::size_t k) { return k < n && t[k] >= '0' && t[k] <= '9'; };
  if (i >= n) return i;
  if (t[i] == 'X') return i + 1;
  if (cifra(i)) {
    while (cifra(i)) ++i;
    if (i < n && (t[i] == 'E' || t[i] == 'D')) {
      std::size_t j = i + 1;
      if (j < n && (t[j] == '+' || t[j] == '-')) ++j;
      if (digito(j)) {
        while (digito(j)) ++j;
        i = j;
      }
    }
    return i;
  }
  std::size_t j = i;
  while (j < n && t[j] >= 'A' && t[j] <= 'Z') ++j;
  if (j >= n || t[j] != '(') return i;
  int nivel = 0;
  for (; j < n; ++j) {
    if (t[j] == '(') ++nivel;
    else if (t[j] == ')' && --nivel == 0) return j + 1;
  }
  return i;
}

// The right operand of a product or a quotient as the compiler reads it. A sign right after the
// operator belongs to the one operand that follows it, before any power: "2*-X^2" is 2*(-X)^2.
// Alone, "-X^2" would be read as -(X^2), both in its derivative and wherever the rules copy it,
// so the sign and its operand are put in parentheses.
std::string OperandoDerecho(const std::string& v) {
  if (v.size() < 2 || v[0] != '-') return v;
  const std::size_t fin = FinOperando(v, 1);
  if (fin == 1 || fin >= v.size() || v[fin] != '^') return v;
  return "(" + v.substr(0, fin) + ")" + v.substr(fin);
}

// Marks a derivative that starts with a sign and stands right after "*", "/" or "^": there the
// compiler would bind that sign to the operand that follows, before its power. The mark is a
// character no text holds; Deriva resolves each one once the whole derivative is written.
constexpr char MarcaSigno = '\x01';

// The end of a power chain "a^b^-c" that starts at i, or i when no "^" follows the first operand.
std::size_t FinCadenaPotencias(const std::string& t, std::size_t i) {
  std::size_t fin = FinOperando(t, i);
  if (fin == i || fin >= t.size() || t[fin] != '^') return i;
  while (fin < t.size() && t[fin] == '^') {
    std::size_t j = fin + 1;
    if (j < t.size() && t[j] == '-') ++j;
    const std::size_t k = FinOperando(t, j);
    if (k == j) break;
    fin = k;
  }
  return fin;
}

// "c*-a^b*d", meant as c*(-(a^b)*d), is written "c*-(a^b)*d"; without a power after the operand
// the compiler's reading has the same value, and the text stays as the rules wrote it.
std::string ResuelveMarcas(const std::string& t) {
  std::string r;
  r.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != MarcaSigno) {
      r += t[i];
      continue;
    }
    if (i + 2 < t.size() && t[i + 1] == '-' && t[i + 2] != '-' && t[i + 2] != MarcaSigno) {
      const std::size_t fin = FinCadenaPotencias(t, i + 2);
      if (fin > i + 2 && t.find(MarcaSigno, i + 2) >= fin) {
        r += "-(" + t.substr(i + 2, fin - i - 2) + ")";
        i = fin - 1;
      }
    }
  }
  return r;
}

}  // namespace

bool FueraDeParentesis(const std::string& texto, int i, std::int16_t& profundidad) {
  if (i == 1) profundidad = 0;
  if (i < 1 || i > static_cast<int>(texto.size())) return profundidad == 0;
  const char c = texto[i - 1];
  if (c == '(') ++profundidad;
  else if (c == ')') --profundidad;
  return profundidad == 0;
}

std::string DerivaSuma(const std::string& t, int p) {
  const std::string u = Izquierda(t, p), v = Derecha(t, p);
  const bool xu = TieneX(u), xv = TieneX(v);
  if (xu && xv) return "(" + Pide(u) + "+" + Pide(v) + ")";
  if (xu) return Pide(u);
  if (xv) return Pide(v);
  return "0";
}

std::string DerivaResta(const std::string& t, int p) {
  const std::string u = Izquierda(t, p), v = Derecha(t, p);
  const bool xu = TieneX(u), xv = TieneX(v);
  if (xu && xv) return "(" + Pide(u) + "-" + Pide(v) + ")";
  if (xu) return Pide(u);
  if (xv) return "-" + Pide(v);
  return "0";
}

std::string DerivaProducto(const std::string& t, int p) {
  const std::string u = Izquierda(t, p), v = OperandoDerecho(Derecha(t, p));
  const bool xu = TieneX(u), xv = TieneX(v);
  if (xu && xv) return "(" + u + "*" + Pide(v) + "+" + v + "*" + Pide(u) + ")";
  if (xu) return v + "*" + Pide(u);
  if (xv) return u + "*" + Pide(v);
  return "0";
}

std::string DerivaCociente(const std::string& t, int p) {
  const std::string u = Izquierda(t, p), v = OperandoDerecho(Derecha(t, p));
  const bool xu = TieneX(u), xv = TieneX(v);
  if (xu && xv) return "(" + v + "*" + Pide(u) + "-" + u + "*" + Pide(v) + ")/" + v + "^2";
  if (xu) return v + "*" + Pide(u) + "/" + v + "^2";
  if (xv) return "-" + u + "*" + Pide(v) + "/" + v + "^2";
  return "0";
}

std::string DerivaPotencia(const std::string& t, int p) {
  const std::string u = Izquierda(t, p), v = Derecha(t, p);
  const bool xu = TieneX(u), xv = TieneX(v);
  if (xu && xv) {
    return "(" + t + "*" + Pide(v) + "*LOG(" + u + ")+" + v + "*" + u + "^(" + v + "-1)*" + Pide(u) + ")";
  }
  if (xu) return v + "*" + u + "^(" + v + "-1)*" + Pide(u);
  if (xv) return t + "*" + Pide(v) + "*LOG(" + u + ")";
  return "0";
}

bool ReglaSuma(std::string& t) {
  // A sign right after "E" belongs to a number's exponent.
  return Aplica(t, PrimeroFuera(t, '+', [&](int i) { return Anterior(t, i) != 'E'; }), DerivaSuma);
}

bool ReglaResta(std::string& t) {
  const auto acepta = [&](int i) {
    const char c = Anterior(t, i);
    return i == 1 || (c != 'E' && c != '*' && c != '/' && c != '^');
  };
  return Aplica(t, UltimoFuera(t, '-', acepta), DerivaResta);
}

bool ReglaProducto(std::string& t) { return Aplica(t, PrimeroFuera(t, '*', Siempre), DerivaProducto); }

bool ReglaCociente(std::string& t) { return Aplica(t, UltimoFuera(t, '/', Siempre), DerivaCociente); }

// Powers chain from the left, as the compiler reads them: "X^2^3" is (X^2)^3, so the last "^" splits.
bool ReglaPotencia(std::string& t) { return Aplica(t, UltimoFuera(t, '^', Siempre), DerivaPotencia); }

std::string DerivaFuncion(const std::string& t) {
  const auto p = t.find('(');
  if (p == std::string::npos) return "";
  const std::string nombre = t.substr(0, p);
  const std::string u = p + 1 < t.size() ? t.substr(p + 1, t.size() - p - 2) : "";
  if (!TieneX(u)) return "0";
  if (nombre == "SIN") return Pide(u) + "*COS(" + u + ")";
  if (nombre == "COS") return "-" + Pide(u) + "*SIN(" + u + ")";
  if (nombre == "TAN") return Pide(u) + "/COS(" + u + ")^2";
  if (nombre == "ATN") return Pide(u) + "/(1+(" + u + ")^2)";
  if (nombre == "LOG") return Pide(u) + "/(" + u + ")";
  if (nombre == "EXP") return Pide(u) + "*" + t;
  if (nombre == "SQR") return Pide(u) + "/(2*SQR(" + u + "))";
  if (nombre == "SEC") return Pide("1/COS(" + u + ")");
  if (nombre == "COSEC") return Pide("1/SIN(" + u + ")");
  if (nombre == "ARCSIN") return Pide("ATN((" + u + ")/SQR(-(" + u + ")*(" + u + ")+1))");
  return "";
}

void DerivaUno(std::string& t) {
  // Enclosing parentheses are peeled without recursion: their number is the user's to choose.
  if (const std::size_t k = CapasExteriores(t)) t = t.substr(k, t.size() - 2 * k);
  for (;;) {
    if (!ReglaSuma(t) || !ReglaResta(t) || !ReglaProducto(t) || !ReglaCociente(t) || !ReglaPotencia(t)) {
      return;
    }
    if (!t.empty() && t.front() == '(' && t.back() == ')') {
      t = t.substr(1, t.size() - 2);
      continue;
    }
    if (t == "X") {
      t = "1";
    } else if (!t.empty() && (t[0] == '.' || (t[0] >= '0' && t[0] <= '9'))) {
      t = "0";
    } else {
      t = DerivaFuncion(t);
    }
    return;
  }
}

void ExtraeDerivada(std::string& antes, std::string& texto, std::string& despues) {
  const auto i = texto.find('D');
  const auto j = i == std::string::npos ? i : texto.find('D', i + 1);
  // Only a text that never passed the check can hold a "D" that is not a marker.
  if (j == std::string::npos || j < i + 3 || texto[i + 1] != '(' || texto[j - 1] != ')') {
    LanzaFallo(FalloArgumento);
  }
  antes = texto.substr(0, i);
  despues = texto.substr(j + 1);
  texto = texto.substr(i + 2, j - i - 3);
}

std::string Deriva(const std::string& texto) {
  CompruebaLongitud(texto);
  std::string w = Pide(texto);
  CompruebaLongitud(w);
  // The working text as ExtraeDerivada splits it, without writing it whole at every request: the
  // part before the leftmost request holds no "D" and only grows (hecho); the rest is kept
  // backwards (pendiente), so that a derivative written in front of it is appended.
  std::string hecho;
  std::string pendiente(w.rbegin(), w.rend());
  const auto total = [&] {
    std::string t = hecho;
    t.append(pendiente.rbegin(), pendiente.rend());
    return t;
  };
  bool marcas = false;
  for (;;) {
    const std::size_t i = pendiente.rfind('D');
    if (i == std::string::npos) break;
    CompruebaCancelacion();
    // The request "D(" ... ")D" as ExtraeDerivada reads it, the second "D" being the next one.
    const std::size_t j = i == 0 ? std::string::npos : pendiente.rfind('D', i - 1);
    if (j == std::string::npos || i < j + 3 || pendiente[i - 1] != '(' || pendiente[j + 1] != ')') {
      LanzaFallo(FalloArgumento);
    }
    hecho.append(pendiente.rbegin(), pendiente.rbegin() + static_cast<std::ptrdiff_t>(pendiente.size() - 1 - i));
    std::string u(pendiente.rbegin() + static_cast<std::ptrdiff_t>(pendiente.size() - i + 1),
                  pendiente.rbegin() + static_cast<std::ptrdiff_t>(pendiente.size() - j - 2));
    pendiente.resize(j);
    DerivaUno(u);
    if (!u.empty() && u[0] == '-' && !hecho.empty() &&
        (hecho.back() == '*' || hecho.back() == '/' || hecho.back() == '^')) {
      u.insert(u.begin(), MarcaSigno);
      marcas = true;
    }
    pendiente.append(u.rbegin(), u.rend());
    if (hecho.size() + pendiente.size() >= static_cast<std::size_t>(LimiteTexto)) CompruebaLongitud(total());
  }
  w = total();
  return SimplificaSignos(marcas ? ResuelveMarcas(w) : w);
}

}  // namespace dorvalis
