// Numbers of the polynomial texts without their text: the value a number reads back as once it is
// written with TextoNumero, and the length of that text. Long division and the greatest common
// divisor keep their terms in this form between their steps and write text once, at the end.
#pragma once

namespace dorvalis {

struct NumeroEscrito {
  double valor = 0;  // ValorDecimal(TextoNumero(v)): v to 15 significant digits
  int largo = 1;     // TextoNumero(v).size()
};

// The number v as its text would read back, without building the text. Non-finite values are
// the overflow failure, as TextoNumero makes them. Writing the result again gives the same text:
// TextoNumero(Escrito(v).valor) == TextoNumero(v).
NumeroEscrito Escrito(double v);

// Redondea(v, decimales) with the powers of ten computed once: the same bits, for the many
// coefficients of one division.
class Redondeo {
 public:
  explicit Redondeo(int decimales);
  double operator()(double valor) const;

 private:
  double arriba_, abajo_;
};

}  // namespace dorvalis
