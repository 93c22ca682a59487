// The derivative of every text the check accepts; the derivative must compile and evaluate.
#include "engine/derivative/deriva.h"
#include "fuzz/comun.h"

using namespace dorvalis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamaño) {
  fuzz::Prepara();
  ReiniciaDerivada();
  std::string texto = fuzz::Texto(datos, tamaño);
  try {
    if (!Sintaxis(texto)) return 0;
    const std::string derivada = Deriva(texto);
    CompilaExpresión(derivada);
    for (double x : {0.0, 1.0, -2.5}) {
      Expresión.CódigoError = 0;
      EvalúaExpresión(x);
      fuzz::CompruebaCódigo(Expresión.CódigoError);
    }
  } catch (const FalloEjecución& f) {
    fuzz::CompruebaFallo(f);
  }
  return 0;
}
