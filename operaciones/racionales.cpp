#include "engine/polynomial/operaciones.h"

#include <utility>

#include "engine/derivative/deriva.h"
#include "engine/expression/expresion.h"
#include "engine/polynomial/factorizacion.h"
#include "engine/polynomial/lagrange.h"
#include "engine/polynomial/polinomio.h"
#include "engine/polynomial/racional.h"
#include "engine/polynomial/simplificacion.h"
#include "engine/polynomial/texto_polinomio.h"
#include "engine/symbolic/desarrollo.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

const std::string DobleSalto = std::string(CRLF) + CRLF;

void Selecciona(const std::string& línea) {
  if (Mesa.txtSalida) SeleccionaLínea(*Mesa.txtSalida, línea);
}

// Compiles and loads f in place; false when the load failed (its message is shown).
bool CargaRacional(std::string& f) {
  CompilaExpresión(f);
  CargaFunciónRacional(f);
  if (Expresión.CódigoError == 0) return true;
  Expresión.CódigoError = 0;
  return false;
}

// The line m*X+n as the display form writes it, from the unrounded numbers.
std::string TextoRecta(double m, double n) {
  return FormatoPolinomio(SimplificaSignos(TextoNúmero(m) + "*X" + "+" + TextoNúmero(n)));
}


}  // namespace

bool CargaFuncionesRacionales(std::vector<std::string>& lista, bool soloPolinomios) {
  if (Mesa.txtSalida) LeeTextBox(*Mesa.txtSalida, Mesa.LíneasDatos);
  const auto& líneas = Mesa.LíneasDatos;
  if (líneas.size() < 2) {
    Aviso(std::string("Se eperabán una lista de funciones racionales ") +
          "separadas por comas, en la forma f(x),g(x),..., o bien " + "separadas una o más líneas una de otra.");
    return false;
  }
  std::string cociente, líneaCociente;  // the first function that loads as a quotient
  for (std::size_t i = 1; i < líneas.size(); ++i) {
    const std::string s = líneas[i] + ",";
    for (std::size_t inicio = 0, coma; (coma = s.find(',', inicio)) != std::string::npos; inicio = coma + 1) {
      const std::string pieza = s.substr(inicio, coma - inicio);
      std::string f = pieza;
      if (!Sintaxis(f) || !CargaRacional(f)) {
        Selecciona(líneas[i]);
        return false;
      }
      if (EsCociente(f) && cociente.empty()) {
        cociente = pieza;
        líneaCociente = líneas[i];
      }
      lista.push_back(f);
    }
  }
  // A single function is its own answer; two or more are combined by the polynomial routines,
  // which would read a quotient's text as a polynomial.
  if (soloPolinomios && lista.size() > 2 && !cociente.empty()) {
    Aviso("Se esperaba una lista de polinomios, la función " + cociente + " es un cociente de polinomios");
    Selecciona(líneaCociente);
    return false;
  }
  return true;
}

void ResolverSimplificarFunciónRacional() {
  AñadeRespuesta(DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFunción(datos, 1)) return;
  std::string f = datos[1];
  if (!CargaRacional(f)) return;
  if (EsCociente(f)) {
    std::string n, d;
    SeparaFunciónRacional(f, n, d);
    f = SimplificaFunciónRacional(n, d);
  }
  AñadeRespuesta("'Simplificación :" + f);
}

void ResolverFactorizarFunciónRacional() {
  AñadeRespuesta(DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFunción(datos, 3)) return;
  const double a = ValorDecimal(datos[2]), b = ValorDecimal(datos[3]);
  const double paso = Finito(Finito(b - a) / 1000);
  std::string f = datos[1];
  if (!CargaRacional(f)) return;
  std::string respuesta;
  if (EsCociente(f)) {
    std::string n, d;
    SeparaFunciónRacional(f, n, d);
    const auto fn = FactorizaPolinomio(n, a, b, paso);
    if (!fn) return;
    const auto fd = FactorizaPolinomio(d, a, b, paso);
    if (!fd) return;
    respuesta = "(" + *fn + ")/(" + *fd + ")";
  } else {
    const auto fp = FactorizaPolinomio(f, a, b, paso);
    if (!fp) return;
    respuesta = *fp;
  }
  AñadeRespuesta("'Factorización :" + respuesta);
}

void ResolverMáximoComúnDivisorFunciónRacional() {
  std::vector<std::string> f{""};
  if (!CargaFuncionesRacionales(f, true)) return;
  std::string g = f[1];
  for (std::size_t i = 2; i < f.size(); ++i) g = McdPolinomios(g, f[i]);
  AñadeRespuesta(DobleSalto + "'Máximo común divisor hallado :" + g);
}

void ResolverMínimoComúnMúltiploFunciónRacional() {
  std::vector<std::string> f{""};
  if (!CargaFuncionesRacionales(f, true)) return;
  std::string m = f[1];
  for (std::size_t i = 2; i < f.size(); ++i) {
    const std::string p = MultiplicaRacional(m, f[i]);
    const std::string g = McdPolinomios(m, f[i]);
    std::string cociente, resto, escalado;
    DividePolinomios(p, g, cociente, resto, escalado);
    // An inexact division is shown as the quotient it is, but only at the end: the next
    // greatest common divisor needs a polynomial.
    if (resto == "0" || i + 1 < f.size()) m = FormatoPolinomio(cociente);
    else m = FormatoFunciónRacional(DivideRacional(p, g));
    // A huge constant divisor can round every coefficient away; the product itself is then the
    // common multiple to show, never "0".
    if (m == "0" && FormatoFunciónRacional(p) != "0") m = FormatoFunciónRacional(p);
  }
  AñadeRespuesta(DobleSalto + "'Mínimo común múltiplo hallado :" + m);
}

void ResolverPolinomioLagrange() {
  std::vector<double> valores{0.0};
  if (!CargaNúmeros(valores, 0, 0)) return;
  const std::size_t cantidad = valores.size() - 1;
  if (cantidad % 2 != 0) {
    Aviso(std::string("Se esperaban una lista con un número par de datos, en la forma ") +
          "x1,y1,x2,y2,.....,xn,yn; ejemplo : " + CRLF + "2,4,3,9,4,16,5,25");
    return;
  }
  if (cantidad <= 2) {
    Aviso(std::string("Se esperaban por lo menos dos parejas de valores ") +
          " en la forma x1,y1,x2,y2,....; ejemplo : " + CRLF + "2,8,6,216");
    return;
  }
  AñadeRespuesta(DobleSalto);
  std::string p;
  if (!DevPolLagrange(valores, p)) return;
  AñadeRespuesta(std::string("'Polinomio de Lagrange: ") + CRLF + "'" + p);
}

void ResolverDerivada() {
  std::vector<std::string> datos{""};
  if (!CargaDatosFunción(datos, 1)) return;
  std::string d = Deriva(datos[1]);
  CompilaExpresión(d);
  DesarrolloSimplificado(d);
  AñadeRespuesta(DobleSalto + "'Derivada : " + CRLF + "'" + d);
}

void ResolverTangente() {
  AñadeRespuesta(DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFunción(datos, 2)) return;
  const std::string& f = datos[1];
  const double x0 = ValorDecimal(datos[2]);
  double y0 = 0, m = 0;
  CompilaExpresión(f);
  bool existe = ValorEn(x0, y0);
  if (existe) {
    CompilaExpresión(Deriva(f));
    existe = ValorEn(x0, m);
  }
  if (!existe) {
    AñadeRespuesta("'No existe tangente en el punto");
    return;
  }
  const double n = Finito(y0 - Finito(x0 * m));
  AñadeRespuesta("'Tangente :" + TextoRecta(m, n));
}

void ResolverSecante() {
  AñadeRespuesta(DobleSalto);
  std::vector<std::string> datos{""};
  if (!CargaDatosFunción(datos, 3)) return;
  const double x1 = ValorDecimal(datos[2]), x2 = ValorDecimal(datos[3]);
  CompilaExpresión(datos[1]);
  double y1 = 0, y2 = 0;
  for (auto [x, y] : {std::pair{x1, &y1}, std::pair{x2, &y2}}) {
    if (!ValorEn(x, *y)) {
      AñadeRespuesta("'No se puede trazar la secante pués para " + TextoEspaciado(x) +
                     " no hay valor real definido");
      return;
    }
  }
  const double m = Finito(Finito(y2 - y1) / Finito(x2 - x1));
  const double n = Finito(y1 - Finito(x1 * m));
  AñadeRespuesta("'Secante :" + TextoRecta(m, n));
}

void RegistraOperacionesPolinomio() {
  RegistraOperación("Derivar", ResolverDerivada);
  RegistraOperación("Hallar tangente", ResolverTangente);
  RegistraOperación("Hallar secante", ResolverSecante);
  RegistraOperación("Simplificar función racional", ResolverSimplificarFunciónRacional);
  RegistraOperación("Factorizar función racional", ResolverFactorizarFunciónRacional);
  RegistraOperación("Máximo común divisor función racional", ResolverMáximoComúnDivisorFunciónRacional);
  RegistraOperación("Mínimo común múltiplo función racional", ResolverMínimoComúnMúltiploFunciónRacional);
  RegistraOperación("Hallar polinomio de Lagrange", ResolverPolinomioLagrange);
}

}  // namespace dorvalis
