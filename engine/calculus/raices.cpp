#include "engine/calculus/raices.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/expression/expresion.h"
#include "engine/expression/programa.h"

namespace dorvalis {

namespace {

// An addition of the search; beyond the double range it is the overflow failure.
double Suma(double x, double h) {
  const double s = x + h;
  if (!std::isfinite(s)) LanzaFallo(FalloDesbordamiento);
  return s;
}

// The signs of the function at the points the search asks for. Asked at x with the step h while
// it scans, it foresees that the scan goes on to x + h, x + h + h, ... (added as the scan adds
// them) and evaluates those points a block at a time; a point that is not the one foreseen starts
// over there with one point, and each block used to its end doubles the next. While the step is
// halved the next point depends on this one's sign, so it evaluates only the point asked for.
// Evaluating a point changes nothing, so the points evaluated ahead and never asked for leave no
// trace, except in a function that draws random numbers: that one is evaluated only at the points
// asked for, in order.
class Muestreo {
 public:
  explicit Muestreo(const ProgramaEvaluacion& programa) : programa_(programa) {}

  // False for an undefined point, else the sign in signo. escanea: the scan goes on with the step h.
  bool Signo(double x, double h, int& signo, bool escanea = true) {
    if (siguiente_ >= cuantos_ || std::bit_cast<std::uint64_t>(x) != std::bit_cast<std::uint64_t>(x_[siguiente_]))
      Llena(x, h,
            escanea && siguiente_ >= cuantos_ && cuantos_ > 0 && !programa_.ConAzar ? std::min(2 * cuantos_, Bloque)
                                                                                   : 1);
    const std::size_t j = siguiente_++;
    const double v = valores_[j];
    if (codigos_[j] != 0 || std::isnan(v)) return false;
    signo = (v > 0) - (v < 0);
    return true;
  }

 private:
  static constexpr std::size_t Bloque = 64;

  void Llena(double x, double h, std::size_t n) {
    cuantos_ = 0;
    siguiente_ = 0;
    for (double v = x; cuantos_ < n;) {
      x_[cuantos_++] = v;
      v += h;
      if (!std::isfinite(v)) break;
    }
    if (cuantos_ == 1) {
      // A point alone, as the halving of the step asks for them, runs on registers of its own
      // instead of the rows of a block.
      codigos_[0] = 0;
      valores_[0] = Evalua(programa_, x_[0], codigos_[0]);
      return;
    }
    EvaluaBloque(programa_, x_, valores_, codigos_, cuantos_);
  }

  const ProgramaEvaluacion& programa_;
  double x_[Bloque] = {}, valores_[Bloque] = {};
  std::int16_t codigos_[Bloque] = {};
  std::size_t cuantos_ = 0, siguiente_ = 0;
};

}  // namespace

std::string TextoRaiz(Calculo& cal, double x) {
  double r = Redondea(x, cal.CifrasRedondeo);
  if (r == 0) r = 0;  // no "-0" for a root met from the left
  return TextoEspaciado(r);
}

std::string BuscaRaices(Calculo& cal, const FuncionCompilada& funcion, double a, double b, double h) {
  double raiz = 0;
  return BuscaRaices(cal, funcion, a, b, h, raiz);
}

std::string BuscaRaices(Calculo& cal, const FuncionCompilada& funcion, double a, double b, double h, double& raiz) {
  cal.CodigoError = 0;
  if (!std::isfinite(a) || !std::isfinite(b) || std::isinf(h)) LanzaFallo(FalloDesbordamiento);
  if (!(h > 0)) return NoSeHalloSolucion;  // a scan that cannot advance finds nothing
  b = Suma(b, h);
  Muestreo muestreo(funcion.Programa());

  // Reference sign at the first defined point.
  double x = a;
  int s0 = 0;
  while (x <= b) {
    CompruebaCancelacion();
    if (muestreo.Signo(x, h, s0)) break;
    const double siguiente = Suma(x, h);
    if (siguiente == x) return NoSeHalloSolucion;
    x = siguiente;
  }

  // Scan, then refine in [p, cambio], where cambio is the last point whose sign differed.
  double p = x;
  double cambio = 0;
  bool acotada = false;
  for (;;) {
    CompruebaCancelacion();
    if (x > b) return NoSeHalloSolucion;
    x = Suma(p, h);
    // Rounding can carry p + h past the point where the change was seen; the bracket holds it.
    if (acotada && x > cambio) x = cambio;
    if (x == p) {
      // Without a bracket a step that does not move would call an unexamined point a root.
      if (!acotada) return NoSeHalloSolucion;
      raiz = x;
      return TextoRaiz(cal, x);
    }
    int s = 0;
    if (!muestreo.Signo(x, h, s, !acotada) || s == s0) {
      p = x;
      continue;
    }
    h /= 2;
    cambio = x;
    acotada = true;
  }
}

}  // namespace dorvalis
