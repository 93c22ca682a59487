// The workbench operations of the menu Números and the conversion of coefficients to fractions.
#pragma once

#include <cstdint>

namespace dorvalis {

void RegistraOperacionesEnteros();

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

}  // namespace dorvalis
