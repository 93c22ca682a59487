// The workbench operations of the menu Números and the conversion of coefficients to fractions.
#pragma once

#include <array>
#include <cstdint>

#include "workbench/mesa.h"

namespace dorvalis {


void ResolverMcdNúmeros();
void ResolverMcmNúmeros();
void ResolverDivisoresNúmero();
void ResolverDescomposiciónEnFactoresPrimos();
void ResolverNúmerosPrimos();
void ResoverConvertirCoeficientesFracciónContinua();

// Append their answer blocks to txtSalida.
void BuscaDivisores(std::int32_t n);
void DescomposiciónPrimos(std::int32_t n);
void BuscaPrimos(std::int32_t desde, std::int32_t hasta);

// The menu Números.
inline constexpr std::array<FilaOperación, 5> OperacionesNúmeros{{
    {"Hallar máximo común divisor", ResolverMcdNúmeros},
    {"Hallar mínimo común múltiplo", ResolverMcmNúmeros},
    {"Hallar divisores", ResolverDivisoresNúmero},
    {"Hallar factores primos", ResolverDescomposiciónEnFactoresPrimos},
    {"Hallar números primos", ResolverNúmerosPrimos},
}};
// Decimal coefficients as fractions, which the menus place after the expansions in several
// variables.
inline constexpr std::array<FilaOperación, 1> OperacionesFracciones{{
    {"Convertir coeficientes a fracción continua", ResoverConvertirCoeficientesFracciónContinua},
}};

}  // namespace dorvalis
