#include "engine/calculus/raices.h"

#include <cmath>

#include "engine/expression/expresion.h"

namespace dorvalis {

namespace {

// An addition of the search; beyond the double range it is the overflow failure.
double Suma(double x, double h) {
  const double s = x + h;
  if (!std::isfinite(s)) LanzaFallo(FalloDesbordamiento);
  return s;
}

// Evaluates at x: false for an undefined point (CódigoError cleared), else the sign in signo.
bool Signo(double x, int& signo) {
  EvalúaExpresión(x);
  const double v = ResultadoExpresión();
  if (Expresión.CódigoError != 0 || std::isnan(v)) {
    Expresión.CódigoError = 0;
    return false;
  }
  signo = (v > 0) - (v < 0);
  return true;
}

}  // namespace

std::string TextoRaíz(double x) {
  double r = Redondea(x, Expresión.CifrasRedondeo);
  if (r == 0) r = 0;  // no "-0" for a root met from the left
  return TextoEspaciado(r);
}

std::string BuscaRaíces(double a, double b, double h) {
  double raíz = 0;
  return BuscaRaíces(a, b, h, raíz);
}

std::string BuscaRaíces(double a, double b, double h, double& raíz) {
  Expresión.CódigoError = 0;
  if (!std::isfinite(a) || !std::isfinite(b) || std::isinf(h)) LanzaFallo(FalloDesbordamiento);
  if (!(h > 0)) return NoSeHallóSolución;  // a scan that cannot advance finds nothing
  b = Suma(b, h);

  // Reference sign at the first defined point.
  double x = a;
  int s0 = 0;
  while (x <= b) {
    CompruebaCancelación();
    if (Signo(x, s0)) break;
    const double siguiente = Suma(x, h);
    if (siguiente == x) return NoSeHallóSolución;
    x = siguiente;
  }

  // Scan, then refine in [p, cambio], where cambio is the last point whose sign differed.
  double p = x;
  double cambio = 0;
  bool acotada = false;
  for (;;) {
    CompruebaCancelación();
    if (x > b) return NoSeHallóSolución;
    x = Suma(p, h);
    // Rounding can carry p + h past the point where the change was seen; the bracket holds it.
    if (acotada && x > cambio) x = cambio;
    if (x == p) {
      // Without a bracket a step that does not move would call an unexamined point a root.
      if (!acotada) return NoSeHallóSolución;
      raíz = x;
      return TextoRaíz(x);
    }
    int s = 0;
    if (!Signo(x, s) || s == s0) {
      p = x;
      continue;
    }
    h /= 2;
    cambio = x;
    acotada = true;
  }
}

}  // namespace dorvalis
