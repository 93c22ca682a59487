#include "engine/symbolic/desarrollo.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/symbolic/algebra.h"
#include "engine/symbolic/cociente.h"
#include "engine/symbolic/comun.h"
#include "engine/symbolic/producto.h"

namespace dorvalis {

using namespace simbolico;

namespace {

using Operacion = std::string (*)(Calculo&, const std::string&, const std::string&);

struct Aritmetica {
  Operacion suma, resta, producto, cociente, potencia;
};

const char* NombreFuncion(int codigo) {
  switch (codigo) {
    case OpLog: return "LOG";
    case OpSin: return "SIN";
    case OpCos: return "COS";
    case OpTan: return "TAN";
    case OpAtn: return "ATN";
    case OpExp: return "EXP";
    case OpSqr: return "SQR";
    case OpSec: return "SEC";
    case OpCosec: return "COSEC";
    case OpArcsin: return "ARCSIN";
    default: return nullptr;
  }
}

// Walks the table it is given as the evaluator does, with a text in every register.
void Recorre(Calculo& cal, const TablaInstrucciones& tabla, std::string& s, const Aritmetica& op) {
  const std::vector<Instruccion>& instrucciones = tabla.Instrucciones;
  const int n = std::min<int>(tabla.NumInstrucciones, static_cast<int>(instrucciones.size()) - 1);
  const int registros = std::min<int>(tabla.NumRegistros, static_cast<int>(tabla.Registros.size()) - 1);
  std::vector<std::string> r(static_cast<std::size_t>(std::max(registros, 0)) + 1);
  r[0] = "X";
  for (int i = 1; i <= registros; ++i) r[i] = TextoNumero(tabla.Registros[i]);
  auto registro = [&](int k) -> std::string& {
    if (k < 0 || k > registros) LanzaFallo(FalloIndice);
    return r[k];
  };

  for (int k = 1; k <= n; ++k) {
    CompruebaCancelacion();
    const Instruccion ins = instrucciones[k];
    std::string valor;
    switch (ins.Operacion) {
      case OpSuma: valor = op.suma(cal, registro(ins.Operando1), registro(ins.Operando2)); break;
      case OpResta: valor = op.resta(cal, registro(ins.Operando1), registro(ins.Operando2)); break;
      case OpProducto: valor = op.producto(cal, registro(ins.Operando1), registro(ins.Operando2)); break;
      case OpDivision: valor = op.cociente(cal, registro(ins.Operando1), registro(ins.Operando2)); break;
      case OpPotencia: valor = op.potencia(cal, registro(ins.Operando1), registro(ins.Operando2)); break;
      case OpSln: valor = "SLN(" + registro(ins.Operando2) + ")"; break;
      default:
        if (const char* nombre = NombreFuncion(ins.Operacion)) {
          valor = EnvuelveFuncion(nombre, registro(ins.Operando2));
          break;
        }
        continue;  // unknown codes are skipped
    }
    registro(ins.Destino) = std::move(valor);
  }
  s = QuitaParentesis(registro(instrucciones[std::max(n, 0)].Destino));
}

}  // namespace

// ---- Full expansion --------------------------------------------------------------------------

void DesarrolloCompleto(Calculo& cal, const TablaInstrucciones& tabla, std::string& s) {
  Recorre(cal, tabla, s,
          {SumaExpresiones, RestaExpresiones, MultiplicaExpresiones, DivideExpresiones, PotenciaExpresiones});
}

std::string EnvuelveFuncion(const std::string& nombre, const std::string& a) {
  if (!EsNumero(a)) return nombre + "(" + a + ")";
  const double v = ValorDecimal(a);
  double r;
  if (nombre == "LOG") {
    if (v <= 0) LanzaFallo(FalloArgumento);
    r = std::log(v);
  } else if (nombre == "SIN") {
    r = std::sin(v);
  } else if (nombre == "COS") {
    r = std::cos(v);
  } else if (nombre == "TAN") {
    r = std::tan(v);
  } else if (nombre == "ATN") {
    r = std::atan(v);
  } else if (nombre == "EXP") {
    r = std::exp(v);
  } else if (nombre == "SQR") {
    if (v < 0) LanzaFallo(FalloArgumento);
    r = std::sqrt(v);
  } else if (nombre == "SEC") {
    r = Secante(v);
  } else if (nombre == "COSEC") {
    r = Cosecante(v);
  } else if (nombre == "ARCSIN") {
    r = ArcoSeno(v);
  } else {
    return nombre + "(" + a + ")";
  }
  return TextoNumero(Finito(r));
}

namespace {

// a ± b for sums or fraction texts: fractions are brought over the product of their
// denominators, and combina (the sum or the difference of two sums) joins the numerators.
std::string CombinaExpresiones(Calculo& cal, const std::string& a0, const std::string& b0,
                               std::string (*combina)(Calculo&, const std::string&, const std::string&)) {
  Profundidad guarda(cal);
  // Without parentheses or quotients both are plain sums: nothing to unwrap or bring over.
  if (a0.find_first_of("(/") == std::string::npos && b0.find_first_of("(/") == std::string::npos) {
    CompruebaLongitud(a0);
    CompruebaLongitud(b0);
    return combina(cal, a0, b0);
  }
  const std::string a = QuitaParentesis(a0), b = QuitaParentesis(b0);
  const bool fa = PosicionDivision(a) != 0, fb = PosicionDivision(b) != 0;
  std::string na, da, nb, db;
  if (fa) SeparaFraccion(a, na, da);
  if (fb) SeparaFraccion(b, nb, db);
  if (fa && fb)
    return "((" + combina(cal, MultiplicaSumas(cal, na, db), MultiplicaSumas(cal, da, nb)) + ")/(" +
           MultiplicaSumas(cal, da, db) + "))";
  if (fa) return "((" + combina(cal, na, MultiplicaSumas(cal, da, b)) + ")/(" + da + "))";
  if (fb) return "((" + combina(cal, MultiplicaSumas(cal, a, db), nb) + ")/(" + db + "))";
  return combina(cal, a, b);
}

}  // namespace

std::string SumaExpresiones(Calculo& cal, const std::string& a, const std::string& b) {
  return CombinaExpresiones(cal, a, b, SumaAgrupada);
}

std::string RestaExpresiones(Calculo& cal, const std::string& a, const std::string& b) {
  return CombinaExpresiones(cal, a, b, RestaSumas);
}

std::string RestaSumas(Calculo& cal, const std::string& a, const std::string& b) {
  return SumaExpresiones(cal, a, CambiaSigno(b));
}

std::string CambiaSigno(const std::string& s) {
  std::string r;
  const auto t = Terminos(s);
  for (int i = 1; i <= Cuantos(t); ++i) Anade(r, "-" + t[i]);
  return SimplificaSignos(r);
}

std::string MultiplicaExpresiones(Calculo& cal, const std::string& a0, const std::string& b0) {
  Profundidad guarda(cal);
  if (a0.find_first_of("(/") == std::string::npos && b0.find_first_of("(/") == std::string::npos) {
    CompruebaLongitud(a0);
    CompruebaLongitud(b0);
    return MultiplicaSumas(cal, a0, b0);
  }
  const std::string a = QuitaParentesis(a0), b = QuitaParentesis(b0);
  const bool fa = PosicionDivision(a) != 0, fb = PosicionDivision(b) != 0;
  std::string na, da, nb, db, n, d;
  if (fa) SeparaFraccion(a, na, da);
  if (fb) SeparaFraccion(b, nb, db);
  if (fa && fb) {
    n = MultiplicaSumas(cal, na, nb);
    d = MultiplicaSumas(cal, da, db);
  } else if (fa) {
    n = MultiplicaSumas(cal, na, b);
    d = da;
  } else if (fb) {
    n = MultiplicaSumas(cal, a, nb);
    d = db;
  } else {
    n = MultiplicaSumas(cal, a, b);
  }
  return d.empty() ? n : DivideExpresiones(cal, n, d);
}

std::string MultiplicaSumas(Calculo& cal, const std::string& a, const std::string& b) {
  const auto ta = Terminos(a);
  const auto tb = Terminos(b);
  std::string resultado;
  if (MultiplicaSumasPorClave(cal, a, ta, tb, resultado)) return resultado;
  resultado.clear();
  for (int i = 1; i <= Cuantos(tb); ++i) {
    CompruebaCancelacion();
    std::string fila;
    for (int j = 1; j <= Cuantos(ta); ++j) Anade(fila, "+" + NormalizaMonomio(cal, ta[j] + "*" + tb[i]));
    resultado = SumaExpresiones(cal, resultado, SimplificaSignos(fila));
  }
  return resultado;
}

std::string PotenciaExpresiones(Calculo& cal, const std::string& a0, const std::string& e) {
  Profundidad guarda(cal);
  const std::string a = QuitaParentesis(a0);
  if (PosicionDivision(a) != 0) {
    std::string n, d;
    SeparaFraccion(a, n, d);
    return DivideExpresiones(cal, PotenciaBasica(cal, n, e), PotenciaBasica(cal, d, e));
  }
  return PotenciaBasica(cal, a, e);
}

std::string PotenciaBasica(Calculo& cal, const std::string& b, const std::string& e) {
  if (EsNumero(b) && EsNumero(e)) return TextoNumero(Potencia(ValorDecimal(b), ValorDecimal(e)));
  std::string c, ce;
  SeparaBaseExponente(b, c, ce);
  // "-X^2" is -(X^2): its sign does not belong to the base, so the power is taken whole.
  if (!b.empty() && b[0] == '-' && ce != "1") return PotenciaSuma(cal, b, e);
  return PotenciaSuma(cal, c, MultiplicaExpresiones(cal, ce, e));
}

std::string PotenciaSuma(Calculo& cal, const std::string& b, const std::string& e) {
  if (Cuantos(Terminos(b)) <= 1) return PotenciaMonomio(cal, b, e);
  if (Cuantos(Terminos(e)) > 1 || Cuantos(Factores(e)) > 1) return "(" + b + ")^(" + e + ")";
  // A variable exponent, or a function text of a number such as "LOG(1E+20)", stays a power.
  if (e.find('X') != std::string::npos || e.find("SLN(") != std::string::npos || !EsNumeroEscrito(e)) {
    std::string base, ee;
    SeparaBaseExponente(e, base, ee);
    if (ee != "1") return "(" + b + ")^(" + e + ")";
    return "(" + b + ")^" + e;
  }
  const double v = ValorDecimal(e);
  if (v != std::trunc(v)) return "(" + b + ")^" + e;
  if (v > 0) return PotenciaEntera(cal, b, e);
  return "((1)/(" + PotenciaEntera(cal, b, e.empty() ? e : e.substr(1)) + "))";
}

namespace {

// Characters TextoNúmero writes, at the least, for the coefficient of a term of the expansion that
// is the multinomial coefficient m (its decimal logarithm given), the engine's own value of it
// being within a relative error of `error`: the digits of a whole number below 1E+15, else the
// exponent form, whose mantissa keeps 8 significant digits or more unless m is close to a number
// with 7 of them.
double CifrasCoeficiente(long double logaritmo, double error) {
  const long double margen = 1e-9L;
  if (logaritmo < 15 - margen) return std::floor(static_cast<double>(logaritmo - margen)) + 1;
  const long double exponente = std::floor(logaritmo - margen);
  const double cifrasExponente = exponente >= 100 ? 3 : 2;
  const long double x = std::pow(10.0L, logaritmo - exponente + 6);  // m scaled into [1E+6, 1E+7)
  const bool largo = std::fabs(x - std::round(x)) > (error + 1e-12) * x + 1e-6L;
  return (largo ? 9 : 1) + 2 + cifrasExponente;
}

}  // namespace

// b is a sum of distinct variables to the power 1 and at most one constant, every coefficient at
// least 1 in magnitude, so that the expansion has exactly C(n+m-1, m-1) terms (no coefficient can
// fall to 0, the contributions to one term all having its sign) and each is written at least as
// long as its powers and its coefficient's digits.
bool DesbordaSeguro(const std::string& b, int n) {
  if (n < 2) return false;
  const auto t = Terminos(b);
  const int m = Cuantos(t);
  if (m < 2) return false;
  std::vector<int> largos;  // characters of each variable, 0 for the constant
  std::vector<bool> unitario;
  std::vector<std::string> vistas;
  for (int i = 1; i <= m; ++i) {
    std::string c, l;
    try {
      SeparaCoeficiente(t[i], c, l);
    } catch (const FalloEjecucion&) {
      return false;
    }
    const double v = std::fabs(ValorDecimal(c));
    if (!(v >= 1) || !std::isfinite(v)) return false;
    bool variable = l == "X";
    if (!variable && l.size() > 5 && l.compare(0, 4, "SLN(") == 0 && l.back() == ')')
      variable = std::all_of(l.begin() + 4, l.end() - 1, [](char d) { return EsDigito(d); });
    if (!variable && !l.empty()) return false;
    if (std::find(vistas.begin(), vistas.end(), l) != vistas.end()) return false;
    vistas.push_back(l);
    largos.push_back(static_cast<int>(l.size()));
    unitario.push_back(v == 1);
  }
  // More than 16 383 terms cannot be written in 32 766 characters: each but the first has a sign.
  const long double terminos = std::exp(std::lgamma(static_cast<long double>(n + m)) -
                                        std::lgamma(static_cast<long double>(n + 1)) -
                                        std::lgamma(static_cast<long double>(m)));
  if (terminos > 16500) return true;
  const double error = n * 2e-14 + 1e-10;
  const long double logFactorialN = std::lgamma(static_cast<long double>(n + 1));
  std::vector<int> k(static_cast<std::size_t>(m), 0);
  double total = -1;  // the first term has no sign in front
  // Every way of writing n as k[0] + ... + k[m-1], each a term of the expansion.
  std::function<bool(int, int)> recorre = [&](int i, int resto) {
    if (i == m - 1) {
      k[static_cast<std::size_t>(i)] = resto;
      double largo = 1;  // its sign
      int factores = 0;
      bool unos = true;
      long double logaritmo = logFactorialN;
      for (int j = 0; j < m; ++j) {
        const int e = k[static_cast<std::size_t>(j)];
        logaritmo -= std::lgamma(static_cast<long double>(e + 1));
        if (e == 0) continue;
        unos = unos && unitario[static_cast<std::size_t>(j)];
        const int l = largos[static_cast<std::size_t>(j)];
        if (l == 0) continue;
        ++factores;
        largo += l + (e >= 2 ? 1 + std::floor(std::log10(static_cast<double>(e))) + 1 : 0);
      }
      if (factores > 1) largo += factores - 1;
      logaritmo /= std::log(10.0L);
      // A coefficient of 1 is not written; others are, followed by "*" when a power follows.
      if (unos && logaritmo > 0.1L) largo += CifrasCoeficiente(logaritmo, error) + (factores > 0 ? 1 : 0);
      total += largo;
      return total >= LimiteTexto;
    }
    for (int e = 0; e <= resto; ++e) {
      k[static_cast<std::size_t>(i)] = e;
      if (recorre(i + 1, resto - e)) return true;
    }
    return false;
  };
  return recorre(0, n);
}

std::string PotenciaEntera(Calculo& cal, const std::string& b, const std::string& n) {
  const int veces = RedondeaEntero16(ValorDecimal(n));
  // Multiplying out a power whose text is certain to pass the limit would only take seconds to
  // end with the same overflow.
  if (DesbordaSeguro(b, veces)) LanzaFallo(FalloDesbordamiento);
  std::string r = "1";
  TramoAvance tramo(veces);
  for (int i = PotenciaPorClave(cal, b, veces, r, &tramo) + 1; i <= veces; ++i) {
    AvanzaPaso(tramo, i - 1);
    r = MultiplicaExpresiones(cal, r, b);
  }
  return r;
}

std::string PotenciaPorProductos(Calculo& cal, const std::string& b, int veces, TramoAvance& tramo) {
  std::string r = b;
  int k = 1;
  // The products' own depth guard, around the route on parsed terms as around each product.
  if (veces > 1) {
    Profundidad guarda(cal);
    k += PotenciaPorClave(cal, b, veces - 1, r, &tramo, 1);
  }
  for (; k < veces; ++k) {
    AvanzaPaso(tramo, k);
    r = MultiplicaExpresiones(cal, r, b);
  }
  return r;
}

std::string PotenciaMonomio(Calculo& cal, const std::string& m, const std::string& e) {
  auto f = Factores(m);
  const int n = Cuantos(f);
  std::string resultado;
  int inicio = 1;
  std::string b1, e1;
  SeparaBaseExponente(f[1], b1, e1);
  const bool numericoEntero = e1 == "1" && EsNumero(b1);
  bool signoAparte = false;
  if (numericoEntero && EsNumero(e)) {
    resultado = TextoNumero(Redondea(Potencia(ValorDecimal(b1), ValorDecimal(e)), cal.CifrasRedondeo));
    inicio = 2;
  } else if (!f[1].empty() && f[1][0] == '-' && !numericoEntero) {
    if (EsNumero(e)) {
      // (-u)^e = (-1)^e * u^e; also for "-2^X", which is -(2^X).
      resultado = TextoNumero(Redondea(Potencia(-1, ValorDecimal(e)), cal.CifrasRedondeo));
      f[1] = f[1].substr(1);
    } else {
      signoAparte = true;
    }
  } else if (!f[1].empty() && f[1][0] == '-') {
    signoAparte = true;
  }
  for (int i = inicio; i <= n; ++i) {
    if (i == 1 && signoAparte) {
      // A signed first factor to a symbolic power stays whole: "(-X)^X", not "-X^X".
      Anade(resultado, "*" + LimpiaPotencia("(" + f[1] + ")^" + Parentiza(e)));
      continue;
    }
    std::string bi, ei;
    SeparaBaseExponente(f[i], bi, ei);
    Anade(resultado, "*" + LimpiaPotencia(bi + "^" + Parentiza(MultiplicaExpresiones(cal, ei, e))));
  }
  if (!resultado.empty() && resultado[0] == '*') resultado.erase(0, 1);
  return resultado;
}

std::string Parentiza(const std::string& s) {
  if (Cuantos(Terminos(s)) > 1 || Cuantos(Factores(s)) > 1) return "(" + s + ")";
  // A power as exponent is wrapped too: "X^X^2" would read (X^X)^2, powers group to the left.
  int nivel = 0;
  for (const char c : s) {
    if (c == '(') ++nivel;
    else if (c == ')') --nivel;
    else if (c == '^' && nivel == 0) return "(" + s + ")";
  }
  return s;
}

// ---- Simplified expansion --------------------------------------------------------------------

void DesarrolloSimplificado(Calculo& cal, const TablaInstrucciones& tabla, std::string& s) {
  // The like terms of the walk are compared at the same points, each text evaluated once.
  AmbitoComparaciones ambito(cal);
  Recorre(cal, tabla, s,
          {SumaAgrupada, RestaSumas, MultiplicaSimple, DivideSimple, PotenciaSimple});
}

namespace {

// Whether s splits into more than one term as SeparaTerminos splits it (whose length check it
// makes), without building the terms.
bool VariosTerminos(const std::string& s) {
  CompruebaLongitud(s);
  int nivel = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '(') ++nivel;
    else if (c == ')') --nivel;
    if (i >= 1 && nivel == 0 && (c == '+' || c == '-')) {
      const char previo = s[i - 1];
      if (previo != '*' && previo != '^' && previo != 'D' && previo != 'E') return true;
    }
  }
  return false;
}

}  // namespace

std::string MultiplicaSimple(Calculo& cal, const std::string& a, const std::string& b) {
  const bool va = VariosTerminos(a), vb = VariosTerminos(b);
  std::string t;
  t.reserve(a.size() + b.size() + 5);
  if (va) t += '(';
  t += a;
  if (va) t += ')';
  t += '*';
  if (vb) t += '(';
  t += b;
  if (vb) t += ')';
  return NormalizaMonomio(cal, t);
}

std::string DivideSimple(Calculo&, const std::string& a, const std::string& b) {
  if (EsNumero(a) && EsNumero(b)) return TextoNumero(Cociente(ValorDecimal(a), ValorDecimal(b)));
  return "((" + a + ")/(" + b + "))";
}

std::string PotenciaSimple(Calculo&, const std::string& a, const std::string& b) {
  if (EsNumero(a) && EsNumero(b)) return TextoNumero(Potencia(ValorDecimal(a), ValorDecimal(b)));
  return LimpiaPotencia("(" + a + ")^(" + b + ")");
}

}  // namespace dorvalis
