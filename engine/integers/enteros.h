// Integer arithmetic of the menu Números: greatest common divisor of decimals, trial division
// by the primes table, sorting, and the answer blocks of divisors, factors and primes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dorvalis {

// A 32-bit integer has at most nine distinct prime factors; the tables hold 1..10, element 0 unused.
inline constexpr int FactoresMaximos = 10;

// Greatest common divisor of two decimal numbers: both are scaled by the power of ten of their
// last digit into whole numbers first. Mcd(0.5, 0.75) = 0.25; with a zero argument, the other one.
double Mcd(double a, double b);

// The routines that divide take the primes table (see primos.h).

// Appends the prime factors of n (n >= 1) in increasing order to factores/exponentes from index
// cuenta + 1 on; the caller passes exponents 0. n = 1 adds nothing.
void FactoresPrimos(const std::vector<std::int32_t>& primos, std::vector<std::int32_t>& factores, std::vector<std::int16_t>& exponentes,
                    std::int16_t& cuenta, std::int32_t n);
bool EsPrimo(const std::vector<std::int32_t>& primos, std::int32_t n);
// Sorts tabla[inferior..superior] ascending in place.
void OrdenaEnteros(std::vector<std::int32_t>& tabla, int inferior, int superior);

// A value read as a double, as a 32-bit integer: nearest, halves to even; out of range, failure 6.
std::int32_t EnteroLargo(double valor);

// The answer blocks (each begins with CR LF CR LF) of the divisors of n >= 1, of the prime
// factors of n >= 1, and of the primes from desde to hasta, both included.
std::string DevRespuestaDivisores(const std::vector<std::int32_t>& primos, std::int32_t n);
std::string DevRespuestaFactores(const std::vector<std::int32_t>& primos, std::int32_t n);
std::string DevRespuestaPrimos(const std::vector<std::int32_t>& primos, std::int32_t desde, std::int32_t hasta);

}  // namespace dorvalis
