#include "engine/polynomial/simplificacion.h"

#include <cmath>

#include "engine/expression/expresion.h"
#include "engine/integers/enteros.h"
#include "engine/polynomial/polinomio.h"
#include "engine/polynomial/racional.h"
#include "engine/polynomial/texto_polinomio.h"

namespace dorvalis {

namespace {

std::string Reescribe(const ListaTerminos& t, double g) {
  std::string s;
  for (std::size_t i = 1; i < t.size(); ++i) AnadeTermino(s, Finito(t[i].Coeficiente / g), t[i].Exponente);
  return SimplificaSignos(s);
}

}  // namespace

void ReduceCoeficientes(std::string& numerador, std::string& denominador) {
  const ListaTerminos tn = LeeTerminos(numerador), td = LeeTerminos(denominador);
  for (const ListaTerminos* t : {&tn, &td})
    for (std::size_t i = 1; i < t->size(); ++i) {
      const double c = (*t)[i].Coeficiente;
      if (c != std::trunc(c) || std::fabs(c) == 1) return;
    }
  bool primero = true;
  double g = 0;
  for (const ListaTerminos* t : {&tn, &td})
    for (std::size_t i = 1; i < t->size() && (primero || g != 1); ++i) {
      g = primero ? (*t)[i].Coeficiente : Mcd(g, (*t)[i].Coeficiente);
      primero = false;
    }
  // g stays 0 only when every coefficient is 0: nothing to divide by.
  if (g == 1 || g == 0) return;
  numerador = Reescribe(tn, g);
  denominador = Reescribe(td, g);
}

namespace {

// Steps after the cancelling: the integer content, the display forms, a denominator of 1 or -1.
std::string Termina(Calculo& cal, std::string n, std::string d) {
  ReduceCoeficientes(n, d);
  n = FormatoPolinomio(cal, n);
  d = FormatoPolinomio(cal, d);
  if (d == "1") {
    d.clear();
  } else if (d == "-1") {
    d.clear();
    n = FormatoPolinomio(cal, RestaRacional(cal, "0", n));
  } else if (n == "0") {
    d.clear();
  }
  return d.empty() ? n : "(" + n + ")/(" + d + ")";
}

// The degrees of numerator and denominator of an answer, added.
double GradoRespuesta(Calculo& cal, const std::string& r) {
  std::string n, d;
  SeparaFuncionRacional(r, n, d);
  const auto grado = [&](const std::string& t) {
    if (FormatoPolinomio(cal, t) == "0") return -1.0;
    return TerminoPrincipal(LeeTerminos(t)).Exponente;
  };
  return grado(n) + (d.empty() ? 0 : grado(d));
}

}  // namespace

std::string SimplificaFuncionRacional(Calculo& cal, std::string n, std::string d) {
  if (d.empty()) return n;
  // Zero over anything is zero; the greatest common divisor with 0 would divide by zero.
  if (FormatoPolinomio(cal, n) == "0") return "0";
  const std::string g = McdPolinomios(cal, n, d);
  std::string cociente, resto;
  DividePolinomios(cal, n, g, cociente, resto, n);
  DividePolinomios(cal, d, g, cociente, resto, d);
  return Termina(cal, n, d);
}

std::string SimplificaFuncionRacional(Calculo& cal, const std::string& n, const std::string& d,
                                      const std::optional<FuncionExacta>& exacta) {
  if (d.empty() || !exacta || exacta->d.EsCero()) return SimplificaFuncionRacional(cal, n, d);
  PolinomioExacto en = exacta->n, ed = exacta->d;
  PolinomioExacto g;
  fmpq_poly_gcd(g.get(), en.get(), ed.get());
  fmpq_poly_div(en.get(), en.get(), g.get());
  fmpq_poly_div(ed.get(), ed.get(), g.get());
  const double gradoExacto = static_cast<double>(en.EsCero() ? -1 : en.Grado()) + static_cast<double>(ed.Grado());
  std::string hoy;
  try {
    hoy = SimplificaFuncionRacional(cal, n, d);
  } catch (const FalloEjecucion& e) {
    // Overflow, or a remainder the rounding left as zero: the exact parts are both non-zero.
    if (e.Codigo() != FalloDesbordamiento && (e.Codigo() != FalloDivisionCero || exacta->n.EsCero())) throw;
    return Termina(cal, TextoNormalExacto(en), TextoNormalExacto(ed));
  }
  if (GradoRespuesta(cal, hoy) <= gradoExacto) return hoy;
  return Termina(cal, TextoNormalExacto(en), TextoNormalExacto(ed));
}

}  // namespace dorvalis
