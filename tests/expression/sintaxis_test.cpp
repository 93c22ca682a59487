/*
 * Runs tables of expression texts through the syntax check and compares the answer, the rewritten
 * text and the diagnostics with fixed expectations. Accepted texts come back normalised in the
 * same string, with signs folded and numbers rewritten; refused ones give one message with the
 * position of the character at fault. The fixture holds the Calculo whose settings, rounding
 * digits and an additional function, change what the check accepts or writes. The remaining tests
 * call the helpers directly: character counting, sign folding, the validators of single values,
 * constant evaluation and the key filter.
 */
#include <gtest/gtest.h>

#include "engine/expression/expresion.h"
#include "platform/prueba/servicios_grabados.h"

using namespace dorvalis;

namespace {

const char* const kLogica = "Error de lógica en la expresión, verifique la sintaxis";

// mensaje decides how a row is read: null means accepted, and then salida must be given, because
// it is compared with a std::string; otherwise salida is ignored and may be null.
struct CasoSintaxis {
  const char* entrada;
  const char* salida;   // normalised text when accepted
  const char* mensaje;  // nullptr when accepted
  // Accepted rows leave it out. The empty entry is refused with 0, as it has no character to point
  // at.
  int posicion = 0;     // the character the message points at, counted from 1 in the entry
};

class SintaxisTest : public ::testing::Test {
 protected:
  // Runs the check and compares the answer, the text and the only message it gives. The check
  // shows nothing itself: the recording services stay empty.
  void Comprueba(const CasoSintaxis& c) {
    // Works on a copy because Sintaxis rewrites its argument; c.entrada stays as typed for the
    // failure output.
    std::string texto = c.entrada;
    Diagnosticos diagnosticos;
    bool aceptado = Sintaxis(cal, texto, diagnosticos);
    EXPECT_EQ(aceptado, c.mensaje == nullptr) << c.entrada;
    if (c.mensaje == nullptr) {
      EXPECT_EQ(texto, c.salida) << c.entrada;
      EXPECT_TRUE(diagnosticos.empty()) << c.entrada;
    } else {
      // Comparing whole lists also fails on a second message. The inner parentheses keep the
      // commas within the braces from splitting the macro's arguments.
      EXPECT_EQ(diagnosticos, (Diagnosticos{{ClaseMensaje::Aviso, c.mensaje, c.posicion}})) << c.entrada;
    }
    // Holds for refused rows too, even a number out of range such as 1E400: the failure is told
    // through diagnosticos and leaves no code behind in cal.
    EXPECT_EQ(cal.CodigoError, 0);
    EXPECT_TRUE(servicios.mensajes.empty());
  }
  ServiciosGrabados servicios;
  Calculo cal;
};

}  // namespace

TEST(LongitudCaracteres, CadaByteInvalidoEsUnCaracter) {
  // Each byte that is not part of a valid UTF-8 sequence counts as one character: "\xE2\x82X"
  // gives 3, two for the cut sequence and one for X. The longer rows put multibyte or broken
  // sequences beyond the first eight bytes: 7 letters, ñ and 10 letters make 18. "\xFF\xFE" and
  // "a" are separate literals because a hex escape would otherwise swallow the a.
  const std::pair<std::string, int> casos[] = {
      {"", 0},
      {"X^2", 3},
      {"ñá\xE2\x82\xAC\xF0\x9F\x98\x80", 4},         // 2, 3 and 4 bytes
      {"\x80", 1},
      {std::string(1000, '\x80'), 1000},              // lone continuation bytes
      {"\xE2\x82", 2},                                 // cut short
      {"\xE2\x82X", 3},
      {"\xC0\xAF", 2},                                 // overlong
      {"\xED\xA0\x80", 3},                             // a surrogate
      {"\xF4\x90\x80\x80", 4},                         // past U+10FFFF
      {"\xFF\xFE" "a", 3},
      {"abcdefg" "ñ" "abcdefghij", 18},               // a character across eight bytes
      {std::string(21, 'a') + "\xE2\x82", 23},
      {std::string(16, 'a') + "€" + std::string(9, 'b'), 26},
  };
  for (const auto& [texto, caracteres] : casos) EXPECT_EQ(LongitudCaracteres(texto), caracteres) << texto;
}

TEST_F(SintaxisTest, PasosYMensajes) {
  // In the first row the leading + goes, 2E-3 becomes .002 and -- folds to +. Positions count
  // characters, not bytes. Parentheses must match in order, not just in number: "X)+(1" has one of
  // each and fails at 2. With two left open, as in "(SIN(X)+(1", the later one, at 9, is reported.
  const CasoSintaxis casos[] = {
      {"+2E-3*X--SIN(X)", ".002*X+SIN(X)", nullptr},
      {"", nullptr, "No ha escrito ninguna función o valor numérico ", 0},
      {"x", nullptr, "Error de sintáxis: 'x'", 1},
      {"2 X", nullptr, "Error de sintáxis: ' '", 2},
      {"SINX", nullptr, "Error de sintáxis: 'S'", 1},
      {"SLN(3)", nullptr, "Error de sintáxis: 'S'", 1},
      {"X*ñ", nullptr, "Error de sintáxis: 'ñ'", 3},
      {"X*\x80\x80\x80", nullptr, "Error de sintáxis: '\xEF\xBF\xBD'", 3},  // one invalid byte, as U+FFFD
      {"X*\xE2\x82", nullptr, "Error de sintáxis: '\xEF\xBF\xBD'", 3},  // a character cut short
      {"2E", nullptr, "Error de sintáxis: 'E'", 2},
      {"ARCSIN(X)+COSEC(X)+EXP(X)", "ARCSIN(X)+COSEC(X)+EXP(X)", nullptr},
      {"(X+1", nullptr, "Desequilibrio de paréntesis abiertos y cerrados", 1},
      {"X)+(1", nullptr, "Desequilibrio de paréntesis abiertos y cerrados", 2},
      {"(SIN(X)+(1", nullptr, "Desequilibrio de paréntesis abiertos y cerrados", 9},
      {"X+", nullptr, "No está permitido terminar con: +", 2},
      {"X.", nullptr, "No está permitido terminar con: .", 2},
      {"*X", nullptr, "No está permitido comenzar con:*", 1},
      {"-X", "-X", nullptr},
      {"+X", "X", nullptr},
      {"X--3", "X+3", nullptr},
      {"X+-3", "X-3", nullptr},
      {"2*+X", "2*X", nullptr},
      {"(+X)", "(X)", nullptr},
      {"2*-X", "2*-X", nullptr},
      {"X---+-3", "X+3", nullptr},
      {"1.5E-3", ".0015", nullptr},
      {"1E20", "1E+20", nullptr},
      {"3.141592653589*X", "3.14159265*X", nullptr},
      {"1E400", nullptr, "Un número de doble precisión está fuera del rango permitido", 1},
      {"X^.5", "X^.5", nullptr},
      {"0.5+00.25", ".5+.25", nullptr},
  };
  for (const auto& c : casos) Comprueba(c);
}

TEST_F(SintaxisTest, ErroresDeLogica) {
  // The position is the character that may not follow, or a point refused for what came before.
  const std::pair<const char*, int> casos[] = {
      {"2X", 2},   {"X2", 2},   {"XX", 2},    {"2(X)", 2},      {"(X)(X)", 4}, {"X(2)", 2},  {"1.2.3", 4},
      {"1.5D2.5", 6}, {"()", 2}, {"(D+1)", 2}, {"SIN(X)2", 7}, {"X^*2", 3},   {".X", 2},
  };
  for (const auto& [texto, posicion] : casos) Comprueba({texto, nullptr, kLogica, posicion});
  // The + is taken as the sign of an exponent, so what fails is the ending, with its own message
  // instead of kLogica.
  Comprueba({"2D+", nullptr, "No está permitido terminar con: +", 3});
}

// The checks after the signs fold and the numbers are rewritten point into the text as typed.
TEST_F(SintaxisTest, PosicionEnElTextoEscrito) {
  // In "X--+*2" the three signs fold to one, which would put the * third, yet 5 is expected, its
  // place in the entry. In the last row the number alone takes 13 characters as typed and is
  // shortened, and the X after the 2 is still reported at 20.
  const CasoSintaxis casos[] = {
      {"X--+*2", nullptr, kLogica, 5},
      {"+-+X2", nullptr, kLogica, 5},
      {"0.0000001+1E400", nullptr, "Un número de doble precisión está fuera del rango permitido", 11},
      {"X--0.25+1E999", nullptr, "Un número de doble precisión está fuera del rango permitido", 9},
      {"1.25000000000*X*+-2X", nullptr, kLogica, 20},
  };
  for (const auto& c : casos) Comprueba(c);
}

// Folding a leading sign must not leave an operator or an exponent marker at the start, which the
// compiler could not read.
TEST_F(SintaxisTest, RegresionSignoInicialQueDescubreUnOperador) {
  // The position counts the signs that were folded away: in "--/1" the / is reported at 3. For
  // "+E+3" the message names D although E was typed.
  const CasoSintaxis casos[] = {
      {"+*2", nullptr, "No está permitido comenzar con:*", 2},
      {"--/1", nullptr, "No está permitido comenzar con:/", 3},
      {"+E+3", nullptr, "No está permitido comenzar con:D", 2},
      {"++^X", nullptr, "No está permitido comenzar con:^", 3},
  };
  for (const auto& c : casos) Comprueba(c);
}

TEST_F(SintaxisTest, RedondeoConLasCifrasDelMomento) {
  // Two decimals: 0.005 rounds away from zero to .01, and likewise -0.005 to -.01. A value that
  // rounds to nothing is written 0, so "X*0.004" keeps a factor after the *, and 2.5 gets no
  // padding zero.
  cal.CifrasRedondeo = 2;
  const CasoSintaxis casos[] = {
      {"X*3.14159", "X*3.14", nullptr}, {"X*0.004", "X*0", nullptr}, {"2.5", "2.5", nullptr},
      {"0.005", ".01", nullptr},        {"-0.005", "-.01", nullptr},
  };
  for (const auto& c : casos) Comprueba(c);
}

TEST_F(SintaxisTest, FuncionAdicionalSoloMientrasEstaPuesta) {
  // The name is given with its opening parenthesis.
  cal.FuncionAdicional = "SLN(";
  Comprueba({"SLN(3)+2*SLN(65)", "SLN(3)+2*SLN(65)", nullptr});
  // The same Calculo is used again, so the check must look at FuncionAdicional on every call and
  // keep nothing from the one before.
  cal.FuncionAdicional.clear();
  Comprueba({"SLN(3)", nullptr, "Error de sintáxis: 'S'", 1});
}

// Pins the length limit from both sides: 32767 characters throw a FalloEjecucion, 32766 pass.
TEST_F(SintaxisTest, TextoDemasiadoLargoEsDesbordamiento) {
  std::string largo(32767, '1');
  try {
    SintaxisValida(cal, largo);
    // Reached only if nothing was thrown; without it a call that returned normally would pass
    // unnoticed.
    FAIL();
  } catch (const FalloEjecucion& f) {
    EXPECT_EQ(f.Codigo(), 6);
  }
  // 1 + 32764 + 1 = 32766. The limit applies to the text as given, before the run of signs folds
  // to a single +.
  std::string cabe = "X" + std::string(32764, '+') + "1";  // 32 766 characters still pass
  EXPECT_TRUE(SintaxisValida(cal, cabe));
  EXPECT_EQ(cabe, "X+1");
}

TEST(SimplificaSignos, Reglas) {
  // Folding needs no valid expression: "+" alone becomes empty and "-" stays. An even number of
  // minus signs gives +, which is then dropped at the start, after ( and after an operator, so
  // "+-+-X" ends as X while "X-+-3" ends as X+3. A minus after / or ^ stays, and so does the +
  // inside 1E+5.
  const struct { const char* entrada; const char* salida; } casos[] = {
      {"", ""}, {"+", ""}, {"-", "-"}, {"+-+-X", "X"}, {"X-+-3", "X+3"}, {"(++X)", "(X)"},
      {"2^+X", "2^X"}, {"2/-X", "2/-X"}, {"+(-X)", "(-X)"}, {"X+1-X^-2", "X+1-X^-2"},
      {"X*(-1)+2", "X*(-1)+2"}, {"3*X+(+2)", "3*X+(2)"}, {"1E+5-X", "1E+5-X"},
  };
  for (const auto& c : casos) EXPECT_EQ(SimplificaSignos(c.entrada), c.salida) << c.entrada;
}

TEST(Validadores, SignoCeroYOrden) {
  // Shared by all the calls below: each refusal appends one message and each acceptance none, so
  // the four EXPECT_FALSE lines match the four entries of the final list in order.
  Diagnosticos d;
  EXPECT_TRUE(NoNegativo("0", d));
  EXPECT_TRUE(NoNegativo("5", d));
  EXPECT_FALSE(NoNegativo("-1", d));
  EXPECT_FALSE(NoCero("0", d));
  // Zero is judged by its text, not its value: "0" is refused, while "0.0" and "00" pass.
  EXPECT_TRUE(NoCero("0.0", d));
  EXPECT_TRUE(NoCero("00", d));
  // The third argument picks the order wanted: 1 asks for the first number to be greater, 2 for it
  // to be less. Equal numbers fail both.
  EXPECT_TRUE(OrdenCorrecto("3", "2", 1, d));
  EXPECT_FALSE(OrdenCorrecto("2", "2", 1, d));
  EXPECT_FALSE(OrdenCorrecto("2", "2", 2, d));
  EXPECT_TRUE(OrdenCorrecto("1", "2", 2, d));
  EXPECT_TRUE(OrdenCorrecto("5", "2", 7, d));
  EXPECT_EQ(d, (Diagnosticos{{ClaseMensaje::Aviso, "No se permiten valores negativos"},
                             {ClaseMensaje::Aviso, "No está permitido el número cero"},
                             {ClaseMensaje::Aviso, "El primer número debe ser mayor que el segundo"},
                             {ClaseMensaje::Aviso, "El primer número debe ser menor que el segundo"}}));
}

TEST(Validadores, NumeroValido) {
  // The table keeps only the pointer from c_str(), so the string has to outlive the loop.
  static const std::string kEnorme(400, '9');  // beyond the double range
  // Bounds 0 and 0 mean no limits, since -5 passes with them; the empty text also passes then, but
  // not with 1 and 2. A decimal point needs a digit after it, not before: .5 is valid and 5. is
  // not. Exponents are refused.
  const struct { const char* texto; double inferior, superior; bool valido; } casos[] = {
      {"-5", 0, 0, true},  {".5", 0, 0, true},   {"+.5", 0, 0, true},  {"5.", 0, 0, false},
      {"-", 0, 0, false},  {"5-", 0, 0, false},  {"1E5", 0, 0, false}, {"", 1, 2, false},
      {"", 0, 0, true},    {"3", 2, 2147483647, true}, {"1", 2, 2147483647, false},
      {"1.5.", 0, 0, false}, {kEnorme.c_str(), 0, 0, false},
  };
  for (const auto& c : casos) EXPECT_EQ(NumeroValido(c.texto, c.inferior, c.superior), c.valido) << c.texto;
}

TEST(Validadores, EvaluaConstante) {
  Calculo cal;
  Diagnosticos d;
  // A successful evaluation replaces the text with its result, so texto is set again before each
  // call.
  std::string texto = "2*3+1";
  EXPECT_TRUE(EvaluaConstante(cal, texto, d));
  EXPECT_EQ(texto, "7");
  texto = "4*ATN(1)";
  EXPECT_TRUE(EvaluaConstante(cal, texto, d));
  // ATN(1) is a quarter of pi; the result is written with 15 significant digits.
  EXPECT_EQ(texto, "3.14159265358979");
  texto = "1/0";
  EXPECT_FALSE(EvaluaConstante(cal, texto, d));
  texto = "EXP(1)";
  EXPECT_FALSE(EvaluaConstante(cal, texto, d));
  texto = "(";
  EXPECT_FALSE(EvaluaConstante(cal, texto, d));
  EXPECT_EQ(d, (Diagnosticos{{ClaseMensaje::Aviso, "El argumento dado a la función está fuera de rango, pruebe otro valor"},
                             {ClaseMensaje::Aviso, "Este dato no admite la variable X"},
                             {ClaseMensaje::Aviso, "Desequilibrio de paréntesis abiertos y cerrados", 1}}));
  // The division by zero ended as a message, with no error code left for the next calculation.
  EXPECT_EQ(cal.CodigoError, 0);
}

// The filter only answers; the box beeps at a refused key.
TEST(Validadores, FiltraTecla) {
  // Present only to count beeps, which must stay at 0 after refused keys as well.
  ServiciosGrabados servicios;
  EXPECT_EQ(FiltraTecla(32), 0);
  EXPECT_EQ(FiltraTecla(9), 0);
  EXPECT_EQ(FiltraTecla(255), 0);
  EXPECT_EQ(FiltraTecla('a'), 'A');
  EXPECT_EQ(FiltraTecla(0xF1), 0xD1);  // ñ → Ñ
  // Capitals lie 0x20 below their small letters here, as 0xF1 and 0xD1 show; the same step from
  // 0xF7 would give 0xD7, the sign ×, so this code must be left out of the conversion.
  EXPECT_EQ(FiltraTecla(0xF7), 0xF7);  // ÷ has no capital
  EXPECT_EQ(FiltraTecla(8), 8);
  EXPECT_EQ(FiltraTecla(13), 13);
  EXPECT_EQ(FiltraTecla('+'), '+');
  EXPECT_EQ(servicios.pitidos, 0);
}
