// The gate in front of every compilation of typed text: Sintaxis checks and normalises it, and
// the small validators check single data.
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/expression/calculo.h"
#include "engine/expression/expresion.h"
#include "platform/servicios.h"

namespace dorvalis {

namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }
bool EsLetra(char c) { return c >= 'A' && c <= 'Z'; }
bool Entre(char c, const char* conjunto) { return c != '\0' && std::strchr(conjunto, c) != nullptr; }

bool ComienzaCon(const std::string& s, std::size_t i, const std::string& nombre) {
  return !nombre.empty() && s.compare(i, nombre.size(), nombre) == 0;
}

// "E" directly before a sign or digit is an exponent marker: from here on only "D" marks one.
void MarcaExponentes(std::string& s) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] == 'E' && (s[i + 1] == '+' || s[i + 1] == '-' || EsDigito(s[i + 1]))) s[i] = 'D';
}

bool CaracteresValidos(const Calculo& cal, const std::string& s, Diagnosticos& d) {
  static const char* const nombres4[] = {"SIN(", "COS(", "TAN(", "ATN(", "LOG(", "EXP(", "SQR(", "SEC("};
  std::size_t i = 0;
  while (i < s.size()) {
    if (Entre(s[i], "+-*/^()DX.0123456789")) { ++i; continue; }
    if (ComienzaCon(s, i, "ARCSIN(")) { i += 7; continue; }
    if (ComienzaCon(s, i, "COSEC(")) { i += 6; continue; }
    bool nombre = ComienzaCon(s, i, cal.FuncionAdicional) && cal.FuncionAdicional.size() == 4;
    for (const char* n : nombres4) nombre = nombre || ComienzaCon(s, i, n);
    if (nombre) { i += 4; continue; }
    // Every character before i is ASCII, so its index is its count of characters.
    d.push_back({ClaseMensaje::Aviso, "Error de sintáxis: '" + CaracterCitado(s, i) + "'", static_cast<int>(i) + 1});
    return false;
  }
  return true;
}

// The offending parenthesis is the first ")" without its "(", or else the last "(" left open.
bool ParentesisEquilibrados(const std::string& s, Diagnosticos& d) {
  int profundidad = 0;
  for (char c : s) {
    if (c == '(') ++profundidad;
    else if (c == ')' && --profundidad < 0) break;
  }
  if (profundidad == 0) return true;
  // Only a refused text pays for finding the parenthesis.
  std::vector<int> abiertos;
  int sobrante = 0;
  for (std::size_t i = 0; i < s.size() && sobrante == 0; ++i) {
    if (s[i] == '(') abiertos.push_back(static_cast<int>(i) + 1);
    else if (s[i] == ')' && abiertos.empty()) sobrante = static_cast<int>(i) + 1;
    else if (s[i] == ')') abiertos.pop_back();
  }
  d.push_back({ClaseMensaje::Aviso, "Desequilibrio de paréntesis abiertos y cerrados",
               sobrante != 0 ? sobrante : abiertos.back()});
  return false;
}

std::string PliegaSignos(const std::string& texto, std::vector<int>* origen);

// Where the character at index i of the folded text was typed: escrito is the text before the
// signs folded, which is ASCII, so that its indexes are positions. Only a refusal asks.
int PosicionEscrita(const std::string& escrito, std::size_t i) {
  std::vector<int> origen(escrito.size());
  for (std::size_t k = 0; k < origen.size(); ++k) origen[k] = static_cast<int>(k) + 1;
  PliegaSignos(escrito, &origen);
  return i < origen.size() ? origen[i] : 0;
}

bool ComienzoValido(const std::string& s, const std::string& escrito, Diagnosticos& d) {
  if (!Entre(s[0], "*/^D")) return true;
  d.push_back({ClaseMensaje::Aviso, std::string("No está permitido comenzar con:") + s[0], PosicionEscrita(escrito, 0)});
  return false;
}

bool LogicaValida(const std::string& s, const std::string& escrito, Diagnosticos& d) {
  MemoriaPareja memoria;
  ParejaValida("", "", true, memoria);
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    // A point refused for what came before it is the offending one; otherwise the character
    // that may not follow.
    const bool puntoRechazado = s[i] == '.' && (memoria.PuntoVisto || memoria.EnExponente);
    if (!ParejaValida(std::string(1, s[i]), std::string(1, s[i + 1]), false, memoria)) {
      d.push_back({ClaseMensaje::Aviso, "Error de lógica en la expresión, verifique la sintaxis",
                   PosicionEscrita(escrito, puntoRechazado ? i : i + 1)});
      return false;
    }
  }
  return true;
}

bool NumerosEnRango(Calculo& cal, std::string& s, const std::string& escrito, Diagnosticos& d) {
  // Each rewritten number shifts what follows it: index i of s stood at i + desfase before.
  std::ptrdiff_t desfase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!EsDigito(s[i]) && s[i] != '.') continue;
    int fin = 0;
    double valor = LeeNumero(s, static_cast<int>(i), fin, cal.CodigoError);  // the number starts at 1-based i + 1
    if (cal.CodigoError != 0) {
      d.push_back({ClaseMensaje::Aviso, cal.CodigoError == FalloDesbordamiento
                ? "Un número de doble precisión está fuera del rango permitido"
                : "Error inesperado en la función Sintaxis contacte con el proveedor del programa",
                   PosicionEscrita(escrito, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + desfase))});
      cal.CodigoError = 0;
      return false;
    }
    std::string nuevo = TextoNumero(Redondea(valor, cal.CifrasRedondeo));
    const auto largo = static_cast<std::size_t>(fin) - i;
    s.replace(i, largo, nuevo);
    desfase += static_cast<std::ptrdiff_t>(largo) - static_cast<std::ptrdiff_t>(nuevo.size());
    i += nuevo.size() - 1;
  }
  return true;
}

// SimplificaSignos, and with origen the position each kept character came from: a run of
// signs folded to one stands where the run began.
std::string PliegaSignos(const std::string& texto, std::vector<int>* origen) {
  // Most texts have nothing to fold: no sign after a sign or an operator, none in front.
  bool cambia = !texto.empty() && texto[0] == '+';
  for (std::size_t i = 1; !cambia && i < texto.size(); ++i) {
    const char c = texto[i], previo = texto[i - 1];
    cambia = (c == '+' || c == '-') && (previo == '+' || previo == '-' || (c == '+' && Entre(previo, "(/*^")));
  }
  if (!cambia) return texto;
  std::vector<int> o1, o2;
  // Runs of signs fold to one: "+-" and "-+" to "-", "++" and "--" to "+".
  std::string r;
  r.reserve(texto.size());
  for (std::size_t k = 0; k < texto.size(); ++k) {
    const char c = texto[k];
    if ((c == '+' || c == '-') && !r.empty() && (r.back() == '+' || r.back() == '-')) {
      r.back() = (r.back() == c) ? '+' : '-';
    } else {
      r += c;
      if (origen) o1.push_back((*origen)[k]);
    }
  }
  // A "+" after an opening or an operator says nothing.
  std::string s;
  for (std::size_t k = 0; k < r.size(); ++k) {
    const char c = r[k];
    if (c == '+' && !s.empty() && Entre(s.back(), "(/*^")) continue;
    s += c;
    if (origen) o2.push_back(o1[k]);
  }
  if (!s.empty() && s[0] == '+') {
    s.erase(0, 1);
    if (origen) o2.erase(o2.begin());
  }
  if (origen) *origen = std::move(o2);
  return s;
}

}  // namespace

bool Sintaxis(Calculo& cal, std::string& texto, Diagnosticos& d) {
  CompruebaLongitud(texto);
  MarcaExponentes(texto);
  if (texto.empty()) {
    d.push_back({ClaseMensaje::Aviso, "No ha escrito ninguna función o valor numérico "});
    return false;
  }
  if (!CaracteresValidos(cal, texto, d) || !ParentesisEquilibrados(texto, d)) return false;
  // From here on the text is ASCII: an index is a position, until the signs fold.
  if (Entre(texto.back(), "+-*/^.D")) {
    d.push_back({ClaseMensaje::Aviso, std::string("No está permitido terminar con: ") + texto.back(),
                 static_cast<int>(texto.size())});
    return false;
  }
  if (!ComienzoValido(texto, texto, d)) return false;
  // The text as typed stays for the positions of a refusal.
  const std::string escrito = std::move(texto);
  texto = PliegaSignos(escrito, nullptr);
  // Folding a leading sign can uncover an operator ("+*2" becomes "*2"): check the start again.
  if (!ComienzoValido(texto, escrito, d)) return false;
  return LogicaValida(texto, escrito, d) && NumerosEnRango(cal, texto, escrito, d);
}

bool SintaxisValida(Calculo& cal, std::string& texto) {
  Diagnosticos descartados;
  return Sintaxis(cal, texto, descartados);
}

std::string SimplificaSignos(const std::string& texto) {
  CompruebaLongitud(texto);
  // Most texts have nothing to fold: no sign after a sign or an operator, at most a "+" in front,
  // which goes.
  bool cambia = false;
  for (std::size_t i = 1; !cambia && i < texto.size(); ++i) {
    const char c = texto[i], previo = texto[i - 1];
    cambia = (c == '+' || c == '-') && (previo == '+' || previo == '-' || (c == '+' && Entre(previo, "(/*^")));
  }
  if (!cambia) return !texto.empty() && texto[0] == '+' ? texto.substr(1) : texto;
  return PliegaSignos(texto, nullptr);
}

bool ParejaValida(const std::string& a, const std::string& b, bool reinicia, MemoriaPareja& e) {
  if (reinicia) {
    e.CaracterAnterior.clear();
    e.PuntoVisto = false;
    e.EnExponente = false;
  }
  const char ca = a.size() == 1 ? a[0] : '\0';
  const char cb = b.size() == 1 ? b[0] : '\0';
  auto letraSinD = [&] { return EsLetra(cb) && cb != 'D'; };
  bool valida = false;

  if (EsDigito(ca) && !e.EnExponente) {
    valida = EsDigito(cb) || Entre(cb, ".+-*/^)D");
  } else if (EsDigito(ca)) {
    valida = EsDigito(cb) || Entre(cb, "+-*/^)");
  } else if (ca == '.') {
    if (!e.PuntoVisto) {
      e.PuntoVisto = true;
      valida = !e.EnExponente && EsDigito(cb);
    }
  } else if (ca == '+' || ca == '-') {
    e.PuntoVisto = false;
    if (e.CaracterAnterior != "D") e.EnExponente = false;
    valida = e.EnExponente ? EsDigito(cb) : (EsDigito(cb) || Entre(cb, ".(") || letraSinD());
  } else if (ca == '*' || ca == '/' || ca == '^') {
    e.PuntoVisto = false;
    e.EnExponente = false;
    valida = EsDigito(cb) || Entre(cb, "-.(") || letraSinD();
  } else if (ca == '(') {
    valida = EsDigito(cb) || Entre(cb, ".-(") || letraSinD();
  } else if (ca == ')') {
    valida = Entre(cb, "+-*/^)");
  } else if (ca == 'D') {
    e.EnExponente = true;
    valida = EsDigito(cb) || Entre(cb, "+-");
  } else if (ca == 'X') {
    valida = Entre(cb, "+-*/^)P");
  } else if (EsLetra(ca)) {
    valida = EsLetra(cb) || cb == '(';
  }
  e.CaracterAnterior = a;
  return valida;
}

double LeeNumero(const std::string& texto, int p, int& fin, std::int16_t& codigo) {
  // p is the 1-based position just before the number, i.e. the 0-based index of its first character.
  std::size_t j = static_cast<std::size_t>(p);
  while (j < texto.size()) {
    char c = texto[j];
    if (Entre(c, "+-*/^)") && !(j > 0 && (texto[j - 1] == 'D' || texto[j - 1] == 'E'))) break;
    ++j;
  }
  fin = static_cast<int>(j);  // 1-based position of the last character
  try {
    return ValorDecimal(texto.substr(static_cast<std::size_t>(p)));
  } catch (const FalloEjecucion& f) {
    codigo = static_cast<std::int16_t>(f.Codigo());
    return 0;
  }
}

bool NoNegativo(const std::string& texto, Diagnosticos& d) {
  if (ValorDecimal(texto) >= 0) return true;
  d.push_back({ClaseMensaje::Aviso, "No se permiten valores negativos"});
  return false;
}

bool NoCero(const std::string& texto, Diagnosticos& d) {
  if (texto != "0") return true;
  d.push_back({ClaseMensaje::Aviso, "No está permitido el número cero"});
  return false;
}

bool OrdenCorrecto(const std::string& primero, const std::string& segundo, int modo, Diagnosticos& d) {
  double a = ValorDecimal(primero), b = ValorDecimal(segundo);
  if (modo == 1 && !(a > b)) {
    d.push_back({ClaseMensaje::Aviso, "El primer número debe ser mayor que el segundo"});
    return false;
  }
  if (modo == 2 && !(a < b)) {
    d.push_back({ClaseMensaje::Aviso, "El primer número debe ser menor que el segundo"});
    return false;
  }
  return true;
}

bool EvaluaConstante(Calculo& cal, std::string& texto, Diagnosticos& d) {
  if (!Sintaxis(cal, texto, d)) return false;
  if (!SinVariableX(texto)) {
    d.push_back({ClaseMensaje::Aviso, "Este dato no admite la variable X"});
    return false;
  }
  // A compilation's code fails the evaluation, as a code left from before does.
  TablaInstrucciones tabla;
  CompilaEn(texto, tabla, cal.CodigoError);
  const double valor = Evalua(tabla, 0, cal.CodigoError);
  if (cal.CodigoError == 0) {
    texto = TextoNumero(valor);
    return true;
  }
  cal.CodigoError = 0;
  d.push_back({ClaseMensaje::Aviso, "El argumento dado a la función está fuera de rango, pruebe otro valor"});
  return false;
}

bool SinVariableX(const std::string& texto) { return texto.find('X') == std::string::npos; }

bool NumeroValido(const std::string& texto, double inferior, double superior) {
  bool digito = false, punto = false;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    const bool ultimo = i + 1 == texto.size();
    if (EsDigito(c)) {
      digito = true;
    } else if (c == '.') {
      if (ultimo || punto) return false;
      punto = true;
    } else if (c == '+' || c == '-') {
      if (ultimo || punto || digito) return false;
    } else {
      return false;
    }
  }
  double v;
  try {
    v = ValorDecimal(texto);
  } catch (const FalloEjecucion&) {
    return false;
  }
  if (inferior <= v && v <= superior) return true;
  return std::nearbyint(inferior) == 0 && std::nearbyint(superior) == 0;
}

int FiltraTecla(int tecla) {
  if (tecla == 8 || tecla == 13) return tecla;
  if (tecla < 33 || tecla > 254) return 0;
  // Codes are Latin-1: a..z and the accented small letters have their capitals 32 below.
  if ((tecla >= 'a' && tecla <= 'z') || (tecla >= 0xE0 && tecla <= 0xFE && tecla != 0xF7)) return tecla - 32;
  return tecla;
}

void SeleccionaTodo(CajaTexto& caja) { caja.Selecciona(0, LongitudCaracteres(caja.Texto())); }

}  // namespace dorvalis
