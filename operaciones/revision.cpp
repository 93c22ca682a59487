/*
 * Finds the first fault in a typed line without changing the line or showing a message. A line
 * holding an equals sign goes to the equation check, which tests both sides; other lines are cut
 * at commas and each piece goes to the function check. Both rewrite their text before parsing it,
 * so a fault's position is carried back twice: to the piece through the origin list, then to the
 * line by adding the characters before the piece.
 */
#include "operaciones/revision.h"

#include <vector>

#include "engine/expression/expresion.h"
#include "engine/linear/lineal.h"
#include "engine/symbolic/multivariable.h"

namespace dorvalis {

namespace {

// Turns a byte offset into a count of characters, since faults are reported in characters while
// find works in bytes.
int Caracteres(const std::string& s, std::size_t bytes) { return LongitudCaracteres(s.substr(0, bytes)); }

// Sintaxis with "SLN(" accepted, on a text whose characters came from the positions origen
// holds: the fault, pointed at the character it came from.
std::optional<Diagnostico> SintaxisSustituida(int cifras, std::string texto, const std::vector<int>& origen) {
  Calculo cal = CalculoConCifras(cifras);
  cal.FuncionAdicional = "SLN(";
  Diagnosticos d;
  if (Sintaxis(cal, texto, d)) return std::nullopt;
  Diagnostico fallo = d.front();
  // Positions count from 1 and origen from 0. A position of 0, or one past the end of origen, has
  // no source character and stays as it is.
  if (fallo.Posicion > 0 && static_cast<std::size_t>(fallo.Posicion) <= origen.size())
    fallo.Posicion = origen[static_cast<std::size_t>(fallo.Posicion) - 1];
  return fallo;
}

std::optional<Diagnostico> RevisaFuncion(int cifras, const std::string& pieza) {
  Calculo cal = CalculoConCifras(cifras);
  std::string texto = pieza;
  Diagnosticos d;
  if (Sintaxis(cal, texto, d)) return std::nullopt;
  // Letters other than X are the variables of a multivariable text.
  std::vector<int> origen;
  const std::string sustituida = SustituyeVariables(pieza, &origen);
  const std::optional<Diagnostico> varias = SintaxisSustituida(cifras, sustituida, origen);
  if (!varias) return std::nullopt;
  // On a tie the plain reading in X wins: faults at 7 and 3 give the one at 7, but 3 and 3 give
  // the plain one.
  return varias->Posicion > d.front().Posicion ? *varias : d.front();
}

std::optional<Diagnostico> RevisaEcuacion(int cifras, const std::string& datos) {
  const auto igual = datos.find('=');
  Diagnosticos d;
  if (!IgualdadCorrecta(datos, d)) {
    // The sign first or last, or else the second one.
    Diagnostico fallo = d.front();
    if (datos.front() == '=') fallo.Posicion = 1;
    else if (datos.back() == '=') fallo.Posicion = LongitudCaracteres(datos);
    else fallo.Posicion = Caracteres(datos, datos.find('=', igual + 1)) + 1;
    return fallo;
  }
  const std::string lados[] = {datos.substr(0, igual), datos.substr(igual + 1)};
  // The right side starts after the sign: in "2*X(1)=3+" its offset is 7, so a fault at its
  // character 2 becomes 9.
  const int desplazamientos[] = {0, Caracteres(datos, igual + 1)};
  for (int k = 0; k < 2; ++k) {
    std::vector<int> origen;
    const std::string sustituido = Sustituye1(lados[k], &origen);
    if (std::optional<Diagnostico> fallo = SintaxisSustituida(cifras, sustituido, origen)) {
      if (fallo->Posicion > 0) fallo->Posicion += desplazamientos[k];
      return fallo;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Diagnostico> RevisaLineaDatos(int cifras, const std::string& linea) {
  const auto primero = linea.find_first_not_of(' ');
  if (primero == std::string::npos || linea[primero] == '\'') return std::nullopt;
  const std::string datos = linea.substr(0, linea.find('\''));
  try {
    if (datos.find('=') != std::string::npos) return RevisaEcuacion(cifras, datos);
    std::size_t inicio = 0;
    while (inicio <= datos.size()) {
      auto coma = datos.find(',', inicio);
      if (coma == std::string::npos) coma = datos.size();
      if (coma > inicio) {
        if (std::optional<Diagnostico> fallo = RevisaFuncion(cifras, datos.substr(inicio, coma - inicio))) {
          if (fallo->Posicion > 0) fallo->Posicion += Caracteres(datos, inicio);
          return fallo;
        }
      }
      // In "X,,X+" the pieces start at 0, 2 and 3; the empty one is skipped, and a fault at
      // character 2 of the last becomes 5.
      inicio = coma + 1;
    }
  } catch (const FalloEjecucion&) {
    // A text too long to check is reported when an operation reads it.
  }
  return std::nullopt;
}

}  // namespace dorvalis
