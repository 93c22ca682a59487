// Full and simplified expansion of accepted texts. The first byte picks the engine and whether
// the text is read as one variable or with its letters as variables, as the four operations do.
#include "engine/symbolic/desarrollo.h"
#include "engine/symbolic/multivariable.h"
#include "fuzz/comun.h"
#include "fuzz/coste.h"
#include "fuzz/equivalencia.h"

using namespace dorvalis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  if (tamano == 0) return 0;
  fuzz::Prepara();
  Expresion.CifrasRedondeo = 15;  // the answers round their numbers; keep that below the comparison
  const bool simplificado = datos[0] & 1;
  const bool multivariable = datos[0] & 2;
  std::string texto = fuzz::Texto(datos + 1, tamano - 1);
  try {
    bool aceptado;
    if (multivariable) {
      texto = SustituyeVariables(texto);
      Expresion.FuncionAdicional = "SLN(";
      aceptado = SintaxisValida(texto);
      Expresion.FuncionAdicional.clear();
    } else {
      aceptado = SintaxisValida(texto);
    }
    if (!aceptado || fuzz::DemasiadoCaro(texto, multivariable)) return 0;
    CompilaExpresion(texto);
    const TablaInstrucciones antes = Expresion.Tabla;
    std::string s = texto;
    if (simplificado) DesarrolloSimplificado(antes, s);
    else DesarrolloCompleto(antes, s);
    if (!(Expresion.Tabla == antes)) fuzz::Falla("el desarrollo cambió la tabla", texto);
    fuzz::CompruebaCodigo(Expresion.CodigoError);
    if (multivariable) (void)SustituyeSln(s);
    else if (Expresion.CodigoError == 0) fuzz::CompruebaEquivalentes(texto, s, "el desarrollo no es la misma función");
  } catch (const FalloEjecucion& f) {
    fuzz::CompruebaFallo(f);
  }
  return 0;
}
