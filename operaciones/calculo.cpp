#include "operaciones/calculo.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/calculus/estudio.h"
#include "engine/derivative/deriva.h"
#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/polynomial/polinomio.h"
#include "engine/symbolic/desarrollo.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

using Estudio = void (*)(Calculo&, const std::string&, double, double, double, std::string&,
                         std::vector<PuntoHallado>&);
using Clase = ResultadoGrafico::Clase;

std::vector<ResultadoGrafico::Punto> Puntos(const std::vector<PuntoHallado>& hallados) {
  std::vector<ResultadoGrafico::Punto> puntos;
  for (const PuntoHallado& p : hallados) puntos.push_back({p.x, p.y, p.textoX, p.textoY});
  return puntos;
}

ResultadoGrafico Resultado(Clase clase, const std::string& funcion, std::vector<ResultadoGrafico::Punto> puntos = {}) {
  ResultadoGrafico r;
  r.clase = clase;
  r.funcion = funcion;
  r.puntos = std::move(puntos);
  return r;
}

// A point as the graph's displays write it: rounded, with the regional separator.
ResultadoGrafico::Punto PuntoRedondeado(const Mesa& mesa, double x, double y) {
  return {x, y, TextoRegional(Redondea(x, mesa.cal.CifrasRedondeo)), TextoRegional(Redondea(y, mesa.cal.CifrasRedondeo))};
}

// The area has no study of its own to name points: it only needs the interval.
void DevAreaSinPuntos(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida,
                      std::vector<PuntoHallado>&) {
  DevArea(cal, f, a, b, h, salida);
}

// Reads the line "f(x),extremo1,extremo2" and runs the study on it with a thousandth of the
// interval as the step. What the study found before a failure is appended before the failure
// goes on to the dispatcher's trap.
void Resuelve(Mesa& mesa, Estudio estudio, Clase clase) {
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 3)) return;
  const double a = ValorDecimal(datos[2]);
  const double b = ValorDecimal(datos[3]);
  const double h = (b - a) / 1000;
  if (!std::isfinite(h)) LanzaFallo(FalloDesbordamiento);
  std::string salida;
  std::vector<PuntoHallado> hallados;
  try {
    estudio(mesa.cal, datos[1], a, b, h, salida, hallados);
  } catch (...) {
    if (!salida.empty() && !EsCancelacion(std::current_exception())) AnadeRespuesta(mesa, salida);
    throw;
  }
  AnadeRespuesta(mesa, salida);
  mesa.Resultado = Resultado(clase, datos[1], Puntos(hallados));
  mesa.Resultado.desde = a;
  mesa.Resultado.hasta = b;
}

// The line m*X+n as the display form writes it, from the unrounded numbers.
std::string TextoRecta(Mesa& mesa, double m, double n) {
  return FormatoPolinomio(mesa.cal, SimplificaSignos(TextoNumero(m) + "*X" + "+" + TextoNumero(n)));
}

}  // namespace

void ResolverSolucionesEcuacion(Mesa& mesa) { Resuelve(mesa, DevSolucionesReales, Clase::Soluciones); }
void ResolverMaximosEcuacion(Mesa& mesa) { Resuelve(mesa, DevMaximos, Clase::Maximos); }
void ResolverMinimosEcuacion(Mesa& mesa) { Resuelve(mesa, DevMinimos, Clase::Minimos); }
void ResolverPuntosInflexion(Mesa& mesa) { Resuelve(mesa, DevPuntosInflexion, Clase::Inflexiones); }
void ResolverArea(Mesa& mesa) { Resuelve(mesa, DevAreaSinPuntos, Clase::Area); }

void ResolverDerivada(Mesa& mesa) {
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 1)) return;
  const std::string derivada = Deriva(datos[1]);
  std::string d = derivada;
  DesarrolloSimplificado(mesa.cal, CompilaTabla(mesa.cal, d), d);
  AnadeRespuesta(mesa, DobleSalto + "'Derivada : " + CRLF + "'" + d);
  // The graph draws the derivative from the derivation's own text, which the display form of the
  // answer may write with the regional separator.
  mesa.Resultado = Resultado(Clase::Derivada, datos[1]);
  mesa.Resultado.derivada = derivada;
}

void ResolverTangente(Mesa& mesa) {
  AnadeRespuesta(mesa, DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 2)) return;
  const std::string& f = datos[1];
  const double x0 = ValorDecimal(datos[2]);
  double y0 = 0, m = 0;
  bool existe = ValorEn(mesa.cal, CompilaFuncion(mesa.cal, f), x0, y0);
  if (existe) existe = ValorEn(mesa.cal, CompilaFuncion(mesa.cal, Deriva(f)), x0, m);
  if (!existe) {
    AnadeRespuesta(mesa, "'No existe tangente en el punto");
    mesa.Resultado = Resultado(Clase::Tangente, f);
    return;
  }
  const double n = Finito(y0 - Finito(x0 * m));
  AnadeRespuesta(mesa, "'Tangente :" + TextoRecta(mesa, m, n));
  mesa.Resultado = Resultado(Clase::Tangente, f, {PuntoRedondeado(mesa, x0, y0)});
  mesa.Resultado.pendiente = m;
  mesa.Resultado.ordenada = n;
}

void ResolverSecante(Mesa& mesa) {
  AnadeRespuesta(mesa, DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 3)) return;
  const double x1 = ValorDecimal(datos[2]), x2 = ValorDecimal(datos[3]);
  const FuncionCompilada funcion = CompilaFuncion(mesa.cal, datos[1]);
  double y1 = 0, y2 = 0;
  for (auto [x, y] : {std::pair{x1, &y1}, std::pair{x2, &y2}}) {
    if (!ValorEn(mesa.cal, funcion, x, *y)) {
      AnadeRespuesta(mesa, "'No se puede trazar la secante pués para " + TextoEspaciado(x) +
                     " no hay valor real definido");
      mesa.Resultado = Resultado(Clase::Secante, datos[1]);
      return;
    }
  }
  const double m = Finito(Finito(y2 - y1) / Finito(x2 - x1));
  const double n = Finito(y1 - Finito(x1 * m));
  AnadeRespuesta(mesa, "'Secante :" + TextoRecta(mesa, m, n));
  mesa.Resultado = Resultado(Clase::Secante, datos[1], {PuntoRedondeado(mesa, x1, y1), PuntoRedondeado(mesa, x2, y2)});
  mesa.Resultado.pendiente = m;
  mesa.Resultado.ordenada = n;
}

}  // namespace dorvalis
