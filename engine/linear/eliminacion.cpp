// The augmented matrix of a linear system, its Gauss-Jordan elimination and the solutions.
#include <cmath>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/linear/lineal.h"
#include "engine/symbolic/algebra.h"
#include "engine/symbolic/desarrollo.h"

namespace dorvalis {

Matriz::Matriz(std::int16_t filas, std::int16_t columnas)
    : filas_(filas < 0 ? std::int16_t{0} : filas),
      columnas_(columnas < 0 ? std::int16_t{0} : columnas),
      valores_(static_cast<std::size_t>(filas_) * static_cast<std::size_t>(columnas_), 0.0) {}

namespace {


bool EsIndiceSln(const std::string& literal, std::int16_t k) {
  return literal == "SLN(" + std::to_string(k) + ")";
}

// Coefficient and variable of one term of an accepted equation (variable 0 for the constant).
// The expansion writes each term as coefficient * "SLN(k)"; a term in any other accepted shape
// is read factor by factor, so that no coefficient is lost.
void LeeTerminoSln(const std::string& termino, double& coeficiente, std::int16_t& variable) {
  std::string c, literal;
  SeparaCoeficiente(termino, c, literal);
  coeficiente = ValorDecimal(c);
  variable = 0;
  if (literal.empty()) return;
  variable = DevIndiceSln(literal);
  if (EsIndiceSln(literal, variable)) return;

  coeficiente = 1;
  variable = 0;
  std::vector<std::string> factores{""};
  SeparaFactores(termino, factores);
  for (std::size_t i = 1; i < factores.size(); ++i) {
    const std::string& f = factores[i];
    const auto sln = f.find("SLN");
    if (sln == std::string::npos) {
      coeficiente = Finito(coeficiente * ValorDecimal(f));
    } else {
      if (sln > 0 && f[0] == '-') coeficiente = -coeficiente;
      variable = DevIndiceSln(f.substr(sln));
    }
  }
}

}  // namespace

bool EsCeroSln(Calculo& cal, double v) {
  if (v == 0) return true;
  // Whatever the decimals, a value of 1 or more does not round to 0.
  if (std::abs(v) >= 1) return false;
  return Redondea(v, cal.CifrasRedondeo) == 0;
}

std::int16_t DevMayorIncognitaSln(const EstadoLineal& sistema) {
  for (std::int16_t i = MaximoIncognitas; i >= 1; --i)
    if (sistema.VariableUsada[static_cast<std::size_t>(i)]) return i;
  return 0;
}

Matriz CargaMatrizSln(const EstadoLineal& sistema, const std::vector<std::string>& ecuaciones) {
  const std::int16_t n = DevMayorIncognitaSln(sistema);
  const std::int16_t m = Entero16(static_cast<long long>(ecuaciones.size()) - 1);
  Matriz matriz(m, static_cast<std::int16_t>(n + 1));
  std::vector<std::string> terminos{""};
  for (int r = 1; r <= m; ++r) {
    SeparaTerminos(ecuaciones[static_cast<std::size_t>(r)], terminos);
    for (std::size_t i = 1; i < terminos.size(); ++i) {
      double coeficiente;
      std::int16_t k;
      LeeTerminoSln(terminos[i], coeficiente, k);
      if (k == 0) {
        // The constant moves to the right-hand side.
        matriz(r, n + 1) = Finito(matriz(r, n + 1) - coeficiente);
      } else {
        if (k < 1 || k > n) LanzaFallo(FalloIndice);
        // The expansion has collected like terms; adding keeps a repeated one anyway.
        matriz(r, k) = Finito(matriz(r, k) + coeficiente);
      }
    }
  }
  return matriz;
}

bool CoeficienteSln(Calculo& cal, EstadoLineal& sistema, const Matriz& matriz, std::int16_t k, std::int16_t& fila,
                    bool reinicia) {
  auto& usadas = sistema.FilaUsada;
  const std::size_t filas = static_cast<std::size_t>(matriz.Filas()) + 1;
  if (reinicia) {
    usadas.assign(filas, false);
    return false;
  }
  if (usadas.size() < filas) usadas.resize(filas, false);
  // The first usable row in the order of the equations, not the largest value.
  for (int r = 1; r <= matriz.Filas(); ++r) {
    if (usadas[static_cast<std::size_t>(r)] || EsCeroSln(cal, matriz(r, k))) continue;
    usadas[static_cast<std::size_t>(r)] = true;
    fila = static_cast<std::int16_t>(r);
    return true;
  }
  return false;
}

void TrasformarSln(Matriz& matriz, std::int16_t k, std::int16_t p) {
  const int columnas = matriz.Columnas();
  const double pivote = matriz(p, k);
  for (int r = 1; r <= matriz.Filas(); ++r) {
    // A row without column k would only be added zeros.
    if (r == p || matriz(r, k) == 0) continue;
    CompruebaCancelacion();
    const double f = Finito(-matriz(r, k) / pivote);
    bool finito = true;
    for (int c = 1; c <= columnas; ++c) {
      const double v = f * matriz(p, c) + matriz(r, c);
      finito = finito && std::isfinite(v);
      matriz(r, c) = v;
    }
    if (!finito) LanzaFallo(FalloDesbordamiento);
  }
}

void EliminaSln(Calculo& cal, EstadoLineal& sistema, Matriz& matriz) {
  std::int16_t p = 0;
  CoeficienteSln(cal, sistema, matriz, 0, p, true);
  TramoAvance tramo(matriz.Incognitas());
  for (std::int16_t k = 1; k <= matriz.Incognitas(); ++k) {
    AvanzaPaso(tramo, k - 1);
    if (!sistema.VariableUsada[static_cast<std::size_t>(k)]) continue;
    if (CoeficienteSln(cal, sistema, matriz, k, p, false)) TrasformarSln(matriz, k, p);
  }
}

std::int16_t DevEcuacionIncompatibleSln(Calculo& cal, const Matriz& matriz) {
  const int n = matriz.Incognitas();
  for (int r = 1; r <= matriz.Filas(); ++r) {
    bool nula = true;
    for (int c = 1; c <= n && nula; ++c) nula = EsCeroSln(cal, matriz(r, c));
    if (nula && !EsCeroSln(cal, matriz(r, n + 1))) return static_cast<std::int16_t>(r);
  }
  return 0;
}

namespace {

// The first non-zero coefficient column of row r, 0 when there is none.
int PrimeraColumnaSln(Calculo& cal, const Matriz& matriz, int r) {
  for (int c = 1; c <= matriz.Incognitas(); ++c)
    if (!EsCeroSln(cal, matriz(r, c))) return c;
  return 0;
}

}  // namespace

bool EsLiderSln(Calculo& cal, std::int16_t k, std::int16_t& fila, const Matriz& matriz) {
  for (int r = 1; r <= matriz.Filas(); ++r) {
    if (PrimeraColumnaSln(cal, matriz, r) == k) {
      fila = static_cast<std::int16_t>(r);
      return true;
    }
  }
  return false;
}

std::vector<std::int16_t> DevLideresSln(Calculo& cal, const Matriz& matriz) {
  std::vector<std::int16_t> lideres(static_cast<std::size_t>(matriz.Incognitas()) + 1, 0);
  for (int r = 1; r <= matriz.Filas(); ++r) {
    const int c = PrimeraColumnaSln(cal, matriz, r);
    if (c != 0 && lideres[static_cast<std::size_t>(c)] == 0)
      lideres[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(r);
  }
  return lideres;
}

std::string DevSolucionSln(Calculo& cal, const Matriz& matriz, std::int16_t k, std::int16_t p) {
  const int n = matriz.Incognitas();
  const double pivote = matriz(p, k);
  // The row is divided by its pivot here, in full precision, and the expansion divides by 1:
  // dividing in the text would round the pivot (a negative one is read as 0 minus it) and every
  // coefficient before the division, which puts X = -7 out as -7.00000006 when the pivot is
  // -.333333333333333. Each value is thus rounded once, by the expansion.
  const double constante = Finito(matriz(p, n + 1) / pivote);
  // Terms that round to zero would only be dropped by the expansion; a constant that rounds to
  // zero is a residue of the elimination and goes as 0.
  std::string t = EsCeroSln(cal, constante) ? "0" : TextoNumero(constante);
  for (int c = 1; c <= n; ++c) {
    if (c == k) continue;
    const double coeficiente = Finito(matriz(p, c) / pivote);
    if (EsCeroSln(cal, ValorDecimal(TextoNumero(coeficiente)))) continue;
    t += '-';
    t += TextoNumero(coeficiente);
    t += "*SLN(";
    t += std::to_string(c);
    t += ')';
  }
  t = SimplificaSignos("(" + t + ")/1");
  DesarrolloCompleto(cal, CompilaTabla(cal, t), t);
  return t;
}

}  // namespace dorvalis
