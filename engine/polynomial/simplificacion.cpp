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

std::string SimplificaFuncionRacional(Calculo& cal, std::string n, std::string d) {
  if (d.empty()) return n;
  // Zero over anything is zero; the greatest common divisor with 0 would divide by zero.
  if (FormatoPolinomio(cal, n) == "0") return "0";
  const std::string g = McdPolinomios(cal, n, d);
  std::string cociente, resto;
  DividePolinomios(cal, n, g, cociente, resto, n);
  DividePolinomios(cal, d, g, cociente, resto, d);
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

}  // namespace dorvalis
