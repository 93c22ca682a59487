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
std::int32_t LeeEnteroPositivo(Mesa& mesa) {
  std::vector<double> numeros{0.0};
  if (!CargaNumeros(mesa, numeros, 1, 1)) return 0;
  Diagnosticos diagnosticos;
  if (!NoCero(TextoNumero(numeros[1]), diagnosticos)) {
    MuestraDiagnosticos(diagnosticos);
    return 0;
  }
  const std::int32_t n = EnteroLargo(std::abs(numeros[1]));  // -2147483648 overflows here
  // A value such as 0.4 or -0 is not the text "0" but still rounds to 0, which has no factors.
  if (n == 0) {
    NoCero("0", diagnosticos);
    MuestraDiagnosticos(diagnosticos);
  }
  return n;
}

}  // namespace

void BuscaDivisores(Mesa& mesa, std::int32_t n) { AnadeRespuesta(mesa, DevRespuestaDivisores(TablaPrimos(mesa), n)); }
void DescomposicionPrimos(Mesa& mesa, std::int32_t n) { AnadeRespuesta(mesa, DevRespuestaFactores(TablaPrimos(mesa), n)); }
void BuscaPrimos(Mesa& mesa, std::int32_t desde, std::int32_t hasta) { AnadeRespuesta(mesa, DevRespuestaPrimos(TablaPrimos(mesa), desde, hasta)); }

void ResolverMcdNumeros(Mesa& mesa) {
  std::vector<double> numeros{0.0};
  if (!CargaNumeros(mesa, numeros, 0, 0)) return;
  const std::int16_t cuenta = Entero16(static_cast<long long>(numeros.size()) - 1);
  double g = numeros[1];
  for (int i = 2; i <= cuenta; ++i) g = Mcd(g, numeros[i]);
  AnadeRespuesta(mesa, DobleSalto + "'Máximo común divisor hallado :" + TextoRegional(g));
}

void ResolverMcmNumeros(Mesa& mesa) {
  std::vector<double> numeros{0.0};
  if (!CargaNumeros(mesa, numeros, 0, 0)) return;
  const std::int16_t cuenta = Entero16(static_cast<long long>(numeros.size()) - 1);
  double m = numeros[1];
  for (int i = 2; i <= cuenta; ++i) {
    const double producto = Finito(m * numeros[i]);
    const double g = Mcd(m, numeros[i]);
    if (g == 0) LanzaFallo(FalloDivisionCero);  // every number so far is 0
    m = Finito(producto / g);
  }
  AnadeRespuesta(mesa, DobleSalto + "'Mínimo común múltiplo hallado :" + TextoRegional(m));
}

void ResolverDivisoresNumero(Mesa& mesa) {
  if (const std::int32_t n = LeeEnteroPositivo(mesa); n != 0) BuscaDivisores(mesa, n);
}

void ResolverDescomposicionEnFactoresPrimos(Mesa& mesa) {
  if (const std::int32_t n = LeeEnteroPositivo(mesa); n != 0) DescomposicionPrimos(mesa, n);
}

void ResolverNumerosPrimos(Mesa& mesa) {
  std::vector<double> numeros{0.0};
  if (!CargaNumeros(mesa, numeros, 3, 2)) return;
  double a = numeros[1], b = numeros[2];
  Diagnosticos diagnosticos;
  if (!NoCero(TextoNumero(a), diagnosticos) || !NoCero(TextoNumero(b), diagnosticos) ||
      !NoNegativo(TextoNumero(a), diagnosticos) || !NoNegativo(TextoNumero(b), diagnosticos)) {
    MuestraDiagnosticos(diagnosticos);
    return;
  }
  if (std::abs(a - b) > 25000) {
    Aviso(std::string("La diferencia máxima") + " permitida entre los valores es de 25000 unidades " +
          "utilize diferencias más pequeñas y halle lo números" + " en varias veces");
    return;
  }
  if (a > b) std::swap(a, b);
  BuscaPrimos(mesa, EnteroLargo(a), EnteroLargo(b));
}

void ResoverConvertirCoeficientesFraccionContinua(Mesa& mesa) {
  // The line breaks go first, so they stay even when the loader refuses the line.
  AnadeRespuesta(mesa, DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 1)) return;
  std::string convertida;
  ConvFrCont(datos[1], convertida);
  // No apostrophe before the result: it is a data line for the next operation.
  AnadeRespuesta(mesa, std::string("'Expresión convertida : ") + CRLF + convertida);
}

}  // namespace dorvalis
