// The two runs of a derived program: one point, and a block of points step by step. The runs
// themselves are in ejecucion.h; this file holds their baseline copy, and takes the AVX2 copy of
// the block runs where the processor has it. The derivation is in derivacion.cpp.
#include "engine/expression/programa.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/expression/ejecucion.h"
#include "engine/expression/pasos.h"
#include "engine/expression/pasos_programa.h"
#include "platform/servicios.h"

namespace dorvalis {

namespace pasos {

double SacaAleatorio() { return ServiciosActivos().Aleatorio(); }

const CopiaEjecucion CopiaBase = {&CorreBloques};

namespace {

const CopiaEjecucion& CopiaDelProcesador() {
#ifdef DORVALIS_COPIA_AVX2
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return CopiaAvx2;
#endif
  return CopiaBase;
}

// The copy every block run takes: the baseline one until start-up has asked the processor, so that a
// run during another file's initialisation is still right.
constinit std::atomic<const CopiaEjecucion*> Elegida{&CopiaBase};
[[maybe_unused]] const bool Preguntado = (Elegida.store(&CopiaDelProcesador(), std::memory_order_relaxed), true);

[[gnu::always_inline]] inline const CopiaEjecucion& EnUso() { return *Elegida.load(std::memory_order_relaxed); }

}  // namespace

bool HayCopiaAvx2() { return &CopiaDelProcesador() != &CopiaBase; }

void UsaCopiaBase(bool base) {
  Elegida.store(base ? &CopiaBase : &CopiaDelProcesador(), std::memory_order_relaxed);
}

}  // namespace pasos

using namespace pasos;

namespace {

// Ejecuta's registers: on the stack for the usual sizes, and for long programs (sums of hundreds
// of terms) on a larger stack frame of their own.
constexpr int EnPila = 256;
constexpr int EnPilaGrande = 1024;

[[gnu::always_inline]] inline double CorreEn(const ProgramaEvaluacion& p, double x, std::int16_t& codigo, double* r) {
  r[0] = x;
  if (const int fallo = Ejecuta(p.Pasos.data(), r)) [[unlikely]] {
    codigo = static_cast<std::int16_t>(fallo);
    return NaN;
  }
  return p.ResultadoConstante ? p.Constante : r[p.Resultado];
}

[[gnu::noinline]] double CorreGrande(const ProgramaEvaluacion& p, double x, std::int16_t& codigo) {
  if (p.NumRegistros <= EnPilaGrande) {
    double pila[EnPilaGrande];
    return CorreEn(p, x, codigo, pila);
  }
  const auto r = std::make_unique_for_overwrite<double[]>(static_cast<std::size_t>(p.NumRegistros));
  return CorreEn(p, x, codigo, r.get());
}

[[gnu::always_inline]] inline double Corre(const ProgramaEvaluacion& p, double x, std::int16_t& codigo) {
  if (p.NumRegistros > EnPila) [[unlikely]] return CorreGrande(p, x, codigo);
  double pila[EnPila];
  return CorreEn(p, x, codigo, pila);
}

}  // namespace

double Evalua(const ProgramaEvaluacion& p, double x, std::int16_t& codigo) {
  if (p.UnPaso) {
    // The operations of Ejecuta's step, on X as its only register.
    const PasoPrograma& q = p.Pasos.front();
    double v;
    switch (q.Codigo) {
      case PSumaRR: v = x + x; break;
      case PSumaRK: v = x + q.K; break;
      case PSumaKR: v = q.K + x; break;
      case PRestaRR: v = x - x; break;
      case PRestaRK: v = x - q.K; break;
      case PRestaKR: v = q.K - x; break;
      case PProductoRR: v = x * x; break;
      case PProductoRK: v = x * q.K; break;
      case PProductoKR: v = q.K * x; break;
      default: v = x + q.K * x; break;  // PSumaProducto
    }
    if (!std::isfinite(v)) [[unlikely]] {
      codigo = FalloDesbordamiento;
      return NaN;
    }
    return v;
  }
  if (p.Recorre) return Evalua(p.Tabla, x, codigo);
  return Corre(p, x, codigo);
}

void EvaluaBloque(const ProgramaEvaluacion& p, const double* x, double* valores, std::int16_t* codigos,
                  std::size_t n) {
  if (p.Recorre || p.ConAzar) {
    for (std::size_t j = 0; j < n; ++j) {
      codigos[j] = 0;
      valores[j] = Evalua(p, x[j], codigos[j]);
    }
    return;
  }
  // The registers of the run: on the stack for the usual sizes.
  constexpr std::size_t EnPilaBloque = 32 * Bloque;
  const std::size_t tamano = static_cast<std::size_t>(p.NumRegistros) * Bloque;
  if (tamano > EnPilaBloque) [[unlikely]] {
    // Left unset, as on the stack: every step writes its register before one reads it, and a
    // short block would otherwise pay for clearing rows it never touches.
    const auto espacio = std::make_unique_for_overwrite<double[]>(tamano);
    return EnUso().Bloques(p, x, valores, codigos, n, espacio.get());
  }
  alignas(64) double pila[EnPilaBloque];
  EnUso().Bloques(p, x, valores, codigos, n, pila);
}

}  // namespace dorvalis
