// Rational functions on the workbench against FLINT's fmpq_poly doing the same work from the same
// inputs in the same run: the powers expanded, then the greatest common divisor and the divisions.
#include <benchmark/benchmark.h>
#include <flint/fmpq_poly.h>

#include <string>

#include "bench/banco.h"
#include "engine/expression/expresion.h"
#include "operaciones/registro.h"
#include "platform/consola/caja_memoria.h"
#include "workbench/mesa.h"

namespace banco {

namespace {

using namespace dorvalis;

// The workbench and FLINT benchmarks share nombre, which pairs their times. The FLINT functions
// code their inputs by hand, so a change to texto must be repeated there.
struct CasoRacional {
  const char* nombre;
  const char* operacion;
  const char* texto;
  const char* respuesta;  // how the answer line starts
};

// The quotient is (X-3)^301: its second coefficient is -3*301 = -903 and its third 9*(301*300/2) =
// 406350.
const CasoRacional Simplifica = {"Simplifica (X-3)^311/(X-3)^10", "Simplificar función racional",
                                 "(X-3)^311/(X-3)^10", "'Simplificación :X^301-903*X^300+406350*X^299-"};
// X-1 does not divide the first power, so the divisor is (X/2+1/2)^512, written with leading
// coefficient 1 as (X+1)^512: 512, then 512*511/2 = 130816.
const CasoRacional Mcd = {"MCD (X/2+1/2)^1024,(X/2+1/2)^512*(X-1)", "Máximo común divisor función racional",
                          "(X/2+1/2)^1024,(X/2+1/2)^512*(X-1)",
                          "'Máximo común divisor hallado :X^512+512*X^511+130816*X^510+"};

// The operation as the menu runs it, the answer checked once.
void Dorvalis(benchmark::State& estado, const CasoRacional* caso) {
  Mesa mesa;
  CajaMemoria caja;
  mesa.txtSalida = &caja;
  std::string respuesta;
  for (auto _ : estado) {
    // The answer is read back from this same box, so the input must be put in again before each
    // run.
    caja.PonTexto(caso->texto);
    EjecutaInstrucciones(mesa, caso->operacion);
    respuesta = caja.Texto();
  }
  // Looks at the last answer, outside the time, and compares only its first terms.
  if (respuesta.find(caso->respuesta) == std::string::npos) estado.SkipWithError("la respuesta no es la esperada");
}

// Owns one FLINT polynomial. Copying is deleted because two objects would clear the same
// coefficients.
struct Poli {
  fmpq_poly_t p;
  Poli() { fmpq_poly_init(p); }
  ~Poli() { fmpq_poly_clear(p); }
  Poli(const Poli&) = delete;
  Poli& operator=(const Poli&) = delete;
};

// a*X + b, with a and b the fractions an / ad and bn / bd.
void Lineal(Poli& r, long an, long ad, long bn, long bd) {
  fmpq_poly_zero(r.p);
  // The constant needs its own polynomial: dividing by bd in r would also divide the X term
  // already there. Both denominators must be nonzero.
  Poli b;
  fmpq_poly_set_coeff_si(r.p, 1, an);
  fmpq_poly_scalar_div_si(r.p, r.p, ad);
  fmpq_poly_set_coeff_si(b.p, 0, bn);
  fmpq_poly_scalar_div_si(b.p, b.p, bd);
  fmpq_poly_add(r.p, r.p, b.p);
}

// The divisor is (X-3)^10, which leaves degree 301 over degree 0. The polynomials are created
// inside the loop, so their memory is part of the time.
void FlintSimplifica(benchmark::State& estado) {
  long grado = 0;
  for (auto _ : estado) {
    Poli base, n, d, g;
    Lineal(base, 1, 1, -3, 1);
    fmpq_poly_pow(n.p, base.p, 311);
    fmpq_poly_pow(d.p, base.p, 10);
    fmpq_poly_gcd(g.p, n.p, d.p);
    fmpq_poly_div(n.p, n.p, g.p);
    fmpq_poly_div(d.p, d.p, g.p);
    grado = fmpq_poly_degree(n.p) - fmpq_poly_degree(d.p);
    benchmark::DoNotOptimize(grado);
  }
  if (grado != 301) estado.SkipWithError("FLINT no dio grado 301");
}

// The powers share (X/2+1/2)^512 and X-1 adds nothing common, hence the expected degree 512.
void FlintMcd(benchmark::State& estado) {
  long grado = 0;
  for (auto _ : estado) {
    Poli base, menos, a, b, g;
    Lineal(base, 1, 2, 1, 2);
    Lineal(menos, 1, 1, -1, 1);
    fmpq_poly_pow(a.p, base.p, 1024);
    fmpq_poly_pow(b.p, base.p, 512);
    fmpq_poly_mul(b.p, b.p, menos.p);
    fmpq_poly_gcd(g.p, a.p, b.p);
    grado = fmpq_poly_degree(g.p);
    benchmark::DoNotOptimize(grado);
  }
  if (grado != 512) estado.SkipWithError("FLINT no dio grado 512");
}

}  // namespace

void RegistraRacional() {
  // The benchmarks keep these addresses until they run, so the cases must have static storage.
  for (const CasoRacional* caso : {&Simplifica, &Mcd}) {
    Repite(benchmark::RegisterBenchmark((std::string("Racional/Dorvalis/") + caso->nombre).c_str(), Dorvalis, caso)
               ->Unit(benchmark::kMillisecond),
           3);
  }
  Repite(benchmark::RegisterBenchmark((std::string("Racional/FLINT/") + Simplifica.nombre).c_str(), FlintSimplifica)
             ->Unit(benchmark::kMillisecond),
         3);
  Repite(benchmark::RegisterBenchmark((std::string("Racional/FLINT/") + Mcd.nombre).c_str(), FlintMcd)
             ->Unit(benchmark::kMillisecond),
         3);
}

}  // namespace banco
