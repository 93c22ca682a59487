#include "engine/polynomial/comunes.h"

#include "engine/expression/expresion.h"
#include "engine/expression/fallo.h"
#include "engine/polynomial/polinomio.h"
#include "engine/polynomial/racional.h"

namespace dorvalis {

namespace {

// The exact polynomials of functions 1..n, or nothing when one is missing, zero or a quotient.
std::optional<std::vector<PolinomioExacto>> Exactos(const std::vector<std::string>& f,
                                                    const std::vector<std::optional<FuncionExacta>>& exactas) {
  if (f.size() < 3 || exactas.size() != f.size()) return std::nullopt;
  std::vector<PolinomioExacto> p;
  for (std::size_t i = 1; i < f.size(); ++i) {
    if (!exactas[i] || EsCociente(f[i])) return std::nullopt;
    std::optional<PolinomioExacto> q = ComoPolinomio(*exactas[i]);
    if (!q || q->EsCero()) return std::nullopt;
    p.push_back(std::move(*q));
  }
  return p;
}

// Euclid on the texts can overflow, or divide by a remainder the rounding left as zero, where every
// polynomial is exactly non-zero: only those failures give way to the exact answer.
bool Desborda(const FalloEjecucion& e) {
  return e.Codigo() == FalloDesbordamiento || e.Codigo() == FalloDivisionCero;
}

}  // namespace

double GradoTexto(Calculo& cal, const std::string& texto) {
  if (FormatoPolinomio(cal, texto) == "0") return -1;
  return TerminoPrincipal(LeeTerminos(texto)).Exponente;
}

std::string McdFunciones(Calculo& cal, const std::vector<std::string>& f,
                         const std::vector<std::optional<FuncionExacta>>& exactas) {
  const auto exactos = Exactos(f, exactas);
  std::string g = f[1];
  try {
    for (std::size_t i = 2; i < f.size(); ++i) g = McdPolinomios(cal, g, f[i]);
  } catch (const FalloEjecucion& e) {
    if (!exactos || !Desborda(e)) throw;
    return TextoExacto(cal, McdExacto(*exactos));
  }
  if (!exactos) return g;
  const PolinomioExacto exacto = McdExacto(*exactos);
  return static_cast<double>(exacto.Grado()) > GradoTexto(cal, g) ? TextoExacto(cal, exacto) : g;
}

std::string McmFunciones(Calculo& cal, const std::vector<std::string>& f,
                         const std::vector<std::optional<FuncionExacta>>& exactas) {
  const auto exactos = Exactos(f, exactas);
  PolinomioExacto me;
  std::vector<long> grados(f.size(), -1);
  if (exactos) {
    me = (*exactos)[0];
    for (std::size_t i = 2; i < f.size(); ++i) {
      const PolinomioExacto g = McdExacto({me, (*exactos)[i - 1]});
      grados[i] = g.Grado();
      fmpq_poly_mul(me.get(), me.get(), (*exactos)[i - 1].get());
      fmpq_poly_div(me.get(), me.get(), g.get());
    }
  }
  bool exacta = false;
  std::string m = f[1];
  try {
    for (std::size_t i = 2; i < f.size(); ++i) {
      const std::string p = MultiplicaRacional(m, f[i]);
      const std::string g = McdPolinomios(cal, m, f[i]);
      if (exactos && static_cast<double>(grados[i]) > GradoTexto(cal, g)) exacta = true;
      std::string cociente, resto, escalado;
      DividePolinomios(cal, p, g, cociente, resto, escalado);
      // An inexact division is shown as the quotient it is, but only at the end: the next
      // greatest common divisor needs a polynomial.
      if (resto == "0" || i + 1 < f.size()) m = FormatoPolinomio(cal, cociente);
      else m = FormatoFuncionRacional(cal, DivideRacional(cal, p, g));
      // A huge constant divisor can round every coefficient away; the product itself is then the
      // common multiple to show, never "0".
      if (m == "0" && FormatoFuncionRacional(cal, p) != "0") m = FormatoFuncionRacional(cal, p);
    }
  } catch (const FalloEjecucion& e) {
    if (!exactos || !Desborda(e)) throw;
    exacta = true;
  }
  // A quotient is no common multiple of polynomials: the division by a greatest common divisor
  // of the right degree but inexact coefficients left a remainder.
  if (exactos && EsCociente(m)) exacta = true;
  return exacta ? TextoExacto(cal, me) : m;
}

}  // namespace dorvalis
