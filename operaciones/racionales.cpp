#include "operaciones/racionales.h"

#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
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
  mesa.cal.CodigoError = 0;
  return false;
}

}  // namespace

bool CargaFuncionesRacionales(Mesa& mesa, std::vector<std::string>& lista, bool soloPolinomios) {
  if (mesa.txtSalida) LeeTextBox(mesa, *mesa.txtSalida, mesa.LineasDatos);
  const auto& lineas = mesa.LineasDatos;
  if (lineas.size() < 2) {
    Aviso(std::string("Se eperabán una lista de funciones racionales ") +
          "separadas por comas, en la forma f(x),g(x),..., o bien " + "separadas una o más líneas una de otra.");
    return false;
  }
  std::string cociente, lineaCociente;  // the first function that loads as a quotient
  for (std::size_t i = 1; i < lineas.size(); ++i) {
    const std::string s = lineas[i] + ",";
    for (std::size_t inicio = 0, coma; (coma = s.find(',', inicio)) != std::string::npos; inicio = coma + 1) {
      const std::string pieza = s.substr(inicio, coma - inicio);
      std::string f = pieza;
      Diagnosticos diagnosticos;
      const bool aceptada = Sintaxis(mesa.cal, f, diagnosticos);
      MuestraDiagnosticos(diagnosticos);
      if (!aceptada || !CargaRacional(mesa, f)) {
        SeleccionaLineaDatos(mesa, lineas[i]);
        return false;
      }
      if (EsCociente(f) && cociente.empty()) {
        cociente = pieza;
        lineaCociente = lineas[i];
      }
      lista.push_back(f);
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
  std::string f = datos[1];
  if (!CargaRacional(mesa, f)) return;
  if (EsCociente(f)) {
    std::string n, d;
    SeparaFuncionRacional(f, n, d);
    f = SimplificaFuncionRacional(mesa.cal, n, d);
  }
  AnadeRespuesta(mesa, "'Simplificación :" + f);
}

void ResolverFactorizarFuncionRacional(Mesa& mesa) {
  AnadeRespuesta(mesa, DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 3)) return;
  const double a = ValorDecimal(datos[2]), b = ValorDecimal(datos[3]);
  const double paso = Finito(Finito(b - a) / 1000);
  std::string f = datos[1];
  if (!CargaRacional(mesa, f)) return;
  std::string respuesta;
  if (EsCociente(f)) {
    std::string n, d;
    SeparaFuncionRacional(f, n, d);
    Diagnosticos delNumerador, delDenominador;
    const auto fn = FactorizaPolinomio(mesa.cal, n, a, b, paso, delNumerador);
    MuestraDiagnosticos(delNumerador);
    if (!fn) return;
    const auto fd = FactorizaPolinomio(mesa.cal, d, a, b, paso, delDenominador);
    MuestraDiagnosticos(delDenominador);
    if (!fd) return;
    respuesta = "(" + *fn + ")/(" + *fd + ")";
  } else {
    Diagnosticos diagnosticos;
    const auto fp = FactorizaPolinomio(mesa.cal, f, a, b, paso, diagnosticos);
    MuestraDiagnosticos(diagnosticos);
    if (!fp) return;
    respuesta = *fp;
  }
  AnadeRespuesta(mesa, "'Factorización :" + respuesta);
}

void ResolverMaximoComunDivisorFuncionRacional(Mesa& mesa) {
  std::vector<std::string> f{""};
  if (!CargaFuncionesRacionales(mesa, f, true)) return;
  std::string g = f[1];
  for (std::size_t i = 2; i < f.size(); ++i) g = McdPolinomios(mesa.cal, g, f[i]);
  AnadeRespuesta(mesa, DobleSalto + "'Máximo común divisor hallado :" + g);
}

void ResolverMinimoComunMultiploFuncionRacional(Mesa& mesa) {
  std::vector<std::string> f{""};
  if (!CargaFuncionesRacionales(mesa, f, true)) return;
  std::string m = f[1];
  for (std::size_t i = 2; i < f.size(); ++i) {
    const std::string p = MultiplicaRacional(m, f[i]);
    const std::string g = McdPolinomios(mesa.cal, m, f[i]);
    std::string cociente, resto, escalado;
    DividePolinomios(mesa.cal, p, g, cociente, resto, escalado);
    // An inexact division is shown as the quotient it is, but only at the end: the next
    // greatest common divisor needs a polynomial.
    if (resto == "0" || i + 1 < f.size()) m = FormatoPolinomio(mesa.cal, cociente);
    else m = FormatoFuncionRacional(mesa.cal, DivideRacional(mesa.cal, p, g));
    // A huge constant divisor can round every coefficient away; the product itself is then the
    // common multiple to show, never "0".
    if (m == "0" && FormatoFuncionRacional(mesa.cal, p) != "0") m = FormatoFuncionRacional(mesa.cal, p);
  }
  AnadeRespuesta(mesa, DobleSalto + "'Mínimo común múltiplo hallado :" + m);
}

}  // namespace dorvalis
