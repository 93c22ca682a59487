// The checks of a linear equation while it is read: the equals sign, the variables, and the
// linearity of its full expansion.
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/linear/lineal.h"
#include "engine/symbolic/algebra.h"
#include "engine/symbolic/desarrollo.h"
#include "platform/servicios.h"

namespace dorvalis {

namespace {

const std::string MensajeNoLineal = std::string("Se ha hallado una expresión que no ") +
                                    "es una ecuación lineal o esta no tiene solución";

bool EsDigitoOPunto(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// "(N)/(D)" with its "/" at the given 1-based position: the only shape SeparaFracción reads.
bool EsFraccion(const std::string& e, std::int16_t division) {
  const std::size_t p = static_cast<std::size_t>(division) - 1;
  return e.size() >= 5 && e.front() == '(' && e.back() == ')' && p >= 2 && p + 2 < e.size() &&
         e[p - 1] == ')' && e[p + 1] == '(';
}

// Sintaxis accepts "SLN(" while one of these lives; any way out of the check, a failure
// included, takes it back.
class AceptaSln {
 public:
  explicit AceptaSln(Calculo& cal) : cal_(cal) { cal_.FuncionAdicional = "SLN("; }
  ~AceptaSln() { cal_.FuncionAdicional.clear(); }
  AceptaSln(const AceptaSln&) = delete;
  AceptaSln& operator=(const AceptaSln&) = delete;

 private:
  Calculo& cal_;
};

}  // namespace

std::string Sustituye1(const std::string& s, std::vector<int>* origen) {
  // One pass left to right gives what replacing every "X(" and then every "x(" gives: "SLN("
  // holds neither, and no replacement makes a new one.
  std::string r;
  r.reserve(s.size());
  if (origen) origen->clear();
  for (std::size_t i = 0; i < s.size();) {
    // Counting bytes as characters is exact up to the first character that is not ASCII, where
    // the syntax check stops.
    const int posicion = static_cast<int>(i) + 1;
    if ((s[i] == 'X' || s[i] == 'x') && i + 1 < s.size() && s[i + 1] == '(') {
      r += "SLN(";
      if (origen) origen->insert(origen->end(), {posicion, posicion, posicion, posicion + 1});
      i += 2;
      continue;
    }
    r += s[i];
    if (origen) origen->push_back(posicion);
    ++i;
  }
  return r;
}

bool IgualdadCorrecta(const std::string& s, Diagnosticos& d) {
  const auto igual = s.find('=');
  if (!s.empty() && (s.front() == '=' || s.back() == '=')) {
    d.push_back({ClaseMensaje::Aviso, "No se permite comenzar o terninar con el signo '='"});
    return false;
  }
  if (igual == std::string::npos) {
    d.push_back({ClaseMensaje::Aviso, "Esta expresión carece del signo de igualdad"});
    return false;
  }
  if (s.find('=', igual + 1) != std::string::npos) {
    d.push_back({ClaseMensaje::Aviso, "Sólo se permite un sólo signo igual"});
    return false;
  }
  return true;
}

bool IndiceCorrectoSln(EstadoLineal& sistema, const std::string& t, Diagnosticos& d) {
  const auto sln = t.find("SLN");
  if (sln != std::string::npos) {
    const std::size_t p = sln + 4;
    const auto q = p <= t.size() ? t.find(')', p) : std::string::npos;
    if (q != std::string::npos) {
      const std::string indice = t.substr(p, q - p);
      if (NumeroValido(indice, 0, 0) && indice.find('.') == std::string::npos) {
        const double v = ValorDecimal(indice);
        if (v >= 1 && v <= MaximoIncognitas) {
          sistema.VariableUsada[static_cast<std::size_t>(v)] = true;
          return true;
        }
      }
    }
  }
  d.push_back({ClaseMensaje::Aviso, "El índice de una variable no está en el rango 1 a 256"});
  return false;
}

bool SintaxisSln(EstadoLineal& sistema, std::string& e, Diagnosticos& d) {
  // N/D = 0 is solved as N = 0.
  if (const std::int16_t division = PosicionDivision(e); division != 0) {
    if (!EsFraccion(e, division)) {
      d.push_back({ClaseMensaje::Aviso, MensajeNoLineal});
      return false;
    }
    std::string numerador, denominador;
    SeparaFraccion(e, numerador, denominador);
    e = numerador;
  }
  if (e.find("SLN") == std::string::npos) {
    d.push_back({ClaseMensaje::Aviso, MensajeNoLineal});
    return false;
  }

  std::vector<std::string> terminos{""}, factores{""};
  SeparaTerminos(e, terminos);
  for (std::size_t i = 1; i < terminos.size(); ++i) {
    int variables = 0;
    factores.assign(1, "");
    SeparaFactores(terminos[i], factores);
    for (std::size_t j = 1; j < factores.size(); ++j) {
      std::string base, exponente;
      SeparaBaseExponente(factores[j], base, exponente);
      if (exponente != "1") {
        d.push_back({ClaseMensaje::Aviso, MensajeNoLineal});
        return false;
      }
      const char c1 = base.empty() ? '\0' : base[0];
      const char c2 = base.size() > 1 ? base[1] : '\0';
      if (EsDigitoOPunto(c1)) continue;                                // a number
      if ((c1 == '+' || c1 == '-') && EsDigitoOPunto(c2)) continue;    // a signed number
      const std::size_t desde = (c1 == '+' || c1 == '-') ? 1 : 0;
      if (base.size() < desde + 3 || base.compare(desde, 3, "SLN") != 0) {
        d.push_back({ClaseMensaje::Aviso, MensajeNoLineal});
        return false;
      }
      if (!IndiceCorrectoSln(sistema, base, d)) return false;
      ++variables;
    }
    // A product of two variables.
    if (variables > 1) {
      d.push_back({ClaseMensaje::Aviso, MensajeNoLineal});
      return false;
    }
  }
  return true;
}

bool CargaEcuacionSln(Calculo& cal, EstadoLineal& sistema, std::string& e, Diagnosticos& d) {
  if (!IgualdadCorrecta(e, d)) return false;
  const auto igual = e.find('=');
  std::string izquierda = e.substr(0, igual);
  std::string derecha = e.substr(igual + 1);
  bool izquierdaValida, derechaValida;
  {
    AceptaSln acepta(cal);
    // Both sides are checked, so that each shows its own message.
    izquierdaValida = Sintaxis(cal, izquierda, d);
    derechaValida = Sintaxis(cal, derecha, d);
  }
  if (!izquierdaValida || !derechaValida) return false;
  e = SimplificaSignos(izquierda + "-(" + derecha + ")");
  DesarrolloCompleto(cal, CompilaTabla(cal, e), e);
  return SintaxisSln(sistema, e, d);
}

}  // namespace dorvalis
