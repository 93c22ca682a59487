// Workbench operations of the symbolic subsystem: the four expansions.
#pragma once

#include <string>

namespace dorvalis {

void RegistraOperacionesSimbólico();

void ResolverDesarrolloCompleto();
void ResolverDesarrolloSimplificado();
void ResolverDesarrolloCompletoMultivariable();
void ResolverDesarrolloSimplificadoMultivariable();

// Reads the single data line of the workbench with its letters coded and checked by Sintaxis;
// ok is false (after the message) when there is not exactly one line or the check refuses it.
void CargaFunciónMultivariable(std::string& s, bool& ok);

}  // namespace dorvalis
