#include "shell/lote/ordenes.h"

#include <charconv>
#include <cmath>
#include <iostream>

#include "engine/derivative/deriva.h"
#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "shell/lote/grafica.h"
#include "shell/lote/lote.h"

namespace dorvalis {

namespace {

// The check of a text given on the command line, its message on standard error.
bool Comprueba(Calculo& cal, std::string& texto) {
  Diagnosticos diagnosticos;
  const bool aceptada = Sintaxis(cal, texto, diagnosticos);
  MuestraDiagnosticos(diagnosticos);
  return aceptada;
}

// --sintaxis TEXT: the normalised text, or the check's own message.
int OrdenSintaxis(Calculo& cal, const std::vector<std::string>& argumentos) {
  std::string texto = argumentos[0];
  if (!Comprueba(cal, texto)) return 1;
  std::cout << texto << '\n';
  return 0;
}

// A value of X from the command line: a plain decimal number, exponent allowed.
bool LeeValorX(const std::string& texto, double& valor) {
  if (texto.empty() || texto.find_first_not_of("0123456789.+-Ee") != std::string::npos) return false;
  const char* inicio = texto.data();
  const char* fin = texto.data() + texto.size();
  if (*inicio == '+') ++inicio;
  auto [p, error] = std::from_chars(inicio, fin, valor);
  return error == std::errc() && p == fin && std::isfinite(valor);
}

// --evalua TEXT X...: the value at each X, or the failure code of that point.
int OrdenEvalua(Calculo& cal, const std::vector<std::string>& argumentos) {
  std::vector<double> valores;
  for (std::size_t i = 1; i < argumentos.size(); ++i) {
    double x = 0;
    if (!LeeValorX(argumentos[i], x)) {
      ErrorLote("valor de X no válido: " + argumentos[i]);
      return 2;
    }
    valores.push_back(x);
  }
  std::string texto = argumentos[0];
  if (!Comprueba(cal, texto)) return 1;
  // Each point on its own: the compilation's code fails none of them.
  const FuncionCompilada funcion(texto);
  for (double x : valores) {
    std::int16_t codigo = 0;
    const double valor = funcion.Evalua(x, codigo);
    if (codigo != 0)
      std::cout << "error " << codigo << '\n';
    else
      std::cout << TextoNumero(valor) << '\n';
  }
  return 0;
}

// --deriva TEXT: the derivative of the checked text.
int OrdenDeriva(Calculo& cal, const std::vector<std::string>& argumentos) {
  std::string texto = argumentos[0];
  if (!Comprueba(cal, texto)) return 1;
  std::cout << Deriva(texto) << '\n';
  return 0;
}

}  // namespace

const std::vector<OrdenLote>& OrdenesLote() {
  static const std::vector<OrdenLote> ordenes = {
      {"--sintaxis", 1, 1, OrdenSintaxis},
      {"--evalua", 1, -1, OrdenEvalua},
      {"--deriva", 1, 1, OrdenDeriva},
      {"--grafica", 2, -1, OrdenGrafica},
  };
  return ordenes;
}

}  // namespace dorvalis
