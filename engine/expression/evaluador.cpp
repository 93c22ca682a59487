// The evaluator runs an instruction table for one X on registers of its own and reports the code
// of the first failing step, which stops the run.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/pasos.h"
#include "platform/servicios.h"

namespace dorvalis {

using namespace pasos;

namespace {

// Threaded dispatch: each operation jumps straight to the next one's code, so that the processor
// predicts each jump from the operation it follows. Every step writes its register and then checks
// it; the first failure ends the run with its code (0 when every step succeeded).
DORVALIS_SIN_FUSION int Recorre(const Instruccion* k, int n, double* const reg) {
  if (n < 1) return 0;
  const Instruccion* const fin = k + n;
  int fallo = 0;
  double a = 0, b = 0, r = 0;

  static const void* const saltos[16] = {&&otra,  &&suma, &&resta, &&producto, &&division, &&potencia,
                                         &&log,   &&sin,  &&cos,   &&tan,      &&atn,      &&exp,
                                         &&sqr,   &&sec,  &&cosec, &&arcsin};
#define DORVALIS_SALTO(op) \
  (static_cast<std::uint16_t>(op) < 16 ? saltos[op] : ((op) == OpSln ? &&sln : &&otra))
  // Stores the result, checks it and goes on with the next instruction.
#define DORVALIS_GUARDA(valor)                  \
  do {                                          \
    r = (valor);                                \
    reg[k->Destino] = r;                        \
    if ((fallo = Comprueba(r)) != 0) return fallo; \
    if (++k == fin) return 0;                   \
    goto* DORVALIS_SALTO(k->Operacion);         \
  } while (0)

  goto* DORVALIS_SALTO(k->Operacion);

suma:
  DORVALIS_GUARDA(reg[k->Operando1] + reg[k->Operando2]);
resta:
  DORVALIS_GUARDA(reg[k->Operando1] - reg[k->Operando2]);
producto:
  DORVALIS_GUARDA(reg[k->Operando1] * reg[k->Operando2]);
division:
  a = reg[k->Operando1];
  b = reg[k->Operando2];
  if (b == 0) return a == 0 ? FalloDesbordamiento : FalloDivisionCero;
  DORVALIS_GUARDA(a / b);
potencia:
  a = reg[k->Operando1];
  b = reg[k->Operando2];
  if (a < 0 && b != std::trunc(b)) return FalloArgumento;
  if (a == 0 && b < 0) return FalloDivisionCero;
  if (!PotenciaRapida(a, b, r)) r = std::pow(a, b);
  DORVALIS_GUARDA(r);
log:
  b = reg[k->Operando2];
  if (b <= 0) return FalloArgumento;
  DORVALIS_GUARDA(std::log(b));
sin:
  DORVALIS_GUARDA(std::sin(reg[k->Operando2]));
cos:
  DORVALIS_GUARDA(std::cos(reg[k->Operando2]));
tan:
  DORVALIS_GUARDA(std::tan(reg[k->Operando2]));
atn:
  DORVALIS_GUARDA(std::atan(reg[k->Operando2]));
exp:
  DORVALIS_GUARDA(std::exp(reg[k->Operando2]));
sqr:
  b = reg[k->Operando2];
  if (b < 0) return FalloArgumento;
  DORVALIS_GUARDA(std::sqrt(b));
sec:
  b = std::cos(reg[k->Operando2]);
  if (b == 0) return FalloDivisionCero;
  DORVALIS_GUARDA(1 / b);
cosec:
  b = std::sin(reg[k->Operando2]);
  if (b == 0) return FalloDivisionCero;
  DORVALIS_GUARDA(1 / b);
arcsin:
  if ((fallo = PasoArcoseno(reg[k->Operando2], r)) != 0) return fallo;
  DORVALIS_GUARDA(r);
sln:
  b = reg[k->Operando2];
  DORVALIS_GUARDA(b != 0 ? b : ServiciosActivos().Aleatorio());
otra:
  return FalloArgumento;
#undef DORVALIS_SALTO
#undef DORVALIS_GUARDA
}

// The register that holds the value once the table has run: the destination of its last
// instruction (register 0, X, for a table without instructions).
inline std::size_t RegistroResultado(const TablaInstrucciones& t) {
  return static_cast<std::size_t>(t.Instrucciones[t.NumInstrucciones > 0 ? t.NumInstrucciones : 0].Destino);
}

}  // namespace

double EvaluaEn(const TablaInstrucciones& tabla, double x, std::int16_t& codigo, std::vector<double>& registros) {
  registros.assign(tabla.Registros.begin(), tabla.Registros.end());
  if (registros.empty()) registros.push_back(0.0);
  registros[0] = x;
  if (const int fallo = Recorre(tabla.Instrucciones.data() + 1, tabla.NumInstrucciones, registros.data())) {
    codigo = static_cast<std::int16_t>(fallo);
    return std::numeric_limits<double>::quiet_NaN();
  }
  return registros[RegistroResultado(tabla)];
}

double Evalua(const TablaInstrucciones& tabla, double x, std::int16_t& codigo) {
  // The table's own registers hold its constants; the run works on a copy of them, on the stack
  // for the usual sizes.
  constexpr std::size_t EnPila = 128;
  const std::size_t m = tabla.Registros.size();
  if (m > EnPila) {
    std::vector<double> registros;
    return EvaluaEn(tabla, x, codigo, registros);
  }
  double registros[EnPila];
  std::copy(tabla.Registros.begin(), tabla.Registros.end(), registros);
  registros[0] = x;
  if (const int fallo = Recorre(tabla.Instrucciones.data() + 1, tabla.NumInstrucciones, registros)) {
    codigo = static_cast<std::int16_t>(fallo);
    return std::numeric_limits<double>::quiet_NaN();
  }
  return registros[RegistroResultado(tabla)];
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
  if (c == 0) LanzaFallo(FalloDivisionCero);
  double r = 1 / c;
  if (!std::isfinite(r)) LanzaFallo(FalloDesbordamiento);
  return r;
}

double Cosecante(double x) {
  double s = std::sin(x);
  if (s == 0) LanzaFallo(FalloDivisionCero);
  double r = 1 / s;
  if (!std::isfinite(r)) LanzaFallo(FalloDesbordamiento);
  return r;
}

double ArcoSeno(double x) {
  double r = 0;
  if (int fallo = PasoArcoseno(x, r)) LanzaFallo(fallo);
  if (int fallo = Comprueba(r)) LanzaFallo(fallo);
  return r;
}

}  // namespace dorvalis
