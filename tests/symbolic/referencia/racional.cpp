#include "tests/symbolic/referencia/racional.h"

#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/polynomial/polinomio.h"
#include "engine/polynomial/texto_polinomio.h"
#include "tests/symbolic/referencia/algebra.h"
#include "tests/symbolic/referencia/desarrollo.h"
#include "platform/servicios.h"

namespace dorvalis::referencia {

namespace {

struct Partes {
  std::string n, d;  // d empty for a polynomial
  bool cociente() const { return !d.empty(); }
};

Partes Separa(const std::string& a) {
  Partes p;
  SeparaFuncionRacional(a, p.n, p.d);
  return p;
}

// The expanded product of the symbolic engine, a sum text the term parser reads.
std::string Producto(const std::string& a, const std::string& b) { return MultiplicaExpresiones(a, b); }

std::string SumaPolinomios(const std::string& x, const std::string& y) {
  std::string s = x + "+" + y;
  CompruebaCrecimiento(s);
  return NormalizaPolinomio(SimplificaSignos(s));
}

std::string RestaPolinomios(const std::string& x, const std::string& y) {
  std::string s = x;
  const ListaTerminos ty = LeeTerminos(y);
  for (std::size_t i = 1; i < ty.size(); ++i) AnadeTermino(s, -ty[i].Coeficiente, ty[i].Exponente);
  return NormalizaPolinomio(SimplificaSignos(s));
}

std::string MultiplicaPolinomios(const std::string& x, const std::string& y) {
  const ListaTerminos tx = LeeTerminos(x), ty = LeeTerminos(y);
  std::string s;
  for (std::size_t i = 1; i < tx.size(); ++i)
    for (std::size_t j = 1; j < ty.size(); ++j)
      AnadeTermino(s, Finito(tx[i].Coeficiente * ty[j].Coeficiente),
                   Finito(tx[i].Exponente + ty[j].Exponente));
  return NormalizaPolinomio(SimplificaSignos(s));
}

std::string Fraccion(const std::string& n, const std::string& d) {
  std::string s = "(" + n + ")/(" + d + ")";
  CompruebaLongitud(s);
  return s;
}

using OperacionPolinomios = std::string (*)(const std::string&, const std::string&);

// The sum and the difference share their table of cases. The products are formed one after the
// other, in the order written, since each draws its own random points for Equivalentes.
std::string SumaOResta(const std::string& a, const std::string& b, OperacionPolinomios op) {
  const Partes x = Separa(a), y = Separa(b);
  if (x.cociente() && y.cociente()) {
    const std::string p = Producto(x.n, y.d);
    const std::string q = Producto(x.d, y.n);
    const std::string numerador = op(p, q);
    return Fraccion(numerador, Producto(x.d, y.d));
  }
  if (x.cociente()) return Fraccion(op(x.n, Producto(x.d, b)), x.d);
  if (y.cociente()) return Fraccion(op(Producto(a, y.d), y.n), y.d);
  return op(a, b);
}

[[noreturn]] void NoRacional() {
  throw FalloEjecucion(FalloNoRacional, "Se esperaba una función racional de la variable X");
}

// The power of one part: repeated symbolic products for a many-term power, else the single
// term raised directly, sign of the exponent included.
std::string PotenciaParte(const std::string& parte, const ListaTerminos& terminos, bool varios,
                          double exponente, int veces) {
  if (varios) {
    if (veces == 0) return "1";
    std::string r = parte;
    for (int k = 1; k < veces; ++k) r = Producto(r, parte);
    return r;
  }
  const Termino t = terminos.size() > 1 ? terminos[1] : Termino{};
  const double c = t.Coeficiente;
  if (c < 0 && exponente != std::trunc(exponente)) LanzaFallo(FalloArgumento);
  if (c == 0 && exponente < 0) LanzaFallo(FalloDivisionCero);
  // A fractional power of an even power of X is a power of |X|: (X^2)^.5 is |X|, never X. It
  // stays a power of X only when the new exponent is even again, as in (X^4)^.5.
  const auto par = [](double v) { return v != 0 && std::fmod(v, 2) == 0; };
  if (exponente != std::trunc(exponente) && par(t.Exponente) && !par(exponente * t.Exponente)) NoRacional();
  const double valor = std::pow(c, exponente);
  return TextoTermino(Finito(valor), Finito(exponente * t.Exponente));
}

// F(v) for the function codes, computed by the evaluator so that domains and errors are the
// evaluator's own.
std::string ValorFuncion(std::int16_t codigo, double v) {
  TablaInstrucciones t;
  t.Instrucciones.push_back({0, codigo, 1, 2});
  t.NumInstrucciones = 1;
  t.Registros = {0.0, v, 0.0};
  t.NumRegistros = 2;
  std::int16_t fallo = 0;
  const double valor = Evalua(t, 0, fallo);
  // The comparisons later in the load expect a clear code, as a function value always left it.
  Expresion.CodigoError = 0;
  if (fallo != 0) LanzaFallo(fallo);
  return TextoNumero(valor);
}

bool UnTermino(const std::string& a) {
  const Partes x = Separa(a);
  return LeeTerminos(x.n).size() <= 2 && LeeTerminos(x.d).size() <= 2;
}

// Whether a division would round some coefficient of the text to the decimals setting.
bool PierdeAlRedondear(const std::string& a) {
  const Partes x = Separa(a);
  for (const std::string* parte : {&x.n, &x.d}) {
    const ListaTerminos t = LeeTerminos(*parte);
    for (std::size_t i = 1; i < t.size(); ++i) {
      const double c = t[i].Coeficiente;
      if (c == 0 || Redondea(c, Expresion.CifrasRedondeo) != c) return true;  // 0: underflow
    }
  }
  return false;
}

// A register that holds a negative power of one term, as its base and the opposite exponent.
struct PotenciaNegativa {
  std::string base, exponente;
};

std::string RecorreTabla(const TablaInstrucciones& tabla) {
  const int registros = tabla.NumRegistros;
  if (registros < 0 || static_cast<std::size_t>(registros) >= tabla.Registros.size() ||
      tabla.NumInstrucciones < 1 ||
      static_cast<std::size_t>(tabla.NumInstrucciones) >= tabla.Instrucciones.size())
    LanzaFallo(FalloIndice);
  std::vector<std::string> r(static_cast<std::size_t>(registros) + 1);
  r[0].assign(1, 'X');
  for (int i = 1; i <= registros; ++i) r[i] = TextoNumero(tabla.Registros[i]);
  auto registro = [&](std::int16_t k) -> std::string& {
    if (k < 0 || k > registros) LanzaFallo(FalloIndice);
    return r[k];
  };
  // A small power such as 8^-14 would be rounded by the division that inverts it, and the
  // inverse would carry that rounding error times 8^14: dividing by it multiplies by the positive
  // power instead, rounded only once computed.
  std::vector<std::optional<PotenciaNegativa>> negativas(r.size());

  for (int k = 1; k <= tabla.NumInstrucciones; ++k) {
    const Instruccion& ins = tabla.Instrucciones[k];
    const std::string a = registro(ins.Operando1);
    const std::string b = registro(ins.Operando2);
    std::string& destino = registro(ins.Destino);
    std::optional<PotenciaNegativa> negativa;
    switch (ins.Operacion) {
      case OpSuma: destino = SumaRacional(a, b); break;
      case OpResta: destino = RestaRacional(a, b); break;
      case OpProducto: destino = MultiplicaRacional(a, b); break;
      case OpDivision: {
        const auto& d = negativas[static_cast<std::size_t>(ins.Operando2)];
        destino = d && PierdeAlRedondear(b) ? MultiplicaRacional(a, PotenciaRacional(d->base, d->exponente))
                                            : DivideRacional(a, b);
        break;
      }
      case OpPotencia: {
        const std::string e = FormatoFuncionRacional(b);
        // An exponent with X is refused before the power is tried: the result would be thrown
        // away, and raising to, say, 30000*X could take long or fail with another error.
        if (e.find('X') != std::string::npos) NoRacional();
        destino = PotenciaRacional(a, e);
        const double exponente = ValorDecimal(e);
        if (exponente < 0 && UnTermino(a)) negativa = PotenciaNegativa{a, TextoNumero(-exponente)};
        break;
      }
      default:
        if (ins.Operacion >= OpLog && ins.Operacion <= OpArcsin) {
          // The value comes first: LOG(X) reads 0 and fails as LOG(0) does.
          const std::string argumento = FormatoFuncionRacional(b);
          destino = ValorFuncion(ins.Operacion, ValorDecimal(argumento));
          if (argumento.find('X') != std::string::npos) NoRacional();
        } else if (ins.Operacion >= OpPotencia && FormatoFuncionRacional(b).find('X') != std::string::npos) {
          NoRacional();
        }
        break;
    }
    CompruebaLongitud(destino);
    negativas[static_cast<std::size_t>(ins.Destino)] = std::move(negativa);
  }
  return FormatoFuncionRacional(registro(tabla.Instrucciones[tabla.NumInstrucciones].Destino));
}

}  // namespace

std::string SumaRacional(const std::string& a, const std::string& b) { return SumaOResta(a, b, SumaPolinomios); }

std::string RestaRacional(const std::string& a, const std::string& b) { return SumaOResta(a, b, RestaPolinomios); }

std::string MultiplicaRacional(const std::string& a, const std::string& b) {
  const Partes x = Separa(a), y = Separa(b);
  if (x.cociente() && y.cociente()) return Fraccion(MultiplicaPolinomios(x.n, y.n), MultiplicaPolinomios(x.d, y.d));
  if (x.cociente()) return Fraccion(MultiplicaPolinomios(x.n, b), x.d);
  if (y.cociente()) return Fraccion(MultiplicaPolinomios(a, y.n), y.d);
  return MultiplicaPolinomios(a, b);
}

std::string DivideRacional(const std::string& a, const std::string& b) {
  const Partes x = Separa(a), y = Separa(b);
  std::string p, q;
  if (x.cociente() && y.cociente()) {
    p = Producto(x.n, y.d);
    q = Producto(x.d, y.n);
  } else if (x.cociente()) {
    p = x.n;
    q = Producto(x.d, b);
  } else if (y.cociente()) {
    p = Producto(a, y.d);
    q = y.n;
  } else {
    p = a;
    q = b;
  }
  std::string cociente, resto, escalado;
  DividePolinomios(p, q, cociente, resto, escalado);
  return resto == "0" ? cociente : Fraccion(p, q);
}

std::string PotenciaRacional(const std::string& a, const std::string& e) {
  const Partes x = Separa(a);
  const ListaTerminos tn = LeeTerminos(x.n), td = LeeTerminos(x.d);
  const bool varios = tn.size() > 2 || td.size() > 2;
  const double exponente = ValorDecimal(e);
  int veces = 0;
  if (varios) {
    // Whether the exponent is whole is read from its value: "1E-05" has no point either.
    if (exponente != std::trunc(exponente)) NoRacional();
    const double n = std::fabs(exponente);
    if (n > 32767) LanzaFallo(FalloDesbordamiento);
    veces = static_cast<int>(n);
  }
  const bool inverso = varios && exponente < 0;
  const std::string pn = PotenciaParte(x.n, tn, varios, exponente, veces);
  if (!x.cociente()) return inverso ? Fraccion("1", pn) : pn;
  const std::string pd = PotenciaParte(x.d, td, varios, exponente, veces);
  return inverso ? Fraccion(pd, pn) : Fraccion(pn, pd);
}

std::string MensajeCargaRacional(int codigo) {
  switch (codigo) {
    case FalloArgumento:
      return "El argumento de una función es invalido, la operación solicitada será cancelada";
    case FalloDesbordamiento:
      return "Se produjo un desbordamiento, la operación solicitada será cancelada";
    case FalloDivisionCero:
      return "Se intentó dividir por cero, la operación solicitada será cancelada";
    case FalloNoRacional:
      return "Se esperaba una función racional de la variable X \r\nEjemplo :\r\n12*X^3+(1/3)*X^2-2";
    default:
      return "";
  }
}

void CargaFuncionRacional(std::string& texto) {
  // The walk reads its own copy: the symbolic product compiles and evaluates other tables on the
  // way.
  const TablaInstrucciones tabla = Simbolico.Tabla;
  std::string resultado;
  int codigo = 0;
  std::exception_ptr otro;
  try {
    resultado = RecorreTabla(tabla);
  } catch (const FalloEjecucion& f) {
    codigo = f.Codigo();
    if (MensajeCargaRacional(codigo).empty()) otro = std::current_exception();
  } catch (const std::bad_alloc&) {
    codigo = FalloMemoria;
    otro = std::current_exception();
  }
  Simbolico.Tabla = tabla;
  Expresion.CodigoError = static_cast<std::int16_t>(codigo);
  if (codigo == 0) {
    texto = resultado;
    return;
  }
  // A failure this load has no message for would otherwise end the operation without a word.
  if (otro) std::rethrow_exception(otro);
  Aviso(MensajeCargaRacional(codigo));
}

}  // namespace dorvalis::referencia
