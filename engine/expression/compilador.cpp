// The compiler builds the same table as the rewriting one (compilador_reescritura.cpp), in time
// linear in the text. Tokens go on a stack; when a ")" is read, the group on top is reduced to one
// register, which is the order in which the rewriting takes the leftmost innermost group, and
// inside a group each operator class is one left-to-right pass, as the rewriting's "leftmost
// occurrence first" loops are. Registers are numbered when an operand is consumed, as the
// rewriting does.
//
// The text is first walked once without emitting anything, to check that it has the normalised
// shape. Anything else (two operands in a row, a sign after "+", a "Z" already in the text, a "D"
// exponent...) goes to the rewriting compiler, so that odd texts behave exactly as there.
#include <charconv>
#include <cstddef>
#include <cstring>
#include <memory_resource>
#include <vector>

#include "engine/expression/compilador_reescritura.h"
#include "engine/expression/expresion.h"

namespace dorvalis {

namespace {

using namespace compilacion;

enum class Clase : std::uint8_t { Numero, Variable, Registro, Operador, Funcion };

struct Ficha {
  Clase clase;
  char operador = 0;         // Operador
  std::int16_t valor = 0;    // Registro: its number; Función: its code
  std::uint32_t inicio = 0;  // Número: its text; largo 0 is the zero the compiler adds
  std::uint32_t largo = 0;
};

bool EsDigito(char c) { return c >= '0' && c <= '9'; }
bool EsOperador(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }

class Compilador {
 public:
  // The symbolic engines compile thousands of short texts; their token stacks live in memory
  // given by the caller (on its stack), and only long texts reach the heap.
  Compilador(const std::string& s, TablaInstrucciones& tabla, std::int16_t& codigo, std::pmr::memory_resource* memoria)
      : s_(s), tabla_(tabla), codigo_(codigo), pila_(memoria), inicios_(memoria) {}

  // Walks the text; with emite false it only checks the shape:
  //   grupo   := ["-"] término (binario término)*      with "^-", "/-", "*-" allowed
  //   término := [función] (X | número | "(" grupo ")")
  bool Recorre(bool emite) {
    enum class Espera { InicioGrupo, Termino, TrasSigno, Operando, Operador };
    Espera espera = Espera::InicioGrupo;
    std::size_t abiertos = 0;
    const std::size_t n = s_.size();
    std::size_t i = 0;
    if (emite) {
      pila_.clear();
      pila_.reserve(n / 2 + 2);
      inicios_.clear();
    }
    auto pon = [&](const Ficha& f) {
      if (emite) pila_.push_back(f);
    };
    while (i < n) {
      const char c = s_[i];
      if (espera == Espera::Operador) {
        if (EsOperador(c)) {
          pon(Ficha{Clase::Operador, c});
          espera = (c == '^' || c == '/' || c == '*') ? Espera::TrasSigno : Espera::Termino;
        } else if (c == ')' && abiertos > 0) {
          --abiertos;
          if (emite) {
            ReduceGrupo(inicios_.back());
            inicios_.pop_back();
          }
        } else {
          return false;
        }
        ++i;
        continue;
      }
      if (c == '-' && (espera == Espera::InicioGrupo || espera == Espera::TrasSigno)) {
        pon(Ficha{Clase::Operador, '-'});
        espera = Espera::Termino;
        ++i;
      } else if (c == '(') {
        ++abiertos;
        if (emite) inicios_.push_back(pila_.size());
        espera = Espera::InicioGrupo;
        ++i;
      } else if (c == 'X') {
        pon(Ficha{Clase::Variable});
        espera = Espera::Operador;
        ++i;
      } else if (EsDigito(c) || c == '.') {
        // The extent the readers of the rewriting give: up to an operator or ")", signs after
        // "E" included. Only digits, points and "E" exponents are of the normalised form, and
        // the last character is a digit, as a left operand needs.
        std::size_t j = i + 1;
        for (; j < n; ++j) {
          const char d = s_[j];
          if ((EsOperador(d) || d == ')') && s_[j - 1] != 'E' && s_[j - 1] != 'D') break;
          if (!(EsDigito(d) || d == '.' || d == 'E' || ((d == '+' || d == '-') && s_[j - 1] == 'E'))) return false;
        }
        if (!EsDigito(s_[j - 1])) return false;
        pon(Ficha{Clase::Numero, 0, 0, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j - i)});
        espera = Espera::Operador;
        i = j;
      } else if (espera != Espera::Operando) {
        std::int16_t codigo = 0;
        std::size_t largo = 0;
        for (const auto& f : Funciones) {
          largo = std::strlen(f.nombre);
          if (s_.compare(i, largo, f.nombre) == 0) {
            codigo = f.codigo;
            break;
          }
        }
        if (codigo == 0) return false;
        pon(Ficha{Clase::Funcion, 0, codigo});
        espera = Espera::Operando;
        i += largo;
      } else {
        return false;
      }
    }
    if (espera != Espera::Operador || abiertos != 0) return false;
    if (emite) ReduceGrupo(0);
    return true;
  }

 private:
  double Valor(const Ficha& f) const {
    if (f.largo == 0) return 0;
    double v = 0;
    const char* inicio = s_.data() + f.inicio;
    auto r = std::from_chars(inicio, inicio + f.largo, v);
    if (r.ec == std::errc() && r.ptr == inicio + f.largo) return v;
    return ValorDecimal(s_.substr(f.inicio, f.largo));  // out of range and the like: the shared reader decides
  }

  // A left operand number that overflows ends the compilation; a right one sets CódigoError and
  // reads as 0, as the two readers of the rewriting do.
  std::int16_t RegistroIzquierdo(const Ficha& f) {
    if (f.clase == Clase::Variable) return 0;
    if (f.clase == Clase::Registro) return f.valor;
    return NuevoRegistro(tabla_, Valor(f));
  }
  std::int16_t RegistroDerecho(const Ficha& f) {
    if (f.clase == Clase::Variable) return 0;
    if (f.clase == Clase::Registro) return f.valor;
    double v = 0;
    try {
      v = Valor(f);
    } catch (const FalloEjecucion& fallo) {
      codigo_ = static_cast<std::int16_t>(fallo.Codigo());
    }
    return NuevoRegistro(tabla_, v);
  }

  static Ficha Registro(std::int16_t r) { return Ficha{Clase::Registro, 0, r}; }

  Ficha Binaria(const Ficha& a, std::int16_t codigo, const Ficha& b) {
    const std::int16_t i = NuevaInstruccion(tabla_);
    const std::int16_t r1 = RegistroIzquierdo(a);
    const std::int16_t r2 = RegistroDerecho(b);
    const std::int16_t d = NuevoRegistro(tabla_, 0);
    tabla_.Instrucciones[static_cast<std::size_t>(i)] = {r1, codigo, r2, d};
    return Registro(d);
  }

  Ficha Funcion(std::int16_t codigo, const Ficha& argumento) {
    const std::int16_t i = NuevaInstruccion(tabla_);
    const std::int16_t r2 = RegistroDerecho(argumento);
    const std::int16_t d = NuevoRegistro(tabla_, 0);
    tabla_.Instrucciones[static_cast<std::size_t>(i)] = {0, codigo, r2, d};
    return Registro(d);
  }

  static bool EsOp(const Ficha& f, char op) { return f.clase == Clase::Operador && f.operador == op; }

  // Reduces the tokens from inicio to the top of the stack to one register, in place, in the
  // rewriting's order of operations.
  void ReduceGrupo(std::size_t inicio) {
    std::pmr::vector<Ficha>& p = pila_;
    std::size_t fin = p.size();
    unsigned funciones = 0;
    bool hay[128] = {};
    for (std::size_t k = inicio; k < fin; ++k) {
      if (p[k].clase == Clase::Funcion) funciones |= 1u << (p[k].valor & 31);
      if (p[k].clase == Clase::Operador) hay[static_cast<unsigned char>(p[k].operador)] = true;
    }
    for (const auto& nombre : Funciones) {
      if (!(funciones & (1u << (nombre.codigo & 31)))) continue;
      std::size_t w = inicio;
      for (std::size_t k = inicio; k < fin; ++k, ++w) {
        if (p[k].clase == Clase::Funcion && p[k].valor == nombre.codigo) {
          p[w] = Funcion(nombre.codigo, p[k + 1]);
          ++k;
        } else {
          p[w] = p[k];
        }
      }
      fin = w;
    }
    if (hay[static_cast<unsigned char>('-')]) {
      for (char op : {'^', '/', '*'}) {
        if (!hay[static_cast<unsigned char>(op)]) continue;
        std::size_t w = inicio;
        for (std::size_t k = inicio; k < fin; ++k, ++w) {
          p[w] = p[k];
          if (EsOp(p[k], op) && EsOp(p[k + 1], '-')) {
            Ficha negativo = Binaria(Ficha{Clase::Numero}, OpResta, p[k + 2]);
            p[++w] = negativo;
            k += 2;
          }
        }
        fin = w;
      }
    }
    for (auto [op, codigo] : {std::pair{'^', OpPotencia}, {'/', OpDivision}, {'*', OpProducto},
                              {'-', OpResta}, {'+', OpSuma}}) {
      if (!hay[static_cast<unsigned char>(op)]) continue;
      std::size_t w = inicio;
      for (std::size_t k = inicio; k < fin; ++k) {
        if (EsOp(p[k], op)) {
          // A "-" that opens the group subtracts from the zero the rewriting puts in front.
          if (w == inicio) p[w++] = Binaria(Ficha{Clase::Numero}, codigo, p[k + 1]);
          else p[w - 1] = Binaria(p[w - 1], codigo, p[k + 1]);
          ++k;
        } else {
          p[w++] = p[k];
        }
      }
      fin = w;
    }
    if (fin != inicio + 1) TextoNoCompilable();
    if (p[inicio].clase != Clase::Registro) p[inicio] = Binaria(Ficha{Clase::Numero}, OpSuma, p[inicio]);
    p.resize(inicio + 1);
  }

  const std::string& s_;
  TablaInstrucciones& tabla_;
  std::int16_t& codigo_;
  std::pmr::vector<Ficha> pila_;
  std::pmr::vector<std::size_t> inicios_;
};

}  // namespace

void CompilaEn(const std::string& texto, TablaInstrucciones& tabla, std::int16_t& codigo) {
  CompruebaLongitud(texto);
  static const std::string cero = "0";
  const std::string& s = texto.empty() ? cero : texto;
  std::byte espacio[4096];
  std::pmr::monotonic_buffer_resource memoria(espacio, sizeof espacio);
  Compilador compilador(s, tabla, codigo, &memoria);
  if (texto.find('Z') != std::string::npos || !compilador.Recorre(false)) {
    CompilaPorReescritura(texto, tabla, codigo);
    return;
  }
  // The table is emptied in place: its arrays keep their memory from the last compilation, and
  // room for this one is made at once (an instruction per character at most, and each adds a
  // result and at most one constant register).
  auto& t = tabla;
  t.Instrucciones.assign(1, Instruccion{});
  t.NumInstrucciones = 0;
  t.Registros.assign(1, 0.0);
  t.NumRegistros = 0;
  t.Instrucciones.reserve(s.size() + 2);
  t.Registros.reserve(2 * s.size() + 4);
  compilador.Recorre(true);
}

}  // namespace dorvalis
