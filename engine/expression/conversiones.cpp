// The number conversions every part of the program shares: one reader, one writer.
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "engine/expression/expresion.h"
#include "platform/servicios.h"

namespace dorvalis {

namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// strtod in the C locale, whatever locale the desktop toolkit has set for the process.
double LeeEnLocaleC(const char* texto) {
  static locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  return strtod_l(texto, nullptr, c);
}

}  // namespace

namespace {

// The common case, a number written without spaces and with an E exponent or none, read in
// place. False when the text needs the general reader.
bool LeeSinEspacios(const std::string& texto, double& valor) {
  const char* p = texto.data();
  const char* const fin = p + texto.size();
  const bool negativo = p < fin && *p == '-';
  if (p < fin && (*p == '+' || negativo)) ++p;
  const char* const inicio = p;
  bool hayDigitos = false;
  while (p < fin && EsDigito(*p)) ++p, hayDigitos = true;
  if (p < fin && *p == '.') {
    ++p;
    while (p < fin && EsDigito(*p)) ++p, hayDigitos = true;
  }
  if (!hayDigitos) return false;
  if (p < fin && (*p == ' ' || *p == 'D' || *p == 'd')) return false;
  if (p < fin && (*p == 'E' || *p == 'e')) {
    const char* q = p + 1;
    if (q < fin && (*q == '+' || *q == '-')) ++q;
    if (q < fin && *q == ' ') return false;
    if (q < fin && EsDigito(*q)) {
      while (q < fin && EsDigito(*q)) ++q;
      if (q < fin && *q == ' ') return false;
      p = q;
    }
  }
  // from_chars rounds correctly, as strtod does; overflow and underflow are left to strtod,
  // whose results for them (infinity, zero or a subnormal) are the program's.
  const auto leido = std::from_chars(inicio, p, valor);
  if (leido.ec != std::errc() || leido.ptr != p) return false;
  if (negativo) valor = -valor;
  return true;
}

}  // namespace

double ValorDecimal(const std::string& texto) {
  if (double valor; LeeSinEspacios(texto, valor)) return valor;
  // Gather the number's characters, skipping spaces, then convert them in one go.
  std::string limpio;
  std::size_t i = 0;
  const std::size_t n = texto.size();
  auto saltaEspacios = [&] { while (i < n && texto[i] == ' ') ++i; };

  saltaEspacios();
  if (i < n && (texto[i] == '+' || texto[i] == '-')) limpio += texto[i++];
  bool hayDigitos = false, hayPunto = false;
  for (;;) {
    saltaEspacios();
    if (i < n && EsDigito(texto[i])) {
      limpio += texto[i++];
      hayDigitos = true;
    } else if (i < n && texto[i] == '.' && !hayPunto) {
      limpio += texto[i++];
      hayPunto = true;
    } else {
      break;
    }
  }
  if (!hayDigitos) return 0;

  // An exponent counts only when a digit follows its marker (after an optional sign).
  saltaEspacios();
  if (i < n && (texto[i] == 'E' || texto[i] == 'e' || texto[i] == 'D' || texto[i] == 'd')) {
    std::size_t j = i + 1;
    while (j < n && texto[j] == ' ') ++j;
    std::string exponente = "e";
    if (j < n && (texto[j] == '+' || texto[j] == '-')) exponente += texto[j++];
    while (j < n && texto[j] == ' ') ++j;
    if (j < n && EsDigito(texto[j])) {
      while (j < n) {
        if (EsDigito(texto[j])) exponente += texto[j];
        else if (texto[j] != ' ') break;
        ++j;
      }
      limpio += exponente;
    }
  }

  const double valor = LeeEnLocaleC(limpio.c_str());
  if (std::isinf(valor)) LanzaFallo(FalloDesbordamiento);
  return valor;
}

std::string TextoNumero(double valor) {
  if (!std::isfinite(valor)) LanzaFallo(FalloDesbordamiento);
  if (valor == 0) return "0";
  // Whole numbers below 1E+15 print as their digits, the commonest case by far.
  if (std::fabs(valor) < 1e15 && valor == std::trunc(valor)) {
    char cifras[24];
    const auto r = std::to_chars(cifras, cifras + sizeof cifras, static_cast<long long>(valor));
    return std::string(cifras, r.ptr);
  }
  // %.15G picks the exponent form exactly outside 1E-4 .. 1E15; to_chars is locale-free.
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::general, 15);
  std::string s(buffer, r.ptr);
  for (char& c : s)
    if (c == 'e') c = 'E';
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

std::string TextoLlano(double valor) {
  const std::string s = TextoNumero(valor);
  const auto e = s.find('E');
  if (e == std::string::npos) return s;
  const bool negativo = s[0] == '-';
  std::string mantisa = s.substr(negativo ? 1 : 0, e - (negativo ? 1 : 0));
  // The mantissa is one digit, then perhaps a point and more: the point goes that many places on.
  std::string cifras = mantisa;
  if (const auto punto = mantisa.find('.'); punto != std::string::npos) cifras.erase(punto, 1);
  const long lugar = 1 + std::strtol(s.c_str() + e + 1, nullptr, 10);
  const long n = static_cast<long>(cifras.size());
  std::string llano;
  if (lugar <= 0) llano = "." + std::string(static_cast<std::size_t>(-lugar), '0') + cifras;
  else if (lugar >= n) llano = cifras + std::string(static_cast<std::size_t>(lugar - n), '0');
  else llano = cifras.substr(0, static_cast<std::size_t>(lugar)) + "." + cifras.substr(static_cast<std::size_t>(lugar));
  return (negativo ? "-" : "") + llano;
}

std::string TextoEspaciado(double valor) {
  std::string s = TextoNumero(valor);
  return s[0] == '-' ? s : " " + s;
}

std::string TextoRegional(double valor) {
  std::string s = TextoNumero(valor);
  if (s[0] == '.') s.insert(0, "0");
  else if (s.rfind("-.", 0) == 0) s.insert(1, "0");
  auto punto = s.find('.');
  if (punto != std::string::npos) s.replace(punto, 1, ServiciosActivos().SeparadorDecimal());
  return s;
}

}  // namespace dorvalis
