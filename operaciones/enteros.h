// The workbench operations of the menu Números and the conversion of coefficients to fractions.
#pragma once

#include <array>
#include <cstdint>

#include "workbench/mesa.h"

namespace dorvalis {


void ResolverMcdNumeros();
void ResolverMcmNumeros();
void ResolverDivisoresNumero();
void ResolverDescomposicionEnFactoresPrimos();
void ResolverNumerosPrimos();
void ResoverConvertirCoeficientesFraccionContinua();

// Append their answer blocks to txtSalida.
void BuscaDivisores(std::int32_t n);
void DescomposicionPrimos(std::int32_t n);
void BuscaPrimos(std::int32_t desde, std::int32_t hasta);

// The menu Números.
inline constexpr std::array<FilaOperacion, 5> OperacionesNumeros{{
    {"Hallar máximo común divisor", ResolverMcdNumeros},
    {"Hallar mínimo común múltiplo", ResolverMcmNumeros},
    {"Hallar divisores", ResolverDivisoresNumero},
    {"Hallar factores primos", ResolverDescomposicionEnFactoresPrimos},
    {"Hallar números primos", ResolverNumerosPrimos},
}};
// Decimal coefficients as fractions, which the menus place after the expansions in several
// variables.
inline constexpr std::array<FilaOperacion, 1> OperacionesFracciones{{
    {"Convertir coeficientes a fracción continua", ResoverConvertirCoeficientesFraccionContinua},
}};

}  // namespace dorvalis
