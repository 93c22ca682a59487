// What the recovery tests and their helper process both know.
#pragma once

#include <string>

namespace dorvalis {

// Two workbench texts of the same length that differ everywhere, large enough that a save of
// either takes several writes.
inline std::string TextoGuardado(char letra) {
  std::string texto;
  for (int i = 0; i < 80000; ++i) texto += std::string(48, letra) + "\r\n";
  return texto;
}
inline std::string TextoGuardadoA() { return TextoGuardado('a'); }
inline std::string TextoGuardadoB() { return TextoGuardado('b'); }

}  // namespace dorvalis
