// Two functions compared on an interval and a function tabulated by a step: the operations at the
// end of "Ecuaciones y funciones" that go with the graph.
#pragma once

#include <array>

#include "workbench/mesa.h"

namespace dorvalis {

void ResolverIntersecciones(Mesa& mesa);
void ResolverTablaValores(Mesa& mesa);

inline constexpr std::array<FilaOperacion, 2> OperacionesExploracion{{
    {"Hallar intersecciones", ResolverIntersecciones},
    {"Tabla de valores", ResolverTablaValores},
}};

}  // namespace dorvalis
