// The derivative of every text the check accepts; the derivative must compile and evaluate.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/derivative/deriva.h"
#include "engine/expression/funcion.h"
#include "fuzz/comun.h"

using namespace dorvalis;

namespace {

double Valor(const FuncionCompilada& f, double x, bool& bien) {
  std::int16_t codigo = 0;
  const double v = f.Evalua(x, codigo);
  bien = bien && codigo == 0;
  return v;
}

// Where f is smooth around x (two central differences agree, and the second difference is as
// small as a curve's over the step), f' must match them. Left out are large steps, whose
// cancellations the differences cannot see through. Two differences agree by themselves where f
// changes on a scale finer than both steps: COS(-X^26)^2242 is a spike a millionth wide at -1.3,
// and both steps see only its flanks.
void ComparaConDiferencias(const std::string& f, const std::string& derivada) {
  for (double x : {0.7, -1.3, 2.9}) {
    bool bien = true;
    const FuncionCompilada funcion(f);
    const double h1 = 1e-4, h2 = 1e-5;
    const double d1 = (Valor(funcion, x + h1, bien) - Valor(funcion, x - h1, bien)) / (2 * h1);
    const double mas = Valor(funcion, x + h2, bien), menos = Valor(funcion, x - h2, bien);
    const double d2 = (mas - menos) / (2 * h2);
    const double centro = Valor(funcion, x, bien);
    double mayor = std::fabs(centro);
    std::vector<double> registros;
    std::int16_t codigo = 0;
    EvaluaEn(funcion.Tabla(), x, codigo, registros);
    for (double r : registros) mayor = std::max(mayor, std::fabs(r));
    const double ruido = mayor * 1e-15 / h2;  // rounding of the largest step of f in d2
    const double d = Valor(FuncionCompilada(derivada), x, bien);
    if (!bien || !std::isfinite(d1) || !std::isfinite(d2) || !std::isfinite(d)) continue;
    const double escala = std::max(1.0, std::fabs(d2));
    if (std::fabs(d1 - d2) > 1e-5 * escala || ruido > 1e-5 * escala || std::fabs(d2) > 1e8) continue;
    if (std::fabs(mas + menos - 2 * centro) > 1e-3 * std::fabs(d2) * h2 + 1e-9 * std::max(1.0, mayor)) continue;
    if (std::fabs(d - d2) > 1e-3 * escala)
      fuzz::Falla("la derivada no coincide con las diferencias",
                  f + " -> " + derivada + " en X=" + std::to_string(x) + ": " + std::to_string(d) + " frente a " +
                      std::to_string(d2));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  fuzz::Prepara();
  Calculo cal;
  std::string texto = fuzz::Texto(datos, tamano);
  try {
    if (!SintaxisValida(cal, texto)) return 0;
    const std::string derivada = Deriva(texto);
    const FuncionCompilada funcion(derivada);
    for (double x : {0.0, 1.0, -2.5}) {
      std::int16_t codigo = 0;
      (void)funcion.Evalua(x, codigo);
      fuzz::CompruebaCodigo(codigo);
    }
    ComparaConDiferencias(texto, derivada);
  } catch (const FalloEjecucion& f) {
    fuzz::CompruebaFallo(f);
  }
  return 0;
}
