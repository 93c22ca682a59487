// Common factors, common multiples, simplification and factorisation where the rounded text
// arithmetic goes wrong, against the exact answers; and random products against exact arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <flint/fmpq_poly.h>
#include <flint/fmpz_poly.h>

#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/polynomial/polinomio.h"
#include "operaciones/racionales.h"
#include "operaciones/registro.h"
#include "platform/consola/caja_memoria.h"
#include "platform/prueba/servicios_grabados.h"
#include "workbench/mesa.h"

namespace dorvalis {
namespace {

const std::string Mcd = "Máximo común divisor función racional";
const std::string Mcm = "Mínimo común múltiplo función racional";
const std::string Simplificar = "Simplificar función racional";
const std::string Factorizar = "Factorizar función racional";

class Exactos : public ::testing::Test {
 protected:
  void SetUp() override {
    mesa.txtSalida = &caja;
  }
  void TearDown() override { mesa.txtSalida = nullptr; }

  // What the operation appends after its label ("'...hallado :"), every line of it; the
  // operation must show no message.
  std::string Responde(const std::string& operacion, const std::string& texto) {
    servicios.Olvida();
    caja.PonTexto(texto);
    caja.Selecciona(0, 0);
    EjecutaInstrucciones(mesa, operacion);
    EXPECT_TRUE(servicios.Textos().empty()) << operacion << " on " << texto << ": " << servicios.Textos()[0];
    const std::string t = caja.Texto();
    const auto dos = t.find(':', texto.size());
    return dos == std::string::npos ? t : t.substr(dos + 1);
  }

  ServiciosGrabados servicios;
  CajaMemoria caja;
  Mesa mesa;
};

// The expanded product of (X - r) over the roots, with exact integer coefficients as the user
// would paste them from a computer algebra system.
std::string ProductoExpandido(const std::vector<int>& raices) {
  fmpz_poly_t p, f;
  fmpz_poly_init(p);
  fmpz_poly_init(f);
  fmpz_poly_one(p);
  for (int r : raices) {
    fmpz_poly_zero(f);
    fmpz_poly_set_coeff_si(f, 1, 1);
    fmpz_poly_set_coeff_si(f, 0, -r);
    fmpz_poly_mul(p, p, f);
  }
  std::string s;
  for (slong e = fmpz_poly_degree(p); e >= 0; --e) {
    fmpz* c = p->coeffs + e;
    if (fmpz_is_zero(c)) continue;
    char* cifras = fmpz_get_str(nullptr, 10, c);
    std::string t = cifras;
    flint_free(cifras);
    if (t[0] != '-' && !s.empty()) s += "+";
    s += t + (e > 0 ? "*X^" + std::to_string(e) : "");
  }
  fmpz_poly_clear(p);
  fmpz_poly_clear(f);
  return s;
}

std::string Factores(const std::vector<int>& raices) {
  std::string f;
  for (int r : raices) {
    if (!f.empty()) f += "*";
    f += r == 0 ? "X" : r < 0 ? "(X+" + std::to_string(-r) + ")" : "(X-" + std::to_string(r) + ")";
  }
  return f;
}

std::vector<int> Desde(int a, int b) {
  std::vector<int> r;
  for (int k = a; k <= b; ++k) r.push_back(k);
  return r;
}

TEST_F(Exactos, CommonFactorsEuclidMissesAreFoundAtEveryRounding) {
  const std::string par = "(X+4)*(X-2)*X*(X+5)*(X-1)*(X-4),(X+4)*(X-2)*(X+6)*(X+1)";
  const std::string x3a20 =
      "X^20-60*X^19+1710*X^18-30780*X^17+392445*X^16-3767472*X^15+28256040*X^14-169536240*X^13+826489170*X^12-"
      "3305956680*X^11+10909657044*X^10-29753610120*X^9+66945622770*X^8-123591918960*X^7+185387878440*X^6-"
      "222465454128*X^5+208561363245*X^4-147219785820*X^3+73609892910*X^2-23245229340*X+3486784401";
  struct Caso {
    const std::string& operacion;
    std::string texto, respuesta;
  };
  const Caso casos[] = {
      {Mcd, par, "X^2+2*X-8"},
      {Mcd, "(X+1)^18*(X-1)^12,(X+1)^12*(X-1)^18",
       "X^24-12*X^22+66*X^20-220*X^18+495*X^16-792*X^14+924*X^12-792*X^10+495*X^8-220*X^6+66*X^4-12*X^2+1"},
      // Inputs that are not integer polynomials: the monic divisor.
      {Mcd, "(X/2+1/2)^16,(X/2+1/2)^8*(X-1)", "X^8+8*X^7+28*X^6+56*X^5+70*X^4+56*X^3+28*X^2+8*X+1"},
      {Mcm, par, "X^8+9*X^7-9*X^6-213*X^5-120*X^4+1164*X^3+128*X^2-960*X"},
      {Simplificar, "(X+4)*(X-2)*X*(X+5)*(X-1)*(X-4)/((X+4)*(X-2)*(X+6)*(X+1))", "(X^4-21*X^2+20*X)/(X^2+7*X+6)"},
      {Simplificar, "(X-3)^30/(X-3)^10", x3a20},
  };
  for (int cifras : {0, 8, 15}) {
    mesa.cal.CifrasRedondeo = static_cast<std::int16_t>(cifras);
    for (const Caso& c : casos) EXPECT_EQ(Responde(c.operacion, c.texto), c.respuesta) << c.texto << " at " << cifras;
  }
}

TEST_F(Exactos, AnswersEuclidGetsRightStayAsTheyWere) {
  // Euclid's scale; typed decimals with no exact common factor keep Euclid's constant.
  EXPECT_EQ(Responde(Mcd, "X^2-1,X^2+2*X+1"), "-2*X-2");
  EXPECT_EQ(Responde(Mcd, "X^2-2,X-1.41421356"), "-1E-08");
  EXPECT_EQ(Responde(Mcm, "X^2-2,X-1.41421356"), "-100000000*X^3+141421356*X^2+200000000*X-282842712");
  EXPECT_EQ(Responde(Mcm, "X-1,X+1"), "-.5*X^2+.5");
  EXPECT_EQ(Responde(Simplificar, "(X^2-1)/(X^2+2*X+1)"), "(X-1)/(X+1)");
  EXPECT_EQ(Responde(Simplificar, "(2*X+2)/(4*X^2+2)"), "(X+1)/(2*X^2+1)");
  EXPECT_EQ(Responde(Factorizar, "X^3-2*X,-1,2"), "X*(X-1.41421356)*(X+1.41421356)");
  EXPECT_EQ(Responde(Factorizar, "(X+1)^3,-5,5"), "(X+1)*(X^2+2*X+1)");
  EXPECT_EQ(Responde(Factorizar, "X^2-2,-3,3"), "(X+1.41421356)*(X-1.41421356)");
}

TEST_F(Exactos, FactorisationGivesIntegerRootsExactlyAtHighDegree) {
  // Pasted with its exact integer coefficients, which doubles cannot hold.
  // The factors run from the start of the interval: (X+19) first.
  const std::vector<int> r40 = Desde(-19, 20), r60 = Desde(-29, 30);
  for (int cifras : {0, 8, 15}) {
    mesa.cal.CifrasRedondeo = static_cast<std::int16_t>(cifras);
    EXPECT_EQ(Responde(Factorizar, ProductoExpandido(r40) + ",-20,21"), Factores(r40)) << cifras;
    EXPECT_EQ(Responde(Factorizar, ProductoExpandido(r60) + ",-30,31"), Factores(r60)) << cifras;
  }
}

TEST_F(Exactos, FactorisationFindsTheRootsTheSearchSteppedOver) {
  struct Caso {
    std::string texto, respuesta;
  };
  const Caso casos[] = {
      // Double roots where the sign does not change.
      {"(X-2)^2*(X+5)^2*(X-1),-6,6", "(X+5)*(X-1)*(X-2)*(X^2+3*X-10)"},
      {"(X-1)*(X-2)^2,-3,3", "(X-1)*(X-2)*(X-2)"},
      // Irrational double roots: the last factor is divided by them as closely as a double holds them.
      {"(X^2-2)^2*(X-3),-5,5", "(X+1.41421356)*(X-1.41421356)*(X-3)*(X^2-2)"},
      {"((X-2)^2*(X+1))/((X-1)^2*(X+1)),-3,3", "((X+1)*(X-2)*(X-2))/((X+1)*(X-1)*(X-1))"},
  };
  for (const Caso& c : casos) EXPECT_EQ(Responde(Factorizar, c.texto), c.respuesta) << c.texto;
}

TEST_F(Exactos, FactorisationSaysSoWhereTheLastFactorIsTooLargeToSearch) {
  const std::string r = Responde(Factorizar, "X^401-2*X+1,-2,2");
  EXPECT_EQ(r.rfind("(X+1.00274801)*(X-.5)*(X-1)*(X^398", 0), 0u) << r.substr(0, 80);
  const std::string linea = "\r\n'" + std::string(RestoSinSeparar);
  ASSERT_GE(r.size(), linea.size());
  EXPECT_EQ(r.substr(r.size() - linea.size()), linea);
  // A polynomial small enough has its roots separated and says nothing more.
  EXPECT_EQ(Responde(Factorizar, "X^2-1,-3,3"), "(X+1)*(X-1)");
}

// ---- Random products against exact arithmetic ------------------------------------------------

using Raices = std::vector<double>;  // integers and halves, exact in a double

std::string TextoProducto(const Raices& raices) {
  std::string f;
  for (double r : raices) {
    if (!f.empty()) f += "*";
    f += r == 0 ? "X" : r < 0 ? "(X+" + TextoNumero(-r) + ")" : "(X-" + TextoNumero(r) + ")";
  }
  return f;
}

// The multiset operations the exact answers are made of.
std::map<double, int> Cuenta(const Raices& r) {
  std::map<double, int> c;
  for (double x : r) ++c[x];
  return c;
}

Raices Comunes(const Raices& a, const Raices& b, bool todas) {
  std::map<double, int> ca = Cuenta(a), cb = Cuenta(b);
  Raices r;
  for (const auto& [x, n] : ca) {
    const int m = cb.count(x) ? cb[x] : 0;
    r.insert(r.end(), static_cast<std::size_t>(todas ? std::max(n, m) : std::min(n, m)), x);
  }
  if (todas)
    for (const auto& [x, m] : cb)
      if (!ca.count(x)) r.insert(r.end(), static_cast<std::size_t>(m), x);
  return r;
}

Raices Menos(const Raices& a, const Raices& b) {
  std::map<double, int> cb = Cuenta(b);
  Raices r;
  for (double x : a)
    if (cb[x] > 0) --cb[x];
    else r.push_back(x);
  return r;
}

long double Valor(const Raices& r, long double x) {
  long double v = 1;
  for (double y : r) v *= x - y;
  return v;
}

// The value of a polynomial text at x, and its degree (-1 for 0).
long double ValorTexto(const std::string& t, long double x, double& grado) {
  const ListaTerminos terminos = LeeTerminos(t);
  long double v = 0;
  grado = -1;
  for (std::size_t i = 1; i < terminos.size(); ++i) {
    if (terminos[i].Coeficiente == 0) continue;
    v += terminos[i].Coeficiente * std::pow(x, static_cast<long double>(terminos[i].Exponente));
    grado = std::max(grado, terminos[i].Exponente);
  }
  return v;
}

// Points between the roots (which are multiples of one half).
const long double Puntos[] = {-5.37L, -3.11L, -1.29L, .23L, 1.71L, 3.83L, 5.19L};

// The exact coefficients of the product of X - r, lowest first.
std::vector<double> Coeficientes(const Raices& raices) {
  fmpq_poly_t p, f;
  fmpq_poly_init(p);
  fmpq_poly_init(f);
  fmpq_poly_one(p);
  fmpq_t r;
  fmpq_init(r);
  for (double x : raices) {
    fmpq_set_si(r, static_cast<slong>(-2 * x), 2);
    fmpq_poly_zero(f);
    fmpq_poly_set_coeff_si(f, 1, 1);
    fmpq_poly_set_coeff_fmpq(f, 0, r);
    fmpq_poly_mul(p, p, f);
  }
  std::vector<double> c(static_cast<std::size_t>(fmpq_poly_length(p)));
  for (slong i = 0; i < fmpq_poly_length(p); ++i) {
    fmpq_poly_get_coeff_fmpq(r, p, i);
    c[static_cast<std::size_t>(i)] = fmpq_get_d(r);
  }
  fmpq_clear(r);
  fmpq_poly_clear(p);
  fmpq_poly_clear(f);
  return c;
}

// Whether the answer is what some constant multiple of the exact polynomial shows at 8 decimals:
// every coefficient within half a unit of the last decimal (and the double's own rounding) of
// c times the exact one, for one c.
::testing::AssertionResult Proporcional(const std::string& respuesta, const Raices& exactas) {
  const std::vector<double> t = Coeficientes(exactas);
  std::vector<double> a(t.size(), 0.0);
  const ListaTerminos terminos = LeeTerminos(respuesta);
  for (std::size_t i = 1; i < terminos.size(); ++i) {
    const double e = terminos[i].Exponente;
    if (e != std::trunc(e) || e < 0 || e >= static_cast<double>(t.size()))
      return ::testing::AssertionFailure() << respuesta << " has a term X^" << e << " that "
                                           << TextoProducto(exactas) << " lacks";
    a[static_cast<std::size_t>(e)] += terminos[i].Coeficiente;
  }
  if (a.back() == 0) return ::testing::AssertionFailure() << respuesta << " has not the degree of " << TextoProducto(exactas);
  double desde = -INFINITY, hasta = INFINITY;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const double h = 5e-9 * (1 + 1e-6) + 1e-13 * std::fabs(a[i]);
    if (t[i] == 0) {
      if (std::fabs(a[i]) > h) desde = INFINITY;
      continue;
    }
    const double x = (a[i] - h) / t[i], y = (a[i] + h) / t[i];
    desde = std::max(desde, std::min(x, y));
    hasta = std::min(hasta, std::max(x, y));
  }
  if (desde > hasta) return ::testing::AssertionFailure() << respuesta << " is no multiple of " << TextoProducto(exactas);
  return ::testing::AssertionSuccess();
}

TEST_F(Exactos, RandomProductsAgreeWithExactArithmetic) {
  std::mt19937 azar(20261219);
  const auto raiz = [&] {
    const int k = std::uniform_int_distribution<int>(-12, 12)(azar);
    return std::bernoulli_distribution(.5)(azar) ? k / 2.0 : static_cast<double>(k / 2);
  };
  const auto cuantas = [&](int hasta) { return std::uniform_int_distribution<int>(0, hasta)(azar); };
  for (int caso = 0; caso < 60; ++caso) {
    Raices comun(static_cast<std::size_t>(cuantas(6)));
    for (double& r : comun) r = raiz();
    Raices a = comun, b = comun;
    for (int i = cuantas(12 - static_cast<int>(comun.size())); i > 0 || a.empty(); --i) a.push_back(raiz());
    for (int i = cuantas(12 - static_cast<int>(comun.size())); i > 0 || b.empty(); --i) b.push_back(raiz());
    std::shuffle(a.begin(), a.end(), azar);
    std::shuffle(b.begin(), b.end(), azar);
    const std::string ta = TextoProducto(a), tb = TextoProducto(b);
    SCOPED_TRACE(ta + " and " + tb);
    const Raices g = Comunes(a, b, false);

    EXPECT_TRUE(Proporcional(Responde(Mcd, ta + "," + tb), g));
    const std::string m = Responde(Mcm, ta + "," + tb);
    EXPECT_FALSE(EsCociente(m)) << m;
    EXPECT_TRUE(Proporcional(m, Comunes(a, b, true)));

    // The simplification has the value of the quotient and no more degree than it with every
    // common factor cancelled.
    const std::string s = Responde(Simplificar, "(" + ta + ")/(" + tb + ")");
    std::string n, d;
    SeparaFuncionRacional(s, n, d);
    const Raices na = Menos(a, g), nb = Menos(b, g);
    double gn = 0, gd = 0;
    for (long double x : Puntos) {
      const long double esperado = Valor(na, x) / Valor(nb, x);
      const long double valor = ValorTexto(n, x, gn) / (d.empty() ? 1 : ValorTexto(d, x, gd));
      EXPECT_NEAR(static_cast<double>(valor / esperado), 1, 1e-6) << s << " at " << static_cast<double>(x);
    }
    EXPECT_LE(gn + (d.empty() ? 0 : gd), static_cast<double>(na.size() + nb.size())) << s;

    // Every root in the interval is a factor, written exactly, and the product is the polynomial.
    const std::string f = Responde(Factorizar, ta + ",-6.5,6.5");
    for (double r : a) {
      const std::string factor = r == 0 ? "X" : r < 0 ? "(X+" + TextoNumero(-r) + ")" : "(X-" + TextoNumero(r) + ")";
      EXPECT_NE(f.find(factor), std::string::npos) << f << " lacks " << factor;
    }
    Calculo cal;
    const FuncionCompilada producto = CompilaFuncion(cal, f);
    for (long double x : Puntos) {
      double v = 0;
      ASSERT_TRUE(ValorEn(cal, producto, static_cast<double>(x), v)) << f;
      EXPECT_NEAR(v / static_cast<double>(Valor(a, x)), 1, 1e-6) << f << " at " << static_cast<double>(x);
    }
  }
}

}  // namespace
}  // namespace dorvalis
