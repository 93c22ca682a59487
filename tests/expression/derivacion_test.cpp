// Each pass of the derivation alone: a text is translated and taken through the passes before
// it, and the steps the pass leaves are compared, as text, with the steps it must leave. Whether
// the steps still give the table's bits and codes is programa_test's matter.
#include <gtest/gtest.h>

#include <string>

#include "engine/expression/derivacion.h"
#include "engine/expression/pasos.h"
#include "engine/expression/programa.h"
#include "tests/expression/tabla_prueba.h"

using namespace dorvalis;
using prueba::Compila;
using namespace dorvalis::derivacion;

namespace {

// The steps of the text once the pass has run on what the passes before it left.
std::string Tras(const std::string& texto, const char* nombre) {
  Borrador b;
  EXPECT_TRUE(Traduce(Compila(texto), b)) << texto;
  for (const Pase& pase : Pases) {
    pase.corre(b);
    if (std::string(pase.nombre) == nombre) return TextoBorrador(b);
  }
  ADD_FAILURE() << "no hay pase " << nombre;
  return "";
}

struct Caso {
  const char* texto;
  const char* pasos;
};

void Comprueba(const char* pase, std::initializer_list<Caso> casos) {
  for (const Caso& c : casos) EXPECT_EQ(Tras(c.texto, pase), c.pasos) << pase << " en " << c.texto;
}

}  // namespace

// Constants stay in the steps that read them; a table that reads outside its registers is walked.
TEST(Derivacion, Traduce) {
  const Caso casos[] = {
      {"2*3+X", "v1 = Carga 2\nv2 = ProductoRK v1 3\nv3 = SumaRR v2 v0\nvalor v3\n"},
      {"SIN(2)", "v1 = Carga 0\nv2 = SumaRK v1 2\nv3 = Sin v2\nvalor v3\n"},
  };
  for (const Caso& c : casos) {
    Borrador b;
    ASSERT_TRUE(Traduce(Compila(c.texto), b));
    EXPECT_EQ(TextoBorrador(b), c.pasos) << c.texto;
  }
  TablaInstrucciones fuera;
  fuera.Instrucciones.push_back({0, OpSuma, 7, 1});
  fuera.NumInstrucciones = 1;
  fuera.Registros = {0, 1};
  Borrador b;
  EXPECT_FALSE(Traduce(fuera, b));
  EXPECT_TRUE(DerivaPrograma(fuera).Recorre);
}

TEST(Derivacion, PliegaConstantes) {
  Comprueba("PliegaConstantes",
            {
                {"2*3+X", "v3 = SumaKR 6 v0\nvalor v3\n"},
                {"X*(1+1)", "v3 = ProductoRK v0 2\nvalor v3\n"},
                {"SIN(2)", "valor 0.9092974268256817\n"},
                // A step on constants that fails is the program's end, wherever X is.
                {"LOG(0)+X", "Falla 5\nvalor 0\n"},
                // SLN of 0 draws a number at every run: it stays, with the zero it reads.
                {"SLN(0)*X", "v2 = Carga 0\nv3 = Sln v2\nv4 = ProductoRR v3 v0\nvalor v4\n"},
                {"SLN(1-1)", "v2 = Carga 0\nv3 = Sln v2\nvalor v3\n"},
            });
}

TEST(Derivacion, PotenciasEnteras) {
  if (!pasos::HayFma()) GTEST_SKIP() << "sin fma las potencias son las de std::pow";
  Comprueba("PotenciasEnteras", {
                                    {"X^3", "v1 = PotenciaEntera v0 3\nvalor v1\n"},
                                    {"X^64", "v1 = PotenciaEntera v0 64\nvalor v1\n"},
                                    {"X^65", "v1 = PotenciaRK v0 65\nvalor v1\n"},
                                    {"X^2.5", "v1 = PotenciaRK v0 2.5\nvalor v1\n"},
                                    {"X^0", "v1 = PotenciaRK v0 0\nvalor v1\n"},
                                });
}

TEST(Derivacion, QuitaRepetidos) {
  Comprueba("QuitaRepetidos",
            {
                {"SIN(X)+SIN(X)", "v1 = SumaKR 0 v0\nv3 = Sin v1\nv5 = SumaRR v3 v3\nvalor v5\n"},
                {"X*X-X*X", "v1 = ProductoRR v0 v0\nv3 = RestaRR v1 v1\nvalor v3\n"},
                // Two draws written alike are two draws.
                {"SLN(X)+SLN(X)", "v1 = SumaKR 0 v0\nv3 = Sln v1\nv4 = Sln v1\nv5 = SumaRR v3 v4\nvalor v5\n"},
            });
}

TEST(Derivacion, EncadenaPotencias) {
  if (!pasos::HayFma()) GTEST_SKIP() << "sin fma no hay cadena";
  Comprueba("EncadenaPotencias",
            {
                {"X^2+X^3", "v1 v2 = Escalera v0 2 3\nv3 = SumaRR v1 v2\nvalor v3\n"},
                // In the order of the exponents, wherever the powers were.
                {"X^3+X^3+X^2", "v3 v1 = Escalera v0 2 3\nv4 = SumaRR v1 v1\nv5 = SumaRR v4 v3\nvalor v5\n"},
                // A step between that can fail otherwise than by overflow keeps them apart.
                {"(X^2/X)+X^3",
                 "v1 = PotenciaEntera v0 2\nv2 = DivisionRR v1 v0\nv3 = PotenciaEntera v0 3\nv4 = SumaRR v2 v3\n"
                 "valor v4\n"},
                {"X^2*SQR(X)", "v1 = SumaKR 0 v0\nv2 = Sqr v1\nv3 = PotenciaEntera v0 2\nv4 = ProductoRR v3 v2\nvalor v4\n"},
            });
}

TEST(Derivacion, SumaProducto) {
  Comprueba("SumaProducto",
            {
                {"X+3*X", "v2 = SumaProducto v0 3 v0\nvalor v2\n"},
                {"X-3*X", "v2 = SumaProducto v0 -3 v0\nvalor v2\n"},
                {"3*X+LOG(X)", "v1 = SumaKR 0 v0\nv2 = Log v1\nv4 = SumaProducto v2 3 v0\nvalor v4\n"},
                // The logarithm, which can fail by its domain, comes between the product and the sum.
                {"(3*X)+LOG(X)", "v1 = ProductoKR 3 v0\nv2 = SumaKR 0 v0\nv3 = Log v2\nv4 = SumaRR v1 v3\nvalor v4\n"},
                {"X*3+1", "v1 = ProductoRK v0 3\nv2 = SumaRK v1 1\nvalor v2\n"},
            });
}

TEST(Derivacion, SenoCoseno) {
  Comprueba("SenoCoseno",
            {
                {"SIN(X)*COS(X)", "v1 = SumaKR 0 v0\nv3 v4 = SenoCoseno v1\nv5 = ProductoRR v3 v4\nvalor v5\n"},
                {"SIN(X)+COS(X+1)",
                 "v1 = SumaKR 0 v0\nv2 = SumaRK v0 1\nv3 = Sin v1\nv4 = Cos v2\nv5 = SumaRR v3 v4\nvalor v5\n"},
            });
}

TEST(Derivacion, SenoDeSuma) {
  Comprueba("SenoDeSuma", {
                              {"SIN(X+1)", "v2 = SenoDeSuma v0 1\nvalor v2\n"},
                              {"COS(1+X)", "v2 = CosenoDeSuma v0 1\nvalor v2\n"},
                              // The sum is read again.
                              {"SIN(X+1)*(X+1)", "v1 = SumaRK v0 1\nv3 = Sin v1\nv4 = ProductoRR v3 v1\nvalor v4\n"},
                              // A product by a constant, also with steps between that fail by
                              // overflow alone; one that can fail otherwise keeps them apart.
                              {"SIN(2*X)", "v2 = SenoDeProducto v0 2\nvalor v2\n"},
                              {"COS(X*3)/2+SIN(2*X)",
                               "v3 = SenoDeProducto v0 2\nv4 = CosenoDeProducto v0 3\nv5 = DivisionRK v4 2\n"
                               "v6 = SumaRR v5 v3\nvalor v6\n"},
                              {"SIN(2*X)*(2*X)", "v1 = ProductoKR 2 v0\nv3 = Sin v1\nv4 = ProductoRR v3 v1\nvalor v4\n"},
                              {"LOG(X)+COS(3*X)",
                               "v1 = SumaKR 0 v0\nv2 = ProductoKR 3 v0\nv3 = Log v1\nv4 = Cos v2\nv5 = SumaRR v3 v4\n"
                               "valor v5\n"},
                          });
}

TEST(Derivacion, UneSumas) {
  Comprueba("UneSumas",
            {
                {"X+X+X", "v2 = Suma 3\n  + v0\n  + v0\n  + v0\nvalor v2\n"},
                // X*X + (3*X - 1): the sum runs on from its partial result, its products inside.
                {"X*X+3*X-1", "v4 = Suma 3\n  + 3*v0\n  + -1\n  + v0*v0\nvalor v4\n"},
                {"(X+1)+LOG(X)+2",
                 "v1 = SumaRK v0 1\nv2 = SumaKR 0 v0\nv3 = Log v2\nv5 = Suma 3\n  + v1\n  + v3\n  + 2\nvalor v5\n"},
                // One step alone stays that step.
                {"X+1", "v1 = SumaRK v0 1\nvalor v1\n"},
                // A division by a constant other than zero fails by overflow alone; by zero it
                // closes the run.
                {"(X+1)+X/2+X", "v2 = DivisionRK v0 2\nv4 = Suma 4\n  + v0\n  + 1\n  + v2\n  + v0\nvalor v4\n"},
                {"(X+1)+X/0+X", "v1 = SumaRK v0 1\nv2 = DivisionRK v0 0\nv4 = Suma 3\n  + v1\n  + v2\n  + v0\nvalor v4\n"},
            });
}

// The last pass: registers, freed after their last use, and the program's text.
TEST(Derivacion, AsignaRegistros) {
  const Caso casos[] = {
      {"2+3", "valor 5\n"},
      {"LOG(0)+X", "Falla 5\nvalor 0\n"},
      {"SLN(0)*X", "r1 = Carga 0\nr2 = Sln r1\nr1 = ProductoRR r2 r0\nvalor r1\nazar\n"},
  };
  for (const Caso& c : casos) EXPECT_EQ(TextoPrograma(DerivaPrograma(Compila(c.texto))), c.pasos) << c.texto;
  if (!pasos::HayFma()) return;
  EXPECT_EQ(TextoPrograma(DerivaPrograma(Compila("SIN(X)*X^2+3*X-1"))),
            "r1 = SenoDeSuma r0 0\nr2 = PotenciaEntera r0 2\nr3 = Suma 3\n  + 3*r0\n  + -1\n  + r1*r2\nvalor r3\n");
  EXPECT_EQ(TextoPrograma(DerivaPrograma(Compila("7*X^7+6*X^6+5*X^5+4*X^4+3*X^3+2*X^2+X+0.1"))),
            "r1 r2 r3 r4 r5 r6 = Escalera r0 2 3 4 5 6 7\nr7 = Suma 8\n  + 7*r6\n  + 6*r5\n  + 5*r4\n  + 4*r3\n"
            "  + 3*r2\n  + 2*r1\n  + r0\n  + 0.1\nvalor r7\n");
  // Off, a pass leaves its steps: the same text without any pass.
  OpcionesDerivacion ninguno;
  for (const Pase& pase : Pases) ninguno.*pase.activo = false;
  EXPECT_EQ(TextoPrograma(DerivaPrograma(Compila("SIN(X)*X^2+3*X-1"), ninguno)),
            "r1 = SumaKR 0 r0\nr2 = Sin r1\nr1 = PotenciaRK r0 2\nr3 = ProductoRR r2 r1\nr1 = ProductoKR 3 r0\n"
            "r2 = RestaRK r1 1\nr1 = SumaRR r3 r2\nvalor r1\n");
}
