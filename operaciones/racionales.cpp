/*
 * Simplifies and factors rational functions and finds their common divisor or multiple. The
 * operations work with two forms of the same input: the text that CargaRacional rewrites in place,
 * and an optional exact form that CargaExacta builds from the checked text and the line or piece
 * as typed. The polynomial routines receive both. A load failure travels in the shared
 * mesa.cal.CodigoError, which CargaRacional turns into a bool, and the operation then ends without
 * a result.
 */
#include "operaciones/racionales.h"

#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/polynomial/comunes.h"
#include "engine/polynomial/factorizacion.h"
#include "engine/polynomial/polinomio.h"
#include "engine/polynomial/racional.h"
#include "engine/polynomial/simplificacion.h"
#include "engine/polynomial/texto_polinomio.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

// Compiles and loads f in place; false when the load failed (its message is shown).
bool CargaRacional(Mesa& mesa, std::string& f) {
  Diagnosticos diagnosticos;
  CargaFuncionRacional(mesa.cal, CompilaTabla(mesa.cal, f), f, diagnosticos);
  MuestraDiagnosticos(diagnosticos);
  if (mesa.cal.CodigoError == 0) return true;
  // Set back to 0 so that the next load, which tests the same field, does not take this failure
  // for its own.
  mesa.cal.CodigoError = 0;
  return false;
}

}  // namespace

// Appends after whatever lista already holds; the callers here put a filler at index 0, so the
// first function is lista[1]. When the result is false, lista may still contain the functions
// accepted before the refusal.
bool CargaFuncionesRacionales(Mesa& mesa, std::vector<std::string>& lista, bool soloPolinomios,
                              std::vector<std::optional<FuncionExacta>>* exactas) {
  // Gives exactas one empty entry for each element lista has now, so that exactas[i] keeps
  // belonging to lista[i] through the paired pushes below.
  if (exactas) exactas->assign(lista.size(), std::nullopt);
  if (mesa.txtSalida) LeeTextBox(mesa, *mesa.txtSalida, mesa.LineasDatos);
  const auto& lineas = mesa.LineasDatos;
  if (lineas.size() < 2) {
    Aviso(std::string("Se eperabán una lista de funciones racionales ") +
          "separadas por comas, en la forma f(x),g(x),..., o bien " + "separadas una o más líneas una de otra.");
    return false;
  }
  std::string cociente, lineaCociente;  // the first function that loads as a quotient
  for (std::size_t i = 1; i < lineas.size(); ++i) {
    // The added comma closes the last piece, so X^2-1,X+1 is cut into two pieces by the same
    // search. An empty line yields one empty piece, which still goes to Sintaxis.
    const std::string s = lineas[i] + ",";
    for (std::size_t inicio = 0, coma; (coma = s.find(',', inicio)) != std::string::npos; inicio = coma + 1) {
      const std::string pieza = s.substr(inicio, coma - inicio);
      std::string f = pieza;
      Diagnosticos diagnosticos;
      const bool aceptada = Sintaxis(mesa.cal, f, diagnosticos);
      MuestraDiagnosticos(diagnosticos);
      // CargaRacional rewrites f, so the checked text is kept apart for the exact load.
      const std::string comprobada = f;
      if (!aceptada || !CargaRacional(mesa, f)) {
        SeleccionaLineaDatos(mesa, lineas[i]);
        return false;
      }
      if (EsCociente(f) && cociente.empty()) {
        cociente = pieza;
        lineaCociente = lineas[i];
      }
      lista.push_back(f);
      if (exactas) exactas->push_back(CargaExacta(CompilaTabla(mesa.cal, comprobada), pieza));
    }
  }
  // A single function is its own answer; two or more are combined by the polynomial routines,
  // which would read a quotient's text as a polynomial.
  if (soloPolinomios && lista.size() > 2 && !cociente.empty()) {
    Aviso("Se esperaba una lista de polinomios, la función " + cociente + " es un cociente de polinomios");
    SeleccionaLineaDatos(mesa, lineaCociente);
    return false;
  }
  return true;
}

void ResolverSimplificarFuncionRacional(Mesa& mesa) {
  AnadeRespuesta(mesa, DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 1)) return;
  // A copy, because the load rewrites f while datos[1] is still needed to build the exact form.
  std::string f = datos[1];
  if (!CargaRacional(mesa, f)) return;
  // A polynomial skips this block, and its loaded text is the answer.
  if (EsCociente(f)) {
    std::string n, d;
    SeparaFuncionRacional(f, n, d);
    f = SimplificaFuncionRacional(mesa.cal, n, d, CargaExacta(CompilaTabla(mesa.cal, datos[1]), mesa.LineasDatos[1]));
  }
  AnadeRespuesta(mesa, "'Simplificación :" + f);
}

void ResolverFactorizarFuncionRacional(Mesa& mesa) {
  // Appended before the data are read, so the line breaks stay even when the line is refused.
  AnadeRespuesta(mesa, DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 3)) return;
  const double a = ValorDecimal(datos[2]), b = ValorDecimal(datos[3]);
  // A thousandth of the interval: -2,2 gives 4/1000 = 0.004. Both the difference and the quotient
  // pass through Finito.
  const double paso = Finito(Finito(b - a) / 1000);
  std::string f = datos[1];
  if (!CargaRacional(mesa, f)) return;
  // The exact load stands for the loaded text when both are quotients or both polynomials;
  // otherwise the text's own decimals are taken.
  const std::optional<FuncionExacta> exacta = CargaExacta(CompilaTabla(mesa.cal, datos[1]), mesa.LineasDatos[1]);
  const bool corresponde = exacta && exacta->cociente == EsCociente(f);
  std::string respuesta;
  bool sinSeparar = false;
  if (EsCociente(f)) {
    std::string n, d;
    SeparaFuncionRacional(f, n, d);
    Diagnosticos delNumerador, delDenominador;
    const auto fn =
        FactorizaPolinomio(mesa.cal, n, a, b, paso, delNumerador, corresponde ? &exacta->n : nullptr, &sinSeparar);
    // Shown before the test of fn, so the messages appear with or without a factorization. A
    // numerator that fails ends the operation before the denominator is tried.
    MuestraDiagnosticos(delNumerador);
    if (!fn) return;
    const auto fd =
        FactorizaPolinomio(mesa.cal, d, a, b, paso, delDenominador, corresponde ? &exacta->d : nullptr, &sinSeparar);
    MuestraDiagnosticos(delDenominador);
    if (!fd) return;
    // The parentheses keep each product whole: in N/(X-1)*(X+1) the last factor would multiply
    // instead of divide.
    respuesta = "(" + *fn + ")/(" + *fd + ")";
  } else {
    Diagnosticos diagnosticos;
    const auto fp =
        FactorizaPolinomio(mesa.cal, f, a, b, paso, diagnosticos, corresponde ? &exacta->n : nullptr, &sinSeparar);
    MuestraDiagnosticos(diagnosticos);
    if (!fp) return;
    respuesta = *fp;
  }
  // A factor too large to have its real roots separated exactly may still hold some the search
  // stepped over: the answer says so rather than keep quiet.
  if (sinSeparar) respuesta += "\r\n'" + std::string(RestoSinSeparar);
  AnadeRespuesta(mesa, "'Factorización :" + respuesta);
}

void ResolverMaximoComunDivisorFuncionRacional(Mesa& mesa) {
  std::vector<std::string> f{""};
  std::vector<std::optional<FuncionExacta>> exactas;
  if (!CargaFuncionesRacionales(mesa, f, true, &exactas)) return;
  // A size of 2 is the filler plus one function, which is answered as loaded, even if it is a
  // quotient. X^2-1,X^2+2*X+1 gives a size of 3 and goes to McdFunciones.
  const std::string g = f.size() == 2 ? f[1] : McdFunciones(mesa.cal, f, exactas);
  AnadeRespuesta(mesa, DobleSalto + "'Máximo común divisor hallado :" + g);
}

void ResolverMinimoComunMultiploFuncionRacional(Mesa& mesa) {
  std::vector<std::string> f{""};
  std::vector<std::optional<FuncionExacta>> exactas;
  if (!CargaFuncionesRacionales(mesa, f, true, &exactas)) return;
  // A lone function skips McmFunciones in the same way, while X^2-1,X+1 gives a size of 3 and is
  // combined.
  const std::string m = f.size() == 2 ? f[1] : McmFunciones(mesa.cal, f, exactas);
  AnadeRespuesta(mesa, DobleSalto + "'Mínimo común múltiplo hallado :" + m);
}

}  // namespace dorvalis
