// Raw bytes through the syntax check, the compiler and the evaluator. The first byte picks the
// rounding decimals; the rest is the text. Both compilers must build the same table, and its
// derived program must give the walk's values and codes.
#include <bit>

#include "engine/expression/compilador_reescritura.h"
#include "engine/expression/programa.h"
#include "fuzz/comun.h"

using namespace dorvalis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  if (tamano == 0) return 0;
  fuzz::Prepara();
  Calculo cal = CalculoConCifras(datos[0] % 16);
  std::string texto = fuzz::Texto(datos + 1, tamano - 1);
  const std::string original = texto;

  // NúmeroVálido takes any text and answers false, never throws, even on overflow.
  (void)NumeroValido(texto, 0, 0);
  (void)NumeroValido(texto, -32768, 32767);
  fuzz::Prepara();

  bool aceptado;
  Diagnosticos diagnosticos;
  try {
    aceptado = Sintaxis(cal, texto, diagnosticos);
  } catch (const FalloEjecucion& f) {
    fuzz::CompruebaFallo(f);
    return 0;
  }
  if (!fuzz::Servicios().mensajes.empty()) fuzz::Falla("la comprobación mostró un mensaje", original);
  if (aceptado != diagnosticos.empty()) fuzz::Falla("un rechazo sin su único mensaje", original);
  if (!aceptado) {
    if (diagnosticos.size() != 1) fuzz::Falla("un rechazo sin su único mensaje", original);
    // The mark points at a character of the text as typed; only an empty text has none.
    const int posicion = diagnosticos.front().Posicion;
    if (original.empty() ? posicion != 0 : (posicion < 1 || posicion > LongitudCaracteres(original)))
      fuzz::Falla("un rechazo que no señala un carácter del texto", original);
    return 0;
  }
  if (!cal.FuncionAdicional.empty()) fuzz::Falla("FunciónAdicional quedó puesta", original);

  TablaInstrucciones rapida, definicion;
  std::int16_t codigoRapida = 0, codigoDefinicion = 0;
  bool falloRapida = false, falloDefinicion = false;
  try {
    CompilaEn(texto, rapida, codigoRapida);
  } catch (const FalloEjecucion& f) {
    fuzz::CompruebaFallo(f);
    falloRapida = true;
  }
  try {
    CompilaPorReescritura(texto, definicion, codigoDefinicion);
  } catch (const FalloEjecucion& f) {
    fuzz::CompruebaFallo(f);
    falloDefinicion = true;
  }
  if (falloRapida != falloDefinicion) fuzz::Falla("los compiladores no fallan igual", texto);
  if (falloRapida) return 0;
  if (!(rapida == definicion) || codigoRapida != codigoDefinicion)
    fuzz::Falla("los compiladores dan tablas distintas", texto);
  const auto& t = rapida;
  if (t.NumInstrucciones < 0 || static_cast<std::size_t>(t.NumInstrucciones) + 1 != t.Instrucciones.size() ||
      static_cast<std::size_t>(t.NumRegistros) + 1 != t.Registros.size())
    fuzz::Falla("tabla con cuentas incoherentes", texto);

  const ProgramaEvaluacion programa = DerivaPrograma(t);
  for (double x : fuzz::PuntosX) {
    std::int16_t codigo = 0;
    const double v = Evalua(t, x, codigo);
    fuzz::CompruebaCodigo(codigo);
    if (codigo == 0 && !std::isfinite(v)) fuzz::Falla("valor no finito sin CódigoError", texto + " en X=" + TextoNumero(x));
    if (codigo == 0) (void)TextoNumero(Redondea(v, cal.CifrasRedondeo));
    std::int16_t codigoPrograma = 0;
    const double w = Evalua(programa, x, codigoPrograma);
    if (!programa.ConAzar && (codigoPrograma != codigo ||
                              (codigo == 0 && std::bit_cast<std::uint64_t>(v) != std::bit_cast<std::uint64_t>(w))))
      fuzz::Falla("el programa no da los valores de la tabla", texto + " en X=" + TextoNumero(x));
  }
  return 0;
}
