/*
 * Writes the interpolating polynomial as text, one product of factors per point, and leaves its
 * expansion to the rational function load.
 */
#include "engine/polynomial/lagrange.h"

#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/polynomial/racional.h"
#include "engine/polynomial/texto_polinomio.h"

namespace dorvalis {

std::string TextoLagrange(const std::vector<double>& valores) {
  // Element 0 is skipped: five elements give (5 - 1) / 2 = 2 points, and an unpaired last value is
  // ignored.
  const std::int16_t n = Entero16((static_cast<long long>(valores.size()) - 1) / 2);
  std::string p;
  for (int i = 1; i <= n; ++i) {
    const double xi = valores[2 * i - 1];
    std::string termino = TextoNumero(valores[2 * i]);
    for (int j = 1; j <= n; ++j) {
      if (j == i) continue;
      const std::string t = TextoNumero(valores[2 * j - 1]);
      // Subtracts the abscissa as its text reads back, matching the factor shown: 2 against 6
      // appends "*(X-6)/-4".
      termino += "*(X-" + t + ")/" + TextoNumero(Finito(xi - ValorDecimal(t)));
      // n points make n * n factors: stop as soon as the text is past any use.
      CompruebaCrecimiento(termino);
    }
    // A negative ordinate leaves "+-" here, folded after the loop.
    p += "+" + termino;
    CompruebaCrecimiento(p);
  }
  p = SimplificaSignos(p);
  CompruebaLongitud(p);
  return p;
}

bool DevPolLagrange(Calculo& cal, const std::vector<double>& valores, std::string& resultado, Diagnosticos& diagnosticos) {
  std::string p = TextoLagrange(valores);
  CargaFuncionRacional(cal, CompilaTabla(cal, p), p, diagnosticos);
  if (cal.CodigoError != 0) {
    // The false result now carries the failure; resultado stays untouched.
    cal.CodigoError = 0;
    return false;
  }
  resultado = p;
  return true;
}

}  // namespace dorvalis
