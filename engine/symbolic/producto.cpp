#include "engine/symbolic/producto.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "engine/symbolic/algebra.h"
#include "engine/symbolic/clave.h"
#include "engine/symbolic/comun.h"
#include "engine/symbolic/desarrollo.h"

namespace dorvalis {

using namespace simbolico;

namespace simbolico {

struct Factor {
  std::string base, exponente, texto;
};

// A term as the sum text holds it.
struct Término {
  std::string texto;        // as written in the sum, its sign included
  double coeficiente = 0;   // the value SeparaCoeficiente reads, ±1 when no number is written
  std::string número;       // TextoNúmero of it
  std::string literal;      // "" for a constant
  std::string clave;
  std::vector<Factor> factores;
};

}  // namespace simbolico

// The last product made on parsed terms, kept so that the next product of it does not read it
// again (the powers of the rational load multiply each result once more).
struct ProductoLeído {
  std::string texto;
  std::vector<simbolico::Término> términos;
};

namespace {

bool Lee(const std::string& texto, Término& t) {
  if (texto.empty()) return false;
  std::string c;
  SeparaCoeficiente(texto, c, t.literal);
  const std::size_t inicio = texto[0] == '+' || texto[0] == '-' ? 1 : 0;
  if (inicio < texto.size() && EsCifra(texto[inicio])) {
    const std::size_t fin = FinNúmero(texto, inicio);
    if (fin < texto.size() && texto[fin] != '*') return false;
    if (fin < texto.size() && texto.compare(fin + 1, std::string::npos, t.literal) != 0) return false;
  } else if (texto.compare(inicio, std::string::npos, t.literal) != 0) {
    return false;
  }
  if (!ClaveLiteral(t.literal, t.clave)) return false;
  t.texto = texto;
  t.coeficiente = ValorDecimal(c);
  t.número = c;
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
double Leído(const std::string& c, double valor) {
  return std::fabs(valor) < 1e15 && valor == std::trunc(valor) ? valor : ValorDecimal(c);
}

// A whole number written as TextoNúmero writes one below 1E+15.
bool EnteroCorto(const std::string& s, long long& valor) {
  const std::size_t inicio = !s.empty() && s[0] == '-' ? 1 : 0;
  const std::size_t cifras = s.size() - inicio;
  if (cifras < 1 || cifras > 15 || (s[inicio] == '0' && cifras > 1)) return false;
  valor = 0;
  for (std::size_t i = inicio; i < s.size(); ++i) {
    if (!EsDígito(s[i])) return false;
    valor = valor * 10 + (s[i] - '0');
  }
  if (inicio == 1) valor = -valor;
  return true;
}

// SumaExpresiones of two exponents: whole numbers add exactly, as its number route does.
std::string SumaExponentes(const std::string& a, const std::string& b) {
  long long x, y;
  if (EnteroCorto(a, x) && EnteroCorto(b, y) && std::llabs(x + y) < 1000000000000000LL) return std::to_string(x + y);
  return SumaExpresiones(a, b);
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
bool Producto(const Término& a, const Término& b, std::string& m, Término& t) {
  const double coeficiente = Finito(a.coeficiente * b.coeficiente);
  std::vector<const Factor*> g;
  g.reserve(a.factores.size() + b.factores.size());
  for (const auto& f : a.factores) g.push_back(&f);
  for (const auto& f : b.factores) g.push_back(&f);
  const std::size_t n = g.size();
  std::vector<bool> quitado(n, false);
  std::string literal;
  t.factores.clear();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (quitado[i]) continue;
    std::string suma = g[i]->exponente;
    bool unido = false;
    for (std::size_t j = i + 1; j < n; ++j) {
      if (quitado[j] || g[j]->base != g[i]->base) continue;
      suma = SumaExponentes(suma, g[j]->exponente);
      quitado[j] = true;
      unido = true;
    }
    if (unido) {
      quitado[i] = true;
      std::string potencia = Potencia(g[i]->base, suma);
      if (potencia != "1") {
        Añade(literal, "*" + potencia);
        const std::size_t marca = potencia.find('^');
        t.factores.push_back({g[i]->base, marca == std::string::npos ? "1" : potencia.substr(marca + 1), potencia});
      }
    }
  }
  for (std::size_t k = 0; k < n; ++k)
    if (!quitado[k]) {
      Añade(literal, "*" + g[k]->texto);
      t.factores.push_back(*g[k]);
    }
  // A whole coefficient times 1 or -1 is itself, rounded or not: its text is known.
  const Término* entero = std::fabs(b.coeficiente) == 1 ? &a : std::fabs(a.coeficiente) == 1 ? &b : nullptr;
  if (entero && entero->coeficiente != std::trunc(entero->coeficiente)) entero = nullptr;
  const double redondo = entero ? coeficiente : Redondea(coeficiente, Expresión.CifrasRedondeo);
  std::string c;
  if (!entero) c = TextoNúmero(redondo);
  else if (coeficiente == entero->coeficiente || entero->número == "0") c = entero->número;
  else c = entero->número[0] == '-' ? entero->número.substr(1) : "-" + entero->número;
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
  t.coeficiente = c == "0" ? 0 : entero ? redondo : Leído(c, redondo);
  t.número = c;
  t.literal = c == "0" || literal.empty() ? std::string() : literal.substr(1);
  return ClaveLiteral(t.literal, t.clave);
}

// The running length of a text built by Añade: the same overflow at the same size.
void Crece(std::size_t& largo, std::size_t pieza) {
  largo += pieza;
  if (largo >= static_cast<std::size_t>(LímiteTexto)) LanzaFallo(FalloDesbordamiento);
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
bool Agrupa(std::vector<Término>& a, bool aVacía, std::vector<Término>& b) {
  if (!aVacía && a.size() == 1 && b.size() == 1 && SoloNúmero(a[0].texto) && SoloNúmero(b[0].texto)) {
    Término t;
    if (!Lee(SumaAgrupada(a[0].texto, b[0].texto), t)) return false;
    a.assign(1, std::move(t));
    return true;
  }
  const std::size_t p = aVacía ? 0 : a.size(), q = b.size();
  // An open table from each key to the first term of a with it that may still be unused; the
  // terms with one key are chained in order.
  std::size_t tamaño = 16;
  while (tamaño < 2 * p) tamaño *= 2;
  constexpr std::size_t Libre = static_cast<std::size_t>(-1);
  std::vector<std::size_t> tabla(tamaño, Libre), siguienteIgual(p, Libre);
  const std::hash<std::string_view> dispersión;
  auto busca = [&](const std::string& clave) -> std::size_t& {
    std::size_t k = dispersión(clave) & (tamaño - 1);
    while (tabla[k] != Libre && a[tabla[k]].clave != clave) k = (k + 1) & (tamaño - 1);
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
    Término* origen;  // literal, key and factors, moved into the result (each term is used once)
    std::string número;
  };
  std::vector<Pieza> piezas;
  std::size_t largo = 0;
  for (std::size_t i = 0; i < q; ++i) {
    std::size_t& primero = busca(b[i].clave);
    while (primero != Libre && usadoA[primero]) primero = siguienteIgual[primero];
    if (primero == Libre) continue;
    const std::size_t j = primero;
    const double v = Redondea(Finito(a[j].coeficiente + b[i].coeficiente), Expresión.CifrasRedondeo);
    const std::string número = TextoNúmero(v);
    std::string texto = número + (b[i].literal.empty() ? "" : "*" + b[i].literal);
    Crece(largo, 1 + texto.size());
    piezas.push_back({std::move(texto), Leído(número, v), &b[i], número});
    usadoA[j] = usadoB[i] = true;
  }
  for (std::size_t j = 0; j < p; ++j)
    if (!usadoA[j]) {
      Crece(largo, 1 + a[j].texto.size());
      piezas.push_back({std::move(a[j].texto), a[j].coeficiente, &a[j], std::move(a[j].número)});
    }
  for (std::size_t i = 0; i < q; ++i)
    if (!usadoB[i]) {
      Crece(largo, 1 + b[i].texto.size());
      piezas.push_back({std::move(b[i].texto), b[i].coeficiente, &b[i], std::move(b[i].número)});
    }
  // LimpiaSuma: zero terms go, a coefficient 1 or -1 is written the short way.
  std::vector<Término> r;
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
    Término t;
    t.texto = Unido(std::move(u), r.empty());
    t.coeficiente = c;
    t.número = std::move(piezas[k].número);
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
bool Multiplica(const std::vector<Término>& a, const std::vector<Término>& b, std::vector<Término>& suma) {
  suma.clear();
  bool vacía = true;
  std::vector<Término> fila;
  std::string m;
  for (const auto& bi : b) {
    CompruebaCancelación();
    fila.resize(a.size());  // every field is written anew by Producto
    std::size_t largo = 0;
    for (std::size_t j = 0; j < a.size(); ++j) {
      if (!Producto(a[j], bi, m, fila[j])) return false;
      Crece(largo, 1 + m.size());
      fila[j].texto = Unido(m, j == 0);
    }
    if (!Agrupa(suma, vacía, fila)) return false;
    vacía = false;
  }
  return true;
}

bool LeeTodos(const std::vector<std::string>& textos, std::vector<Término>& términos) {
  términos.assign(textos.size() > 0 ? textos.size() - 1 : 0, Término{});
  for (std::size_t k = 1; k < textos.size(); ++k)
    if (!Lee(textos[k], términos[k - 1])) return false;
  return true;
}

std::string Texto(const std::vector<Término>& términos) {
  std::string r;
  for (const auto& t : términos) r += t.texto;
  return r;
}

}  // namespace

bool MultiplicaSumasPorClave(const std::string& texto, const std::vector<std::string>& ta,
                             const std::vector<std::string>& tb, std::string& resultado) {
  // Deep inside a quotient the depth guard could end the route at another place: leave it.
  if (Cuántos(ta) < 1 || Cuántos(tb) < 1 || Simbólico.Profundidad > 150) return false;
  std::vector<Término> leídos, b, suma;
  const auto& anterior = Simbólico.ÚltimoProducto;
  const bool conocido = anterior && anterior->texto == texto;
  if (!conocido && !LeeTodos(ta, leídos)) return false;
  if (!LeeTodos(tb, b) || !Multiplica(conocido ? anterior->términos : leídos, b, suma)) return false;
  resultado = Texto(suma);
  Simbólico.ÚltimoProducto = std::make_shared<ProductoLeído>(ProductoLeído{resultado, std::move(suma)});
  return true;
}

int PotenciaPorClave(const std::string& base, int veces, std::string& r, TramoAvance* avance) {
  if (veces < 1 || Simbólico.Profundidad > 150) return 0;
  // The product MultiplicaExpresiones would take: base unwrapped, and no quotient.
  const std::string b = QuitaParéntesis(base);
  if (PosiciónDivisión(b) != 0 || Cuántos(Términos(r)) != 1) return 0;
  std::vector<Término> términosB, actual, siguiente;
  if (!LeeTodos(Términos(b), términosB) || términosB.empty() || !LeeTodos(Términos(r), actual)) return 0;
  int hechas = 0;
  while (hechas < veces) {
    if (avance) AvanzaPaso(*avance, hechas);
    else CompruebaCancelación();
    if (!Multiplica(actual, términosB, siguiente)) break;
    actual.swap(siguiente);
    ++hechas;
  }
  if (hechas > 0) r = Texto(actual);
  return hechas;
}

}  // namespace dorvalis
