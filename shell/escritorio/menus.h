// The menu tree of the main window as data: one row per item, in order, with its level.
#pragma once

#include <vector>

namespace dorvalis {

struct ElementoMenú {
  int nivel;               // 1 = menu bar
  const char* nombre;      // item name; arrays carry their index: "NúmeroPuntos(0)"
  const char* título;      // caption with its access key; "-" for a separator
  const char* operación;   // workbench operation the item runs, or null
};

const std::vector<ElementoMenú>& ÁrbolMenús();

}  // namespace dorvalis
