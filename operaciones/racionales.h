// The workbench operations on polynomials and rational functions, the Lagrange polynomial, and
// the derivative, tangent and secant of one function.
#pragma once

#include <string>
#include <vector>

namespace dorvalis {

// Adds this subsystem's rows to the workbench registry.
void RegistraOperacionesPolinomio();

// Loads every function of every data line (several to a line, separated by commas) into
// lista[1..n]; false, with the message shown and the line selected where there is one, when a
// function does not load or there is no data line. With soloPolinomios a list of two or more
// in which a function loads as a quotient is refused too, since the greatest common divisor and
// the least common multiple are only computed for polynomials.
bool CargaFuncionesRacionales(std::vector<std::string>& lista, bool soloPolinomios = false);

void ResolverSimplificarFunciónRacional();
void ResolverFactorizarFunciónRacional();
void ResolverMáximoComúnDivisorFunciónRacional();
void ResolverMínimoComúnMúltiploFunciónRacional();
void ResolverPolinomioLagrange();
void ResolverDerivada();
void ResolverTangente();
void ResolverSecante();

}  // namespace dorvalis
