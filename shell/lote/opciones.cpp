/*
 * Walks the arguments, matching each by exact name against the form's table and handing its value
 * to the option's own function, so what earlier options applied stays when a later one fails.
 */
#include "shell/lote/opciones.h"

#include <algorithm>

#include "shell/lote/lote.h"

namespace dorvalis {

bool LeeOpciones(const std::vector<std::string>& argumentos, std::size_t& i, std::span<const OpcionLote> opciones) {
  for (; i < argumentos.size(); ++i) {
    const std::string& a = argumentos[i];
    if (a == "--") {
      ++i;
      return true;
    }
    const auto opcion =
        std::find_if(opciones.begin(), opciones.end(), [&](const OpcionLote& o) { return o.nombre == a; });
    if (opcion == opciones.end()) {
      // Only an unmatched "--" word is an error; "-5" or "-X^2" ends the options, with i left on
      // it.
      if (a.size() < 2 || a.compare(0, 2, "--") != 0) return true;
      ErrorLote("opción desconocida: " + a);
      return false;
    }
    std::string valor;
    if (opcion->conValor) {
      if (i + 1 >= argumentos.size()) {
        ErrorLote("falta el valor de " + a);
        return false;
      }
      valor = argumentos[++i];
    }
    if (!opcion->aplica(valor)) return false;
    if (opcion->ultima) {
      ++i;
      return true;
    }
  }
  return true;
}

}  // namespace dorvalis
