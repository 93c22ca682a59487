#include "engine/symbolic/multivariable.h"

#include "engine/symbolic/algebra.h"
#include "engine/symbolic/comun.h"

namespace dorvalis {

using namespace simbolico;

namespace {

// Code point of the UTF-8 character at i and its length in bytes; a stray byte is its own code.
char32_t LeeCaracter(const std::string& s, std::size_t i, std::size_t& largo) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t codigo = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : extra == 1 ? (b & 0x1F) : b;
  if (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size()) {
    largo = 1;
    return b;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      largo = 1;
      return b;
    }
    codigo = (codigo << 6) | (c & 0x3F);
  }
  largo = static_cast<std::size_t>(extra) + 1;
  return codigo;
}

std::string EscribeCaracter(long codigo) {
  if (codigo < 1 || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF)) LanzaFallo(FalloArgumento);
  const auto c = static_cast<char32_t>(codigo);
  std::string r;
  if (c < 0x80) {
    r += static_cast<char>(c);
  } else if (c < 0x800) {
    r += static_cast<char>(0xC0 | (c >> 6));
    r += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    r += static_cast<char>(0xE0 | (c >> 12));
    r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    r += static_cast<char>(0xF0 | (c >> 18));
    r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (c & 0x3F));
  }
  return r;
}

}  // namespace

std::string SustituyeVariables(const std::string& texto, std::vector<int>* origen) {
  static constexpr const char* funciones[] = {"ARCSIN(", "COSEC(", "SIN(", "COS(", "TAN(",
                                              "ATN(",    "LOG(",   "EXP(", "SQR(", "SEC("};
  CompruebaLongitud(texto);
  std::string s = texto;
  if (origen) origen->clear();
  int caracter = 1;  // the position in texto of the character at i
  // Characters kept as they are; each is ASCII, one byte.
  auto guarda = [&](std::size_t cuantos) {
    if (origen)
      for (std::size_t k = 0; k < cuantos; ++k) origen->push_back(caracter++);
    else
      caracter += static_cast<int>(cuantos);
  };
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (EsDigito(c) || c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '(' ||
        c == ')' || c == '.') {
      ++i;
      guarda(1);
      continue;
    }
    bool funcion = false;
    for (const char* nombre : funciones) {
      const std::string n = nombre;
      if (s.compare(i, n.size(), n) == 0) {
        i += n.size();
        guarda(n.size());
        funcion = true;
        break;
      }
    }
    if (funcion) continue;
    // The exponent marker of a number such as "2E5".
    if ((c == 'D' || c == 'E') && i > 0 && EsDigito(s[i - 1])) {
      ++i;
      guarda(1);
      continue;
    }
    std::size_t largo = 1;
    const char32_t codigo = LeeCaracter(s, i, largo);
    const std::string variable = "SLN(" + std::to_string(static_cast<unsigned long>(codigo)) + ")";
    s.replace(i, largo, variable);
    CompruebaLongitud(s);
    i += variable.size();
    if (origen) origen->insert(origen->end(), variable.size(), caracter);
    ++caracter;
  }
  return s;
}

std::string SustituyeSln(const std::string& texto) {
  CompruebaLongitud(texto);
  // Each "SLN(k)" is replaced by one character, the search for the next one starting again from
  // the front of the text so far: the written part held no "SLN" before its last character was
  // written, so that search can only find one that starts two places before that character or
  // after. The text so far is hecho followed by texto from resto on.
  std::string hecho;
  std::size_t resto = 0, nuevo = 0;
  auto en = [&](std::size_t k) { return k < hecho.size() ? hecho[k] : texto[resto + k - hecho.size()]; };
  const std::size_t sinHacer = texto.size();
  for (;;) {
    const std::size_t largo = hecho.size() + (sinHacer - resto);
    std::size_t p = std::string::npos;
    for (std::size_t k = nuevo >= 2 ? nuevo - 2 : 0; k < hecho.size() && p == std::string::npos; ++k)
      if (k + 2 < largo && en(k) == 'S' && en(k + 1) == 'L' && en(k + 2) == 'N') p = k;
    if (p == std::string::npos) {
      const std::size_t f = texto.find("SLN", resto);
      if (f == std::string::npos) break;
      p = hecho.size() + (f - resto);
    }
    // The ")" after it lies beyond the written part: "SLN" reaches at least one character into texto.
    const std::size_t desde = resto + (p + 3 - hecho.size());
    const std::size_t q = texto.find(')', desde);
    if (q == std::string::npos) LanzaFallo(FalloArgumento);
    std::string variable;
    for (std::size_t k = p; k < hecho.size(); ++k) variable += hecho[k];
    const std::size_t comienzo = p > hecho.size() ? resto + (p - hecho.size()) : resto;
    variable.append(texto, comienzo, q + 1 - comienzo);
    const std::string caracter = EscribeCaracter(DevIndiceSln(variable));
    if (p < hecho.size()) hecho.resize(p);
    else hecho.append(texto, resto, comienzo - resto);
    nuevo = hecho.size();
    hecho += caracter;
    resto = q + 1;
  }
  hecho.append(texto, resto, std::string::npos);
  return hecho;
}

}  // namespace dorvalis
