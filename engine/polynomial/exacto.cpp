/*
 * Carries a compiled function through as an exact quotient of rational polynomials with FLINT, and
 * derives greatest common divisors, texts and real roots from such polynomials. CargaExacta runs
 * the instruction table with FuncionExacta values in the registers; Suma, Producto, Division and
 * Potencia do the arithmetic and throw SinForma where no manageable exact form exists, which
 * CargaExacta answers with nullopt. RaicesReales splits a polynomial into irreducible factors,
 * solves the linear ones exactly and hands the others to AislaRaices, which counts roots with a
 * Sturm chain and bisects. The FLINT values sit in holders that free them on every way out,
 * exceptions included.
 */
#include "engine/polynomial/exacto.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <flint/fmpq.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include "engine/expression/fallo.h"
#include "engine/polynomial/polinomio.h"
#include "engine/polynomial/texto_polinomio.h"
#include "platform/hilo.h"

namespace dorvalis {

namespace {

// Limits on the degree and on the bits of a coefficient. They are tested after every instruction
// by Comprueba and before a power by Eleva, so that a short text such as a nested power cannot ask
// for unbounded time or memory.
constexpr long GradoMaximo = 4000;
constexpr long BitsMaximos = 100000;

// RAII holders for the few FLINT scalars and integer polynomials used here.
struct Racional {
  fmpq_t v;
  Racional() {
    LimpiaFlintAlTerminarHilo();
    fmpq_init(v);
  }
  // Not copyable: a member-wise copy would leave two holders clearing the same FLINT value.
  Racional(const Racional&) = delete;
  Racional& operator=(const Racional&) = delete;
  ~Racional() { fmpq_clear(v); }
};

struct Entero {
  fmpz_t v;
  Entero() {
    LimpiaFlintAlTerminarHilo();
    fmpz_init(v);
  }
  Entero(const Entero&) = delete;
  Entero& operator=(const Entero&) = delete;
  ~Entero() { fmpz_clear(v); }
};

class PoliEntero {
 public:
  PoliEntero() {
    LimpiaFlintAlTerminarHilo();
    fmpz_poly_init(p_);
  }
  // A deep copy, unlike the two holders above, because the Sturm chain keeps these polynomials in
  // a std::vector that copies them.
  PoliEntero(const PoliEntero& o) {
    fmpz_poly_init(p_);
    fmpz_poly_set(p_, o.p_);
  }
  PoliEntero& operator=(const PoliEntero& o) {
    if (this != &o) fmpz_poly_set(p_, o.p_);
    return *this;
  }
  ~PoliEntero() { fmpz_poly_clear(p_); }
  fmpz_poly_struct* get() { return p_; }
  const fmpz_poly_struct* get() const { return p_; }

 private:
  fmpz_poly_t p_;
};

struct SinForma {};  // the table holds what has no exact form here

bool Manejable(const PolinomioExacto& p) {
  if (p.Grado() > GradoMaximo) return false;
  PoliEntero n;
  fmpq_poly_get_numerator(n.get(), p.get());
  // fmpz_poly_max_bits answers with a negative count when some coefficient is negative, hence the
  // test on both sides. The numerators share one denominator, which is measured apart.
  return fmpz_poly_max_bits(n.get()) > -BitsMaximos && fmpz_poly_max_bits(n.get()) < BitsMaximos &&
         static_cast<long>(fmpz_bits(fmpq_poly_denref(p.get()))) < BitsMaximos;
}

void Comprueba(const FuncionExacta& f) {
  if (!Manejable(f.n) || !Manejable(f.d)) throw SinForma{};
}

PolinomioExacto Por(const PolinomioExacto& a, const PolinomioExacto& b) {
  PolinomioExacto r;
  fmpq_poly_mul(r.get(), a.get(), b.get());
  return r;
}

PolinomioExacto Uno() {
  PolinomioExacto r;
  fmpq_poly_one(r.get());
  return r;
}

// The denominator is set to 1 even though cociente stays off, so Producto, Division and the mixed
// cases of Suma can use d without asking which kind of operand they have.
FuncionExacta Polinomio(PolinomioExacto n) {
  FuncionExacta f;
  f.n = std::move(n);
  f.d = Uno();
  return f;
}

FuncionExacta Fraccion(PolinomioExacto n, PolinomioExacto d) {
  FuncionExacta f;
  f.n = std::move(n);
  f.d = std::move(d);
  f.cociente = true;
  return f;
}

PolinomioExacto SumaOResta(const PolinomioExacto& a, const PolinomioExacto& b, bool resta) {
  PolinomioExacto r;
  if (resta) fmpq_poly_sub(r.get(), a.get(), b.get());
  else fmpq_poly_add(r.get(), a.get(), b.get());
  return r;
}

// The same cases as the text sum and difference: no cancelling.
FuncionExacta Suma(const FuncionExacta& x, const FuncionExacta& y, bool resta) {
  // Over the common denominator: 1/X + 1/X becomes 2X/X^2 and stays so. ComoPolinomio does the
  // division later for whoever needs a polynomial.
  if (x.cociente && y.cociente)
    return Fraccion(SumaOResta(Por(x.n, y.d), Por(x.d, y.n), resta), Por(x.d, y.d));
  if (x.cociente) return Fraccion(SumaOResta(x.n, Por(x.d, y.n), resta), x.d);
  if (y.cociente) return Fraccion(SumaOResta(Por(x.n, y.d), y.n, resta), y.d);
  return Polinomio(SumaOResta(x.n, y.n, resta));
}

FuncionExacta Producto(const FuncionExacta& x, const FuncionExacta& y) {
  if (x.cociente || y.cociente) return Fraccion(Por(x.n, y.n), Por(x.d, y.d));
  return Polinomio(Por(x.n, y.n));
}

// Multiplies crosswise and keeps a quotient only when the division leaves a remainder:
// (X^2-1)/(X-1) becomes the polynomial X+1, while (X^2-1)/(X+2) stays a fraction with nothing
// cancelled. An exactly zero divisor has no form.
FuncionExacta Division(const FuncionExacta& x, const FuncionExacta& y) {
  const PolinomioExacto p = Por(x.n, y.d), q = Por(x.d, y.n);
  if (q.EsCero()) throw SinForma{};
  PolinomioExacto c, r;
  fmpq_poly_divrem(c.get(), r.get(), p.get(), q.get());
  if (r.EsCero()) return Polinomio(std::move(c));
  return Fraccion(p, q);
}

// Counts the non-zero coefficients. The numerators alone decide it, since the common denominator
// is never zero.
long Terminos(const PolinomioExacto& p) {
  long t = 0;
  for (long i = 0; i <= p.Grado(); ++i) t += !fmpz_is_zero(fmpq_poly_numref(p.get()) + i);
  return t;
}

// Estimates the size of the result before computing it: degree and bits both grow about in
// proportion to the exponent. With 60 bits in numerator and denominator together, an exponent of
// 1666 passes (99960) and 1667 does not (100020). The estimate leaves out the carries of the sums,
// so Comprueba still measures the result.
PolinomioExacto Eleva(const PolinomioExacto& p, long veces) {
  if (p.Grado() * veces > GradoMaximo) throw SinForma{};
  PoliEntero n;
  fmpq_poly_get_numerator(n.get(), p.get());
  const long bits = std::labs(fmpz_poly_max_bits(n.get())) + static_cast<long>(fmpz_bits(fmpq_poly_denref(p.get())));
  if (bits * veces > BitsMaximos) throw SinForma{};
  PolinomioExacto r;
  fmpq_poly_pow(r.get(), p.get(), static_cast<ulong>(veces));
  return r;
}

// A part of one term raised to a whole exponent, below zero only for a constant.
PolinomioExacto ElevaTermino(const PolinomioExacto& p, long e) {
  if (e >= 0) return Eleva(p, e);
  if (p.Grado() != 0) throw SinForma{};  // zero, or a power of X below zero
  // The base is a non-zero constant here, so the positive power can be inverted: 2 to -3 is first
  // 8, then 1/8.
  PolinomioExacto r = Eleva(p, -e);
  Racional c;
  fmpq_poly_get_coeff_fmpq(c.v, r.get(), 0);
  fmpq_inv(c.v, c.v);
  fmpq_poly_set_fmpq(r.get(), c.v);
  return r;
}

// Only a whole constant exponent from -32767 to 32767 has a form. A base with several terms in
// some part turns a negative exponent into a swap of numerator and denominator: (X+1)^-2 is
// 1/(X+1)^2. A base of single terms is raised part by part by ElevaTermino, where a negative
// exponent is possible only for constants, so X^-1 ends as SinForma.
FuncionExacta Potencia(const FuncionExacta& x, const FuncionExacta& y) {
  if (y.cociente || y.n.Grado() > 0) throw SinForma{};
  Racional e;
  fmpq_poly_get_coeff_fmpq(e.v, y.n.get(), 0);
  if (!fmpz_is_one(fmpq_denref(e.v)) || !fmpz_fits_si(fmpq_numref(e.v))) throw SinForma{};
  const long exponente = fmpz_get_si(fmpq_numref(e.v));
  if (std::labs(exponente) > 32767) throw SinForma{};
  const bool varios = Terminos(x.n) > 1 || (x.cociente && Terminos(x.d) > 1);
  if (varios) {
    const long veces = std::labs(exponente);
    const PolinomioExacto pn = Eleva(x.n, veces);
    if (!x.cociente) return exponente < 0 ? Fraccion(Uno(), pn) : Polinomio(pn);
    const PolinomioExacto pd = Eleva(x.d, veces);
    return exponente < 0 ? Fraccion(pd, pn) : Fraccion(pn, pd);
  }
  const PolinomioExacto pn = ElevaTermino(x.n, exponente);
  if (!x.cociente) return Polinomio(pn);
  return Fraccion(pn, ElevaTermino(x.d, exponente));
}

// x as a double made exact: its mantissa times a power of two.
void DesdeDoble(fmpq_t r, double x) {
  int e = 0;
  const double m = std::frexp(x, &e);
  Entero z;
  // frexp leaves a mantissa below 1 in size with at most 53 bits, so scaling by 2^53 gives a whole
  // number without rounding; the exponent is then corrected by 53. For 0.75, e is 0 and the value
  // is (0.75 * 2^53) / 2^53 = 3/4. x must be finite.
  fmpz_set_d(z.v, std::ldexp(m, 53));
  fmpz_set(fmpq_numref(r), z.v);
  fmpz_one(fmpq_denref(r));
  if (e - 53 >= 0) fmpq_mul_2exp(r, r, static_cast<flint_bitcnt_t>(e - 53));
  else fmpq_div_2exp(r, r, static_cast<flint_bitcnt_t>(53 - e));
}

// The evaluation is exact, so the sign is right however close x lies to a root; the variation
// counts and the bisection both depend on that.
int Signo(const fmpz_poly_struct* p, const fmpq_t x) {
  Racional v;
  fmpz_poly_evaluate_fmpq(v.v, p, x);
  return fmpq_sgn(v.v);
}

// Sturm's chain of a square-free polynomial, each member divided by its positive content.
std::vector<PoliEntero> CadenaSturm(const PoliEntero& f) {
  std::vector<PoliEntero> c(2);
  c[0] = f;
  fmpz_poly_derivative(c[1].get(), f.get());
  while (fmpz_poly_degree(c.back().get()) > 0) {
    CompruebaCancelacion();
    const PoliEntero& a = c[c.size() - 2];
    const PoliEntero& b = c.back();
    PoliEntero r;
    ulong d = 0;
    fmpz_poly_pseudo_rem(r.get(), &d, a.get(), b.get());
    if (fmpz_poly_is_zero(r.get())) break;
    // lc(b)^d a = q b + r: the chain wants minus the remainder, up to a positive factor.
    const bool invierte = fmpz_sgn(fmpz_poly_lead(b.get())) < 0 && d % 2 == 1;
    // When lc(b)^d is negative, r is already a positive multiple of minus the true remainder and
    // must keep its sign. A wrong sign here would falsify every count taken from the chain.
    if (!invierte) fmpz_poly_neg(r.get(), r.get());
    Entero contenido;
    fmpz_poly_content(contenido.v, r.get());
    // Pseudo-remainders grow quickly from one step to the next. The content is positive, so
    // dividing by it shrinks the coefficients without touching the signs that Variaciones reads.
    fmpz_poly_scalar_divexact_fmpz(r.get(), r.get(), contenido.v);
    // This must stay the last step of the turn: a and b refer into c, and growing the vector may
    // move its elements.
    c.push_back(r);
  }
  return c;
}

// Counts the sign changes along the chain at x, skipping zeros. The count at the left end minus
// the count at the right end is the number of distinct roots between them. For X^2-2 the signs at
// 0 are -, 0, + (one change) and at 2 are +, +, + (none): one root in (0, 2].
int Variaciones(const std::vector<PoliEntero>& c, const fmpq_t x) {
  int v = 0, anterior = 0;
  for (const PoliEntero& p : c) {
    const int s = Signo(p.get(), x);
    if (s == 0) continue;
    if (anterior != 0 && s != anterior) ++v;
    anterior = s;
  }
  return v;
}

// The root of f in (l, r), where f changes sign, narrowed until the double of the middle no
// longer moves.
double Estrecha(const PoliEntero& f, fmpq_t l, fmpq_t r) {
  // l keeps this sign throughout: a middle with the same sign replaces l, any other replaces r, so
  // the root stays between them. Both ends are narrowed in place, in the caller's interval.
  const int sl = Signo(f.get(), l);
  Racional m;
  for (int i = 0; i < 2000; ++i) {
    fmpq_add(m.v, l, r);
    fmpq_div_2exp(m.v, m.v, 1);
    const double dl = fmpq_get_d(l), dr = fmpq_get_d(r), dm = fmpq_get_d(m.v);
    // Once the middle reads as the same double as one end, further halving of that interval is
    // given up; 2000 turns bound the loop in any case.
    if (dm == dl || dm == dr) break;
    const int s = Signo(f.get(), m.v);
    if (s == sl) fmpq_set(l, m.v);
    else fmpq_set(r, m.v);
  }
  return fmpq_get_d(m.v);
}

// The real roots in (lo, hi] of an irreducible f of degree 2 or more: none is rational, so no
// end or middle is ever a root.
void AislaRaices(const PoliEntero& f, const fmpq_t lo, const fmpq_t hi, std::vector<RaizReal>& raices) {
  const std::vector<PoliEntero> cadena = CadenaSturm(f);
  struct Tramo {
    Racional l, r;
    int vl = 0, vr = 0;
  };
  // Intervals still to examine, each with the variation counts of its ends, so that a split
  // evaluates the chain only at the middle. They are held by pointer because Racional can be
  // neither copied nor moved.
  std::vector<std::unique_ptr<Tramo>> pila;
  auto inicial = std::make_unique<Tramo>();
  fmpq_set(inicial->l.v, lo);
  fmpq_set(inicial->r.v, hi);
  inicial->vl = Variaciones(cadena, lo);
  inicial->vr = Variaciones(cadena, hi);
  pila.push_back(std::move(inicial));
  while (!pila.empty()) {
    CompruebaCancelacion();
    std::unique_ptr<Tramo> t = std::move(pila.back());
    pila.pop_back();
    // The number of roots in the interval: none drops it, one goes to Estrecha, more split it.
    // X^2-2 on (-2, 2] has counts 2 and 0; the middle 0 has 1, so each half holds one root.
    const int cuenta = t->vl - t->vr;
    if (cuenta <= 0) continue;
    if (cuenta == 1) {
      RaizReal raiz;
      raiz.valor = Estrecha(f, t->l.v, t->r.v);
      raices.push_back(std::move(raiz));
      continue;
    }
    auto izquierdo = std::make_unique<Tramo>(), derecho = std::make_unique<Tramo>();
    Racional m;
    fmpq_add(m.v, t->l.v, t->r.v);
    fmpq_div_2exp(m.v, m.v, 1);
    const int vm = Variaciones(cadena, m.v);
    fmpq_set(izquierdo->l.v, t->l.v);
    fmpq_set(izquierdo->r.v, m.v);
    izquierdo->vl = t->vl;
    izquierdo->vr = vm;
    fmpq_set(derecho->l.v, m.v);
    fmpq_set(derecho->r.v, t->r.v);
    derecho->vl = vm;
    derecho->vr = t->vr;
    // The right half is taken first, so roots are not found in increasing order; RaicesReales
    // sorts them at the end.
    pila.push_back(std::move(izquierdo));
    pila.push_back(std::move(derecho));
  }
}

}  // namespace

// FLINT keeps caches per thread, which flint_cleanup frees for the thread that calls it. The
// holders ask for this before their first FLINT call.
void LimpiaFlintAlTerminarHilo() { LimpiaAlTerminarHilo(flint_cleanup); }

// Reads a decimal as a fraction, with no double in between. The digits are gathered without the
// point, and each one after it lowers the exponent: "1.25E3" gives 125 and -2 + 3 = 1, that is
// 1250; ".5" gives 5/10, reduced to 1/2. On false, valor is left untouched.
bool DecimalExacto(const std::string& texto, fmpq_t valor) {
  std::size_t i = 0;
  const bool negativo = i < texto.size() && texto[i] == '-';
  if (negativo || (i < texto.size() && texto[i] == '+')) ++i;
  std::string cifras;
  long exponente = 0;
  bool punto = false;
  for (; i < texto.size() && (std::isdigit(static_cast<unsigned char>(texto[i])) || texto[i] == '.'); ++i) {
    if (texto[i] == '.') {
      if (punto) return false;
      punto = true;
    } else {
      cifras += texto[i];
      if (punto) --exponente;
    }
  }
  if (cifras.empty()) return false;
  if (i < texto.size() && (texto[i] == 'E' || texto[i] == 'e')) {
    char* fin = nullptr;
    const long e = std::strtol(texto.c_str() + i + 1, &fin, 10);
    // An exponent without digits, with anything after it or beyond 400 is refused; the last bound
    // keeps the power of ten below small.
    if (fin == texto.c_str() + i + 1 || *fin != '\0' || std::labs(e) > 400) return false;
    exponente += e;
  } else if (i != texto.size()) {
    return false;
  }
  Entero n, p, diez;
  fmpz_set_str(n.v, cifras.c_str(), 10);
  if (negativo) fmpz_neg(n.v, n.v);
  fmpz_set_ui(diez.v, 10);
  fmpz_pow_ui(p.v, diez.v, static_cast<ulong>(std::labs(exponente)));
  if (exponente >= 0) {
    fmpz_mul(n.v, n.v, p.v);
    fmpz_one(p.v);
  }
  fmpq_set_fmpz_frac(valor, n.v, p.v);
  return true;
}

namespace {

// The number literals of a text, as written: "12", ".5", "1.5E-07".
std::vector<std::string> Literales(const std::string& texto) {
  std::vector<std::string> l;
  const auto cifra = [&](std::size_t i) { return i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i])); };
  for (std::size_t i = 0; i < texto.size();) {
    if (std::isalpha(static_cast<unsigned char>(texto[i]))) {  // a name, digits and all
      while (i < texto.size() && std::isalnum(static_cast<unsigned char>(texto[i]))) ++i;
      continue;
    }
    if (!cifra(i) && !(texto[i] == '.' && cifra(i + 1))) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (cifra(j) || (j < texto.size() && texto[j] == '.')) ++j;
    // The E belongs to the number only when digits follow, with or without a sign. In "3EXP(" the
    // literal is "3" and the rest is then skipped as a name.
    if (j < texto.size() && (texto[j] == 'E' || texto[j] == 'e')) {
      std::size_t k = j + 1;
      if (k < texto.size() && (texto[k] == '+' || texto[k] == '-')) ++k;
      if (cifra(k)) {
        while (cifra(k)) ++k;
        j = k;
      }
    }
    l.push_back(texto.substr(i, j - i));
    i = j;
  }
  return l;
}

// The exact value of a register: the literal of the text it was read from when every literal that
// the check writes as this number text is the same number, else the decimal the number text shows.
bool ValorRegistro(double v, const std::vector<std::string>& literales, fmpq_t valor) {
  // The register holds a double, so digits the text had beyond its precision survive only in the
  // literal. Two different literals that share one number text, such as 1.00000000000000001 and
  // 1.00000000000000002, cannot be told apart, and the decimal of the number text is taken for
  // both.
  const std::string texto = TextoNumero(v);
  bool hallado = false;
  Racional otro;
  for (const std::string& l : literales) {
    try {
      if (TextoNumero(ValorDecimal(l)) != texto) continue;
    } catch (const FalloEjecucion&) {
      continue;
    }
    if (!DecimalExacto(l, otro.v)) continue;
    if (!hallado) {
      fmpq_set(valor, otro.v);
      hallado = true;
    } else if (!fmpq_equal(valor, otro.v)) {
      hallado = false;
      break;
    }
  }
  if (hallado) return true;
  return DecimalExacto(texto, valor);
}

}  // namespace

// Register 0 starts as the polynomial X and registers 1 to NumRegistros as constants; the answer
// is the destination of the last instruction. Registers and instructions count from 1, which is
// why each count must be below the size of its vector. An operation other than the five arithmetic
// ones, or a failure on the way, gives nullopt.
std::optional<FuncionExacta> CargaExacta(const TablaInstrucciones& tabla, const std::string& escrito) {
  const std::vector<std::string> literales = Literales(escrito);
  const int registros = tabla.NumRegistros;
  if (registros < 0 || static_cast<std::size_t>(registros) >= tabla.Registros.size() || tabla.NumInstrucciones < 1 ||
      static_cast<std::size_t>(tabla.NumInstrucciones) >= tabla.Instrucciones.size())
    return std::nullopt;
  try {
    std::vector<FuncionExacta> r(static_cast<std::size_t>(registros) + 1);
    PolinomioExacto x;
    fmpq_poly_set_coeff_si(x.get(), 1, 1);
    r[0] = Polinomio(x);
    for (int i = 1; i <= registros; ++i) {
      Racional c;
      if (!ValorRegistro(tabla.Registros[i], literales, c.v)) return std::nullopt;
      PolinomioExacto p;
      fmpq_poly_set_fmpq(p.get(), c.v);
      r[i] = Polinomio(p);
    }
    auto registro = [&](std::int16_t k) -> FuncionExacta& {
      if (k < 0 || k > registros) throw SinForma{};
      return r[static_cast<std::size_t>(k)];
    };
    for (int k = 1; k <= tabla.NumInstrucciones; ++k) {
      CompruebaCancelacion();
      const Instruccion& ins = tabla.Instrucciones[k];
      // Copies, not references: the destination may be the same register as an operand.
      const FuncionExacta a = registro(ins.Operando1), b = registro(ins.Operando2);
      FuncionExacta& destino = registro(ins.Destino);
      switch (ins.Operacion) {
        case OpSuma: destino = Suma(a, b, false); break;
        case OpResta: destino = Suma(a, b, true); break;
        case OpProducto: destino = Producto(a, b); break;
        case OpDivision: destino = Division(a, b); break;
        case OpPotencia: destino = Potencia(a, b); break;
        default: return std::nullopt;
      }
      Comprueba(destino);
    }
    return registro(tabla.Instrucciones[tabla.NumInstrucciones].Destino);
  } catch (const SinForma&) {
    return std::nullopt;
  } catch (const FalloEjecucion&) {
    return std::nullopt;
  }
}

// Each coefficient passes through its decimal text, so a 0.1 becomes 1/10 and not the binary
// fraction of the double. Terms of equal exponent are added; an exponent that is not whole, is
// negative or exceeds GradoMaximo gives nullopt.
std::optional<PolinomioExacto> LeePolinomioExacto(const std::string& texto) {
  const ListaTerminos t = LeeTerminos(texto);
  PolinomioExacto p;
  Racional c, suma;
  for (std::size_t i = 1; i < t.size(); ++i) {
    const double e = t[i].Exponente;
    if (e != std::trunc(e) || e < 0 || e > GradoMaximo) return std::nullopt;
    if (!DecimalExacto(TextoNumero(t[i].Coeficiente), c.v)) return std::nullopt;
    fmpq_poly_get_coeff_fmpq(suma.v, p.get(), static_cast<long>(e));
    fmpq_add(suma.v, suma.v, c.v);
    fmpq_poly_set_coeff_fmpq(p.get(), static_cast<long>(e), suma.v);
  }
  return p;
}

// Finds the polynomials that the arithmetic left written as quotients: (1/X)*X is stored as X/X
// and comes out here as 1.
std::optional<PolinomioExacto> ComoPolinomio(const FuncionExacta& f) {
  if (!f.cociente) return f.n;
  if (f.d.EsCero()) return std::nullopt;
  PolinomioExacto c, r;
  fmpq_poly_divrem(c.get(), r.get(), f.n.get(), f.d.get());
  if (!r.EsCero()) return std::nullopt;
  return c;
}

// Starts from zero, whose greatest common divisor with p is p made monic, so the first operand
// needs no special case; an empty list gives zero.
PolinomioExacto McdExacto(const std::vector<PolinomioExacto>& operandos) {
  PolinomioExacto g;
  bool enteros = true;
  for (const PolinomioExacto& p : operandos) {
    fmpq_poly_gcd(g.get(), g.get(), p.get());
    enteros = enteros && p.CoeficientesEnteros();
  }
  // With whole coefficients in every operand the monic result is rescaled to whole coefficients
  // without a common factor: X + 1/2 becomes 2X + 1. Otherwise it stays monic.
  if (enteros && !g.EsCero()) {
    PoliEntero n;
    fmpq_poly_get_numerator(n.get(), g.get());
    fmpz_poly_primitive_part(n.get(), n.get());
    fmpq_poly_set_fmpz_poly(g.get(), n.get());
  }
  return g;
}

std::string TextoNormalExacto(const PolinomioExacto& p) {
  if (p.EsCero()) return "0";
  std::string s;
  Racional c;
  for (long i = p.Grado(); i >= 0; --i) {
    fmpq_poly_get_coeff_fmpq(c.v, p.get(), i);
    if (fmpq_is_zero(c.v)) continue;
    const double v = fmpq_get_d(c.v);
    // An exact coefficient can exceed the range of a double, which the text cannot show.
    if (!std::isfinite(v)) LanzaFallo(FalloDesbordamiento);
    AnadeTermino(s, v, static_cast<double>(i));
  }
  return SimplificaSignos(s);
}

std::string TextoExacto(Calculo& cal, const PolinomioExacto& p) { return FormatoPolinomio(cal, TextoNormalExacto(p)); }

// Divides by X - r, with r taken as the exact value of the double, and drops the remainder that a
// rounded root leaves: X^2-2 by X-1.5 gives X+1.5 and loses 0.25.
PolinomioExacto DivideAproximado(const PolinomioExacto& p, double r) {
  Racional v;
  DesdeDoble(v.v, r);
  fmpq_neg(v.v, v.v);
  PolinomioExacto lineal, q;
  fmpq_poly_set_coeff_si(lineal.get(), 1, 1);
  fmpq_poly_set_coeff_fmpq(lineal.get(), 0, v.v);
  fmpq_poly_div(q.get(), p.get(), lineal.get());
  return q;
}

std::optional<std::vector<RaizReal>> RaicesReales(const PolinomioExacto& p, double a, double b) {
  // nullopt means the question was not taken on: the zero polynomial, too large a one, or ends
  // that are not finite and in order. An empty list means there are no roots between a and b, as
  // for a non-zero constant.
  if (p.EsCero() || p.Grado() > 400 || !std::isfinite(a) || !std::isfinite(b) || !(a <= b)) return std::nullopt;
  PoliEntero n;
  fmpq_poly_get_numerator(n.get(), p.get());
  if (std::labs(fmpz_poly_max_bits(n.get())) > 20000) return std::nullopt;
  Racional lo, hi;
  DesdeDoble(lo.v, a);
  DesdeDoble(hi.v, b);
  std::vector<RaizReal> raices;
  if (p.Grado() < 1) return raices;
  struct Factores {
    fmpz_poly_factor_t f;
    Factores() { fmpz_poly_factor_init(f); }
    ~Factores() { fmpz_poly_factor_clear(f); }
  } guarda;
  fmpz_poly_factor_struct* factores = guarda.f;
  // Equal factors are gathered into one entry whose multiplicity is not read, so a repeated root
  // appears once. Irreducible factors are also square-free, which CadenaSturm requires.
  fmpz_poly_factor(factores, n.get());
  for (slong i = 0; i < factores->num; ++i) {
    PoliEntero f;
    fmpz_poly_set(f.get(), factores->p + i);
    if (fmpz_poly_degree(f.get()) == 1) {
      Racional r;
      fmpz_t menos;
      fmpz_init(menos);
      fmpz_neg(menos, f.get()->coeffs);
      // The factor is c0 + c1 X, with root -c0/c1: 2X-1 gives 1/2 and is kept as the monic X -
      // 1/2. The range test on the exact fraction includes both ends.
      fmpq_set_fmpz_frac(r.v, menos, f.get()->coeffs + 1);
      fmpz_clear(menos);
      if (fmpq_cmp(r.v, lo.v) < 0 || fmpq_cmp(r.v, hi.v) > 0) continue;
      RaizReal raiz;
      raiz.valor = fmpq_get_d(r.v);
      raiz.exacta = true;
      fmpq_poly_set_fmpz_poly(raiz.factor.get(), f.get());
      fmpq_poly_make_monic(raiz.factor.get(), raiz.factor.get());
      raices.push_back(std::move(raiz));
    } else {
      AislaRaices(f, lo.v, hi.v, raices);
    }
  }
  std::sort(raices.begin(), raices.end(), [](const RaizReal& x, const RaizReal& y) { return x.valor < y.valor; });
  return raices;
}

}  // namespace dorvalis
