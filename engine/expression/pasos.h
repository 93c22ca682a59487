// The operations the evaluator's steps share with the program derived from a table and with the
// functions that fail by exception, so that all of them compute and fail alike. Internal to the
// expression engine.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/expression/fallo.h"

// Every function here has internal linkage: a file built for another instruction set (the AVX2
// copy of the runs) includes this header too, and its code must never stand in for the
// baseline's at link time.
namespace dorvalis::pasos {
namespace {

// a^n for a whole n from 1 to 64, when it is bit for bit what std::pow answers; false otherwise.
// The power is built by repeated products, each product's rounding error carried beside it
// (exactly, through fma), so the exact power is known to far better than 2^-90 of its value.
// glibc's pow is within 0.509 ULP of the exact power from its final exp, plus its log's relative
// error (1.3 * 2^-68, with fma) times |n ln a| = |ln a^n|: at most 0.511 ULP for powers between
// 2^-64 and 2^64, 0.523 ULP for those between 2^-500 and 2^500 (0.54 in the whole range). When the
// exact power lies within 0.48 ULP (0.47 beyond 2^64) of a double that is not a power of two,
// every other double is more than 0.52 (0.53) ULP away, so that double is pow's answer; the
// largest error seen in 2*10^7 random powers of the range was 0.507 ULP. The rarer powers closer
// to a half-way point, and every range where products could lose bits (tiny, huge, zero,
// infinite or undefined values), go to std::pow.
// Where the whole file is built for fma, the operations that use it inline anywhere
// (DORVALIS_FMA_EN_LÍNEA); elsewhere on x86 they carry the instruction set of their own and the
// processor is asked at run time.
#if defined(__FMA__) || defined(__aarch64__)
#define DORVALIS_FMA
#define DORVALIS_HAY_FMA true
#define DORVALIS_FMA_EN_LINEA
#elif defined(__x86_64__) || defined(__i386__)
#define DORVALIS_FMA [[gnu::target("fma")]]
#define DORVALIS_HAY_FMA __builtin_cpu_supports("fma")
#endif

#ifdef DORVALIS_HAY_FMA
// The power is built in three pieces that the program's chain of all the powers of one base also
// uses, so that each power it reads off the chain has the bits of PotenciaExacta's.
// The bases whose products keep all their bits: every partial power lies between |a| and |a|^n,
// so bounding both bounds them all.
inline bool BaseDeCadena(double a) {
  const double aa = std::fabs(a);
  return aa > 0x1p-500 && aa < 0x1p500;
}
// From a^k to a^(k+1): the product and its rounding error, carried beside it.
DORVALIS_FMA inline void SubeCadena(double a, double& alto, double& bajo) {
  const double p = alto * a;
  bajo = __builtin_fma(bajo, a, __builtin_fma(alto, a, -p));
  alto = p;
}
// The power the chain holds, in s, and 1 when its double is certain to be pow's, 0 otherwise.
// Without early exits and on 64-bit values only, so that a block of points runs it on several
// at once.
DORVALIS_FMA inline std::uint64_t CadenaVale(double alto, double bajo, double& s) {
  s = alto + bajo;
  const double resto = bajo - (s - alto);
  const double as = std::fabs(s);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(s);
  const double ulp = std::bit_cast<double>(bits & 0x7FF0000000000000ull) * 0x1p-52;
  const double margen = as > 0x1p-64 && as < 0x1p64 ? 0.48 : 0.47;
  const std::uint64_t uno = 1, cero = 0;
  return (as > 0x1p-500 ? uno : cero) & (as < 0x1p500 ? uno : cero) &
         ((bits & 0x000FFFFFFFFFFFFFull) != 0 ? uno : cero) & (std::fabs(resto) < margen * ulp ? uno : cero);
}
DORVALIS_FMA inline bool LeeCadena(double alto, double bajo, double& r) {
  double s;
  if (CadenaVale(alto, bajo, s) == 0) return false;
  r = s;
  return true;
}

// n is an int, or a std::integral_constant for the copies that know their exponent: the same
// operations in the same order either way.
template <class Exponente>
DORVALIS_FMA inline bool PotenciaExactaDe(double a, Exponente n, double& r) {
  if (!BaseDeCadena(a)) return false;
  double alto = a, bajo = 0;
  for (int k = 1; k < n; ++k) SubeCadena(a, alto, bajo);
  return LeeCadena(alto, bajo, r);
}

DORVALIS_FMA inline bool PotenciaExacta(double a, int n, double& r) { return PotenciaExactaDe(a, n, r); }

// PotenciaExacta with the exponent fixed, for the program's whole powers: entry n computes a^n.
using FuncionPotencia = bool (*)(double, double&);
template <int N>
DORVALIS_FMA bool PotenciaFija(double a, double& r) {
  return PotenciaExactaDe(a, std::integral_constant<int, N>{}, r);
}
template <int... N>
constexpr auto TablaPotencias(std::integer_sequence<int, N...>) {
  return std::array<FuncionPotencia, sizeof...(N)>{&PotenciaFija<N>...};
}
inline constexpr auto PotenciasFijas = TablaPotencias(std::make_integer_sequence<int, 65>{});

inline bool PotenciaRapida(double a, double b, double& r) {
  return b >= 1 && b <= 64 && b == static_cast<int>(b) && DORVALIS_HAY_FMA && PotenciaExacta(a, static_cast<int>(b), r);
}
#else
inline bool PotenciaExacta(double, int, double&) { return false; }
using FuncionPotencia = bool (*)(double, double&);
inline bool SinPotencia(double, double&) { return false; }
inline constexpr std::array<FuncionPotencia, 65> PotenciasFijas = [] {
  std::array<FuncionPotencia, 65> t{};
  for (auto& f : t) f = &SinPotencia;
  return t;
}();
inline bool PotenciaRapida(double, double, double&) { return false; }
#endif

// The steps that can fail before computing: 0, or the failure code. The evaluator and ArcoSeno
// share them, so both fail alike.
inline int PasoArcoseno(double b, double& r) {
  const double t = -b * b + 1;
  if (t < 0) return FalloArgumento;
  if (t == 0) return FalloDivisionCero;
  r = std::atan(b / std::sqrt(t));
  return 0;
}

inline int Comprueba(double r) { return std::isfinite(r) ? 0 : FalloDesbordamiento; }

// Whether PotenciaExacta can run on this processor.
inline bool HayFma() {
#ifdef DORVALIS_HAY_FMA
  return DORVALIS_HAY_FMA;
#else
  return false;
#endif
}

}  // namespace
}  // namespace dorvalis::pasos

// GCC would merge the identical ends of the operations back into one shared jump.
#if defined(__GNUC__) && !defined(__clang__)
#define DORVALIS_SIN_FUSION [[gnu::optimize("no-crossjumping")]]
#else
#define DORVALIS_SIN_FUSION
#endif
