// The rational functions of X: simplification, factorisation, greatest common divisor and least
// common multiple.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/polynomial/exacto.h"
#include "workbench/mesa.h"

namespace dorvalis {

// Loads every function of every data line (several to a line, separated by commas) into
// lista[1..n]; false, with the message shown and the line selected where there is one, when a
// function does not load or there is no data line. With soloPolinomios a list of two or more
// in which a function loads as a quotient is refused too, since the greatest common divisor and
// the least common multiple are only computed for polynomials. With exactas, the exact load of
// each function goes there too, at the same index (missing where it has no exact form).
bool CargaFuncionesRacionales(Mesa& mesa, std::vector<std::string>& lista, bool soloPolinomios = false,
                              std::vector<std::optional<FuncionExacta>>* exactas = nullptr);

// The line after a factorisation whose last factor was too large to look for more real roots in.
inline constexpr const char* RestoSinSeparar =
    "El último factor es demasiado grande para separar sus raíces: puede tener más raíces reales en el intervalo";

void ResolverSimplificarFuncionRacional(Mesa& mesa);
void ResolverFactorizarFuncionRacional(Mesa& mesa);
void ResolverMaximoComunDivisorFuncionRacional(Mesa& mesa);
void ResolverMinimoComunMultiploFuncionRacional(Mesa& mesa);

inline constexpr std::array<FilaOperacion, 4> OperacionesRacionales{{
    {"Simplificar función racional", ResolverSimplificarFuncionRacional},
    {"Factorizar función racional", ResolverFactorizarFuncionRacional},
    {"Máximo común divisor función racional", ResolverMaximoComunDivisorFuncionRacional},
    {"Mínimo común múltiplo función racional", ResolverMinimoComunMultiploFuncionRacional},
}};

}  // namespace dorvalis
