/*
 * Checks the rewriting of letter variables as SLN(code), the form in which expressions in several
 * letters reach Desarrolla, and the way back to letters. SustituyeVariables encodes and
 * SustituyeSln decodes; the first test takes both over the same pairs, and the last wraps them
 * around an expansion. In between, SustituyeSln is compared with a slow model that replaces one
 * variable per pass.
 */
#include "engine/symbolic/multivariable.h"

#include "engine/symbolic/desarrollo.h"
#include "tests/symbolic/comun_prueba.h"

using namespace dorvalis;
using namespace dorvalis::prueba;

namespace {

class MultivariableTest : public SimbolicoTest {};

// Function names stay whole, and the E of 2E5 is an exponent, while the E of 2*E is a variable and
// becomes SLN(69).
TEST_F(MultivariableTest, SustituyeVariablesYVuelta) {
  const struct {
    const char *texto, *codificado;
  } casos[] = {
      {"(A+B)^2*(X-Y)", "(SLN(65)+SLN(66))^2*(SLN(88)-SLN(89))"},
      {"SIN(A)", "SIN(SLN(65))"},
      {"2E5*B", "2E5*SLN(66)"},
      {"ARCSIN(A)+COSEC(B)+EXP(C)", "ARCSIN(SLN(65))+COSEC(SLN(66))+EXP(SLN(67))"},
      {"2*E", "2*SLN(69)"},
      {"Ñ+a", "SLN(209)+SLN(97)"},
      {"", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(SustituyeVariables(c.texto), c.codificado) << c.texto;
    EXPECT_EQ(SustituyeSln(c.codificado), std::string(c.texto) == "2E5*B" ? "2E5*B" : c.texto);
  }
  EXPECT_EQ(CodigoDe([&] { SustituyeSln("SLN(40000)"); }), FalloDesbordamiento);
  EXPECT_EQ(CodigoDe([&] { SustituyeSln("SLN(0)"); }), FalloArgumento);
  EXPECT_EQ(CodigoDe([&] { SustituyeSln("2*SLN(65"); }), FalloArgumento);
}

// The rewriting letter by letter: each pass replaces the first "SLN(k)" of the whole text, which
// may be one that a character written back has just completed.
std::string SustituyeSlnPasoAPaso(const std::string& texto) {
  std::string s = texto;
  // The search restarts at the beginning after each replacement: "SLSLN(78)(65)" becomes "SLN(65)"
  // once N is written back, and then "A".
  for (std::size_t p = s.find("SLN"); p != std::string::npos; p = s.find("SLN")) {
    const std::size_t q = s.find(')', p);
    // Without this exit, q + 1 would wrap to 0 and the whole text would be appended again.
    if (q == std::string::npos) LanzaFallo(FalloArgumento);
    const std::string caracter = SustituyeSln(s.substr(p, q - p + 1));
    s = s.substr(0, p) + caracter + s.substr(q + 1);
  }
  return s;
}

TEST_F(MultivariableTest, SustituyeSlnComoPasoAPaso) {
  const char* casos[] = {
      "SLN(83)LN(65)",          // the S written back starts another variable
      "SLSLN(78)(65)",          // ... or ends one
      "SSLN(76)N(66)*SLN(67)",  // ... in the middle
      "SLN(83)SLN(76)SLN(78)(65)",
      "SLN(209)^2*SIN(SLN(65))+3*SLN(128512)",
      "2*SLN(65)-SLN(66)^3/(SLN(67)+1)",
      "SLN",
      "SLN(65",
      "SLN(65)*SLN(",
      "SLNX)",
      "SLN(0)",
      "SLN(1E3)",
      "ninguna",
      "S*L*N",
  };
  for (const char* c : casos) {
    std::string esperado, obtenido;
    const int codigoEsperado = CodigoDe([&] { esperado = SustituyeSlnPasoAPaso(c); });
    const int codigo = CodigoDe([&] { obtenido = SustituyeSln(c); });
    // A call that throws leaves its string empty, so for failing texts only the codes tell the two
    // routes apart.
    EXPECT_EQ(codigo, codigoEsperado) << c;
    EXPECT_EQ(obtenido, esperado) << c;
  }
}

// B*T is 66*84 and H*M is 72*77, hence the shared 5544.
TEST_F(MultivariableTest, DesarrollosEnVariasLetras) {
  const struct {
    const char *entrada, *completo, *simplificado;
  } casos[] = {
      {"(A+B)^2", "2*A*B+A^2+B^2", "(A+B)^2"},
      {"X^2+Y^2", "X^2+Y^2", "(X)^2+(Y)^2"},
      {"(A+B)^C", "(A+B)^C", "(A+B)^(C)"},
      {"2E5*B", "200000*B", "200000*B"},
      {"B*T+H*M", "B*T+H*M", "B*T+H*M"},  // equal as constants (5544), different as products
      {"(A-B)*(A+B)", "A^2-B^2", "(A-B)*(A+B)"},
  };
  for (const auto& c : casos) {
    const std::string texto = SustituyeVariables(c.entrada);
    EXPECT_EQ(SustituyeSln(Desarrolla(cal, texto, DesarrolloCompleto, true)), c.completo) << c.entrada;
    EXPECT_EQ(SustituyeSln(Desarrolla(cal, texto, DesarrolloSimplificado, true)), c.simplificado) << c.entrada;
  }
}

}  // namespace
