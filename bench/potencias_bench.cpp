// The exact peer of the expansion of powers of X: FLINT's power of a polynomial over the
// integers, timed in the same run as the engine and GiNaC.
#include <benchmark/benchmark.h>
#include <flint/fmpz_poly.h>

#include "bench/banco.h"

namespace banco {

namespace {

void PotenciaFlint(benchmark::State& estado, int exponente) {
  fmpz_poly_t base, r;
  fmpz_poly_init(base);
  fmpz_poly_init(r);
  fmpz_poly_set_coeff_si(base, 0, 1);
  fmpz_poly_set_coeff_si(base, 1, 1);
  for (auto _ : estado) {
    fmpz_poly_pow(r, base, static_cast<ulong>(exponente));
    benchmark::DoNotOptimize(r->coeffs);
  }
  estado.counters["terminos"] = static_cast<double>(fmpz_poly_length(r));
  fmpz_poly_clear(r);
  fmpz_poly_clear(base);
}

}  // namespace

void RegistraPotencias() {
  Repite(benchmark::RegisterBenchmark("Desarrollo/FLINT/(X+1)^1000", PotenciaFlint, 1000)->Unit(benchmark::kMicrosecond), 3);
}

}  // namespace banco
