// The benchmark program: runs every benchmark, times SymPy in a Python process, measures the peak
// memory of dorvalis-lote, and ends with the table of ratios and one line per target, which a
// script can read ("target NAME: RATIO (goal <= GOAL) met" or "... not met").
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/banco.h"

namespace banco {
namespace {

// CPU seconds per iteration of every benchmark that ran without error, by name: the fastest of its
// repetitions where it was repeated. CPU time, not wall time: on a shared machine the wall clock
// also counts the other programs' turns.
std::map<std::string, double> Tiempos;

// Prints what the library's console reporter prints and, on the way, fills Tiempos, from which the
// table and the targets are later computed.
class Recolector : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that a saved run reads as plain text.
  Recolector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& corridas) override {
    for (const auto& c : corridas) {
      if (c.error_occurred) continue;
      // The single repetitions and their "min" aggregate share one key, so each overwrites the
      // last. The aggregate is reported after the repetitions, so the fastest time is the one that
      // stays.
      if (c.run_type == Run::RT_Iteration || c.aggregate_name == "min") {
        // The name as registered, without the repetition and time settings the library appends.
        const std::string nombre = c.run_name.args.empty() ? c.run_name.function_name
                                                           : c.run_name.function_name + "/" + c.run_name.args;
        // The adjusted time is per iteration in the benchmark's own unit. Dividing by the unit's
        // multiplier gives seconds: 2.5 in milliseconds is 2.5 / 1e3 = 0.0025.
        Tiempos[nombre] = c.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(c.time_unit);
      }
    }
    // The base class gets the whole list, including the runs skipped above, so errors still show
    // on the console.
    ConsoleReporter::ReportRuns(corridas);
  }
};

// A benchmark that was filtered out or failed has no entry. It comes back as an empty optional,
// not as zero, so that it can't pass for a very fast one.
std::optional<double> Tiempo(const std::string& nombre) {
  auto it = Tiempos.find(nombre);
  if (it == Tiempos.end()) return std::nullopt;
  return it->second;
}

// Empty when either time is missing or the divisor isn't positive, so no infinite ratio reaches
// the table or the targets. With 3 us against 2 us the result is 1.5.
std::optional<double> Cociente(const std::string& a, const std::string& b) {
  auto ta = Tiempo(a), tb = Tiempo(b);
  if (!ta || !tb || *tb <= 0) return std::nullopt;
  return *ta / *tb;
}

std::string TextoTiempo(std::optional<double> t) {
  if (!t) return "-";
  char s[32];
  // The unit is chosen before rounding, so a time just under a limit can print as "1000.00 ns"
  // instead of "1.00 us".
  if (*t < 1e-6) std::snprintf(s, sizeof s, "%.2f ns", *t * 1e9);
  else if (*t < 1e-3) std::snprintf(s, sizeof s, "%.2f us", *t * 1e6);
  else if (*t < 1) std::snprintf(s, sizeof s, "%.2f ms", *t * 1e3);
  else std::snprintf(s, sizeof s, "%.3f s", *t);
  return s;
}

std::string TextoCociente(std::optional<double> r) {
  if (!r) return "-";
  char s[32];
  std::snprintf(s, sizeof s, "%.3f", *r);
  return s;
}

// Takes the folder from the running executable's link, so the result doesn't depend on the
// directory the program was started from. If the link can't be read, the current directory stands
// in.
std::string CarpetaDelPrograma() {
  std::error_code e;
  auto p = std::filesystem::read_symlink("/proc/self/exe", e);
  return e ? std::string(".") : p.parent_path().string();
}

// SymPy in its own process: the script prints "case seconds" per line.
void MideSymPy() {
  // The macro is a string literal joined to its neighbours at compile time, and the single quotes
  // keep a path with spaces in one piece. Python's error output goes into the same pipe, so the
  // loop below can show it.
  const std::string orden = "python3 '" BANCO_CARPETA_FUENTE "/sympy_desarrollo.py' 1.0 2>&1";
  std::cout << "\n== SymPy (python3, caché vaciada antes de cada expand; la vez más rápida)\n" << std::flush;
  FILE* tubo = popen(orden.c_str(), "r");
  if (!tubo) {
    std::cout << "SymPy: no se pudo iniciar python3\n";
    return;
  }
  char linea[512];
  // A line longer than 511 characters arrives in several pieces, and each is handled as a line of
  // its own.
  while (std::fgets(linea, sizeof linea, tubo)) {
    std::istringstream in(linea);
    std::string caso;
    double segundos = 0;
    // A result is a word without spaces followed by a number: "(X+1)^20 0.0012" is stored under
    // "Desarrollo/SymPy/(X+1)^20", the key that Filas and ImprimeObjetivos look up. Changing how
    // the script writes a case would leave those ratios empty.
    if (in >> caso >> segundos) {
      Tiempos["Desarrollo/SymPy/" + caso] = segundos;
      std::cout << "Desarrollo/SymPy/" << caso << "  " << TextoTiempo(segundos) << "\n";
    } else {
      // Anything else, such as a Python traceback, is passed on. The text normally still carries
      // its own newline, so none is added.
      std::cout << "SymPy: " << linea;
    }
  }
  // Waits for Python to end. Times read before a failure stay in Tiempos, so a partial run still
  // fills its rows.
  if (pclose(tubo) != 0) std::cout << "SymPy: python3 terminó con error (¿falta python3-sympy?)\n";
}

// One measured run: peak memory in KiB, wall time in seconds including process start, and the exit
// code, or -1 if the child didn't exit normally.
struct Memoria {
  std::string caso;
  long kib;
  double segundos;
  int estado;
};

// One run of dorvalis-lote as a child process: its peak resident memory from wait4.
std::optional<Memoria> MideLote(const std::string& lote, const std::string& caso, const std::vector<std::string>& args) {
  // Whatever is still buffered would otherwise be written once more by the child.
  std::cout.flush();
  std::fflush(stdout);
  const auto inicio = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    // The vector holds pointers into lote and args, which outlive it up to execv. The program's
    // path goes first and a null pointer must close the list.
    std::vector<char*> argv{const_cast<char*>(lote.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(lote.c_str(), argv.data());
    // Reached only if execv fails. _exit leaves without running the exit handlers or flushing the
    // buffers copied from the parent, and 127 then shows up as the exit code in the printed line.
    _exit(127);
  }
  int estado = 0;
  rusage uso{};
  // wait4 reports the usage of this one child. A maximum over all children would also count the
  // Python process that ran earlier.
  if (wait4(pid, &estado, 0, &uso) != pid) return std::nullopt;
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  // On Linux ru_maxrss is already in KiB, so it needs no conversion.
  return Memoria{caso, uso.ru_maxrss, s, WIFEXITED(estado) ? WEXITSTATUS(estado) : -1};
}

// Runs dorvalis-lote once on a trivial expression as a base figure and once per workbench case,
// then prints each run and the highest peak. A run that couldn't be started or waited for is left
// out of the list.
std::vector<Memoria> MideMemoria() {
  std::vector<Memoria> medidas;
  const std::string lote = CarpetaDelPrograma() + "/dorvalis-lote";
  std::cout << "\n== Memoria de dorvalis-lote (pico de memoria residente, wait4)\n";
  // Without the executable beside this program the measurement is skipped with a message, and the
  // summary still follows.
  if (access(lote.c_str(), X_OK) != 0) {
    std::cout << "no se encontró " << lote << "\n";
    return medidas;
  }
  if (auto m = MideLote(lote, "--sintaxis X (base)", {"--sintaxis", "X"})) medidas.push_back(*m);
  // The process number in the folder's name keeps two benchmark runs at the same time from
  // overwriting each other's files.
  const auto carpeta = std::filesystem::temp_directory_path() / ("banco_dorvalis_" + std::to_string(getpid()));
  std::filesystem::create_directories(carpeta);
  int n = 0;
  for (const auto& caso : CasosMesa()) {
    // Files are numbered instead of named after the case, so characters in a case's name can't
    // upset the path.
    const auto archivo = carpeta / ("caso" + std::to_string(++n) + ".txt");
    {
      // The inner block closes the stream, which writes out its buffer before the child opens the
      // file.
      std::ofstream f(archivo, std::ios::binary);
      for (const auto& l : caso.lineas) f << l << "\n";
    }
    if (auto m = MideLote(lote, caso.nombre, {caso.operacion, archivo.string()})) medidas.push_back(*m);
  }
  std::filesystem::remove_all(carpeta);
  // Points into medidas, which must not grow from here on. The strict comparison in the loop keeps
  // the first of two equal peaks.
  const Memoria* mayor = nullptr;
  for (const auto& m : medidas) {
    std::printf("%-40s %8ld KiB  %9s  salida %d\n", m.caso.c_str(), m.kib, TextoTiempo(m.segundos).c_str(), m.estado);
    if (!mayor || m.kib > mayor->kib) mayor = &m;
  }
  if (mayor) std::printf("pico de dorvalis-lote: %ld KiB (%s)\n", mayor->kib, mayor->caso.c_str());
  return medidas;
}

// nuestro and referencia are keys of Tiempos, not figures. An empty referencia marks a row with a
// time but no ratio.
struct Fila {
  std::string seccion, caso, nuestro, referencia, nombreReferencia;
};

// Builds the rows in the order they are printed. The names must match the registered benchmarks
// letter for letter, since a wrong one raises no error and merely prints "-".
std::vector<Fila> Filas() {
  std::vector<Fila> f;
  for (std::size_t i = 0; i < TextosEvaluacion.size(); ++i) {
    // Benchmark names count from 1 and the vector from 0, so the text at index 0 belongs to
    // "Evalua/Dorvalis/1".
    const std::string n = std::to_string(i + 1), t = TextosEvaluacion[i].texto;
    f.push_back({"evaluación", n + ": " + t, "Evalua/Dorvalis/" + n, "Evalua/muparser/" + n, "muparser"});
    f.push_back({"evaluación", n + ": " + t, "Evalua/Dorvalis/" + n, "Evalua/muparserSinOptimizar/" + n, "muparser sin optimizar"});
    f.push_back({"evaluación", n + ": " + t, "Evalua/Dorvalis/" + n, "Evalua/CMano/" + n, "C++ a mano"});
  }
  for (std::size_t i = 0; i < TextosEvaluacion.size(); ++i) {
    const std::string n = std::to_string(i + 1), t = TextosEvaluacion[i].texto;
    f.push_back({"rejilla", n + ": " + t, "Rejilla/Dorvalis/" + n, "Rejilla/CMano/" + n, "C++ a mano"});
    f.push_back({"rejilla", n + ": " + t, "Rejilla/Dorvalis/" + n, "Rejilla/muparserBulk/" + n, "muparser en bloque"});
  }
  for (std::size_t i = 0; i < TextosEvaluacion.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    f.push_back({"compilación", n + ": " + TextosEvaluacion[i].texto, "Compila/Dorvalis/" + n, "Compila/muparser/" + n, "muparser"});
  }
  for (const char* n : {"L100", "L2000"}) {
    f.push_back({"compilación", std::string(n) + " caracteres", std::string("Compila/Dorvalis/") + n,
                 std::string("Compila/muparser/") + n, "muparser"});
  }
  f.push_back({"compilación", "2000 frente a 100 caracteres", "Compila/Dorvalis/L2000", "Compila/Dorvalis/L100", "Dorvalis L100"});
  // 4800 steps have 4801 end points, so the reference is 4 x 4801 = 19204 plain evaluations and
  // the ratio shows what plotting adds to them.
  f.push_back({"trazado", "CargaPuntos, 4 funciones x 4800 pasos", "Traza/Dorvalis", "Traza/Evaluaciones", "4 x 4801 evaluaciones"});
  f.push_back({"cálculo", "BuscaRaíces X^3-2*X-5 en [-10,10]", "Raices/Dorvalis", "", ""});
  f.push_back({"cálculo", "BuscaRaíces X^2+SIN(X)+2 (sin raíz)", "Raices/SinRaiz", "", ""});
  f.push_back({"cálculo", "DevArea SIN(X)*X^2+3*X-1 en [-10,10]", "Area/Dorvalis", "", ""});
  for (const auto& c : CasosDesarrollo) {
    f.push_back({"desarrollo", c.nombre, "Desarrollo/Dorvalis/" + c.nombre, "Desarrollo/GiNaC/" + c.nombre, "GiNaC"});
    f.push_back({"desarrollo", c.nombre, "Desarrollo/Dorvalis/" + c.nombre, "Desarrollo/SymPy/" + c.nombre, "SymPy"});
  }
  // Here both sides are Dorvalis, so the ratio measures growth with the exponent instead of speed
  // against another library.
  f.push_back({"desarrollo", "(X+1)^40 frente a (X+1)^20", "Desarrollo/Dorvalis/(X+1)^40", "Desarrollo/Dorvalis/(X+1)^20", "Dorvalis ^20"});
  f.push_back({"desarrollo", "(X+1)^1000 frente a (X+1)^100", "Desarrollo/Dorvalis/(X+1)^1000", "Desarrollo/Dorvalis/(X+1)^100", "Dorvalis ^100"});
  f.push_back({"desarrollo", "(X+1)^1000", "Desarrollo/Dorvalis/(X+1)^1000", "Desarrollo/FLINT/(X+1)^1000", "FLINT fmpz_poly_pow"});
  f.push_back({"desarrollo", "Simplificar función racional (X-3)^311", "Mesa/Costoso/(X-3)^311", "Desarrollo/SymPy/(X-3)^311", "SymPy expand"});
  f.push_back({"derivada", "Deriva de la expresión anidada", "Deriva/Dorvalis", "", ""});
  for (const auto& c : CasosMesa()) f.push_back({"mesa", c.operacion + " (" + c.nombre + ")", "Mesa/" + c.nombre, "", ""});
  f.push_back({"mesa", "sistema 256 frente a 50 incógnitas", "Mesa/Sistema/256", "Mesa/Sistema/50", "Dorvalis 50"});
  // Rational functions against FLINT's fmpq_poly (bench/racional_bench.cpp).
  for (const char* n : {"Simplifica (X-3)^311/(X-3)^10", "MCD (X/2+1/2)^1024,(X/2+1/2)^512*(X-1)"})
    f.push_back({"racional", n, std::string("Racional/Dorvalis/") + n, std::string("Racional/FLINT/") + n, "FLINT"});
  // The first of each pair is part of the benchmark's name and the second is the wording for the
  // reader. caso ends in a slash so that the number of terms can be added to it.
  for (const auto& [e, operacion] : {std::pair{"Maximos", "Hallar máximos"}, std::pair{"Minimos", "Hallar mínimos"},
                                     std::pair{"Inflexion", "Hallar puntos de inflexión"}}) {
    const std::string caso = std::string("Mesa/") + e + "/SumaSenos/";
    f.push_back({"estudio", std::string(operacion) + " de SIN(k*X)/k, k<=256", caso + "256",
                 std::string("Extremos/CMano/") + e + "/SumaSenos/256", "C++ a mano"});
    f.push_back({"estudio", std::string(operacion) + ", 256 frente a 128 términos", caso + "256", caso + "128",
                 "Dorvalis 128"});
    // The growth of the handwritten search, to be read beside Dorvalis's own growth in the row
    // above.
    const std::string mano = std::string("Extremos/CMano/") + e + "/SumaSenos/";
    f.push_back({"estudio", std::string(operacion) + ", a mano, 256 frente a 128", mano + "256", mano + "128",
                 "a mano 128"});
  }
  return f;
}

// Needs Tiempos complete, so it runs after the benchmarks and after MideSymPy.
void ImprimeTabla() {
  std::cout << "\n== Resumen: cociente = tiempo de Dorvalis / tiempo de la referencia\n";
  std::printf("%-12s %-62s %12s  %-22s %12s %9s\n", "grupo", "caso", "Dorvalis", "referencia", "tiempo ref.", "cociente");
  for (const auto& f : Filas()) {
    const auto nuestro = Tiempo(f.nuestro);
    const auto suyo = f.referencia.empty() ? std::nullopt : Tiempo(f.referencia);
    // Longer texts are cut to fit the column: 59 bytes plus "..." make exactly 62.
    std::string caso = f.caso.size() > 62 ? f.caso.substr(0, 59) + "..." : f.caso;
    std::printf("%-12s %-62s %12s  %-22s %12s %9s\n", f.seccion.c_str(), caso.c_str(), TextoTiempo(nuestro).c_str(),
                f.nombreReferencia.empty() ? "-" : f.nombreReferencia.c_str(), TextoTiempo(suyo).c_str(),
                TextoCociente(f.referencia.empty() ? std::nullopt : Cociente(f.nuestro, f.referencia)).c_str());
  }
}

// meta is the largest ratio of nuestro to referencia that still meets the target, so 0.5 asks for
// at most half the reference's time.
struct Objetivo {
  std::string nombre, nuestro, referencia;
  double meta;
};

// Prints one line per target and returns true only if all are met. main doesn't use the result, so
// the exit code doesn't depend on it.
bool ImprimeObjetivos() {
  std::vector<Objetivo> objetivos;
  for (std::size_t i = 0; i < TextosEvaluacion.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    objetivos.push_back({"evaluation_vs_muparser_" + n, "Evalua/Dorvalis/" + n, "Evalua/muparser/" + n, 1.0});
  }
  for (std::size_t i = 0; i < TextosEvaluacion.size(); ++i) {
    // Expressions without functions get no target here, but the others keep their number, so the
    // names can have gaps, such as 1 and 3 without 2.
    if (!TextosEvaluacion[i].conFunciones) continue;
    const std::string n = std::to_string(i + 1);
    objetivos.push_back({"grid_vs_handwritten_" + n, "Rejilla/Dorvalis/" + n, "Rejilla/CMano/" + n, 1.3});
  }
  for (std::size_t i = 0; i < TextosEvaluacion.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    objetivos.push_back({"grid_vs_muparser_bulk_" + n, "Rejilla/Dorvalis/" + n, "Rejilla/muparserBulk/" + n, 0.5});
  }
  objetivos.push_back({"plotting_overhead", "Traza/Dorvalis", "Traza/Evaluaciones", 1.2});
  // The text is 20 times longer, so 40 allows twice linear growth, while quadratic growth would
  // give about 400.
  objetivos.push_back({"compilation_2000_vs_100", "Compila/Dorvalis/L2000", "Compila/Dorvalis/L100", 40});
  objetivos.push_back({"expansion_x20_vs_sympy", "Desarrollo/Dorvalis/(X+1)^20", "Desarrollo/SymPy/(X+1)^20", 1});
  // The same pair of benchmarks comes back as symbolic_x100_vs_sympy with a goal of 0.25, so
  // meeting that one implies meeting this one.
  objetivos.push_back({"expansion_x100_vs_sympy", "Desarrollo/Dorvalis/(X+1)^100", "Desarrollo/SymPy/(X+1)^100", 2});
  // Doubling the exponent may cost up to 8 = 2^3 times as much, which is cubic growth.
  objetivos.push_back({"expansion_growth_x40_vs_x20", "Desarrollo/Dorvalis/(X+1)^40", "Desarrollo/Dorvalis/(X+1)^20", 8});
  // The symbolic engine at scale: collection by key, against SymPy and GiNaC.
  objetivos.push_back({"symbolic_x100_vs_sympy", "Desarrollo/Dorvalis/(X+1)^100", "Desarrollo/SymPy/(X+1)^100", 0.25});
  objetivos.push_back({"symbolic_x400_vs_sympy", "Desarrollo/Dorvalis/(X+1)^400", "Desarrollo/SymPy/(X+1)^400", 0.5});
  objetivos.push_back({"symbolic_x1000_vs_sympy", "Desarrollo/Dorvalis/(X+1)^1000", "Desarrollo/SymPy/(X+1)^1000", 0.5});
  // The exponent grows tenfold, so quadratic growth gives 100 and the goal leaves a fifth more.
  objetivos.push_back({"symbolic_growth_x1000_vs_x100", "Desarrollo/Dorvalis/(X+1)^1000", "Desarrollo/Dorvalis/(X+1)^100", 120});
  objetivos.push_back({"symbolic_abc1_6_vs_sympy", "Desarrollo/Dorvalis/(A+B+C+1)^6", "Desarrollo/SymPy/(A+B+C+1)^6", 0.25});
  objetivos.push_back({"symbolic_a_to_h_5_vs_sympy", "Desarrollo/Dorvalis/(A+B+C+D+E+F+G+H)^5",
                       "Desarrollo/SymPy/(A+B+C+D+E+F+G+H)^5", 0.5});
  objetivos.push_back({"symbolic_a_to_f_7_vs_sympy", "Desarrollo/Dorvalis/(A+B+C+D+E+F)^7",
                       "Desarrollo/SymPy/(A+B+C+D+E+F)^7", 0.5});
  objetivos.push_back({"symbolic_x100_vs_ginac", "Desarrollo/Dorvalis/(X+1)^100", "Desarrollo/GiNaC/(X+1)^100", 10});
  objetivos.push_back({"rational_simplify_x311_vs_sympy_expand", "Mesa/Costoso/(X-3)^311", "Desarrollo/SymPy/(X-3)^311", 0.5});
  // Allows cubic growth in the number of unknowns: 256 / 50 = 5.12, and 5.12^3 is about 134.2.
  objetivos.push_back({"linear_growth_256_vs_50", "Mesa/Sistema/256", "Mesa/Sistema/50", std::pow(256.0 / 50, 3)});
  // Full expansion of powers against the exact peers: the coefficient arithmetic and its rounding.
  objetivos.push_back({"expansion_x1000_vs_ginac", "Desarrollo/Dorvalis/(X+1)^1000", "Desarrollo/GiNaC/(X+1)^1000", 0.5});
  objetivos.push_back({"expansion_x1000_vs_flint", "Desarrollo/Dorvalis/(X+1)^1000", "Desarrollo/FLINT/(X+1)^1000", 50});
  objetivos.push_back({"expansion_a_to_f_7_vs_ginac", "Desarrollo/Dorvalis/(A+B+C+D+E+F)^7",
                       "Desarrollo/GiNaC/(A+B+C+D+E+F)^7", 3});
  objetivos.push_back({"expansion_a_to_h_5_vs_ginac", "Desarrollo/Dorvalis/(A+B+C+D+E+F+G+H)^5",
                       "Desarrollo/GiNaC/(A+B+C+D+E+F+G+H)^5", 3});
  // Rational functions: simplification and greatest common divisor against FLINT's fmpq_poly.
  objetivos.push_back({"rational_simplify_x311_over_x10_vs_flint", "Racional/Dorvalis/Simplifica (X-3)^311/(X-3)^10",
                       "Racional/FLINT/Simplifica (X-3)^311/(X-3)^10", 20});
  objetivos.push_back({"rational_gcd_x1024_vs_flint", "Racional/Dorvalis/MCD (X/2+1/2)^1024,(X/2+1/2)^512*(X-1)",
                       "Racional/FLINT/MCD (X/2+1/2)^1024,(X/2+1/2)^512*(X-1)", 20});
  // Like terms of functions in the derivative and the simplified expansion, against GiNaC.
  objetivos.push_back({"derivative_sin_product_48_vs_ginac", "Mesa/Derivar/ProductoSenos/48", "GiNaC/diff/ProductoSenos/48", 10});
  // The derivative of n factors has n terms of n factors, so going from 32 to 64 makes it about 4
  // times longer. The goal of 6 leaves half as much again.
  objetivos.push_back({"derivative_sin_product_growth_64_vs_32", "Mesa/Derivar/ProductoSenos/64", "Mesa/Derivar/ProductoSenos/32", 6});
  objetivos.push_back({"derivative_sin_sum_512_vs_ginac", "Mesa/Derivar/SumaSenos/512", "GiNaC/diff/SumaSenos/512", 10});
  objetivos.push_back({"simplified_expansion_sin_sum_512_vs_ginac", "Mesa/DesarrolloSimplificado/SumaSenos/512",
                       "GiNaC/expand/SumaSenos/512", 10});
  // Maxima, minima and inflection points of the sum of SIN(k*X)/k: against the same search by hand
  // on derivatives coded by hand, and the growth from 128 to 256 terms.
  for (const auto& [e, nombre] : {std::pair{"Maximos", "maxima"}, std::pair{"Minimos", "minima"},
                                  std::pair{"Inflexion", "inflection_points"}}) {
    const std::string caso = std::string("Mesa/") + e + "/SumaSenos/";
    objetivos.push_back({std::string(nombre) + "_sines256_vs_handwritten", caso + "256",
                         std::string("Extremos/CMano/") + e + "/SumaSenos/256", 2});
    // Twice the terms may cost 2.5 times as much: a little over linear and well under the 4 of
    // quadratic growth.
    objetivos.push_back({std::string(nombre) + "_growth_sines256_vs_128", caso + "256", caso + "128", 2.5});
  }

  std::cout << "\n";
  bool todos = true;
  for (const auto& o : objetivos) {
    const auto r = Cociente(o.nuestro, o.referencia);
    // A missing ratio counts as not met. The comparison uses the unrounded value, so 1.0004
    // against a goal of 1 prints as 1.000 and is still not met.
    const bool cumplido = r && *r <= o.meta;
    todos = todos && cumplido;
    char meta[32];
    // Four significant digits without trailing zeros: 1.0 prints as "1" and the cubic goal as
    // "134.2".
    std::snprintf(meta, sizeof meta, "%.4g", o.meta);
    std::cout << "target " << o.nombre << ": " << (r ? TextoCociente(r) : "missing") << " (goal <= " << meta << ") "
              << (cumplido ? "met" : "not met") << "\n";
  }
  return todos;
}

}  // namespace
}  // namespace banco

// Registers the benchmarks, runs them, adds the SymPy times and the memory figures, and only then
// prints the table and the targets, which read what the earlier steps left in Tiempos.
int main(int argc, char** argv) {
  // The flags the figures depend on, first on standard output and in the context of every report.
  std::cout << "built with: " << BANCO_COMPILADOR << ", " << BANCO_TIPO << ", " << BANCO_OPCIONES_CXX << "\n"
            << "linked with: " << BANCO_OPCIONES_ENLACE << "\n"
            << std::flush;
  // The context is printed with the report's header, so it has to be added before the benchmarks
  // run.
  benchmark::AddCustomContext("dorvalis_compiler", BANCO_COMPILADOR);
  benchmark::AddCustomContext("dorvalis_build_type", BANCO_TIPO);
  benchmark::AddCustomContext("dorvalis_cxxflags", BANCO_OPCIONES_CXX);
  benchmark::AddCustomContext("dorvalis_ldflags", BANCO_OPCIONES_ENLACE);
  banco::RegistraExpresion();
  banco::RegistraCalculo();
  banco::RegistraSimbolico();
  banco::RegistraMesa();
  banco::RegistraPotencias();
  banco::RegistraRacional();
  banco::RegistraExtremos();
  // The repetitions of all benchmarks run in a random order, so that a change in the load of the
  // machine spreads over every benchmark instead of falling on a few. Options given later win.
  std::string mezcla = "--benchmark_enable_random_interleaving=true";
  // Initialize takes char pointers, hence a named string whose buffer lives as long as main
  // instead of a literal.
  std::vector<char*> args{argv[0], mezcla.data()};
  args.insert(args.end(), argv + 1, argv + argc);
  // Counted before the closing null pointer is added, so the null isn't taken for an argument:
  // with argc 3, n is 4.
  int n = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&n, args.data());
  // Initialize has removed the flags it knows from args and lowered n. Whatever is left is a
  // mistyped option, and the program stops before spending time on measurements.
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
  banco::Recolector recolector;
  benchmark::RunSpecifiedBenchmarks(&recolector);
  benchmark::Shutdown();
  banco::MideSymPy();
  banco::MideMemoria();
  banco::ImprimeTabla();
  banco::ImprimeObjetivos();
  // A target not met is a finding to report, not a failure of the run.
  return 0;
}
