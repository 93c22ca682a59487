// Raw bytes through the syntax check, the compiler and the evaluator. The first byte picks the
// rounding decimals; the rest is the text. Both compilers must build the same table.
#include "engine/expression/compilador_reescritura.h"
#include "fuzz/comun.h"

using namespace dorvalis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamaño) {
  if (tamaño == 0) return 0;
  fuzz::Prepara();
  Expresión.CifrasRedondeo = static_cast<std::int16_t>(datos[0] % 16);
  std::string texto = fuzz::Texto(datos + 1, tamaño - 1);
  const std::string original = texto;

  // NúmeroVálido takes any text and answers false, never throws, even on overflow.
  (void)NúmeroVálido(texto, 0, 0);
  (void)NúmeroVálido(texto, -32768, 32767);
  fuzz::Prepara();

  bool aceptado;
  try {
    aceptado = Sintaxis(texto);
  } catch (const FalloEjecución& f) {
    fuzz::CompruebaFallo(f);
    return 0;
  }
  if (!aceptado) {
    if (fuzz::Servicios().mensajes.size() != 1) fuzz::Falla("un rechazo sin su único mensaje", original);
    return 0;
  }
  if (!Expresión.FunciónAdicional.empty()) fuzz::Falla("FunciónAdicional quedó puesta", original);

  TablaInstrucciones rápida, definición;
  bool falloRápida = false, falloDefinición = false;
  try {
    CompilaExpresión(texto);
  } catch (const FalloEjecución& f) {
    fuzz::CompruebaFallo(f);
    falloRápida = true;
  }
  rápida = Expresión.Tabla;
  try {
    CompilaPorReescritura(texto);
  } catch (const FalloEjecución& f) {
    fuzz::CompruebaFallo(f);
    falloDefinición = true;
  }
  definición = Expresión.Tabla;
  if (falloRápida != falloDefinición) fuzz::Falla("los compiladores no fallan igual", texto);
  if (falloRápida) return 0;
  if (!(rápida == definición)) fuzz::Falla("los compiladores dan tablas distintas", texto);
  const auto& t = Expresión.Tabla;
  if (t.NúmInstrucciones < 0 || static_cast<std::size_t>(t.NúmInstrucciones) + 1 != t.Instrucciones.size() ||
      static_cast<std::size_t>(t.NúmRegistros) + 1 != t.Registros.size())
    fuzz::Falla("tabla con cuentas incoherentes", texto);

  for (double x : fuzz::PuntosX) {
    Expresión.CódigoError = 0;
    EvalúaExpresión(x);
    fuzz::CompruebaCódigo(Expresión.CódigoError);
    if (Expresión.CódigoError == 0 && !std::isfinite(ResultadoExpresión()))
      fuzz::Falla("valor no finito sin CódigoError", texto + " en X=" + TextoNúmero(x));
    if (Expresión.CódigoError == 0) (void)TextoNúmero(Redondea(ResultadoExpresión(), Expresión.CifrasRedondeo));
  }
  return 0;
}
