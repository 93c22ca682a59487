// A function with its first and second derivatives, as one operation on it needs them: each text
// is derived and compiled the first time it is asked for and kept, so that a study that finds
// hundreds of points derives the function once. The value belongs to the operation that made it;
// it is not shared between threads.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/expression/calculo.h"
#include "engine/expression/funcion.h"

namespace dorvalis {

class DerivadasFuncion {
 public:
  explicit DerivadasFuncion(std::string texto) : texto_(std::move(texto)) {}

  const std::string& Texto() const { return texto_; }
  // The texts of f' and f'', as Deriva writes them.
  const std::string& TextoPrimera();
  const std::string& TextoSegunda();

  // f, f' and f'' compiled. Each call leaves the compilation's code in the calculation's
  // CodigoError, as CompilaFuncion does, so that using the kept value is the same as compiling
  // the text again.
  const FuncionCompilada& Funcion(Calculo& cal) { return Compilada(cal, funcion_, texto_); }
  const FuncionCompilada& Primera(Calculo& cal) { return Compilada(cal, primera_, TextoPrimera()); }
  const FuncionCompilada& Segunda(Calculo& cal) { return Compilada(cal, segunda_, TextoSegunda()); }

 private:
  static const FuncionCompilada& Compilada(Calculo& cal, std::optional<FuncionCompilada>& f, const std::string& texto);

  std::string texto_;
  std::optional<std::string> textoPrimera_, textoSegunda_;
  std::optional<FuncionCompilada> funcion_, primera_, segunda_;
};

}  // namespace dorvalis
