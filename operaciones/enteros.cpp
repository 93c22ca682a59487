#include "operaciones/enteros.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/integers/enteros.h"
#include "engine/integers/fraccion_continua.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

// The one integer of "Hallar divisores" and "Hallar factores primos", as a positive 32-bit integer;
// 0 when the data do not fit (the message has been shown).
std::int32_t LeeEnteroPositivo() {
  std::vector<double> números{0.0};
  if (!CargaNúmeros(números, 1, 1)) return 0;
  if (!NoCero(TextoNúmero(números[1]))) return 0;
  const std::int32_t n = EnteroLargo(std::abs(números[1]));  // -2147483648 overflows here
  // A value such as 0.4 or -0 is not the text "0" but still rounds to 0, which has no factors.
  if (n == 0) NoCero("0");
  return n;
}

}  // namespace

void BuscaDivisores(std::int32_t n) { AñadeRespuesta(DevRespuestaDivisores(n)); }
void DescomposiciónPrimos(std::int32_t n) { AñadeRespuesta(DevRespuestaFactores(n)); }
void BuscaPrimos(std::int32_t desde, std::int32_t hasta) { AñadeRespuesta(DevRespuestaPrimos(desde, hasta)); }

void ResolverMcdNúmeros() {
  std::vector<double> números{0.0};
  if (!CargaNúmeros(números, 0, 0)) return;
  const std::int16_t cuenta = Entero16(static_cast<long long>(números.size()) - 1);
  double g = números[1];
  for (int i = 2; i <= cuenta; ++i) g = Mcd(g, números[i]);
  AñadeRespuesta(DobleSalto + "'Máximo común divisor hallado :" + TextoRegional(g));
}

void ResolverMcmNúmeros() {
  std::vector<double> números{0.0};
  if (!CargaNúmeros(números, 0, 0)) return;
  const std::int16_t cuenta = Entero16(static_cast<long long>(números.size()) - 1);
  double m = números[1];
  for (int i = 2; i <= cuenta; ++i) {
    const double producto = Finito(m * números[i]);
    const double g = Mcd(m, números[i]);
    if (g == 0) LanzaFallo(FalloDivisiónCero);  // every number so far is 0
    m = Finito(producto / g);
  }
  AñadeRespuesta(DobleSalto + "'Mínimo común múltiplo hallado :" + TextoRegional(m));
}

void ResolverDivisoresNúmero() {
  if (const std::int32_t n = LeeEnteroPositivo(); n != 0) BuscaDivisores(n);
}

void ResolverDescomposiciónEnFactoresPrimos() {
  if (const std::int32_t n = LeeEnteroPositivo(); n != 0) DescomposiciónPrimos(n);
}

void ResolverNúmerosPrimos() {
  std::vector<double> números{0.0};
  if (!CargaNúmeros(números, 3, 2)) return;
  double a = números[1], b = números[2];
  if (!NoCero(TextoNúmero(a)) || !NoCero(TextoNúmero(b))) return;
  if (!NoNegativo(TextoNúmero(a)) || !NoNegativo(TextoNúmero(b))) return;
  if (std::abs(a - b) > 25000) {
    Aviso(std::string("La diferencia máxima") + " permitida entre los valores es de 25000 unidades " +
          "utilize diferencias más pequeñas y halle lo números" + " en varias veces");
    return;
  }
  if (a > b) std::swap(a, b);
  BuscaPrimos(EnteroLargo(a), EnteroLargo(b));
}

void ResoverConvertirCoeficientesFracciónContinua() {
  // The line breaks go first, so they stay even when the loader refuses the line.
  AñadeRespuesta(DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFunción(datos, 1)) return;
  std::string convertida;
  ConvFrCont(datos[1], convertida);
  // No apostrophe before the result: it is a data line for the next operation.
  AñadeRespuesta(std::string("'Expresión convertida : ") + CRLF + convertida);
}

}  // namespace dorvalis
