// The workbench operation "Resolver sistema lineal": one linear equation per data line.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/linear/lineal.h"
#include "workbench/mesa.h"

namespace dorvalis {

// Reads and checks the equations of the data lines; the first refused line ends the operation
// with its message and is selected in the workbench.
void ResolverSistemaLineal1(Mesa& mesa);
// Builds the matrix of the accepted equations (element 0 empty) and solves it.
void ResolverSistemaLineal2(Mesa& mesa, EstadoLineal& sistema, const std::vector<std::string>& ecuaciones);
// Eliminates, checks, and writes the solutions of a consistent system.
void ResolverSistemaLineal3(Mesa& mesa, EstadoLineal& sistema, Matriz& matriz);
// Appends the inconsistency line and answers false when some equation reduces to 0 = c.
bool SistemaCompatibleSln(Mesa& mesa, const Matriz& matriz);
// Appends the solutions from X(n) down to X(1).
void ResolverSistemaLineal4(Mesa& mesa, const Matriz& matriz);

inline constexpr std::array<FilaOperacion, 1> OperacionesSistemas{{
    {"Resolver sistema lineal", ResolverSistemaLineal1},
}};

}  // namespace dorvalis
