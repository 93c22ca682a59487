// Loading accepted texts as rational functions of X.
#include "engine/polynomial/racional.h"
#include "fuzz/comun.h"
#include "fuzz/equivalencia.h"

using namespace dorvalis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamaño) {
  fuzz::Prepara();
  Expresión.CifrasRedondeo = 15;  // the answers round their numbers; keep that below the comparison
  std::string texto = fuzz::Texto(datos, tamaño);
  try {
    if (!Sintaxis(texto)) return 0;
    CompilaExpresión(texto);
    const TablaInstrucciones antes = Expresión.Tabla;
    std::string s = texto;
    CargaFunciónRacional(s);
    if (!(Expresión.Tabla == antes)) fuzz::Falla("la carga cambió la tabla", texto);
    const int código = Expresión.CódigoError;
    if (código != 0 && código != FalloArgumento && código != FalloDesbordamiento &&
        código != FalloDivisiónCero && código != FalloNoRacional)
      fuzz::Falla("código de carga inesperado", std::to_string(código) + " " + texto);
    if (código != 0 && s != texto) fuzz::Falla("una carga fallida cambió el texto", texto);
    if (código == 0) fuzz::CompruebaEquivalentes(texto, s, "la función cargada no es la misma");
  } catch (const FalloEjecución& f) {
    fuzz::CompruebaFallo(f);
  }
  return 0;
}
