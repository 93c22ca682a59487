/*
 * Finds the points of a function by repeated root searches: zeros of f give solutions, zeros of
 * the first derivative give extremes and zeros of the second give inflection points. Each listing
 * routine loops: it reports progress, asks for the next point from a, appends the answer to salida
 * and moves a past the root until a search fails or the interval ends. The single-point routines
 * answer in text, and the loops recognise the kind of answer by its words and read the abscissa
 * back from it, so wording and parsing must change together. The area is a separate trapezoid sum
 * that uses no root search.
 */
#include "engine/calculus/estudio.h"

#include <algorithm>
#include <cmath>

#include "engine/calculus/raices.h"
#include "engine/expression/expresion.h"
#include "engine/expression/programa.h"

namespace dorvalis {

namespace {

constexpr const char* FinLinea = "\r\n";
// Compared whole with the returned text to end the loops, so it doubles as the "nothing found"
// signal.
constexpr const char* SinExtremos = "No hay puntos extremos";
constexpr const char* SinInflexion = "No hay punto de inflexión";
// Must keep the same length in bytes as PrefijoMinimo: DevExtremos cuts either prefix off with the
// size of this one.
const std::string PrefijoMaximo = "Máximo en X=";
const std::string PrefijoMinimo = "Mínimo en X=";
const std::string PrefijoInflexion = "Punto de inflexión en X=";
constexpr const char* SeparaValor = "    f(X)=";

// The value printed beside a point; a zero is written without sign.
std::string TextoValor(double v) { return TextoRegional(v == 0 ? 0.0 : v); }



// How far a scan of [desde, hasta] has come, now that its next search starts at a.
void MideAvance(TramoAvance& tramo, double desde, double hasta, double a) {
  // Progress in thousandths, the size the callers give their TramoAvance: on [0, 10] with a at 2.5
  // it is 250. An empty interval counts as 0 instead of dividing by zero.
  const double parte = hasta > desde ? (a - desde) / (hasta - desde) : 0;
  AvanzaPaso(tramo, static_cast<std::int64_t>(1000 * std::clamp(parte, 0.0, 1.0)));
}

bool Contiene(const std::string& t, const char* parte) { return t.find(parte) != std::string::npos; }

// The start of the next search: one step past the root found, read from its text as printed and
// never behind the unrounded root, or the search would find the same root again. False when the
// start would not move forward (the step is below the precision of the abscissa).
bool Avanza(double& a, double leida, double raiz, double h) {
  // With h = 0.001 and two decimals, a root 1.337 printed as 1.34 gives 1.341; a root 1.333
  // printed as 1.33 gives 1.334, since 1.331 would lie before the root.
  const double siguiente = Finito(std::max(leida, raiz) + h);
  if (!(siguiente > a)) return false;
  a = siguiente;
  return true;
}

// Lists the maxima or the minima. Both kinds come out of the same search, so an extreme of the
// other kind, or a root without classification, is left out of the answer but still moves the
// start forward.
void DevExtremos(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida, bool maximos,
                 std::vector<PuntoHallado>& hallados) {
  salida += FinLinea;
  salida += FinLinea;
  // Kept for the whole loop, so that the searches share one set of derivatives.
  DerivadasFuncion derivadas(f);
  derivadas.Funcion(cal);
  const char* buscado = maximos ? "Má" : "Mí";
  bool alguno = false;
  const double desde = a;
  TramoAvance tramo(1000);
  for (;;) {
    MideAvance(tramo, desde, b, a);
    double raiz = a;
    PuntoHallado punto;
    const std::string t = DevPuntoExtremo(cal, derivadas, a, b, h, &raiz, &punto);
    if (t == SinExtremos) break;
    double leida;
    if (Contiene(t, "Má") || Contiene(t, "Mí")) {
      if (Contiene(t, buscado)) {
        salida += "'" + t + FinLinea;
        alguno = true;
        // An answer with a prefix comes with punto filled in; a bare root leaves it empty, which
        // is why only this branch stores it.
        hallados.push_back(std::move(punto));
      }
      // The text after the prefix still ends in "    f(X)=...", so this relies on ValorDecimal
      // stopping at the end of the leading number.
      leida = ValorDecimal(t.substr(PrefijoMaximo.size()));
    } else {
      leida = ValorDecimal(t);
    }
    // A start exactly at b is still searched, because BuscaRaices extends the interval by one
    // step.
    if (!Avanza(a, leida, raiz, h) || !(a <= b)) break;
  }
  if (!alguno) salida += maximos ? "'No se hallaron máximos" : "'No se hallaron mínimos";
}

}  // namespace

void DevSolucionesReales(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida) {
  std::vector<PuntoHallado> hallados;
  DevSolucionesReales(cal, f, a, b, h, salida, hallados);
}

void DevSolucionesReales(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida,
                         std::vector<PuntoHallado>& hallados) {
  // Compiled before anything is written, so a failure here leaves salida as it was.
  const FuncionCompilada funcion = CompilaFuncion(cal, f);
  salida += FinLinea;
  salida += FinLinea;
  bool alguna = false;
  const double desde = a;
  TramoAvance tramo(1000);
  for (;;) {
    MideAvance(tramo, desde, b, a);
    double raiz = a;
    const std::string r = BuscaRaices(cal, funcion, a, b, h, raiz);
    if (r == NoSeHalloSolucion) break;
    salida += "'Solución en X=" + r + FinLinea;
    alguna = true;
    // The ordinate is 0 by definition of a root and is not evaluated; " 0" is how TextoRaiz writes
    // a zero.
    hallados.push_back({ValorDecimal(r), 0, r, " 0"});
    // The next search starts at least h past this root, so a second root closer than h is not
    // listed. Unlike the extremes, a start equal to b ends the loop.
    if (!Avanza(a, ValorDecimal(r), raiz, h) || !(a < b)) break;
  }
  if (!alguna) salida += "'No se hallaron soluciones";
}

std::string DevPuntoExtremo(Calculo& cal, const std::string& f, double a, double b, double h, double* raiz,
                            PuntoHallado* punto) {
  DerivadasFuncion derivadas(f);
  return DevPuntoExtremo(cal, derivadas, a, b, h, raiz, punto);
}

// Searches for a change of sign of the first derivative, then classifies it by the sign of the
// second: negative is a maximum, positive a minimum.
std::string DevPuntoExtremo(Calculo& cal, DerivadasFuncion& f, double a, double b, double h, double* raiz,
                            PuntoHallado* punto) {
  double x0 = a;
  const std::string r = BuscaRaices(cal, f.Primera(cal), a, b, h, x0);
  // Written before the outcome is tested; when no root is found it holds a, the value x0 started
  // with.
  if (raiz) *raiz = x0;
  if (r == NoSeHalloSolucion) return SinExtremos;

  const FuncionCompilada& d2 = f.Segunda(cal);
  // From here on the printed abscissa is used, not the unrounded one, so the value shown belongs
  // to the X shown.
  const double x = ValorDecimal(r);
  double curvatura;
  // X^4 at 0 ends here: its second derivative is zero there, so the root goes back bare and punto
  // is not touched.
  if (!ValorEn(cal, d2, x, curvatura) || curvatura == 0) return r;
  const bool maximo = curvatura < 0;

  double valor;
  if (!ValorEn(cal, f.Funcion(cal), x, valor)) return r;
  if (punto) *punto = {x, valor, r, TextoValor(valor)};
  return (maximo ? PrefijoMaximo : PrefijoMinimo) + r + SeparaValor + TextoValor(valor);
}

void DevMaximos(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida) {
  std::vector<PuntoHallado> hallados;
  DevMaximos(cal, f, a, b, h, salida, hallados);
}

void DevMaximos(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida,
                std::vector<PuntoHallado>& hallados) {
  DevExtremos(cal, f, a, b, h, salida, true, hallados);
}

void DevMinimos(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida) {
  std::vector<PuntoHallado> hallados;
  DevMinimos(cal, f, a, b, h, salida, hallados);
}

void DevMinimos(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida,
                std::vector<PuntoHallado>& hallados) {
  DevExtremos(cal, f, a, b, h, salida, false, hallados);
}

std::string DevPuntoInflexion(Calculo& cal, const std::string& f, double a, double b, double h, double* raiz,
                              PuntoHallado* punto) {
  DerivadasFuncion derivadas(f);
  return DevPuntoInflexion(cal, derivadas, a, b, h, raiz, punto);
}

// A zero of the second derivative found by its change of sign is already a change of concavity, so
// no further derivative is needed.
std::string DevPuntoInflexion(Calculo& cal, DerivadasFuncion& f, double a, double b, double h, double* raiz,
                              PuntoHallado* punto) {
  double x0 = a;
  const std::string r = BuscaRaices(cal, f.Segunda(cal), a, b, h, x0);
  if (raiz) *raiz = x0;
  if (r == NoSeHalloSolucion) return SinInflexion;

  double valor;
  const double x = ValorDecimal(r);
  // For 1/X the second derivative changes sign at 0, where f has no value; the bare root lets the
  // caller step over it.
  if (!ValorEn(cal, f.Funcion(cal), x, valor)) return r;
  if (punto) *punto = {x, valor, r, TextoValor(valor)};
  return PrefijoInflexion + r + SeparaValor + TextoValor(valor);
}

void DevPuntosInflexion(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida) {
  std::vector<PuntoHallado> hallados;
  DevPuntosInflexion(cal, f, a, b, h, salida, hallados);
}

void DevPuntosInflexion(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida,
                        std::vector<PuntoHallado>& hallados) {
  salida += FinLinea;
  salida += FinLinea;
  bool alguno = false;
  const double desde = a;
  TramoAvance tramo(1000);
  DerivadasFuncion derivadas(f);
  for (;;) {
    MideAvance(tramo, desde, b, a);
    double raiz = a;
    PuntoHallado punto;
    const std::string t = DevPuntoInflexion(cal, derivadas, a, b, h, &raiz, &punto);
    if (t == SinInflexion) break;
    double leida;
    // Only the prefix of a full answer holds a capital "P"; a bare root is just a number.
    if (Contiene(t, "P")) {
      salida += "'" + t + FinLinea;
      alguno = true;
      hallados.push_back(std::move(punto));
      leida = ValorDecimal(t.substr(PrefijoInflexion.size()));
    } else {
      leida = ValorDecimal(t);
    }
    if (!Avanza(a, leida, raiz, h) || !(a <= b)) break;
  }
  if (!alguno) salida += "'No se hallaron puntos de inflexión";
}

// The inner points are a + h to a + 999h and b closes the last strip, so h must be (b - a) / 1000,
// for instance 0.01 on [0, 10]. Parts below the axis add to the area instead of cancelling.
void DevArea(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida) {
  salida += FinLinea;
  salida += FinLinea;
  const FuncionCompilada funcion = CompilaFuncion(cal, f);
  // Trapezoids on |f| over 1000 strips; a point where f is undefined counts 0.
  double y = 0;
  const double ya = ValorEn(cal, funcion, a, y) ? std::fabs(y) : 0;
  const double yb = ValorEn(cal, funcion, b, y) ? std::fabs(y) : 0;
  // The inner points are evaluated in one block first and summed after, in order; the sum and
  // the abscissas fail where they would, an abscissa beyond the range where the block ends.
  constexpr int Internos = 999;
  double x[Internos], valores[Internos];
  std::int16_t codigos[Internos];
  int listos = 0;
  while (listos < Internos) {
    const double kh = (listos + 1) * h;
    const double v = a + kh;
    if (!std::isfinite(kh) || !std::isfinite(v)) break;
    x[listos++] = v;
  }
  funcion.EvaluaBloque(x, valores, codigos, static_cast<std::size_t>(listos));
  double s = 0;
  for (int k = 1; k <= Internos; ++k) {
    // Must come before the read of codigos: the entries past listos were never filled, and Finito
    // fails here on the same abscissa that ended the block.
    if (k > listos) Finito(a + Finito(k * h));
    if (codigos[k - 1] == 0) s = Finito(s + std::fabs(valores[k - 1]));
  }
  // For f = X on [0, 1000] with h = 1, the ends add 1000 and s is 499500, so (1000 + 999000) * 0.5
  // = 500000.
  const double area = Finito(Finito(ya + yb + Finito(2 * s)) * (h / 2));
  salida += "'Area=" + TextoEspaciado(area);
}

}  // namespace dorvalis
