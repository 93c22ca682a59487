// The engine against the reference it replaced (tests/symbolic/referencia): both run every golden
// fixture's text, the fuzz corpora of the expansion, rational and workbench targets, and random
// texts, through the four expansions and the rational load, under the same seed. Answers, codes
// and messages must be equal. Both compare some terms at random points, so a difference is let
// through only where one engine's answer is among the other's under other seeds, where the
// answer holds powers that ten points cannot tell apart (the mended cases of clave_test.cpp), or
// where the reference's like terms are the mended ones of semejantes_test.cpp (left apart, or
// taken for one by values that rounded alike); each is counted, the last also shown, in the
// test's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/polynomial/racional.h"
#include "engine/symbolic/algebra.h"
#include "engine/symbolic/clave.h"
#include "engine/symbolic/desarrollo.h"
#include "engine/symbolic/multivariable.h"
#include "platform/prueba/servicios_grabados.h"
#include "tests/symbolic/referencia/algebra.h"
#include "tests/symbolic/referencia/desarrollo.h"
#include "tests/symbolic/referencia/racional.h"

namespace dorvalis::prueba {
namespace {

namespace fs = std::filesystem;

enum class Modo { Completo, Simplificado, CompletoMultivariable, SimplificadoMultivariable, Racional };
constexpr Modo Modos[] = {Modo::Completo, Modo::Simplificado, Modo::CompletoMultivariable,
                          Modo::SimplificadoMultivariable, Modo::Racional};

const char* NombreModo(Modo m) {
  switch (m) {
    case Modo::Completo: return "completo";
    case Modo::Simplificado: return "simplificado";
    case Modo::CompletoMultivariable: return "completo multivariable";
    case Modo::SimplificadoMultivariable: return "simplificado multivariable";
    case Modo::Racional: return "racional";
  }
  return "";
}

bool Multivariable(Modo m) { return m == Modo::CompletoMultivariable || m == Modo::SimplificadoMultivariable; }

// What one engine makes of a text: "" when the check refuses it, else the answer or the failure,
// the error code left behind and the messages shown.
std::string Resultado(ServiciosGrabados& servicios, const std::string& texto, Modo modo, bool referencia,
                      std::uint64_t semilla, int cifras) {
  referencia::ReiniciaSimbolico();
  servicios.Olvida();
  servicios.Siembra(semilla);
  Calculo cal = CalculoConCifras(cifras);
  referencia::Modulo.cal.CifrasRedondeo = static_cast<std::int16_t>(cifras);
  std::string r;
  try {
    std::string s = Multivariable(modo) ? SustituyeVariables(texto) : texto;
    if (Multivariable(modo)) cal.FuncionAdicional = "SLN(";
    const bool aceptado = SintaxisValida(cal, s);
    cal.FuncionAdicional.clear();
    if (!aceptado) return "";
    // The engine's code of the compilation stays in cal, the reference's in its module.
    const TablaInstrucciones tabla = CompilaTabla(cal, s);
    if (referencia) referencia::CompilaExpresion(s);
    switch (modo) {
      case Modo::Completo:
      case Modo::CompletoMultivariable:
        referencia ? referencia::DesarrolloCompleto(s) : DesarrolloCompleto(cal, tabla, s);
        break;
      case Modo::Simplificado:
      case Modo::SimplificadoMultivariable:
        referencia ? referencia::DesarrolloSimplificado(s) : DesarrolloSimplificado(cal, tabla, s);
        break;
      case Modo::Racional:
        if (referencia) {
          referencia::CargaFuncionRacional(s);
        } else {
          // The load returns its message; shown here, it is compared with the reference's.
          Diagnosticos diagnosticos;
          CargaFuncionRacional(cal, tabla, s, diagnosticos);
          MuestraDiagnosticos(diagnosticos);
        }
        break;
    }
    if (Multivariable(modo)) s = SustituyeSln(s);
    r = s + " | código " + std::to_string(referencia ? referencia::Modulo.cal.CodigoError : cal.CodigoError);
  } catch (const FalloEjecucion& f) {
    r = "fallo " + std::to_string(f.Codigo());
  } catch (const std::bad_alloc&) {
    r = "sin memoria";
  }
  cal.FuncionAdicional.clear();
  for (const auto& m : servicios.mensajes) r += " | mensaje " + m.texto;
  return r;
}

// Whether the answer holds a power that rounds to 0 or overflows at most of the points: an exponent
// of 100 or more, or of -20 or less.
bool PotenciaAlta(const std::string& r) {
  for (std::size_t i = r.find('^'); i != std::string::npos; i = r.find('^', i + 1)) {
    std::size_t j = i + 1;
    while (j < r.size() && (r[j] == '(' || r[j] == '-' || r[j] == '+')) ++j;
    std::size_t k = j;
    while (k < r.size() && ((r[k] >= '0' && r[k] <= '9') || r[k] == '.' || r[k] == 'E' ||
                            ((r[k] == '+' || r[k] == '-') && k > j && r[k - 1] == 'E')))
      ++k;
    if (k == j) continue;
    const double e = ValorDecimal(r.substr(j, k - j)) * (r.find('-', i + 1) < j ? -1 : 1);
    if (e >= 100 || e <= -20) return true;
  }
  return false;
}

std::vector<std::string> Piezas(void (*separa)(const std::string&, std::vector<std::string>&), const std::string& s) {
  std::vector<std::string> r;
  separa(s, r);
  r.erase(r.begin());
  return r;
}

// The sums of an answer: the whole, or the numerator and the denominator of "(N)/(D)".
std::vector<std::string> Sumas(const std::string& r) {
  const std::string s = r.substr(0, r.find(" | "));
  if (s.size() > 4 && s.front() == '(' && PosicionDivision(s) != 0) {
    try {
      std::string n, d;
      SeparaFraccion(s, n, d);
      return {n, d};
    } catch (const FalloEjecucion&) {
    }
  }
  return {s};
}

// The sums of an answer: the whole and each between parentheses.
std::vector<std::string> SumasAnidadas(const std::string& r) {
  const std::string texto = r.substr(0, r.find(" | "));
  std::vector<std::string> sumas{texto};
  std::vector<std::size_t> abiertos;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '(') {
      abiertos.push_back(i);
    } else if (texto[i] == ')' && !abiertos.empty()) {
      sumas.push_back(texto.substr(abiertos.back() + 1, i - abiertos.back() - 1));
      abiertos.pop_back();
    }
  }
  return sumas;
}

// Whether one sum of the answer holds two terms with the same key: like terms left apart.
bool SemejantesSeparados(const std::string& r) {
  try {
    for (const auto& s : SumasAnidadas(r)) {
      std::set<std::string> claves;
      for (const auto& t : Piezas(SeparaTerminos, s)) {
        std::string c, l, clave;
        SeparaCoeficiente(t, c, l);
        if (ClaveDe(l, clave) != TipoClave::Ninguna && !claves.insert(clave).second) return true;
      }
    }
  } catch (const FalloEjecucion&) {
  }
  return false;
}

// Whether the engine's answer holds two texts that the engine keeps apart and the reference's
// rounded comparison takes for one under some seed (values too small to tell, or undefined
// wherever they are not 0): the numerator and the denominator, two literals of one sum, two bases
// of one term.
bool ConfundidosAntes(ServiciosGrabados& servicios, const std::string& vivo, Modo modo, int cifras) {
  std::vector<std::pair<std::string, std::string>> pares;
  const auto sumas = Sumas(vivo);
  if (sumas.size() == 2) pares.emplace_back(sumas[0], sumas[1]);
  try {
    for (const auto& s : SumasAnidadas(vivo)) {
      std::vector<std::string> literales;
      for (const auto& t : Piezas(SeparaTerminos, s)) {
        std::string c, l;
        SeparaCoeficiente(t, c, l);
        if (l.empty()) continue;
        for (const auto& otro : literales) pares.emplace_back(otro, l);
        literales.push_back(l);
        const auto f = Piezas(SeparaFactores, l);
        for (std::size_t j = 0; j < f.size(); ++j)
          for (std::size_t k = j + 1; k < f.size(); ++k) {
            std::string bj, ej, bk, ek;
            SeparaBaseExponente(f[j], bj, ej);
            SeparaBaseExponente(f[k], bk, ek);
            pares.emplace_back(bj, bk);
          }
      }
    }
  } catch (const FalloEjecucion&) {
  }
  Calculo cal = CalculoConCifras(cifras);
  referencia::Modulo.cal.CifrasRedondeo = static_cast<std::int16_t>(cifras);
  for (auto [p, q] : pares) {
    if (p == q) continue;
    if (Multivariable(modo)) {
      p = SustituyeVariables(p);
      q = SustituyeVariables(q);
    }
    try {
      servicios.Siembra(1);
      if (Equivalentes(cal, p, q)) continue;
      for (std::uint64_t semilla = 1; semilla <= 12; ++semilla) {
        servicios.Siembra(semilla);
        if (referencia::Equivalentes(p, q)) return true;
      }
    } catch (const FalloEjecucion&) {
    }
  }
  return false;
}

// Whether the text is 0 or has no value wherever it is evaluated (the letters taken as their
// numbers): then no value fixes which terms are alike.
bool SinValores(const std::string& texto, Modo modo) {
  TablaInstrucciones tabla;
  std::int16_t codigo = 0;
  CompilaEn(Multivariable(modo) ? SustituyeVariables(texto) : texto, tabla, codigo);
  for (int i = 0; i < 40; ++i) {
    codigo = 0;
    const double y = Evalua(tabla, -10 + 21 * (i + 0.5) / 40, codigo);
    if (codigo == 0 && std::fabs(y) >= 1e-200) return false;
  }
  return true;
}

class DiferencialTest : public ::testing::Test {
 public:
  // Compares both engines on the text in every mode; a difference is allowed only where the
  // reference answers differently under other seeds and one of those answers is the engine's.
  void Compara(const std::string& texto, int cifras, const std::string& origen, std::size_t maximo = 0) {
    for (const Modo modo : Modos) {
      const std::string vivo = Resultado(servicios, texto, modo, false, 1, cifras);
      // The random texts leave out the rare answers whose size makes the reference take seconds.
      if (maximo != 0 && vivo.size() > maximo) {
        ++omitidos;
        continue;
      }
      const std::string antes = Resultado(servicios, texto, modo, true, 1, cifras);
      ++comparados;
      if (vivo == antes) continue;
      std::set<std::string> respuestas{antes};
      for (std::uint64_t semilla = 2; semilla <= 12; ++semilla)
        respuestas.insert(Resultado(servicios, texto, modo, true, semilla, cifras));
      if (respuestas.size() > 1 && respuestas.count(vivo)) {
        ++azarosos;
        continue;
      }
      // Where both keep comparing at random points (functions, symbolic exponents), the engine's
      // answer can change with the seed as well: it then may differ as long as the reference's is
      // one of its answers, or neither answer is fixed by the text.
      std::set<std::string> nuevas{vivo};
      for (std::uint64_t semilla = 2; semilla <= 12; ++semilla)
        nuevas.insert(Resultado(servicios, texto, modo, false, semilla, cifras));
      if (nuevas.size() > 1 && (respuestas.size() > 1 || nuevas.count(antes))) {
        ++azarosos;
        continue;
      }
      // Ten points in [-10, 11) cannot tell X^570 from X^571, nor X^-55 from X^-56 at 15 decimals
      // (both round to 0 beyond |X| = 2): the reference took such powers for like terms under
      // most seeds.
      if (PotenciaAlta(vivo) || PotenciaAlta(antes)) {
        ++altas;
        std::cout << "potencias altas, " << NombreModo(modo) << " de \"" << texto << "\"\n";
        continue;
      }
      // The mended comparison: like terms that the reference left apart (functions in another
      // order, texts defined nowhere that the points could not compare), texts it took for one
      // because their values rounded alike (small everywhere, or 0 wherever defined), and texts
      // whose values, 0 or none, fix no answer.
      if ((SemejantesSeparados(antes) && !SemejantesSeparados(vivo)) ||
          ConfundidosAntes(servicios, vivo, modo, cifras) || SinValores(texto, modo)) {
        ++mendados;
        std::cout << "semejantes mendados, " << NombreModo(modo) << " de \"" << texto << "\" con " << cifras
                  << " cifras\n  ahora: " << vivo << "\n  antes: " << antes << "\n";
        continue;
      }
      ADD_FAILURE() << origen << ": " << NombreModo(modo) << " de \"" << texto << "\" con " << cifras
                    << " cifras\n  ahora: " << vivo << "\n  antes: " << antes;
    }
  }

  void TearDown() override {
    std::cout << comparados << " comparaciones, " << azarosos
              << " en que las respuestas dependían de los puntos al azar, " << altas
              << " con potencias que sus puntos no distinguen, " << mendados << " con semejantes mendados";
    if (omitidos) std::cout << ", " << omitidos << " omitidas por el tamaño de la respuesta";
    std::cout << "\n";
  }

  ServiciosGrabados servicios;
  long comparados = 0, azarosos = 0, altas = 0, mendados = 0, omitidos = 0;
};

std::string Lee(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::vector<std::string> Lineas(const std::string& s) {
  std::vector<std::string> r;
  std::string linea;
  for (const char c : s) {
    if (c == '\n') {
      if (!linea.empty() && linea.back() == '\r') linea.pop_back();
      r.push_back(linea);
      linea.clear();
    } else {
      linea += c;
    }
  }
  r.push_back(linea);
  return r;
}

std::vector<fs::path> Archivos(const fs::path& carpeta) {
  std::vector<fs::path> r;
  if (!fs::exists(carpeta)) return r;
  for (const auto& e : fs::recursive_directory_iterator(carpeta))
    if (e.is_regular_file()) r.push_back(e.path());
  std::sort(r.begin(), r.end());
  return r;
}

const fs::path Fuente = DORVALIS_CARPETA_FUENTE;

TEST_F(DiferencialTest, FixturesDoradas) {
  const auto archivos = Archivos(Fuente / "tests/golden");
  ASSERT_GT(archivos.size(), 100u);
  for (const auto& p : archivos) {
    if (p.extension() != ".lote") continue;
    const auto lineas = Lineas(Lee(p));
    int cifras = 8;
    bool enTexto = false, enOpciones = false;
    std::vector<std::string> textos;
    for (const auto& l : lineas) {
      if (l.rfind("# ", 0) == 0) {
        enTexto = l == "# texto";
        enOpciones = l == "# opciones";
        continue;
      }
      if (enOpciones && l.rfind("--cifras ", 0) == 0) cifras = std::atoi(l.c_str() + 9);
      if (enTexto) textos.push_back(l);
    }
    for (const auto& t : textos) Compara(t, cifras, p.filename().string());
  }
}

// The corpora hold raw fuzz inputs: the expansion target's first byte picks its mode, the workbench
// target's first two the operation and the decimals; every line of what follows is a text.
void ComparaCorpus(DiferencialTest& prueba, const std::string& objetivo) {
  for (const char* carpeta : {"fuzz/corpus/", "fuzz/semillas/"}) {
    const auto archivos = Archivos(Fuente / (carpeta + objetivo));
    for (const auto& p : archivos) {
      const std::string datos = Lee(p);
      std::string texto = datos;
      int cifras = 15;
      if (objetivo == "desarrollo") texto = datos.empty() ? "" : datos.substr(1);
      if (objetivo == "mesa") {
        if (datos.size() < 2) continue;
        cifras = static_cast<unsigned char>(datos[1]) % 16;
        texto = datos.substr(2);
      }
      for (const auto& l : Lineas(texto))
        if (!l.empty() && l.size() < 2000) prueba.Compara(l, cifras, objetivo + "/" + p.filename().string());
    }
  }
}

TEST_F(DiferencialTest, CorpusDelDesarrollo) { ComparaCorpus(*this, "desarrollo"); }
TEST_F(DiferencialTest, CorpusDeLaCargaRacional) { ComparaCorpus(*this, "racional"); }
TEST_F(DiferencialTest, CorpusDeLaMesa) { ComparaCorpus(*this, "mesa"); }

// Powers of sums of powers of X, multiplied out on compact terms: whole and decimal coefficients,
// ones and minus ones, numbers past 1E+15 that round to 15 digits at every sum, negative and
// written-out exponents ("1*X^1-3*X^0" in the rational load), products that cancel, underflow to
// 0 or overflow, at the decimals that round them differently.
TEST_F(DiferencialTest, PotenciasDeSumasDeX) {
  const char* textos[] = {
      "(X+1)^60",          "(X-3)^45",           "(2*X-3)^40",          "(.5*X+1.25)^30",
      "(X^2-X+1)^25",      "(X^-2+3*X)^20",      "(1E+200*X+1)^3",      "(1E-200*X+1E-200)^3",
      "(X+1E+15)^8",       "(123456789.123*X-987654.321)^12",        "(X-1)^9*(X+1)^9",
      "(X^3-X)^7*(X^-1+2)", "(7*X^5-X^2+.1)^11", "(X+1)^2*(X-1)^3/(X+2)^4", "(1.5*X+1)^-6",
      "(X^(-1)+X^2)^5",    "(-X-1)^33",          "(X^2+1)^70-(X^2+1)^69", "(0*X+X^2+1)^4",
      "(X/2+1/3)^16",      "(1E+150*X^2-1E+150)^3", "(9.99999999999999E+14*X+1)^5", "(X^1000000+1)^4",
  };
  for (const char* t : textos)
    for (const int cifras : {0, 3, 8, 15}) Compara(t, cifras, "potencias");
}

// Powers of sums in several letters, multiplied out on terms that keep their factors in the order
// of their texts: merged powers first, coefficients that round, like terms written in two orders,
// sums that cancel, products that underflow to 0 or overflow, powers past 255 and more than 16
// letters (left to the text route).
TEST_F(DiferencialTest, PotenciasDeSumasDeVariasLetras) {
  const char* textos[] = {
      "(A+B+C)^6",           "(A-B)^9",              "(2*A-3*B+1)^5",          "(A*B+B*C-A^2)^4",
      "(A^2*B-B^3*A+C)^4",   "(.5*A+B/3)^7",         "(1.5*A-2.5*B)^20",       "(A+1E+200*B)^3",
      "(A+1E-200*B+C)^3",    "(A*B-B*A+C)^3",        "(X+Y-Z)^5",              "(A-B)^3*(A+B)^3",
      "(A+B)^4-(A-B)^4",     "(A+B+1)^5/(A-1)^2",    "(A^200+B)^2",            "(A+B)^257",
      "(A+B+C+D+E+F+G+H+I+J+K+L+M+N+O+P+Q)^2",       "(Ñ+a+2)^4",              "(A+123456789012.5*B)^6",
  };
  for (const char* t : textos)
    for (const int cifras : {0, 3, 8, 15}) Compara(t, cifras, "potencias en varias letras");
}

// Regression: once every term of a key was used, its slot in the collection's table was emptied,
// and a key probed past that slot was no longer found: its like terms stayed apart (here two
// terms in X^364 at 15 decimals). The powers are high, so the comparison above would let them
// through; these answers are fixed, so they must be the reference's letter for letter.
TEST_F(DiferencialTest, ClaveAgotadaNoEscondeLasQueSiguen) {
  const char* textos[] = {"(-7+5E-16*X+1/3*X^33)^16", "(-7+5E-16*X+1/3*X^33)^17",
                          "(-7*X^(-2)+12345678901234.5*X^20-5E-16*X)^14"};
  for (const char* t : textos)
    for (const Modo modo : {Modo::Completo, Modo::Simplificado, Modo::Racional}) {
      const std::string vivo = Resultado(servicios, t, modo, false, 1, 15);
      EXPECT_EQ(vivo, Resultado(servicios, t, modo, true, 1, 15)) << NombreModo(modo) << " de " << t;
      // No power of X twice in the answer.
      std::set<std::string> potencias;
      std::size_t i = 0;
      while ((i = vivo.find("X^", i)) != std::string::npos) {
        const std::size_t fin = vivo.find_first_of("+-*|) ", i + 3);
        const std::string potencia = vivo.substr(i, fin - i);
        EXPECT_TRUE(potencias.insert(potencia).second) << potencia << " dos veces en " << NombreModo(modo) << " de " << t;
        i = fin;
      }
    }
}

// Random texts: sums, products, quotients and powers of X, letters, numbers and functions, small
// enough that the reference expands each in a moment.
class Generador {
 public:
  explicit Generador(std::uint64_t semilla) : azar_(semilla) {}
  // Up to 60 characters: the longer ones are few, and some take the reference seconds.
  std::string Texto() {
    std::string t;
    do t = Expresion(2);
    while (t.size() > 60);
    return t;
  }

 private:
  int Uno(int n) { return static_cast<int>(azar_() % static_cast<unsigned>(n)); }
  std::string Numero() {
    static const char* numeros[] = {"1", "2", "3", "5", "7", ".5", "1.5", "10", "0", "12", ".25", "100"};
    return numeros[Uno(12)];
  }
  std::string Atomo() {
    static const char* letras[] = {"X", "X", "X", "A", "B", "Y"};
    switch (Uno(4)) {
      case 0: return Numero();
      default: return letras[Uno(6)];
    }
  }
  std::string Factor(int hondo) {
    const int k = Uno(20);
    if (hondo <= 0 || k < 13) {
      std::string f = Atomo();
      if (Uno(3) == 0) {
        static const char* exponentes[] = {"2", "3", "4", "-1", "-2", ".5", "0", "1", "X", "5", "2.5", "(-1)", "7", "-3"};
        f += "^" + std::string(exponentes[Uno(14)]);
      }
      return f;
    }
    if (k < 19) {
      // Powers of sums are what the collection works on.
      // Kept low, and lower around groups that hold groups, so that each text is quick.
      static const char* exponentes[] = {"2", "-1", ".5", "0", "3", "(-2)"};
      const int n = hondo > 1 ? 4 : 6;
      return "(" + Expresion(hondo - 1) + ")" + (Uno(2) == 0 ? "^" + std::string(exponentes[Uno(n)]) : "");
    }
    static const char* funciones[] = {"SIN", "COS", "LOG", "EXP", "SQR", "ATN"};
    return std::string(funciones[Uno(6)]) + "(" + Expresion(hondo - 1) + ")";
  }
  std::string Termino(int hondo) {
    std::string t = Factor(hondo);
    for (int n = Uno(3) / 2; n > 0; --n) t += (Uno(8) == 0 ? "/" : "*") + Factor(hondo);
    return t;
  }
  std::string Expresion(int hondo) {
    std::string e = (Uno(6) == 0 ? "-" : "") + Termino(hondo);
    for (int n = Uno(3); n > 0; --n) e += (Uno(2) == 0 ? "+" : "-") + Termino(hondo);
    return e;
  }
  std::mt19937_64 azar_;
};

class DiferencialAzarTest : public DiferencialTest, public ::testing::WithParamInterface<int> {};

#ifndef DORVALIS_TEXTOS_AL_AZAR
#define DORVALIS_TEXTOS_AL_AZAR 10000
#endif
constexpr int Textos = DORVALIS_TEXTOS_AL_AZAR;

// 10^5 texts in ten parts that run side by side; the decimals vary as the workbench target's do.
TEST_P(DiferencialAzarTest, TextosAlAzar) {
  Generador g(static_cast<std::uint64_t>(GetParam()) + 1);
  for (int i = 0; i < Textos; ++i) {
    const std::string t = g.Texto();
    const int cifras = i % 4 == 0 ? 15 : i % 4 == 1 ? 3 : 8;
    Compara(t, cifras, "azar " + std::to_string(GetParam()) + "/" + std::to_string(i), 1500);
  }
}

INSTANTIATE_TEST_SUITE_P(Partes, DiferencialAzarTest, ::testing::Range(0, 10));

}  // namespace
}  // namespace dorvalis::prueba
