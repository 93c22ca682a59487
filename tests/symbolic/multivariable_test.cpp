#include "engine/symbolic/multivariable.h"

#include "engine/symbolic/desarrollo.h"
#include "tests/symbolic/comun_prueba.h"

using namespace dorvalis;
using namespace dorvalis::prueba;

namespace {

class MultivariableTest : public SimbolicoTest {};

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
