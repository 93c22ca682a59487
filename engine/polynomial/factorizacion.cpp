#include "engine/polynomial/factorizacion.h"

#include <algorithm>
#include <cmath>

#include "engine/calculus/raices.h"
#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/polynomial/polinomio.h"
#include "engine/polynomial/racional.h"

namespace dorvalis {

std::optional<std::string> FactorizaPolinomio(Calculo& cal, const std::string& p, double a, double b, double paso,
                                              Diagnosticos& diagnosticos) {
  const ListaTerminos t = LeeTerminos(p);
  for (std::size_t i = 1; i < t.size(); ++i)
    if (t[i].Exponente != std::trunc(t[i].Exponente) || t[i].Exponente < 0) return p;
  // The degree and its coefficient, wherever that term stands in the text.
  const Termino principal = TerminoPrincipal(t);
  const std::string l = TextoNumero(principal.Coeficiente);
  const double grado = principal.Exponente;

  const FuncionCompilada polinomio = CompilaFuncion(cal, p);
  std::string f;
  std::int16_t raices = 0;
  for (;;) {
    CompruebaCancelacion();
    double x = a;
    std::string r = BuscaRaices(cal, polinomio, a, b, paso, x);
    if (r == NoSeHalloSolucion) break;
    if (!r.empty() && r[0] == ' ') r.erase(0, 1);
    // Resume one step past the root, from the unrounded abscissa too: with few decimals the
    // rounded root can lie behind the start and the same root would be met again and again.
    const double siguiente = std::max(ValorDecimal(r), x) + paso;
    raices = Entero16(raices + 1LL);
    if (r == "0") f += f.empty() ? "X" : "*X";
    else f += (f.empty() ? "(X-" : "*(X-") + r + ")";
    CompruebaLongitud(f);
    if (!(siguiente > a)) break;  // a step too small to move on
    a = siguiente;
  }
  if (f.empty()) return p;

  if (raices < grado) {
    std::string producto = SimplificaSignos(f);
    CargaFuncionRacional(cal, CompilaTabla(cal, producto), producto, diagnosticos);
    if (cal.CodigoError != 0) {
      cal.CodigoError = 0;
      return std::nullopt;
    }
    std::string cociente, resto, escalado;
    DividePolinomios(cal, p, producto, cociente, resto, escalado);
    f += "*(" + FormatoPolinomio(cal, cociente) + ")";
  } else if (l == "-1") {
    f = "-" + f;
  } else if (l != "1") {
    f = l + "*" + f;
  }
  return SimplificaSignos(f);
}

}  // namespace dorvalis
