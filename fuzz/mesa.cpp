// The whole workbench: a random text and a random operation through EjecutaInstrucciones, with
// the recording services. The first byte picks the operation among the registry's rows (or a
// name that is none), the second the rounding decimals and whether a comment line fills the text
// up to the 16-bit limits; the rest is the workbench text, whose LF become CR LF as in
// dorvalis-lote.
//
// The methods are called here as the dispatcher calls them, but without its final clean-up, so
// that an operation that returns with CódigoError or FunciónAdicional still set is caught.
#include <new>
#include <vector>

#include "fuzz/comun.h"
#include "fuzz/coste.h"
#include "operaciones/registro.h"
#include "platform/consola/caja_memoria.h"
#include "workbench/mesa.h"

using namespace dorvalis;

namespace {

// Runs the method as EjecutaInstrucciones does; true when it returned without a failure.
bool Ejecuta(Mesa& mesa, MetodoOperacion metodo) {
  try {
    LeeTextBox(mesa, *mesa.txtSalida, mesa.LineasDatos);
    metodo(mesa);
    return true;
  } catch (const FalloEjecucion& f) {
    fuzz::CompruebaFallo(f);
  } catch (const std::bad_alloc&) {
  }
  return false;  // any other exception reaches libFuzzer as a finding
}

// The registry's rows and, last, a name that is none.
const std::vector<FilaOperacion>& Filas() {
  static const std::vector<FilaOperacion> filas = [] {
    std::vector<FilaOperacion> f(Operaciones().begin(), Operaciones().end());
    f.push_back({"Operación que no existe", nullptr});
    return f;
  }();
  return filas;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Servicios().carpeta = DORVALIS_CARPETA_DATOS;
  Filas();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  if (tamano < 2) return 0;
  fuzz::Prepara();
  const auto& filas = Filas();
  const FilaOperacion& fila = filas[datos[0] % filas.size()];
  const std::string nombre(fila.nombre);
  Mesa mesa;
  mesa.cal.CifrasRedondeo = static_cast<std::int16_t>(datos[1] % 16);

  std::string texto;
  for (std::size_t i = 2; i < tamano; ++i) {
    if (datos[i] == '\n') texto += CRLF;
    else texto += static_cast<char>(datos[i]);
  }
  // Inputs expensive by their algorithm are skipped before any work (fuzz/coste.h).
  if (fuzz::DemasiadoCaro(texto, nombre.find("multivariable") != std::string::npos)) return 0;
  if (nombre.find("función racional") != std::string::npos && fuzz::DivisorCaro(texto)) return 0;

  // A text of 32 760 to 32 767 characters, around the limit of the reading.
  if (datos[1] & 0x10) {
    const int falta = 32760 + (datos[1] >> 5) - LongitudCaracteres(texto) - 3;
    if (falta > 0) texto += std::string(CRLF) + "'" + std::string(static_cast<std::size_t>(falta), 'x');
  }

  CajaMemoria caja;
  caja.PonTexto(texto);
  mesa.txtSalida = &caja;
  if (!fila.metodo) {
    EjecutaInstrucciones(mesa, nombre);
  } else if (Ejecuta(mesa, fila.metodo)) {
    if (mesa.cal.CodigoError != 0) fuzz::Falla("CódigoError quedó puesto", nombre);
    if (!mesa.cal.FuncionAdicional.empty()) fuzz::Falla("FunciónAdicional quedó puesta", nombre);
  }

  const std::string despues = caja.Texto();
  if (despues.compare(0, texto.size(), texto) != 0)
    fuzz::Falla("la operación no solo añadió texto", nombre + "\n" + texto);
  if (caja.Bloqueada()) fuzz::Falla("la caja quedó bloqueada", nombre);
  return 0;
}
