// The four expansions: in X, and in the letters A..Z.
#pragma once

#include <array>
#include <string>

#include "workbench/mesa.h"

namespace dorvalis {

void ResolverDesarrolloCompleto(Mesa& mesa);
void ResolverDesarrolloSimplificado(Mesa& mesa);
void ResolverDesarrolloCompletoMultivariable(Mesa& mesa);
void ResolverDesarrolloSimplificadoMultivariable(Mesa& mesa);

// Reads the single data line of the workbench with its letters coded and checked by Sintaxis;
// ok is false (after the message) when there is not exactly one line or the check refuses it.
void CargaFuncionMultivariable(Mesa& mesa, std::string& s, bool& ok);

// The expansions of one function of X.
inline constexpr std::array<FilaOperacion, 2> OperacionesDesarrollos{{
    {"Desarrollo completo", ResolverDesarrolloCompleto},
    {"Desarrollo simplificado", ResolverDesarrolloSimplificado},
}};
// The expansions in several variables.
inline constexpr std::array<FilaOperacion, 2> OperacionesDesarrollosMultivariables{{
    {"Desarrollo completo multivariable", ResolverDesarrolloCompletoMultivariable},
    {"Desarrollo simplificado multivariable", ResolverDesarrolloSimplificadoMultivariable},
}};

}  // namespace dorvalis
