// "Resolver sistema lineal": reads the equations of the data lines, solves them and appends the
// solutions, or the equation that makes the system inconsistent.
#include "operaciones/sistemas.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/linear/lineal.h"
#include "engine/symbolic/algebra.h"
#include "workbench/mesa.h"

namespace dorvalis {

void ResolverSistemaLineal1(Mesa& mesa) {
  // The empty element 0 keeps each equation at the index of its data line, which also counts from
  // 1.
  std::vector<std::string> ecuaciones{""};
  EstadoLineal sistema;
  // Element 0 of LineasDatos holds no line, so it is left out of the count.
  const std::int16_t lineas = Entero16(static_cast<long long>(mesa.LineasDatos.size()) - 1);
  for (int i = 1; i <= lineas; ++i) {
    const std::string t = QuitaParentesis(mesa.LineasDatos[static_cast<std::size_t>(i)]);
    std::string e = Sustituye1(t);
    Diagnosticos diagnosticos;
    if (!CargaEcuacionSln(mesa.cal, sistema, e, diagnosticos)) {
      MuestraDiagnosticos(diagnosticos);
      // The line is looked up by t, the text before Sustituye1, because e no longer has to match
      // what the workbench shows.
      SeleccionaLineaDatos(mesa, t);
      return;
    }
    ecuaciones.push_back(std::move(e));
  }
  // With no lines the loop above did nothing, so the user gets the expected format and an example,
  // and no matrix is built.
  if (lineas == 0) {
    Aviso(std::string("Se requiere al menos una ecuación lineal, el formato de la ") +
          "las incógnitas debe ser X(i), donde i es un valor entre 1 y 256 " + " por ejemplo :" + CRLF + CRLF +
          "2*X(1)+X(2)=3" + CRLF + "X(1)-X(2)=-3/2");
    return;
  }
  ResolverSistemaLineal2(mesa, sistema, ecuaciones);
}

void ResolverSistemaLineal2(Mesa& mesa, EstadoLineal& sistema, const std::vector<std::string>& ecuaciones) {
  Matriz matriz = CargaMatrizSln(sistema, ecuaciones);
  ResolverSistemaLineal3(mesa, sistema, matriz);
}

// The order matters: the consistency test and the solutions both read the matrix that EliminaSln
// has already worked on.
void ResolverSistemaLineal3(Mesa& mesa, EstadoLineal& sistema, Matriz& matriz) {
  EliminaSln(mesa.cal, sistema, matriz);
  if (SistemaCompatibleSln(mesa, matriz)) ResolverSistemaLineal4(mesa, matriz);
}

bool SistemaCompatibleSln(Mesa& mesa, const Matriz& matriz) {
  const std::int16_t r = DevEcuacionIncompatibleSln(mesa.cal, matriz);
  if (r == 0) return true;
  // The apostrophe makes the appended text a comment, so RevisaLineaDatos does not take it for a
  // new equation.
  AnadeRespuesta(mesa, std::string(CRLF) + "'El sistema anterior es imcompatible " + "en la ecuación : " +
                 std::to_string(r));
  return false;
}

void ResolverSistemaLineal4(Mesa& mesa, const Matriz& matriz) {
  std::string salida = std::string(CRLF) + CRLF + "'Soluciones halladas :" + CRLF;
  const std::vector<std::int16_t> lideres = DevLideresSln(mesa.cal, matriz);
  for (std::int16_t k = matriz.Incognitas(); k >= 1; --k) {
    const std::string x = std::to_string(k);
    // A 0 here means that no row leads with this unknown, which leaves it free. It is then written
    // as itself: for k = 2 the line reads 'X(2)=SLN(2).
    const std::int16_t p = lideres[static_cast<std::size_t>(k)];
    salida += std::string(CRLF) + "'X(" + x + ")=";
    salida += p != 0 ? DevSolucionSln(mesa.cal, matriz, k, p) : "SLN(" + x + ")";
  }
  // The search covers the whole answer, so the explanation also appears when SLN occurs only
  // inside the text returned by DevSolucionSln.
  if (salida.find("SLN") != std::string::npos)
    salida += std::string(CRLF) + CRLF + "'SLN(i), indica que la solución de la variable 'X(i)' " +
              "es un número real cualquiera.";
  else
    salida += CRLF;
  AnadeRespuesta(mesa, salida);
}

}  // namespace dorvalis
