// The workbench: the text box txtSalida where the user types data lines and reads answers, the
// dispatcher that runs an operation of a table by name inside the error trap, and the shared data
// loaders.
//
// The desktop window and dorvalis-lote both drive the one workbench through the services of
// platform/servicios.h; operations only append to the text, never edit a line.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/servicios.h"

namespace dorvalis {

using MétodoOperación = void (*)();

// Module state of the workbench (one instance per thread of work).
struct EstadoMesa {
  CajaTexto* txtSalida = nullptr;        // the workbench text box
  std::vector<std::string> LíneasDatos{""};  // data lines 1..n, element 0 empty
};

extern thread_local EstadoMesa Mesa;
void ReiniciaMesa();

// One row of an operations table: the operation's name, as the menus give it, and its routine.
struct FilaOperación {
  std::string_view nombre;
  MétodoOperación método = nullptr;
};
using TablaOperaciones = std::span<const FilaOperación>;

// The row of that name, or nullptr.
const FilaOperación* BuscaOperación(TablaOperaciones operaciones, std::string_view nombre);

enum class FinOperación { Terminada, Cancelada };

// Reads txtSalida into LíneasDatos and runs the operation of that name from the table, inside the
// error trap: any failure ends it with the general error message, and answers already appended
// stay. A cancelled operation ends silently with the text of txtSalida as it found it. A name the
// table lacks does nothing.
FinOperación EjecutaInstrucciones(TablaOperaciones operaciones, const std::string& nombre);

// Fills líneas (element 0 empty) with the data lines of the text of txtSalida, and copies that
// text into caja.
void LeeTextBox(CajaTexto& caja, std::vector<std::string>& líneas);
// Selects the first occurrence of the line in the text of txtSalida and focuses caja.
void SeleccionaLínea(CajaTexto& caja, const std::string& línea);
// The same in txtSalida itself, when there is one.
void SeleccionaLíneaDatos(const std::string& línea);
// Replaces the text of txtSalida by the old text followed by the answer.
void AñadeRespuesta(const std::string& respuesta);

// Loaders. Output arrays arrive holding only element 0; false means the message was shown.
bool CargaDatosFunción(std::vector<std::string>& datos, int modo);
bool CargaNúmeros(std::vector<double>& números, int modo, int cantidad);

// The report of a failure that escaped an operation.
void MensajeErrorGeneral(int código, const std::string& descripción);

inline constexpr const char* CRLF = "\r\n";
// What every answer starts with.
inline const std::string DobleSalto = std::string(CRLF) + CRLF;

}  // namespace dorvalis
