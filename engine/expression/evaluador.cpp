// The evaluator runs the instruction table for one X. It touches only the two arrays, allocates
// nothing and reports failures through CódigoError: the first failing step stops the run.
#include <cmath>

#include "engine/expression/expresion.h"
#include "platform/servicios.h"

namespace dorvalis {

namespace {

// Result of one checked step: 0, or the failure code.
inline int Paso(std::int16_t operación, double a, double b, double& r) {
  switch (operación) {
    case OpSuma: r = a + b; break;
    case OpResta: r = a - b; break;
    case OpProducto: r = a * b; break;
    case OpDivisión:
      if (b == 0) return a == 0 ? FalloDesbordamiento : FalloDivisiónCero;
      r = a / b;
      break;
    case OpPotencia:
      if (a < 0 && b != std::trunc(b)) return FalloArgumento;
      if (a == 0 && b < 0) return FalloDivisiónCero;
      r = std::pow(a, b);
      break;
    case OpLog:
      if (b <= 0) return FalloArgumento;
      r = std::log(b);
      break;
    case OpSin: r = std::sin(b); break;
    case OpCos: r = std::cos(b); break;
    case OpTan: r = std::tan(b); break;
    case OpAtn: r = std::atan(b); break;
    case OpExp: r = std::exp(b); break;
    case OpSqr:
      if (b < 0) return FalloArgumento;
      r = std::sqrt(b);
      break;
    case OpSec: {
      double c = std::cos(b);
      if (c == 0) return FalloDivisiónCero;
      r = 1 / c;
      break;
    }
    case OpCosec: {
      double s = std::sin(b);
      if (s == 0) return FalloDivisiónCero;
      r = 1 / s;
      break;
    }
    case OpArcsin: {
      double t = -b * b + 1;
      if (t < 0) return FalloArgumento;
      if (t == 0) return FalloDivisiónCero;
      r = std::atan(b / std::sqrt(t));
      break;
    }
    case OpSln: r = b != 0 ? b : ServiciosActivos().Aleatorio(); break;
    default: return FalloArgumento;
  }
  return std::isfinite(r) ? 0 : FalloDesbordamiento;
}

}  // namespace

void EvalúaExpresión(double x) {
  auto& t = Expresión.Tabla;
  double* registros = t.Registros.data();
  registros[0] = x;
  const Instrucción* ins = t.Instrucciones.data();
  for (int i = 1; i <= t.NúmInstrucciones; ++i) {
    const Instrucción& k = ins[i];
    if (int fallo = Paso(k.Operación, registros[k.Operando1], registros[k.Operando2], registros[k.Destino])) {
      Expresión.CódigoError = static_cast<std::int16_t>(fallo);
      return;
    }
  }
}

double Redondea(double valor, int decimales) {
  if (valor - std::trunc(valor) == 0) return valor;
  const int n = decimales < 0 ? 0 : (decimales > 255 ? 255 : decimales);
  double y = std::pow(10.0, n) * valor;
  if (!std::isfinite(y)) LanzaFallo(FalloDesbordamiento);
  double entero = std::trunc(y);
  double f = y - entero;
  double escala = std::pow(10.0, -n);
  if (f >= 0.5) entero += 1;
  else if (f <= -0.5) entero -= 1;
  double r = entero * escala;
  if (!std::isfinite(r)) LanzaFallo(FalloDesbordamiento);
  return r;
}

std::int16_t ExponenteDecimal(double valor, std::int16_t& decimales) {
  const std::string s = TextoEspaciado(valor);
  const auto e = s.find('E');
  const auto d = s.find('.');
  const bool hayE = e != std::string::npos, hayPunto = d != std::string::npos;
  if (!hayE && !hayPunto) return 0;
  if (!hayE) {
    decimales = Entero16(static_cast<long long>(s.size() - d - 1));
    return static_cast<std::int16_t>(-decimales);
  }
  const long long exponente = static_cast<long long>(ValorDecimal(s.substr(e + 1)));
  if (!hayPunto) return Entero16(exponente);
  decimales = Entero16(static_cast<long long>(e - d - 1));
  return Entero16(exponente - decimales);
}

double Secante(double x) {
  double c = std::cos(x);
  if (c == 0) LanzaFallo(FalloDivisiónCero);
  double r = 1 / c;
  if (!std::isfinite(r)) LanzaFallo(FalloDesbordamiento);
  return r;
}

double Cosecante(double x) {
  double s = std::sin(x);
  if (s == 0) LanzaFallo(FalloDivisiónCero);
  double r = 1 / s;
  if (!std::isfinite(r)) LanzaFallo(FalloDesbordamiento);
  return r;
}

double ArcoSeno(double x) {
  double r = 0;
  if (int fallo = Paso(OpArcsin, 0, x, r)) LanzaFallo(fallo);
  return r;
}

}  // namespace dorvalis
