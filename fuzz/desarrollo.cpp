// Full and simplified expansion of accepted texts. The first byte picks the engine and whether
// the text is read as one variable or with its letters as variables, as the four operations do.
#include "engine/symbolic/desarrollo.h"
#include "engine/symbolic/multivariable.h"
#include "fuzz/comun.h"
#include "fuzz/equivalencia.h"

using namespace dorvalis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamaño) {
  if (tamaño == 0) return 0;
  fuzz::Prepara();
  Expresión.CifrasRedondeo = 15;  // the answers round their numbers; keep that below the comparison
  const bool simplificado = datos[0] & 1;
  const bool multivariable = datos[0] & 2;
  std::string texto = fuzz::Texto(datos + 1, tamaño - 1);
  try {
    bool aceptado;
    if (multivariable) {
      texto = SustituyeVariables(texto);
      Expresión.FunciónAdicional = "SLN(";
      aceptado = Sintaxis(texto);
      Expresión.FunciónAdicional.clear();
    } else {
      aceptado = Sintaxis(texto);
    }
    if (!aceptado) return 0;
    CompilaExpresión(texto);
    const TablaInstrucciones antes = Expresión.Tabla;
    std::string s = texto;
    if (simplificado) DesarrolloSimplificado(s);
    else DesarrolloCompleto(s);
    if (!(Expresión.Tabla == antes)) fuzz::Falla("el desarrollo cambió la tabla", texto);
    fuzz::CompruebaCódigo(Expresión.CódigoError);
    if (multivariable) (void)SustituyeSln(s);
    else if (Expresión.CódigoError == 0) fuzz::CompruebaEquivalentes(texto, s, "el desarrollo no es la misma función");
  } catch (const FalloEjecución& f) {
    fuzz::CompruebaFallo(f);
  }
  return 0;
}
