// The whole workbench: a random text and a random operation through EjecutaInstrucciones, with
// the recording services. The first byte picks the operation among the registered ones (or a
// name that is none), the second the rounding decimals and whether a comment line fills the text
// up to the 16-bit limits; the rest is the workbench text, whose LF become CR LF as in
// dorvalis-lote.
#include <vector>

#include "engine/registro.h"
#include "fuzz/comun.h"
#include "platform/consola/caja_memoria.h"
#include "workbench/mesa.h"

using namespace dorvalis;

namespace {

const std::vector<std::string>& Nombres() {
  static const std::vector<std::string> nombres = [] {
    RegistraTodasLasOperaciones();
    auto n = OperacionesRegistradas();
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
  EjecutaInstrucciones(nombre);
  Mesa.txtSalida = nullptr;

  const std::string después = caja.Texto();
  if (después.compare(0, texto.size(), texto) != 0)
    fuzz::Falla("la operación no solo añadió texto", nombre + "\n" + texto);
  if (Expresión.CódigoError != 0) fuzz::Falla("CódigoError quedó puesto", nombre);
  if (!Expresión.FunciónAdicional.empty()) fuzz::Falla("FunciónAdicional quedó puesta", nombre);
  if (caja.Bloqueada()) fuzz::Falla("la caja quedó bloqueada", nombre);
  return 0;
}
