/*
 * Reads a flat list of numbers as x,y pairs, refuses counts that cannot form at least two pairs,
 * and appends the interpolating polynomial to the answer.
 */
#include "operaciones/lagrange.h"

#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/polynomial/lagrange.h"

namespace dorvalis {

void ResolverPolinomioLagrange(Mesa& mesa) {
  std::vector<double> valores{0.0};
  if (!CargaNumeros(mesa, valores, 0, 0)) return;
  // Element 0 is a filler: 1,1,2,4,3,9 gives a size of 7 and a cantidad of 6, three pairs.
  const std::size_t cantidad = valores.size() - 1;
  if (cantidad % 2 != 0) {
    Aviso(std::string("Se esperaban una lista con un número par de datos, en la forma ") +
          "x1,y1,x2,y2,.....,xn,yn; ejemplo : " + CRLF + "2,4,3,9,4,16,5,25");
    return;
  }
  // Odd counts have already left, so a single pair is caught here.
  if (cantidad <= 2) {
    Aviso(std::string("Se esperaban por lo menos dos parejas de valores ") +
          " en la forma x1,y1,x2,y2,....; ejemplo : " + CRLF + "2,8,6,216");
    return;
  }
  AnadeRespuesta(mesa, DobleSalto);
  std::string p;
  Diagnosticos diagnosticos;
  const bool hallado = DevPolLagrange(mesa.cal, valores, p, diagnosticos);
  MuestraDiagnosticos(diagnosticos);
  if (!hallado) return;
  AnadeRespuesta(mesa, std::string("'Polinomio de Lagrange: ") + CRLF + "'" + p);
}

}  // namespace dorvalis
