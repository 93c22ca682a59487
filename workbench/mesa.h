// The workbench: the text box txtSalida where the user types data lines and reads answers, the
// registry of operations the menus dispatch to by name, and the shared data loaders.
//
// The desktop window and dorvalis-lote both drive the one workbench through the services of
// platform/servicios.h; operations only append to the text, never edit a line.
#pragma once

#include <string>
#include <vector>

#include "platform/servicios.h"

namespace dorvalis {

using MétodoOperación = void (*)();

// Module state of the workbench (single instance).
struct EstadoMesa {
  CajaTexto* txtSalida = nullptr;        // the workbench text box
  std::vector<std::string> LíneasDatos{""};  // data lines 1..n, element 0 empty
};

extern EstadoMesa Mesa;
void ReiniciaMesa();

// Each subsystem adds its rows (operation name, method); the dispatcher knows no operation itself
// and tries the names in its fixed order. A name registered twice keeps the last method; a null
// method removes the row.
void RegistraOperación(const std::string& nombre, MétodoOperación método);
// Registered names, in the dispatcher's order.
std::vector<std::string> OperacionesRegistradas();
bool ExisteOperación(const std::string& nombre);

// Reads txtSalida into LíneasDatos and runs the operation registered under the name, inside the
// error trap: any failure ends it with the general error message, and answers already appended stay.
void EjecutaInstrucciones(const std::string& nombre);

// Fills líneas (element 0 empty) with the data lines of the text of txtSalida, and copies that
// text into caja.
void LeeTextBox(CajaTexto& caja, std::vector<std::string>& líneas);
// Selects the first occurrence of the line in the text of txtSalida and focuses caja.
void SeleccionaLínea(CajaTexto& caja, const std::string& línea);
// Replaces the text of txtSalida by the old text followed by the answer.
void AñadeRespuesta(const std::string& respuesta);

// Loaders. Output arrays arrive holding only element 0; false means the message was shown.
bool CargaDatosFunción(std::vector<std::string>& datos, int modo);
bool CargaNúmeros(std::vector<double>& números, int modo, int cantidad);

// The report of a failure that escaped an operation.
void MensajeErrorGeneral(int código, const std::string& descripción);

inline constexpr const char* CRLF = "\r\n";

}  // namespace dorvalis
