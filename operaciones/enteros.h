// The workbench operations of the menu Números and the conversion of coefficients to fractions.
#pragma once

#include <array>
#include <cstdint>

#include "workbench/mesa.h"

namespace dorvalis {


void ResolverMcdNumeros(Mesa& mesa);
void ResolverMcmNumeros(Mesa& mesa);
void ResolverDivisoresNumero(Mesa& mesa);
void ResolverDescomposicionEnFactoresPrimos(Mesa& mesa);
void ResolverNumerosPrimos(Mesa& mesa);
void ResoverConvertirCoeficientesFraccionContinua(Mesa& mesa);

// Append their answer blocks to txtSalida.
void BuscaDivisores(Mesa& mesa, std::int32_t n);
void DescomposicionPrimos(Mesa& mesa, std::int32_t n);
void BuscaPrimos(Mesa& mesa, std::int32_t desde, std::int32_t hasta);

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
