// The matrix, the elimination with its rounded zero test, consistency, leaders and solutions.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/linear/lineal_prueba.h"

namespace dorvalis::prueba {
namespace {

// Adds a matrix builder to the shared fixture. Rows and columns count from 1, and the last column
// is the right-hand side.
class Eliminacion : public LinealTest {
 protected:
  // A matrix from its rows; every column but the last is marked as a used variable.
  Matriz Crea(std::initializer_list<std::initializer_list<double>> filas) {
    // The width comes from the first row, so there must be at least one row and all must have the
    // same length.
    const auto columnas = static_cast<std::int16_t>(filas.begin()->size());
    Matriz m(static_cast<std::int16_t>(filas.size()), columnas);
    int r = 1;
    for (const auto& fila : filas) {
      int c = 1;
      for (double v : fila) m(r, c++) = v;
      ++r;
    }
    // Marks are only set here, not cleared, so a second matrix in the same test adds to those of
    // the first.
    for (int k = 1; k < columnas; ++k) sistema.VariableUsada[static_cast<std::size_t>(k)] = true;
    return m;
  }
};

TEST_F(Eliminacion, CargaMatrizSlnPlacesCoefficientsAndMovesConstants) {
  sistema.VariableUsada[1] = sistema.VariableUsada[2] = sistema.VariableUsada[4] = true;
  // Element 0 is a filler; the equations start at 1, which is why four strings give three rows.
  const Matriz m = CargaMatrizSln(sistema, {"", "2*SLN(1)+SLN(2)-3", "SLN(1)-SLN(2)+1.5", "-SLN(4)+SLN(1)*2"});
  ASSERT_EQ(m.Filas(), 3);
  ASSERT_EQ(m.Columnas(), 5);
  // Unknown 3 is unused but keeps its column of zeros, so the width is the highest index 4 plus
  // one. Constants change sign on their way to the right: -3 is stored as 3 and +1.5 as -1.5.
  const double esperado[3][5] = {{2, 1, 0, 0, 3}, {1, -1, 0, 0, -1.5}, {2, 0, 0, -1, 0}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(m(r, c), esperado[r - 1][c - 1]) << r << "," << c;
}

TEST_F(Eliminacion, WorkedExample) {
  Matriz m = Crea({{2, 1, 3}, {1, -1, -1.5}});
  // Half of row 1 taken from row 2 leaves 0, -1.5, -3. Then -2/3 of row 2 taken from row 1 clears
  // its second column and leaves 3 - 2 = 1 on the right. The pivots stay 2 and -1.5, so the
  // solutions are 1/2 and -3/-1.5 = 2.
  EliminaSln(cal, sistema, m);
  EXPECT_EQ(m(2, 1), 0);
  EXPECT_EQ(m(2, 2), -1.5);
  EXPECT_EQ(m(2, 3), -3);
  EXPECT_EQ(m(1, 1), 2);  // the pivot row is never scaled
  // The factor 2/3 has no exact double, so this entry may keep a tiny residue.
  EXPECT_LT(std::abs(m(1, 2)), 1e-15);
  EXPECT_NEAR(m(1, 3), 1, 1e-15);
  EXPECT_EQ(DevEcuacionIncompatibleSln(cal, m), 0);
  std::int16_t p = 0;
  ASSERT_TRUE(EsLiderSln(cal, 1, p, m));
  EXPECT_EQ(p, 1);
  ASSERT_TRUE(EsLiderSln(cal, 2, p, m));
  EXPECT_EQ(p, 2);
  EXPECT_EQ(DevSolucionSln(cal, m, 2, 2), "2");
  EXPECT_EQ(DevSolucionSln(cal, m, 1, 1), ".5");
}

TEST_F(Eliminacion, PivotIsTheFirstUnusedRowNotTheLargest) {
  Matriz m = Crea({{1, 1, 2}, {5, 1, 6}, {0, 3, 3}});
  std::int16_t p = 0;
  // Column 0 with the last argument true only resets the record of used rows; it finds no pivot
  // and returns false. That record lasts from call to call, so the order of the calls below
  // matters.
  EXPECT_FALSE(CoeficienteSln(cal, sistema, m, 0, p, true));
  ASSERT_TRUE(CoeficienteSln(cal, sistema, m, 1, p, false));
  EXPECT_EQ(p, 1);
  ASSERT_TRUE(CoeficienteSln(cal, sistema, m, 1, p, false));  // row 1 has served
  EXPECT_EQ(p, 2);
  // Rows 1 and 2 have both served, so only row 3 is left for column 2, and the next request finds
  // nothing.
  ASSERT_TRUE(CoeficienteSln(cal, sistema, m, 2, p, false));
  EXPECT_EQ(p, 3);
  EXPECT_FALSE(CoeficienteSln(cal, sistema, m, 2, p, false));
  EXPECT_FALSE(CoeficienteSln(cal, sistema, m, 0, p, true));  // a reset frees every row again
  ASSERT_TRUE(CoeficienteSln(cal, sistema, m, 1, p, false));
  EXPECT_EQ(p, 1);
}

TEST_F(Eliminacion, ZeroIsDecidedOnTheRoundedValue) {
  cal.CifrasRedondeo = 0;
  EXPECT_TRUE(EsCeroSln(cal, 0.4));
  // With no decimals -0.49 rounds to 0, while 0.5 rounds up to 1 and so is not zero. With eight
  // decimals the border lies between 4e-9 and 6e-9.
  EXPECT_TRUE(EsCeroSln(cal, -0.49));
  EXPECT_FALSE(EsCeroSln(cal, 0.5));
  EXPECT_FALSE(EsCeroSln(cal, -1e300));
  cal.CifrasRedondeo = 8;
  EXPECT_TRUE(EsCeroSln(cal, 4e-9));
  EXPECT_FALSE(EsCeroSln(cal, 6e-9));
  EXPECT_FALSE(EsCeroSln(cal, 0.4));

  // 0.4 is no pivot with 0 decimals: row 2 pivots column 1.
  cal.CifrasRedondeo = 0;
  Matriz m = Crea({{0.4, 1, 1}, {1, 0, 2}});
  std::int16_t p = 0;
  CoeficienteSln(cal, sistema, m, 0, p, true);
  ASSERT_TRUE(CoeficienteSln(cal, sistema, m, 1, p, false));
  EXPECT_EQ(p, 2);
  // A row of coefficients 0.4 and right-hand side 1 is 0 = 1; a right-hand side 0.4 is 0 = 0.
  EXPECT_EQ(DevEcuacionIncompatibleSln(cal, Crea({{1, 0, 1}, {0.4, 0.4, 1}})), 2);
  EXPECT_EQ(DevEcuacionIncompatibleSln(cal, Crea({{1, 0, 1}, {0.4, 0.4, 0.4}})), 0);
}

TEST_F(Eliminacion, InconsistentAndDependentRows) {
  Matriz incompatible = Crea({{1, 1, 1}, {1, 1, 2}, {1, 1, 3}});
  EliminaSln(cal, sistema, incompatible);
  // Rows 2 and 3 become 0 = 1 and 0 = 2; the first inconsistent row is the one reported.
  EXPECT_EQ(DevEcuacionIncompatibleSln(cal, incompatible), 2);

  Matriz dependiente = Crea({{1, 1, 1}, {2, 2, 2}});
  EliminaSln(cal, sistema, dependiente);
  EXPECT_EQ(DevEcuacionIncompatibleSln(cal, dependiente), 0);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(dependiente(2, c), 0);
  std::int16_t p = 0;
  EXPECT_FALSE(EsLiderSln(cal, 2, p, dependiente));
  // Row 2 cancels completely, so unknown 2 has no leader and stays as a free term in the solution
  // of unknown 1.
  EXPECT_EQ(DevSolucionSln(cal, dependiente, 1, 1), "1-SLN(2)");
}

TEST_F(Eliminacion, LeadersInOnePassMatchEsLiderSln) {
  // These shapes put leaders out of step with the rows. In the second matrix column 2 has no
  // pivot, column 3 finds its own in row 3 and column 4 in row 2; the third has dependent rows.
  const std::vector<Matriz> matrices = {
      Crea({{0, 0, 1, 1}}),
      Crea({{1, 2, 3, 4, 5}, {2, 4, 6, 9, 1}, {0, 0, 1, 1, 1}}),
      Crea({{0, 1, 1, 2}, {0, 2, 2, 4}, {1, 0, 1, 0}, {1, 1, 2, 2}}),
  };
  // Taken by value, because the elimination works in place and the list is const.
  for (Matriz m : matrices) {
    EliminaSln(cal, sistema, m);
    const std::vector<std::int16_t> lideres = DevLideresSln(cal, m);
    ASSERT_EQ(lideres.size(), static_cast<std::size_t>(m.Incognitas()) + 1);
    for (std::int16_t k = 1; k <= m.Incognitas(); ++k) {
      std::int16_t p = 0;
      const bool lider = EsLiderSln(cal, k, p, m);
      // Entry k holds the row that unknown k leads, or 0 when it is free; slot 0 is a filler.
      EXPECT_EQ(lideres[static_cast<std::size_t>(k)], lider ? p : 0) << k;
    }
  }
}

TEST_F(Eliminacion, FreeVariablesEnterTheSolutions) {
  // X(1) + 2 X(2) + 3 X(4) = 5 with X(3) unused: X(2), X(3), X(4) free.
  Matriz m = Crea({{1, 2, 0, 3, 5}});
  // This must follow Crea, which marks every unknown as used.
  sistema.VariableUsada[3] = false;
  EliminaSln(cal, sistema, m);
  const std::vector<std::int16_t> lideres = DevLideresSln(cal, m);
  EXPECT_EQ(lideres, (std::vector<std::int16_t>{0, 1, 0, 0, 0}));
  EXPECT_EQ(DevSolucionSln(cal, m, 1, 1), "5-2*SLN(2)-3*SLN(4)");
}

// Dividing in the text would round the pivot and the coefficients first: -.333333333333333 is
// read as 0 minus it, which rounds it to -.33333333, and 7/3 / (-1/3) came out -7.00000007.
TEST_F(Eliminacion, EachSolutionIsRoundedOnce) {
  struct Caso {
    std::vector<double> fila;
    const char* solucion;
  };
  const Caso casos[] = {
      {{-1.0 / 3, 7.0 / 3}, "-7"},
      {{1.0 / 3, 7.0 / 9, 7.0 / 3}, "7-2.33333333*SLN(2)"},
      {{1e-5, 1}, "100000"},
      {{3, 1e-17, 1e-16}, "0"},         // residues vanish, the constant too
      {{1, 4e-9, 2}, "2"},
      {{1, 6e-9, 2}, "2-1E-08*SLN(2)"},
  };
  for (const auto& caso : casos) {
    // The row is filled by hand and not eliminated, so the solution has to divide by a pivot other
    // than 1. In the second case 7/9 over 1/3 is 7/3, printed with eight decimals as 2.33333333.
    const auto columnas = static_cast<std::int16_t>(caso.fila.size());
    Matriz m(1, columnas);
    for (int c = 1; c <= columnas; ++c) m(1, c) = caso.fila[static_cast<std::size_t>(c) - 1];
    EXPECT_EQ(DevSolucionSln(cal, m, 1, 1), caso.solucion) << caso.solucion;
  }
}

TEST_F(Eliminacion, OverflowInTheEliminationIsAFailure) {
  // The factor 1e300 / 1e-8 = 1e308 still fits a double, but its product with 1e10 does not.
  Matriz m = Crea({{1e-8, 1e10, 1}, {1e300, 1, 1}});
  EXPECT_EQ(CodigoFallo([&] { EliminaSln(cal, sistema, m); }), FalloDesbordamiento);
}

TEST_F(Eliminacion, AsManyEquationsAsTheCountersAllow) {
  sistema.VariableUsada[1] = true;
  // Without the filler these are 32767 equations, the largest 16-bit signed count; the one pushed
  // later makes 32768.
  std::vector<std::string> ecuaciones(32768, "2*SLN(1)-2");
  ecuaciones[0] = "";
  Matriz m = CargaMatrizSln(sistema, ecuaciones);
  ASSERT_EQ(m.Filas(), 32767);
  EliminaSln(cal, sistema, m);
  EXPECT_EQ(DevEcuacionIncompatibleSln(cal, m), 0);
  EXPECT_EQ(DevLideresSln(cal, m), (std::vector<std::int16_t>{0, 1}));
  EXPECT_EQ(DevSolucionSln(cal, m, 1, 1), "1");

  ecuaciones.push_back("2*SLN(1)-2");
  // Here the loading itself fails, before there is a matrix to eliminate.
  EXPECT_EQ(CodigoFallo([&] { CargaMatrizSln(sistema, ecuaciones); }), FalloDesbordamiento);
}

}  // namespace
}  // namespace dorvalis::prueba
