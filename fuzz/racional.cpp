// Loading accepted texts as rational functions of X.
#include "engine/polynomial/racional.h"
#include "engine/expression/funcion.h"
#include "fuzz/comun.h"
#include "fuzz/coste.h"
#include "fuzz/equivalencia.h"

using namespace dorvalis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  fuzz::Prepara();
  Calculo cal = CalculoConCifras(15);  // the answers round their numbers; keep that below the comparison
  std::string texto = fuzz::Texto(datos, tamano);
  try {
    // The syntax check runs first, so the cost estimate sees only accepted text; false has it read
    // as a function of one variable.
    if (!SintaxisValida(cal, texto) || fuzz::DemasiadoCaro(texto, false)) return 0;
    const TablaInstrucciones tabla = CompilaTabla(cal, texto);
    // The load rewrites this copy, leaving texto as the reference for both checks below: unchanged
    // after a failure, the same function after a success.
    std::string s = texto;
    Diagnosticos diagnosticos;
    CargaFuncionRacional(cal, tabla, s, diagnosticos);
    if (!fuzz::Servicios().mensajes.empty()) fuzz::Falla("la carga mostró un mensaje", texto);
    const int codigo = cal.CodigoError;
    if (codigo != 0 && codigo != FalloArgumento && codigo != FalloDesbordamiento &&
        codigo != FalloDivisionCero && codigo != FalloNoRacional)
      fuzz::Falla("código de carga inesperado", std::to_string(codigo) + " " + texto);
    if (codigo != 0 && s != texto) fuzz::Falla("una carga fallida cambió el texto", texto);
    // Agreement is required within 1e-6, relative above 1, at four points outside (-1, 1); points
    // where either side is not finite are skipped, and a step above 1e6 skips the whole
    // comparison.
    if (codigo == 0) fuzz::CompruebaEquivalentes(texto, s, "la función cargada no es la misma");
  } catch (const FalloEjecucion& f) {
    fuzz::CompruebaFallo(f);
  }
  return 0;
}
