// The shared data loaders: one function with a point or an interval, two functions with an
// interval, one function with an interval and a step, or a list of numbers.
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

// Mode 3 takes the default branch: the callers let only modes 1 to 5 get this far, and the other
// four have their own case.
std::string MensajeFormato(int modo) {
  switch (modo) {
    case 1:
      return std::string("Se esperaba una línea con la forma : ") + "f(x), en donde " +
             " f(x) es una función de la variable x." + CRLF + "Ejemplo : " + CRLF +
             "(1/3)*X^2+LOG(X-3)+COS(X+11)-3";
    case 2:
      return std::string("Se esperaba una línea con el formato: ") + "f(x),punto, en donde " +
             " el primer parámetro es una función de la variable x, " +
             "y el segundo, un valor de doble precisión, que indica " +
             "el punto donde se aplicará la operación solicitada." + CRLF + "Ejemplo : " + CRLF +
             "(1/3)*X^2+LOG(X-3)+COS(X+11)-3,3";
    case 4:
      return std::string("Se esperaba una línea con el formato: ") + "f(x),g(x),extremo1,extremo2, en donde " +
             " los dos primeros parámetros son funciones de la variable x, " +
             " el tercero, un valor de doble precisión, que indica " +
             "el punto inicial de aplicación de la operación solicitada, " + "y el cuarto el punto final." +
             CRLF + "Ejemplo : " + CRLF + "X^2,2*X+3,-5,5";
    case 5:
      return std::string("Se esperaba una línea con el formato: ") + "f(x),extremo1,extremo2,paso, en donde " +
             " el primer parámetro es una función de la variable x, " +
             " el segundo, un valor de doble precisión, que indica " +
             "el punto inicial de aplicación de la operación solicitada, " + " el tercero el punto final " +
             "y el cuarto la distancia entre dos puntos seguidos." + CRLF + "Ejemplo : " + CRLF +
             "(1/3)*X^2+LOG(X-3)+COS(X+11)-3,3,7,.5";
    default:
      return std::string("Se esperaba una línea con el formato: ") + "f(x),extremo1,extremo2, en donde " +
             " el primer parámetro es una función de la variable x, " +
             " el segundo, un valor de doble precisión, que indica " +
             "el punto inicial de aplicación de la operación solicitada, " + "y el tercero el punto final." +
             CRLF + "Ejemplo : " + CRLF + "(1/3)*X^2+LOG(X-3)+COS(X+11)-3,3,7";
  }
}

// Always false, so a loader can show the message and leave in one return. Unlike FalloEnLinea, it
// selects nothing in the text.
bool FalloFormato(int modo) {
  Aviso(MensajeFormato(modo));
  return false;
}

// Shows the message, points at the line and answers false.
bool FalloEnLinea(Mesa& mesa, const std::string& mensaje, const std::string& linea) {
  Aviso(mensaje);
  SeleccionaLineaDatos(mesa, linea);
  return false;
}

// The bounds go to NumeroValido and texto completes the messages. CargaNumeros uses its modo as
// the index into Rangos, so the order of the rows there is part of its contract.
struct RangoNumeros {
  double inferior, superior;
  const char* texto;
};

// The double bounds are the decimal values of the range text, not the largest double.
const RangoNumeros Rangos[] = {
    {-1.79769313486231E+308, 1.79769313486231E+308,
     "números de doble precisión : -1.79769313486231E+308 a 1.79769313486231E+308"},
    {-2147483648.0, 2147483647.0, "números enteros largos : -2147483648 a 2147483647"},
    {-32768.0, 32767.0, "números enteros cortos : -32768 a 32767"},
    {2.0, 2147483647.0, "números enteros positivos : 2 a 2147483647"},
};

// The count as the program writes it: a leading space when it is not negative.
std::string TextoCantidad(int cantidad) {
  // Zero stands for no fixed count and gives no text. Otherwise 3 gives " 3" and -2 gives "-2";
  // the comparison with " 1" in CargaNumeros relies on that leading space.
  if (cantidad == 0) return "";
  return (cantidad > 0 ? " " : "") + std::to_string(cantidad);
}

// Modes 4 and 5: four fields, each a function (F) or a number (N) as tipos says, checked in
// order and then against each other; no field may follow the fourth.
bool CargaCuatroCampos(Mesa& mesa, std::vector<std::string>& datos, int modo, const char* tipos) {
  const auto& lineas = mesa.LineasDatos;
  // Element 0 is the filler, so size 2 means exactly one data line. A text without data gives 1,
  // and two data lines give 3.
  if (lineas.size() != 2) return FalloFormato(modo);

  const std::string& linea = lineas[1];
  std::vector<std::string> campos;
  // Cuts at each comma and keeps empty pieces: "X^2,2*X+3,-5,5" gives four fields, and a comma at
  // the end would add an empty fifth.
  for (std::string::size_type inicio = 0;;) {
    const auto p = linea.find(',', inicio);
    campos.push_back(linea.substr(inicio, p == std::string::npos ? std::string::npos : p - inicio));
    if (p == std::string::npos) break;
    inicio = p + 1;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    // The count is tested field by field, so a bad second field is reported before a missing third
    // one.
    if (i >= campos.size()) return FalloFormato(modo);
    // Field i lands in datos[i + 1], after the filler. It is stored before it is checked, so after
    // a false return datos may hold part of the line and must not be used.
    datos.push_back(campos[i]);
    if (tipos[i] == 'F') {
      if (Diagnosticos diagnosticos; !Sintaxis(mesa.cal, datos.back(), diagnosticos)) {
        MuestraDiagnosticos(diagnosticos);
        SeleccionaLineaDatos(mesa, linea);
        return false;
      }
    } else if (!NumeroValido(datos.back(), 0, 0)) {
      return FalloEnLinea(mesa, "Se esperaba un número de doble precisión", linea);
    }
  }
  // Extra fields are refused only once the first four have passed, so an error in one of those is
  // reported first.
  if (campos.size() > 4) return FalloFormato(modo);

  if (modo == 4) {
    // With two functions in front, the ends are datos[3] and datos[4]. Equal ends are refused
    // here: -5,5 passes and 5,5 does not.
    if (ValorDecimal(datos[3]) >= ValorDecimal(datos[4]))
      return FalloEnLinea(mesa, "Se esperaba que el extremo superior fuera mayor que el inferior", linea);
    return true;
  }
  // A table of one row, from a point to itself, is allowed.
  if (ValorDecimal(datos[2]) > ValorDecimal(datos[3]))
    return FalloEnLinea(mesa, "Se esperaba que el extremo superior fuera mayor que el inferior", linea);
  // The step must move on: a zero however written (".0", an empty field) is refused as "0" is.
  Diagnosticos diagnosticos;
  // A negative step stops at NoNegativo. The zero test goes by the value, and NoCero is handed the
  // literal "0" so that its diagnostic is the same for each spelling of zero.
  if (!NoNegativo(datos[4], diagnosticos) || (ValorDecimal(datos[4]) == 0 && !NoCero("0", diagnosticos))) {
    MuestraDiagnosticos(diagnosticos);
    SeleccionaLineaDatos(mesa, linea);
    return false;
  }
  return true;
}

}  // namespace

// Modes 4 and 5 are checked from a pattern of field types. Modes 1 to 3 share the code below, each
// reading one field more than the one before and returning where its form ends. The function goes
// to datos[1] and the numbers follow from datos[2].
bool CargaDatosFuncion(Mesa& mesa, std::vector<std::string>& datos, int modo) {
  if (modo == 4) return CargaCuatroCampos(mesa, datos, modo, "FFNN");
  if (modo == 5) return CargaCuatroCampos(mesa, datos, modo, "FNNN");
  // A mode outside 1 to 5 is the caller's mistake, not the user's, so it raises a failure instead
  // of showing a format message.
  if (modo < 1 || modo > 3) LanzaFallo(FalloArgumento);
  const auto& lineas = mesa.LineasDatos;
  if (lineas.size() != 2) return FalloFormato(modo);

  const std::string& linea = lineas[1];
  // The added comma gives the last field an end like the others, so the first find cannot fail.
  // "X^2,3" becomes "X^2,3," with p1 = 3, p2 = 5 and no p3.
  const std::string s = linea + ",";
  auto p1 = s.find(',');
  datos.push_back(s.substr(0, p1));
  if (Diagnosticos diagnosticos; !Sintaxis(mesa.cal, datos.back(), diagnosticos)) {
    MuestraDiagnosticos(diagnosticos);
    SeleccionaLineaDatos(mesa, linea);
    return false;
  }

  auto p2 = s.find(',', p1 + 1);
  // A second comma in s means the line itself has one, so mode 1 refuses "X^2,3", though only
  // after the function has passed its own check.
  if (modo == 1) return p2 == std::string::npos ? true : FalloFormato(modo);
  if (p2 == std::string::npos) return FalloFormato(modo);
  datos.push_back(s.substr(p1 + 1, p2 - p1 - 1));
  if (!NumeroValido(datos.back(), 0, 0)) return FalloEnLinea(mesa, "Se esperaba un número de doble precisión", linea);

  auto p3 = s.find(',', p2 + 1);
  if (modo == 2) return p3 == std::string::npos ? true : FalloFormato(modo);
  if (p3 == std::string::npos) return FalloFormato(modo);
  datos.push_back(s.substr(p2 + 1, p3 - p2 - 1));
  if (!NumeroValido(datos.back(), 0, 0)) return FalloEnLinea(mesa, "Se esperaba un número de doble precisión", linea);
  // Fields after a third comma are not looked at.
  if (ValorDecimal(datos[2]) >= ValorDecimal(datos[3]))
    return FalloEnLinea(mesa, "Se esperaba que el extremo superior fuera mayor que el inferior", linea);
  return true;
}

// Gathers the numbers of all data lines into one list, so commas and line ends separate alike:
// "1,2" above "3" gives three numbers. They are added after the filler in numeros[0].
bool CargaNumeros(Mesa& mesa, std::vector<double>& numeros, int modo, int cantidad) {
  // Must come before the lookup below, since Rangos has rows 0 to 3 only.
  if (modo < 0 || modo > 3) LanzaFallo(FalloArgumento);
  const RangoNumeros& rango = Rangos[modo];
  const std::string textoCantidad = TextoCantidad(cantidad);

  const auto& lineas = mesa.LineasDatos;
  for (std::size_t i = 1; i < lineas.size(); ++i) {
    const std::string s = lineas[i] + ",";
    std::string::size_type inicio = 0, p;
    while ((p = s.find(',', inicio)) != std::string::npos) {
      std::string campo = s.substr(inicio, p - inicio);
      // The first bad field ends the load and its line is selected; numbers read before it stay in
      // numeros.
      if (!NumeroValido(campo, rango.inferior, rango.superior))
        return FalloEnLinea(mesa, std::string("Error de sintaxis , se esperaba un número ") + "en el rango de los " +
                                rango.texto,
                            lineas[i]);
      numeros.push_back(ValorDecimal(campo));
      inicio = p + 1;
    }
  }

  // Leaves out the filler: three numbers make size 4 and k = 3. The cast comes before the
  // subtraction so that an empty vector gives -1 instead of wrapping round.
  const auto k = static_cast<long long>(numeros.size()) - 1;
  // At least one number is needed even when cantidad is 0; otherwise the count must match exactly.
  if (k >= 1 && (cantidad == 0 || k == cantidad)) return true;

  std::string mensaje = textoCantidad == " 1" ? std::string("Se esperaba 1 número")
                                              : "Se esperaba una lista de " + textoCantidad +
                                                    " números, separados por comas, " +
                                                    " ó separados por al menos una línea ";
  // A wrong count belongs to the whole list, so no line is selected.
  Aviso(mensaje + " en el rango de los " + rango.texto);
  return false;
}

}  // namespace dorvalis
