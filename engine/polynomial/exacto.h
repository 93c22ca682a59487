// Exact polynomials and rational functions of X with rational coefficients (FLINT), read from the
// same instruction table the text load walks, with every number of the table taken as the exact
// decimal the user wrote (a double cannot hold 5461162762208408), or the one its number text
// shows where the text does not tell. They decide what the text arithmetic, rounded to the decimals
// setting, cannot: whether two polynomials share a factor, and which roots are exact.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <flint/fmpq_poly.h>

#include "engine/expression/calculo.h"
#include "engine/expression/expresion.h"

namespace dorvalis {

// FLINT keeps caches for each thread that only flint_cleanup frees: every thread that works with
// exact polynomials calls it when it ends.
void LimpiaFlintAlTerminarHilo();

// An fmpq_poly_t held as a value.
class PolinomioExacto {
 public:
  PolinomioExacto() {
    LimpiaFlintAlTerminarHilo();
    fmpq_poly_init(p_);
  }
  PolinomioExacto(const PolinomioExacto& o) {
    LimpiaFlintAlTerminarHilo();
    fmpq_poly_init(p_);
    fmpq_poly_set(p_, o.p_);
  }
  PolinomioExacto& operator=(const PolinomioExacto& o) {
    if (this != &o) fmpq_poly_set(p_, o.p_);
    return *this;
  }
  ~PolinomioExacto() { fmpq_poly_clear(p_); }
  fmpq_poly_struct* get() { return p_; }
  const fmpq_poly_struct* get() const { return p_; }
  long Grado() const { return fmpq_poly_degree(p_); }  // -1 for 0
  bool EsCero() const { return fmpq_poly_is_zero(p_) != 0; }
  bool CoeficientesEnteros() const { return fmpz_is_one(fmpq_poly_denref(p_)) != 0; }

 private:
  fmpq_poly_t p_;
};

// n / d as the text load builds it; d is 1 when the load gives a polynomial. Nothing is
// cancelled, except that a quotient that divides exactly is the polynomial quotient.
struct FuncionExacta {
  PolinomioExacto n, d;
  bool cociente = false;
};

// The exact function of a compiled table, its numbers read from the literals of escrito (the
// text as the user wrote it, before the check rewrote its numbers), or nothing when the table holds what has no exact
// form here: a function of a number, a power of X below zero or not whole, or a result too large
// to work with (degree above 4000 or coefficients beyond some 100 000 bits).
std::optional<FuncionExacta> CargaExacta(const TablaInstrucciones& tabla, const std::string& escrito);

// The exact value of a number text ("-1.5E-07", ".25"); false when it is not one.
bool DecimalExacto(const std::string& texto, fmpq_t valor);

// The polynomial whose coefficients are the decimals of a polynomial text, read exactly; nothing
// when an exponent is negative or not whole.
std::optional<PolinomioExacto> LeePolinomioExacto(const std::string& texto);

// The function as a polynomial: n / d when d divides n, nothing otherwise.
std::optional<PolinomioExacto> ComoPolinomio(const FuncionExacta& f);

// The greatest common divisor in the scale the answers show: the primitive integer polynomial
// with positive leading coefficient when every operand has integer coefficients, else monic.
PolinomioExacto McdExacto(const std::vector<PolinomioExacto>& operandos);

// The display form of an exact polynomial (FormatoPolinomio of its coefficients as doubles).
std::string TextoExacto(Calculo& cal, const PolinomioExacto& p);
// The normal-form text "+c*X^e..." of its coefficients as doubles, for the text routines.
std::string TextoNormalExacto(const PolinomioExacto& p);

// The quotient of p by X - r, r taken exactly as the double it is, the remainder dropped: p
// deflated by a root known to a double's precision.
PolinomioExacto DivideAproximado(const PolinomioExacto& p, double r);

// A real root of a polynomial: exact when rational, else a double within 2^-52 of it.
struct RaizReal {
  double valor = 0;
  bool exacta = false;
  PolinomioExacto factor;  // exact roots: X minus the root
};

// The distinct real roots of p from a to b, rising; nothing when p is zero, its degree is above
// 400 or its coefficients are too large to factor here.
std::optional<std::vector<RaizReal>> RaicesReales(const PolinomioExacto& p, double a, double b);

}  // namespace dorvalis
