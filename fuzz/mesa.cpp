// The whole workbench: a random text and a random operation through EjecutaInstrucciones, with
// the recording services. The first byte picks the operation among the registered ones (or a
// name that is none), the second the rounding decimals and whether a comment line fills the text
// up to the 16-bit limits; the rest is the workbench text, whose LF become CR LF as in
// dorvalis-lote.
//
// The methods are called here as the dispatcher calls them, but without its final clean-up, so
// that an operation that returns with CódigoError or FunciónAdicional still set is caught.
#include <map>
#include <new>
#include <vector>

#include "engine/calculus/operaciones.h"
#include "engine/integers/operaciones.h"
#include "engine/linear/operaciones.h"
#include "engine/polynomial/operaciones.h"
#include "engine/registro.h"
#include "engine/symbolic/operaciones.h"
#include "fuzz/comun.h"
#include "platform/consola/caja_memoria.h"
#include "workbench/mesa.h"

using namespace dorvalis;

namespace {

const std::map<std::string, MétodoOperación> Métodos = {
    {"Resolver sistema lineal", ResolverSistemaLineal1},
    {"Hallar máximo común divisor", ResolverMcdNúmeros},
    {"Hallar mínimo común múltiplo", ResolverMcmNúmeros},
    {"Hallar divisores", ResolverDivisoresNúmero},
    {"Hallar factores primos", ResolverDescomposiciónEnFactoresPrimos},
    {"Hallar números primos", ResolverNúmerosPrimos},
    {"Hallar soluciones ecuación", ResolverSolucionesEcuación},
    {"Hallar máximos", ResolverMáximosEcuación},
    {"Hallar mínimos", ResolverMínimosEcuación},
    {"Hallar puntos de inflexión", ResolverPuntosInflexión},
    {"Hallar área", ResolverArea},
    {"Derivar", ResolverDerivada},
    {"Hallar tangente", ResolverTangente},
    {"Hallar secante", ResolverSecante},
    {"Desarrollo completo", ResolverDesarrolloCompleto},
    {"Desarrollo simplificado", ResolverDesarrolloSimplificado},
    {"Simplificar función racional", ResolverSimplificarFunciónRacional},
    {"Factorizar función racional", ResolverFactorizarFunciónRacional},
    {"Máximo común divisor función racional", ResolverMáximoComúnDivisorFunciónRacional},
    {"Mínimo común múltiplo función racional", ResolverMínimoComúnMúltiploFunciónRacional},
    {"Desarrollo completo multivariable", ResolverDesarrolloCompletoMultivariable},
    {"Desarrollo simplificado multivariable", ResolverDesarrolloSimplificadoMultivariable},
    {"Convertir coeficientes a fracción continua", ResoverConvertirCoeficientesFracciónContinua},
    {"Hallar polinomio de Lagrange", ResolverPolinomioLagrange},
};

// Runs the method as EjecutaInstrucciones does; true when it returned without a failure.
bool Ejecuta(MétodoOperación método) {
  try {
    LeeTextBox(*Mesa.txtSalida, Mesa.LíneasDatos);
    método();
    return true;
  } catch (const FalloEjecución& f) {
    fuzz::CompruebaFallo(f);
  } catch (const std::bad_alloc&) {
  }
  return false;  // any other exception reaches libFuzzer as a finding
}

const std::vector<std::string>& Nombres() {
  static const std::vector<std::string> nombres = [] {
    RegistraTodasLasOperaciones();
    auto n = OperacionesRegistradas();
    for (const auto& [nombre, método] : Métodos)
      if (!ExisteOperación(nombre)) fuzz::Falla("operación de la tabla sin registrar", nombre);
    n.push_back("Operación que no existe");
    return n;
  }();
  return nombres;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Servicios().carpeta = DORVALIS_CARPETA_DATOS;
  Nombres();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamaño) {
  if (tamaño < 2) return 0;
  fuzz::Prepara();
  const auto& nombres = Nombres();
  const std::string& nombre = nombres[datos[0] % nombres.size()];
  Expresión.CifrasRedondeo = static_cast<std::int16_t>(datos[1] % 16);

  std::string texto;
  for (std::size_t i = 2; i < tamaño; ++i) {
    if (datos[i] == '\n') texto += CRLF;
    else texto += static_cast<char>(datos[i]);
  }

  // A text of 32 760 to 32 767 characters, around the limit of the reading.
  if (datos[1] & 0x10) {
    const int falta = 32760 + (datos[1] >> 5) - LongitudCaracteres(texto) - 3;
    if (falta > 0) texto += std::string(CRLF) + "'" + std::string(static_cast<std::size_t>(falta), 'x');
  }

  CajaMemoria caja;
  caja.PonTexto(texto);
  Mesa.txtSalida = &caja;
  const auto método = Métodos.find(nombre);
  if (método == Métodos.end()) {
    EjecutaInstrucciones(nombre);
  } else if (Ejecuta(método->second)) {
    if (Expresión.CódigoError != 0) fuzz::Falla("CódigoError quedó puesto", nombre);
    if (!Expresión.FunciónAdicional.empty()) fuzz::Falla("FunciónAdicional quedó puesta", nombre);
  }
  Mesa.txtSalida = nullptr;

  const std::string después = caja.Texto();
  if (después.compare(0, texto.size(), texto) != 0)
    fuzz::Falla("la operación no solo añadió texto", nombre + "\n" + texto);
  if (caja.Bloqueada()) fuzz::Falla("la caja quedó bloqueada", nombre);
  return 0;
}
