/*
 * Runs the whole-number operations by name through a workbench whose text box lives in memory, and
 * checks both what each appends to the text and which message boxes it shows. The tests hand
 * tables of cases to one fixture routine, which clears the recorded messages, sets the decimal
 * separator and refills the box before each run. The cases lean on the edges: zero, halves,
 * results too large, and the widest range of primes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "operaciones/enteros.h"
#include "operaciones/registro.h"
#include "platform/consola/caja_memoria.h"
#include "platform/prueba/servicios_grabados.h"
#include "workbench/mesa.h"

namespace dorvalis {
namespace {

const std::string Rango = "La diferencia máxima permitida entre los valores es de 25000 unidades "
                          "utilize diferencias más pequeñas y halle lo números en varias veces";
const std::string Cero = "No está permitido el número cero";

// One run and all it may leave behind. An empty anadido means the text must stay untouched, and an
// empty mensajes that no box may appear; refused data has the first and one message.
struct CasoOperacion {
  const char* operacion;
  std::string texto;
  std::string anadido;               // what the operation appends to the text
  std::vector<std::string> mensajes;  // texts of the boxes, in order (prefixes for failures)
  // Set again for each case, so the comma of one row does not reach the next.
  std::string separador = ".";
};

class OperacionesEnteros : public ::testing::Test {
 protected:
  void SetUp() override {
    mesa.txtSalida = &caja;
  }
  // The workbench holds only the address of a box that the fixture owns, so it is detached before
  // the members are destroyed.
  void TearDown() override { mesa.txtSalida = nullptr; }

  void Comprueba(const CasoOperacion& c) {
    SCOPED_TRACE(std::string(c.operacion) + " on " + c.texto);
    servicios.Olvida();
    servicios.separador = c.separador;
    caja.PonTexto(c.texto);
    EjecutaInstrucciones(mesa, c.operacion);
    EXPECT_EQ(caja.Texto(), c.texto + c.anadido);
    const auto textos = servicios.Textos();
    // Stops here on a different count, because the loop below indexes both lists with the same i.
    ASSERT_EQ(textos.size(), c.mensajes.size());
    // Only as many characters as expected are compared, so a failure matches whatever description
    // follows "Tipo de error :".
    for (std::size_t i = 0; i < textos.size(); ++i) EXPECT_EQ(textos[i].substr(0, c.mensajes[i].size()), c.mensajes[i]);
  }

  ServiciosGrabados servicios;
  CajaMemoria caja;
  Mesa mesa;
};

TEST_F(OperacionesEnteros, GcdAndLcm) {
  // Decimals have common divisors too: 9.69907 and 2 are 969907 and 200000 hundred-thousandths,
  // which share only 1, hence 1E-05. In the last row the multiple, 3E200, fits a double, but the
  // product of the two numbers, 3E400, does not.
  const CasoOperacion casos[] = {
      {"Hallar máximo común divisor", "12,18", "\r\n\r\n'Máximo común divisor hallado :6", {}},
      {"Hallar mínimo común múltiplo", "12\r\n18", "\r\n\r\n'Mínimo común múltiplo hallado :36", {}},
      {"Hallar máximo común divisor", "0.5,0.75", "\r\n\r\n'Máximo común divisor hallado :0,25", {}, ","},
      {"Hallar máximo común divisor", "9.69907,2", "\r\n\r\n'Máximo común divisor hallado :1E-05", {}},
      {"Hallar mínimo común múltiplo", "-7", "\r\n\r\n'Mínimo común múltiplo hallado :-7", {}},
      {"Hallar mínimo común múltiplo", "0,0", "", {"Se produjo el error número :11. Tipo de error :"}},
      {"Hallar mínimo común múltiplo", "1" + std::string(200, '0') + ",3" + std::string(200, '0'), "",
       {"Se produjo el error número :6. Tipo de error :"}},
  };
  for (const auto& c : casos) Comprueba(c);
}

TEST_F(OperacionesEnteros, DivisorsAndFactorsOfWhatRoundsToZeroOrOverflows) {
  // Data is rounded to a whole number first: .4 gives 0, 12.5 gives 12 = 2^2*3, and -3.5 gives -4,
  // with divisors 1, 2 and 4. -2147483648 has no positive counterpart in 32 bits.
  const CasoOperacion casos[] = {
      {"Hallar divisores", "0", "", {Cero}},
      // Not the text "0", but 0 once rounded: refused the same way instead of dividing forever.
      {"Hallar divisores", "-0", "", {Cero}},
      {"Hallar factores primos", ".4", "", {Cero}},
      {"Hallar divisores", "-2147483648", "", {"Se produjo el error número :6. Tipo de error :"}},
      {"Hallar factores primos", "12.5",  // halves to even
       "\r\n\r\n'Encontrados  2 factores primos, descomposición : \r\n'( 2^2)*(3)\r\n"
       "'(Sólo se muestran los factores primos positivos.)",
       {}},
      {"Hallar divisores", "-3.5",
       "\r\n\r\n'Se han hallado  3 divisores.\r\n'Divisores hallados :\r\n'1\r\n'2\r\n'4\r\n\r\n"
       "'(Sólo se muestran divisores positivos.)\r\n",
       {}},
  };
  for (const auto& c : casos) Comprueba(c);
}

TEST_F(OperacionesEnteros, PrimesRange) {
  // A range without primes is still an answer: the heading with count 0 and the closing note, with
  // no message.
  const std::string vacio = "\r\n\r\n'Hallados  0 primos :\r\n\r\n'(Sólo se muestran los primos positivos)";
  // The limits may come in either order. 2 to 25003 spans 25001, one more than allowed. The last
  // ranges stop just below 2147483647, which is prime and the largest 32-bit signed integer.
  const CasoOperacion casos[] = {
      {"Hallar números primos", "30,10",
       "\r\n\r\n'Hallados  6 primos :\r\n' 11\r\n' 13\r\n' 17\r\n' 19\r\n' 23\r\n' 29\r\n\r\n"
       "'(Sólo se muestran los primos positivos)",
       {}},
      {"Hallar números primos", "2,25003", "", {Rango}},
      {"Hallar números primos", "2147483640,2147483646", vacio, {}},
      {"Hallar números primos", "2147483644.5,2147483646.5", vacio, {}},  // 2147483644 .. 2147483646
  };
  for (const auto& c : casos) Comprueba(c);
  // The widest accepted range.
  servicios.Olvida();
  // 25002-2 is exactly 25000, the largest difference the message allows.
  caja.PonTexto("2,25002");
  EjecutaInstrucciones(mesa, "Hallar números primos");
  EXPECT_TRUE(servicios.mensajes.empty());
  EXPECT_NE(caja.Texto().find("'Hallados  2762 primos :\r\n' 2\r\n"), std::string::npos);
}

TEST_F(OperacionesEnteros, ConvertKeepsThePowerOfTenOfAOneDigitMantissa) {
  // 1E-8 stays a power of ten while 2.5 becomes 5/2; 969907/100000 is already in lowest terms.
  const CasoOperacion casos[] = {
      {"Convertir coeficientes a fracción continua", "0.00000001*X+2.5",
       "\r\n\r\n'Expresión convertida : \r\n(1E-8)*X+(5/2)", {}},
      {"Convertir coeficientes a fracción continua", "9.69907*X", "\r\n\r\n'Expresión convertida : \r\n(969907/100000)*X",
       {}},
  };
  for (const auto& c : casos) Comprueba(c);
}

}  // namespace
}  // namespace dorvalis
