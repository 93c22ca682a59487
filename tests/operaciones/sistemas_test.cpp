// "Resolver sistema lineal" through the workbench, as the menu runs it.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "operaciones/registro.h"
#include "operaciones/sistemas.h"
#include "tests/linear/lineal_prueba.h"

namespace dorvalis::prueba {
namespace {

class Operacion : public LinealTest {
 protected:
  // Runs the operation on the text and answers what it appended.
  std::string Ejecuta(const std::string& texto) {
    caja.PonTexto(texto);
    EjecutaInstrucciones(mesa, "Resolver sistema lineal");
    const std::string final = caja.Texto();
    EXPECT_EQ(final.compare(0, texto.size(), texto), 0) << "the text was not only appended to";
    return final.substr(std::min(texto.size(), final.size()));
  }

  // The values of "'X(k)=v" answer lines, element k for X(k); NaN where the line is missing.
  static std::vector<double> Soluciones(const std::string& respuesta, int n) {
    std::vector<double> x(static_cast<std::size_t>(n) + 1, std::nan(""));
    for (int k = 1; k <= n; ++k) {
      const std::string marca = std::string(CRLF) + "'X(" + std::to_string(k) + ")=";
      const auto p = respuesta.find(marca);
      if (p == std::string::npos) continue;
      const auto inicio = p + marca.size();
      const std::string valor = respuesta.substr(inicio, respuesta.find('\r', inicio) - inicio);
      if (NumeroValido(valor, 0, 0)) x[static_cast<std::size_t>(k)] = ValorDecimal(valor);
    }
    return x;
  }
};

// Square systems of full rank (A = P L U with unit triangular factors, so det A = ±1) and known
// integer solutions; each answer is substituted back into the equations.
TEST_F(Operacion, RandomSquareSystemsSolveAndSubstituteBack) {
  std::mt19937 azar(20261218);
  for (int ronda = 0; ronda < 40; ++ronda) {
    const int n = 1 + static_cast<int>(azar() % 8);
    std::uniform_int_distribution<int> pequeno(-2, 2), solucion(-9, 9);
    std::vector<std::vector<double>> l(n, std::vector<double>(n, 0)), u = l, a = l;
    for (int i = 0; i < n; ++i) {
      l[i][i] = u[i][i] = 1;
      for (int j = 0; j < i; ++j) l[i][j] = pequeno(azar);
      for (int j = i + 1; j < n; ++j) u[i][j] = pequeno(azar);
    }
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k) a[i][j] += l[i][k] * u[k][j];
    std::shuffle(a.begin(), a.end(), azar);
    std::vector<double> x(n), b(n, 0);
    for (auto& v : x) v = solucion(azar);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) b[i] += a[i][j] * x[j];

    // Each equation as typed: terms with their signs, and now and then the sides swapped.
    std::string texto;
    for (int i = 0; i < n; ++i) {
      std::string izquierda;
      for (int j = 0; j < n; ++j) {
        if (a[i][j] == 0) continue;
        izquierda += (a[i][j] < 0 ? "-" : izquierda.empty() ? "" : "+") + TextoNumero(std::abs(a[i][j])) +
                     "*X(" + std::to_string(j + 1) + ")";
      }
      const std::string derecha = TextoNumero(b[i]);
      texto += (i ? CRLF : "") + (azar() % 3 == 0 ? derecha + "=" + izquierda : izquierda + "=" + derecha);
    }

    servicios.Olvida();
    const std::string respuesta = Ejecuta(texto);
    ASSERT_TRUE(servicios.mensajes.empty()) << texto << "\n" << servicios.Textos()[0];
    ASSERT_EQ(respuesta.rfind(std::string(CRLF) + CRLF + "'Soluciones halladas :" + CRLF, 0), 0u) << texto;
    const std::vector<double> hallada = Soluciones(respuesta, n);
    for (int j = 0; j < n; ++j) EXPECT_EQ(hallada[static_cast<std::size_t>(j) + 1], x[j]) << texto;
    for (int i = 0; i < n; ++i) {
      double suma = 0;
      for (int j = 0; j < n; ++j) suma += a[i][j] * hallada[static_cast<std::size_t>(j) + 1];
      EXPECT_NEAR(suma, b[i], 1e-9) << texto << "\nequation " << i + 1;
    }
  }
}

TEST_F(Operacion, TwoHundredFiftySixUnknowns) {
  // X(i) - X(i+1) = -1 and X(256) = 256, listed from the last equation up: X(i) = i.
  std::string texto = "X(256)=256";
  for (int i = 255; i >= 1; --i)
    texto += std::string(CRLF) + "X(" + std::to_string(i) + ")-X(" + std::to_string(i + 1) + ")=-1";
  const std::string respuesta = Ejecuta(texto);
  EXPECT_TRUE(servicios.mensajes.empty());
  const std::vector<double> x = Soluciones(respuesta, 256);
  for (int k = 1; k <= 256; ++k) EXPECT_EQ(x[static_cast<std::size_t>(k)], k) << k;
  EXPECT_TRUE(respuesta.ends_with(std::string(CRLF) + "'X(2)=2" + CRLF + "'X(1)=1" + CRLF));
}

TEST_F(Operacion, ARefusedLineIsSelectedAndNothingIsSolved) {
  const std::string texto = std::string("2*X(1)+X(2)=3") + CRLF + "'comentario" + CRLF + "X(1)*X(2)=1" + CRLF +
                            "X(1)=2=3";
  EXPECT_EQ(Ejecuta(texto), "");
  EXPECT_EQ(servicios.Textos(), std::vector<std::string>{
                                    "Se ha hallado una expresión que no es una ecuación lineal o esta no tiene solución"});
  EXPECT_EQ(caja.TextoSeleccionado(), "X(1)*X(2)=1");
  EXPECT_EQ(cal.FuncionAdicional, "");
}

TEST_F(Operacion, AFailureDuringTheReadingEndsThroughTheTrap) {
  EXPECT_EQ(Ejecuta(std::string("X(1)=1") + CRLF + "X(2)=LOG(0)"), "");
  ASSERT_EQ(servicios.mensajes.size(), 1u);
  EXPECT_EQ(servicios.mensajes[0].clase, ClaseMensaje::Error);
  EXPECT_EQ(cal.FuncionAdicional, "");
}

}  // namespace
}  // namespace dorvalis::prueba
