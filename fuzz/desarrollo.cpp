// Full and simplified expansion of accepted texts. The first byte picks the engine and whether
// the text is read as one variable or with its letters as variables, as the four operations do.
#include "engine/symbolic/desarrollo.h"
#include "engine/symbolic/multivariable.h"
#include "engine/expression/funcion.h"
#include "fuzz/comun.h"
#include "fuzz/coste.h"
#include "fuzz/equivalencia.h"

using namespace dorvalis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  if (tamano == 0) return 0;
  fuzz::Prepara();
  Calculo cal = CalculoConCifras(15);  // the answers round their numbers; keep that below the comparison
  const bool simplificado = datos[0] & 1;
  const bool multivariable = datos[0] & 2;
  std::string texto = fuzz::Texto(datos + 1, tamano - 1);
  try {
    bool aceptado;
    if (multivariable) {
      texto = SustituyeVariables(texto);
      cal.FuncionAdicional = "SLN(";
      aceptado = SintaxisValida(cal, texto);
      cal.FuncionAdicional.clear();
    } else {
      aceptado = SintaxisValida(cal, texto);
    }
    if (!aceptado || fuzz::DemasiadoCaro(texto, multivariable)) return 0;
    const TablaInstrucciones tabla = CompilaTabla(cal, texto);
    std::string s = texto;
    if (simplificado) DesarrolloSimplificado(cal, tabla, s);
    else DesarrolloCompleto(cal, tabla, s);
    fuzz::CompruebaCodigo(cal.CodigoError);
    if (multivariable) (void)SustituyeSln(s);
    else if (cal.CodigoError == 0) fuzz::CompruebaEquivalentes(texto, s, "el desarrollo no es la misma función");
  } catch (const FalloEjecucion& f) {
    fuzz::CompruebaFallo(f);
  }
  return 0;
}
