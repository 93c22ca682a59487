// The workbench operations of the one-variable numeric calculus.
#pragma once

namespace dorvalis {

// Adds "Hallar soluciones ecuación", "Hallar máximos", "Hallar mínimos",
// "Hallar puntos de inflexión" and "Hallar área" to the registry.
void RegistraOperacionesCálculo();

void ResolverSolucionesEcuación();
void ResolverMáximosEcuación();
void ResolverMínimosEcuación();
void ResolverPuntosInflexión();
void ResolverArea();

}  // namespace dorvalis
