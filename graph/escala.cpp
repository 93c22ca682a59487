// The scale of the graph: round steps and the grid with its numbers for the current view.
#include "graph/escala.h"

#include <cmath>
#include <limits>

#include "engine/expression/expresion.h"
#include "graph/grafica.h"

namespace dorvalis {

namespace {

// Beyond this the grid would be a grey smear; a step always gives about ten.
constexpr int MaximoMarcas = 40;

// múltiplo · 10^exponente, dividing by the power when it is negative: 3 / 10 is the double
// nearest to 0.3, 3 · 0.1 is not.
double ValorDecimalDe(double multiplo, int exponente) {
  if (exponente >= 0) return multiplo * std::pow(10.0, exponente);
  return multiplo / std::pow(10.0, -exponente);
}

// The multiple of the step as the grid counts it: a value a hair above a multiple by rounding
// still counts as that multiple.
double Multiplo(double valor, const PasoEscala& p) {
  const double escalado = p.exponente >= 0 ? valor / std::pow(10.0, p.exponente) : valor * std::pow(10.0, -p.exponente);
  return escalado / p.mantisa;
}

}  // namespace

PasoEscala CalculaPaso(double minimo, double maximo) {
  PasoEscala mejor;
  const double rango = maximo - minimo;
  if (!(rango > 0) || !std::isfinite(rango) || !std::isfinite(minimo)) return mejor;
  const int base = static_cast<int>(std::floor(std::log10(rango / 10)));
  double distancia = std::numeric_limits<double>::infinity();
  for (int e = base - 1; e <= base + 1; ++e) {
    for (const int m : {1, 2, 5}) {
      const double paso = ValorDecimalDe(m, e);
      if (!(paso > 0) || !std::isfinite(paso)) continue;
      const double d = std::fabs(std::log(rango / paso / 10));
      if (d < distancia) {
        distancia = d;
        mejor.paso = paso;
        mejor.mantisa = m;
        mejor.exponente = e;
      }
    }
  }
  const double primero = std::ceil(Multiplo(minimo, mejor) - 1e-9);
  mejor.primera = ValorDecimalDe(primero * mejor.mantisa, mejor.exponente);
  return mejor;
}

std::vector<double> ValoresEscala(double minimo, double maximo) {
  std::vector<double> valores;
  const PasoEscala p = CalculaPaso(minimo, maximo);
  if (!(maximo - minimo > 0) || !std::isfinite(maximo - minimo)) return valores;
  const double primero = std::ceil(Multiplo(minimo, p) - 1e-9);
  const double tolerancia = p.paso * 1e-9;
  for (int k = 0; k < MaximoMarcas; ++k) {
    const double v = ValorDecimalDe((primero + k) * p.mantisa, p.exponente);
    if (v > maximo + tolerancia) break;
    // Far from zero two multiples may round to one double; each line is drawn once.
    if (!valores.empty() && v <= valores.back()) continue;
    valores.push_back(v);
  }
  return valores;
}

Cuadricula Grafica::CuadriculaVista() const {
  Cuadricula c;
  const double ejeX = DevYlogico(0), ejeY = DevXlogico(0);
  c.ejeX = std::fmin(10.0, std::fmax(-10.0, ejeX));
  c.ejeY = std::fmin(10.0, std::fmax(-10.0, ejeY));
  // The number at the crossing of the axes would belong to both; it is left out.
  const bool cruceX = -10 <= ejeY && ejeY <= 10, cruceY = -10 <= ejeX && ejeX <= 10;
  for (const double x : ValoresEscala(MenosX, MasX))
    c.verticales.push_back({DevXlogico(x), x == 0 && cruceX ? std::string() : TextoRegional(x)});
  for (const double y : ValoresEscala(MenosY, MasY))
    c.horizontales.push_back({DevYlogico(y), y == 0 && cruceY ? std::string() : TextoRegional(y)});
  for (std::size_t k = 0; k < RotulosBorde.size(); ++k) c.rotulos[k] = RotulosBorde[k];
  return c;
}

}  // namespace dorvalis
