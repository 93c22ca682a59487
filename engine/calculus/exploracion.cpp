#include "engine/calculus/exploracion.h"

#include <algorithm>
#include <cmath>

#include "engine/calculus/raices.h"
#include "engine/expression/expresion.h"
#include "engine/expression/fallo.h"
#include "engine/expression/funcion.h"

namespace dorvalis {

namespace {

constexpr const char* FinLinea = "\r\n";

// The value at x from a fresh start, whatever an earlier evaluation left.
bool Valor(const FuncionCompilada& funcion, double x, double& valor) {
  std::int16_t codigo = 0;
  const double v = funcion.Evalua(x, codigo);
  if (codigo != 0) return false;
  valor = v;
  return true;
}

// |f − g| at x, or false where either has no value.
bool Distancia(const FuncionCompilada& f, const FuncionCompilada& g, double x, double& distancia) {
  double vf = 0, vg = 0;
  if (!Valor(f, x, vf) || !Valor(g, x, vg)) return false;
  distancia = std::fabs(vf - vg);
  return std::isfinite(distancia);
}

// Whether the change of sign of f − g found at x is a crossing of the two graphs: both have a
// value there, and f − g is smaller there than half a scan step to either side. Through a pole
// or a jump the difference does not shrink towards the point, so that is no crossing.
bool Cruce(const FuncionCompilada& f, const FuncionCompilada& g, double x, double h, double& y) {
  double distancia = 0;
  if (!Distancia(f, g, x, distancia) || !Valor(f, x, y)) return false;
  if (distancia == 0) return true;
  for (const double vecino : {x - h / 2, x + h / 2}) {
    double otra = 0;
    if (Distancia(f, g, vecino, otra) && otra <= distancia) return false;
  }
  return true;
}

// f − g as one text for the root search.
std::string Diferencia(Calculo& cal, const std::string& f, const std::string& g) {
  std::string d = "(" + f + ")-(" + g + ")";
  if (!SintaxisValida(cal, d)) LanzaFallo(FalloArgumento);
  return d;
}

}  // namespace

void DevIntersecciones(Calculo& cal, const std::string& f, const std::string& g, double a, double b, double h,
                       std::string& salida) {
  const FuncionCompilada uno(f), otro(g);
  const FuncionCompilada diferencia = CompilaFuncion(cal, Diferencia(cal, f, g));
  salida += FinLinea;
  salida += FinLinea;
  bool alguna = false;
  const double desde = a;
  TramoAvance tramo(1000);
  for (;;) {
    const double parte = b > desde ? (a - desde) / (b - desde) : 0;
    AvanzaPaso(tramo, static_cast<std::int64_t>(1000 * std::clamp(parte, 0.0, 1.0)));
    double raiz = a;
    const std::string r = BuscaRaices(cal, diferencia, a, b, h, raiz);
    if (r == NoSeHalloSolucion) break;
    if (double y = 0; Cruce(uno, otro, raiz, h, y)) {
      salida += "'X=" + r + " Y=" + TextoRaiz(cal, y) + FinLinea;
      alguna = true;
    }
    // On from one step past the root, never behind it, or the search would find it again.
    const double siguiente = Finito(std::max(ValorDecimal(r), raiz) + h);
    if (!(siguiente > a)) break;
    a = siguiente;
    if (!(a < b)) break;
  }
  cal.CodigoError = 0;
  if (!alguna) salida += "'No se hallaron intersecciones";
}

std::int16_t FilasTabla(double a, double b, double h) {
  if (!(a <= b) || !(h > 0)) LanzaFallo(FalloArgumento);
  // A step that lands on b but for the rounding of the division still counts it.
  const double pasos = std::floor(Finito(Finito(b - a) / h) + 1e-9);
  if (!(pasos < MaximoFilasTabla)) LanzaFallo(FalloDesbordamiento);
  return static_cast<std::int16_t>(pasos + 1);
}

void DevTablaValores(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida) {
  const std::int16_t filas = FilasTabla(a, b, h);
  const FuncionCompilada funcion = CompilaFuncion(cal, f);
  salida += FinLinea;
  salida += FinLinea;
  TramoAvance tramo(filas);
  for (int k = 0; k < filas; ++k) {
    AvanzaPaso(tramo, k);
    const double x = Finito(a + k * h);
    double valor = 0;
    const bool definida = ValorEn(cal, funcion, x, valor);
    salida += "'X=" + TextoRaiz(cal, x) + "    f(X)=" + (definida ? TextoRaiz(cal, valor) : "No definida") + FinLinea;
  }
  cal.CodigoError = 0;
}

}  // namespace dorvalis
