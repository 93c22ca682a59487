// The compiler by rewriting: it picks one innermost operation at a time, emits an instruction
// for it and puts a Z-token ("Z" register "Z") in its place, until the whole text is one Z-token.
// This is the definition of the instruction table; the symbolic engines walk the table in order,
// so the order in which operations are reduced is part of the result.
#include "engine/expression/compilador_reescritura.h"
#include "engine/expression/expresion.h"

namespace dorvalis {

namespace {

using namespace compilacion;

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// Where a compilation writes: its table and the code of a right constant that overflows.
struct Destino {
  TablaInstrucciones& tabla;
  std::int16_t& codigo;
};

std::string FichaZ(std::int16_t registro) { return "Z" + std::to_string(registro) + "Z"; }

std::int16_t NumeroDeRegistro(const std::string& s, std::size_t desde, std::size_t hasta) {
  if (desde >= hasta) TextoNoCompilable();
  long long n = 0;
  for (std::size_t k = desde; k < hasta; ++k) {
    if (!EsDigito(s[k])) TextoNoCompilable();
    n = n * 10 + (s[k] - '0');
    if (n > 32767) LanzaFallo(FalloDesbordamiento);
  }
  return static_cast<std::int16_t>(n);
}

// The Z-token that ends at index p; inicio gets the index of its first "Z".
std::int16_t LeeRegistroIzquierda(const std::string& s, std::size_t p, std::size_t& inicio) {
  if (p == 0) TextoNoCompilable();
  std::size_t z = s.rfind('Z', p - 1);
  if (z == std::string::npos) TextoNoCompilable();
  inicio = z;
  return NumeroDeRegistro(s, z + 1, p);
}

// The Z-token that starts at index p; fin gets the index of its last "Z".
std::int16_t LeeRegistroDerecha(const std::string& s, std::size_t p, std::size_t& fin) {
  std::size_t z = s.find('Z', p + 1);
  if (z == std::string::npos) TextoNoCompilable();
  fin = z;
  return NumeroDeRegistro(s, p + 1, z);
}

// The number that ends just before the operator at index p.
double LeeNumeroIzquierda(const std::string& s, std::size_t p, std::size_t& inicio) {
  std::size_t j = p;  // one past the character examined
  while (j > 0) {
    char c = s[j - 1];
    if ((c == '+' || c == '-' || c == '*' || c == '/') && !(j >= 2 && s[j - 2] == 'E')) break;
    --j;
  }
  inicio = j;
  return ValorDecimal(s.substr(j, p - j));
}

// The right operand (X, number or Z-token) that starts at index q; fin gets its last index.
std::int16_t OperandoDerecho(Destino d, const std::string& s, std::size_t q, std::size_t& fin) {
  if (q >= s.size()) TextoNoCompilable();
  char c = s[q];
  if (c == 'X') {
    fin = q;
    return 0;
  }
  if (c == 'Z') return LeeRegistroDerecha(s, q, fin);
  if (EsDigito(c) || c == '.') {
    int fin1 = 0;
    double v = LeeNumero(s, static_cast<int>(q), fin1, d.codigo);
    if (fin1 <= static_cast<int>(q)) TextoNoCompilable();
    fin = static_cast<std::size_t>(fin1) - 1;
    return NuevoRegistro(d.tabla, v);
  }
  TextoNoCompilable();
}

void ReduceOperacion(Destino d, std::string& s, std::size_t p, std::int16_t codigo) {
  auto& t = d.tabla;
  const std::size_t i = static_cast<std::size_t>(NuevaInstruccion(t));
  std::size_t inicio = 0, fin = 0;
  if (p == 0) TextoNoCompilable();
  char izquierdo = s[p - 1];
  std::int16_t op1;
  if (izquierdo == 'X') {
    op1 = 0;
    inicio = p - 1;
  } else if (izquierdo == 'Z') {
    op1 = LeeRegistroIzquierda(s, p - 1, inicio);
  } else if (EsDigito(izquierdo)) {
    op1 = NuevoRegistro(t, LeeNumeroIzquierda(s, p, inicio));
  } else {
    TextoNoCompilable();
  }
  std::int16_t op2 = OperandoDerecho(d, s, p + 1, fin);
  std::int16_t destino = NuevoRegistro(t, 0);
  t.Instrucciones[i] = {op1, codigo, op2, destino};
  s.replace(inicio, fin - inicio + 1, FichaZ(destino));
}

// The function whose name ends at index q, applied to the operand that follows it.
void ReduceFuncion(Destino d, std::string& s, std::size_t q, std::int16_t codigo, std::size_t largo) {
  auto& t = d.tabla;
  const std::size_t i = static_cast<std::size_t>(NuevaInstruccion(t));
  std::size_t fin = 0;
  std::int16_t op2 = OperandoDerecho(d, s, q + 1, fin);
  std::int16_t destino = NuevoRegistro(t, 0);
  t.Instrucciones[i] = {0, codigo, op2, destino};
  s.replace(q + 1 - largo, fin - (q + 1 - largo) + 1, FichaZ(destino));
}

// A "-" right after the operator at index p negates the operand that follows: 0 - operand.
void ReduceNegativo(Destino d, std::string& s, std::size_t p) {
  std::string resto = "0" + s.substr(p + 1);
  ReduceOperacion(d, resto, 1, OpResta);
  s = s.substr(0, p + 1) + resto;
}

// The leftmost "-" or "+" that is not the sign of an exponent.
std::size_t SignoOperador(const std::string& s, char signo) {
  for (std::size_t k = s.find(signo); k != std::string::npos; k = s.find(signo, k + 1))
    if (k == 0 || s[k - 1] != 'E') return k;
  return std::string::npos;
}

void CompilaGrupo(Destino d, std::string& s) {
  if (!s.empty() && s[0] == '-') s.insert(0, "0");
  for (const auto& f : Funciones) {
    const std::size_t largo = std::char_traits<char>::length(f.nombre);
    for (std::size_t k; (k = s.find(f.nombre)) != std::string::npos;)
      ReduceFuncion(d, s, k + largo - 1, f.codigo, largo);
  }
  for (const char* negativo : {"^-", "/-", "*-"})
    for (std::size_t k; (k = s.find(negativo)) != std::string::npos;) ReduceNegativo(d, s, k);
  for (auto [operador, codigo] : {std::pair{'^', OpPotencia}, {'/', OpDivision}, {'*', OpProducto}})
    for (std::size_t k; (k = s.find(operador)) != std::string::npos;) ReduceOperacion(d, s, k, codigo);
  for (auto [signo, codigo] : {std::pair{'-', OpResta}, {'+', OpSuma}})
    for (std::size_t k; (k = SignoOperador(s, signo)) != std::string::npos;) ReduceOperacion(d, s, k, codigo);
  if (s.empty() || s[0] != 'Z') {
    s = "0+" + s;
    ReduceOperacion(d, s, 1, OpSuma);
  }
}

}  // namespace

void CompilaPorReescritura(const std::string& texto, TablaInstrucciones& tabla, std::int16_t& codigo) {
  const Destino d{tabla, codigo};
  CompruebaLongitud(texto);
  std::string s = texto;
  if (s.find('Z') == std::string::npos) {
    if (s.empty()) s = "0";
    tabla = TablaInstrucciones{};
  }
  // One group of parentheses per round, innermost and leftmost first, until none is left.
  for (;;) {
    std::string antes, despues;
    if (s.find('(') != std::string::npos) {
      std::size_t c = s.find(')', 2);
      if (c == std::string::npos) TextoNoCompilable();
      std::size_t a = s.rfind('(', c - 2);
      if (a == std::string::npos) TextoNoCompilable();
      antes = s.substr(0, a);
      despues = s.substr(c + 1);
      s = s.substr(a + 1, c - a - 1);
    }
    CompilaGrupo(d, s);
    if (antes.empty() && despues.empty()) break;
    s = antes + s + despues;
  }
}

}  // namespace dorvalis
