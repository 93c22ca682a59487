// The options of dorvalis-lote's forms, read one way: "--name" alone or followed by its value,
// until "--" or the first argument that is no option. An unknown option, a missing value or a
// value the option refuses ends the program with status 2 and one line on standard error.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dorvalis {

struct OpcionLote {
  std::string_view nombre;  // "--cifras"; a form may have a short one ("-h")
  bool conValor = false;
  // Applies the option (its value, or "" without one); false when the value is refused, its
  // message already written.
  std::function<bool(const std::string& valor)> aplica;
  // The options end with it: what follows are the form's own arguments.
  bool ultima = false;
};

// Reads the options from argumentos[i] on, leaving i at the first argument after them (past a
// "--"). False once an option could not be taken: its message is written.
bool LeeOpciones(const std::vector<std::string>& argumentos, std::size_t& i, std::span<const OpcionLote> opciones);

}  // namespace dorvalis
