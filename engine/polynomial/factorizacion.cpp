#include "engine/polynomial/factorizacion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/calculus/raices.h"
#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/polynomial/polinomio.h"
#include "engine/polynomial/racional.h"

namespace dorvalis {

namespace {

struct Raiz {
  std::string texto;  // as the factor shows it, without the leading space
  double valor = 0;
  const RaizReal* exacta = nullptr;  // the root of the exact polynomial it stands for
};

std::string SinEspacio(std::string r) {
  if (!r.empty() && r[0] == ' ') r.erase(0, 1);
  return r;
}

std::string Factores(const std::vector<Raiz>& raices) {
  std::string f;
  for (const Raiz& r : raices) {
    if (r.texto == "0") f += f.empty() ? "X" : "*X";
    else f += (f.empty() ? "(X-" : "*(X-") + r.texto + ")";
    CompruebaLongitud(f);
  }
  return f;
}

// The coefficient in front of a full set of linear factors.
std::string ConCoeficiente(const std::string& l, const std::string& f) {
  if (l == "-1") return "-" + f;
  if (l != "1") return l + "*" + f;
  return f;
}

// The roots the search met, each replaced by the exact polynomial's root it approximates (exact,
// or as close as a double gets), the roots it stepped over added in their place, and a met root
// that stands for no root of the polynomial dropped.
std::vector<Raiz> Pule(Calculo& cal, const std::vector<Raiz>& halladas, const std::vector<RaizReal>& reales,
                       double a, double b, double paso) {
  const double tolerancia = std::fabs(paso) + std::pow(10.0, -cal.CifrasRedondeo);
  std::vector<bool> usada(reales.size(), false);
  std::vector<Raiz> pulidas;
  for (const Raiz& h : halladas) {
    std::size_t mejor = reales.size();
    for (std::size_t j = 0; j < reales.size(); ++j)
      if (!usada[j] && std::fabs(reales[j].valor - h.valor) <= tolerancia &&
          (mejor == reales.size() || std::fabs(reales[j].valor - h.valor) < std::fabs(reales[mejor].valor - h.valor)))
        mejor = j;
    if (mejor == reales.size()) continue;
    usada[mejor] = true;
  }
  for (std::size_t j = 0; j < reales.size(); ++j) {
    if (!usada[j] && (reales[j].valor < a || reales[j].valor > b)) continue;
    pulidas.push_back({SinEspacio(TextoRaiz(cal, reales[j].valor)), reales[j].valor, &reales[j]});
  }
  return pulidas;
}

// q divided by the factors of the roots that are not exact, each known to a double's precision,
// in display form.
std::string Resto(Calculo& cal, PolinomioExacto q, const std::vector<Raiz>& inexactas) {
  for (const Raiz& r : inexactas) q = DivideAproximado(q, r.valor);
  return TextoExacto(cal, q);
}

double ValorConstante(const PolinomioExacto& q) {
  fmpq_t c;
  fmpq_init(c);
  fmpq_poly_get_coeff_fmpq(c, q.get(), 0);
  const double v = fmpq_get_d(c);
  fmpq_clear(c);
  return v;
}

}  // namespace

std::optional<std::string> FactorizaPolinomio(Calculo& cal, const std::string& p, double a, double b, double paso,
                                              Diagnosticos& diagnosticos, const PolinomioExacto* exacto,
                                              bool* sinSeparar) {
  const ListaTerminos t = LeeTerminos(p);
  for (std::size_t i = 1; i < t.size(); ++i)
    if (t[i].Exponente != std::trunc(t[i].Exponente) || t[i].Exponente < 0) return p;
  // The degree and its coefficient, wherever that term stands in the text.
  const Termino principal = TerminoPrincipal(t);
  const std::string l = TextoNumero(principal.Coeficiente);
  const double grado = principal.Exponente;
  const double inicio = a;

  const FuncionCompilada polinomio = CompilaFuncion(cal, p);
  std::vector<Raiz> halladas;
  for (;;) {
    CompruebaCancelacion();
    double x = a;
    const std::string r = SinEspacio(BuscaRaices(cal, polinomio, a, b, paso, x));
    if (r == NoSeHalloSolucion) break;
    // Resume one step past the root, from the unrounded abscissa too: with few decimals the
    // rounded root can lie behind the start and the same root would be met again and again.
    const double siguiente = std::max(ValorDecimal(r), x) + paso;
    Entero16(halladas.size() + 1LL);
    halladas.push_back({r, x});
    CompruebaLongitud(Factores(halladas));
    if (!(siguiente > a)) break;  // a step too small to move on
    a = siguiente;
  }

  // The roots are checked against the polynomial as loaded, taken exactly.
  std::optional<PolinomioExacto> leido;
  if (!exacto && (leido = LeePolinomioExacto(p))) exacto = &*leido;
  std::optional<std::vector<RaizReal>> reales;
  if (exacto) reales = RaicesReales(*exacto, inicio, b + std::fabs(paso));
  if (reales) {
    const std::vector<Raiz> pulidas = Pule(cal, halladas, *reales, inicio, b, paso);
    const bool iguales = std::equal(pulidas.begin(), pulidas.end(), halladas.begin(), halladas.end(),
                                    [](const Raiz& x, const Raiz& y) { return x.texto == y.texto; });
    if (!iguales) {
      if (pulidas.empty()) return p;
      PolinomioExacto q = *exacto;
      std::vector<Raiz> inexactas;
      for (const Raiz& r : pulidas) {
        if (r.exacta->exacta) fmpq_poly_div(q.get(), q.get(), r.exacta->factor.get());
        else inexactas.push_back(r);
      }
      const std::string f = Factores(pulidas);
      if (static_cast<double>(pulidas.size()) < static_cast<double>(exacto->Grado())) {
        // A last factor the decimals setting rounds away altogether cannot be shown: the search's
        // answer stands.
        const std::string resto = Resto(cal, q, inexactas);
        if (resto != "0") return SimplificaSignos(f + "*(" + resto + ")");
      } else {
        // The leading coefficient as the loaded text shows it, rounded to the decimals.
        const std::string lider =
            inexactas.empty() ? TextoNumero(Redondea(ValorConstante(q), cal.CifrasRedondeo)) : l;
        if (lider != "0") return SimplificaSignos(ConCoeficiente(lider, f));
      }
    }
  }

  if (sinSeparar && !reales && static_cast<double>(halladas.size()) < grado) *sinSeparar = true;
  if (halladas.empty()) return p;
  std::string f = Factores(halladas);
  if (static_cast<double>(halladas.size()) < grado) {
    std::string producto = SimplificaSignos(f);
    CargaFuncionRacional(cal, CompilaTabla(cal, producto), producto, diagnosticos);
    if (cal.CodigoError != 0) {
      cal.CodigoError = 0;
      return std::nullopt;
    }
    std::string cociente, resto, escalado;
    DividePolinomios(cal, p, producto, cociente, resto, escalado);
    f += "*(" + FormatoPolinomio(cal, cociente) + ")";
  } else {
    f = ConCoeficiente(l, f);
  }
  return SimplificaSignos(f);
}

}  // namespace dorvalis
