// The workbench: the text box txtSalida where the user types data lines and reads answers, the
// dispatcher that runs an operation of a table by name inside the error trap, and the shared data
// loaders.
//
// The desktop window and dorvalis-lote both drive the one workbench through the services of
// platform/servicios.h; operations only append to the text, never edit a line.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/expression/calculo.h"
#include "engine/integers/primos.h"
#include "platform/servicios.h"

namespace dorvalis {

// What an operation about one function of X found, in numbers, for the graph to show beside the
// answer: the function of the data line (as checked), the points the answer names, the interval
// of an area, the line y = m·X + n of a tangent or a secant, the text of a derivative.
struct ResultadoGrafico {
  enum class Clase { Ninguna, Soluciones, Maximos, Minimos, Inflexiones, Area, Derivada, Tangente, Secante };
  struct Punto {
    double x = 0, y = 0;
    std::string textoX, textoY;  // the numbers as the answer or the graph's displays write them
    bool operator==(const Punto&) const = default;
  };
  Clase clase = Clase::Ninguna;
  std::string funcion;
  std::vector<Punto> puntos;
  double desde = 0, hasta = 0;
  double pendiente = 0, ordenada = 0;
  std::string derivada;
  bool operator==(const ResultadoGrafico&) const = default;
};

// The workbench an operation runs on: the text box, the data lines read from it, and the context
// of its calculation. Whoever runs an operation owns one and hands it down.
struct Mesa {
  CajaTexto* txtSalida = nullptr;            // the workbench text box
  std::vector<std::string> LineasDatos{""};  // data lines 1..n, element 0 empty
  Calculo cal;
  // The primes table loaded at start; the sieve's when there is none.
  std::shared_ptr<const EstadoPrimos> Primos;
  // What the operation found, once it has answered; Ninguna for the operations the graph has
  // nothing to show of, and for an answer that did not come.
  ResultadoGrafico Resultado;
};

// The primes an operation divides by.
const std::vector<std::int32_t>& TablaPrimos(const Mesa& mesa);

using MetodoOperacion = void (*)(Mesa&);

// One row of an operations table: the operation's name, as the menus give it, and its routine.
struct FilaOperacion {
  std::string_view nombre;
  MetodoOperacion metodo = nullptr;
};
using TablaOperaciones = std::span<const FilaOperacion>;

// The row of that name, or nullptr.
const FilaOperacion* BuscaOperacion(TablaOperaciones operaciones, std::string_view nombre);

enum class FinOperacion { Terminada, Cancelada };

// Reads txtSalida into LíneasDatos and runs the operation of that name from the table, inside the
// error trap: any failure ends it with the general error message, and answers already appended
// stay. A cancelled operation ends silently with the text of txtSalida as it found it. A name the
// table lacks does nothing.
FinOperacion EjecutaInstrucciones(Mesa& mesa, TablaOperaciones operaciones, const std::string& nombre);

// The most characters the text of txtSalida may hold for an operation to read it: the 16-bit
// position counter of the reading runs to the length + 3.
inline constexpr int LimiteMesa = 32764;

// Fills líneas (element 0 empty) with the data lines of the text of txtSalida (of caja when the
// workbench has no box), and copies that text into caja; a text longer than LimiteMesa ends the
// operation with failure 6.
void LeeTextBox(const Mesa& mesa, CajaTexto& caja, std::vector<std::string>& lineas);
// Selects the first occurrence of the line in the text of txtSalida and focuses caja.
void SeleccionaLinea(const Mesa& mesa, CajaTexto& caja, const std::string& linea);
// The same in txtSalida itself, when there is one.
void SeleccionaLineaDatos(Mesa& mesa, const std::string& linea);
// Replaces the text of txtSalida by the old text followed by the answer.
void AnadeRespuesta(Mesa& mesa, const std::string& respuesta);

// Loaders. Output arrays arrive holding only element 0; false means the message was shown.
// CargaDatosFunción's modes: 1 "f(x)", 2 "f(x),punto", 3 "f(x),extremo1,extremo2" (the first end
// below the second), 4 "f(x),g(x),extremo1,extremo2" (likewise), 5 "f(x),extremo1,extremo2,paso"
// (the first end not above the second, the step above 0).
bool CargaDatosFuncion(Mesa& mesa, std::vector<std::string>& datos, int modo);
bool CargaNumeros(Mesa& mesa, std::vector<double>& numeros, int modo, int cantidad);

// The report of a failure that escaped an operation.
void MensajeErrorGeneral(int codigo, const std::string& descripcion);

inline constexpr const char* CRLF = "\r\n";
// What every answer starts with.
inline const std::string DobleSalto = std::string(CRLF) + CRLF;

}  // namespace dorvalis
