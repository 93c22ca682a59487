// The table of primes that every prime routine divides by: all primes below 46341, the first
// integer whose square exceeds 2147483647, so trial division covers every 32-bit integer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dorvalis {

inline constexpr int CantidadPrimos = 4792;
inline constexpr std::int32_t MayorPrimo = 46337;
inline constexpr const char* ArchivoPrimos = "Primos.Dvs";

// The primes table as loaded at start.
struct EstadoPrimos {
  std::vector<std::int32_t> Tabla;  // 1..CantidadPrimos once loaded, element 0 unused; empty before
  bool DelArchivo = false;          // true when the table came from Primos.Dvs, false from the sieve
};

// Reads Primos.Dvs from the first place of RutasPrimos that holds the exact table. A missing,
// short, long or wrong file is not used: the same table is then built by a sieve. Never creates
// or writes a file.
EstadoPrimos CargaPrimos(const std::string& carpetaPrograma);
// Where the table is looked for, in order: beside the program (the build tree), then in
// ../share/dorvalis/ from it (an installed program).
std::vector<std::string> RutasPrimos(const std::string& carpetaPrograma);
// The primes below 46341 by a sieve, element 0 unused.
std::vector<std::int32_t> CribaPrimos();
// The same table, made once: a constant every thread may read.
const std::vector<std::int32_t>& PrimosDeCriba();

}  // namespace dorvalis
