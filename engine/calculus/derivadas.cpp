/*
 * Derives and compiles on demand, the second derivative coming from the first's stored text, so
 * asking for it fills both texts.
 */
#include "engine/calculus/derivadas.h"

#include "engine/derivative/deriva.h"

namespace dorvalis {

const std::string& DerivadasFuncion::TextoPrimera() {
  if (!textoPrimera_) textoPrimera_ = Deriva(texto_);
  return *textoPrimera_;
}

const std::string& DerivadasFuncion::TextoSegunda() {
  if (!textoSegunda_) textoSegunda_ = Deriva(TextoPrimera());
  return *textoSegunda_;
}

const FuncionCompilada& DerivadasFuncion::Compilada(Calculo& cal, std::optional<FuncionCompilada>& f,
                                                    const std::string& texto) {
  if (!f) f.emplace(texto);
  // A code of zero leaves an earlier error in cal untouched.
  if (f->CodigoCompilacion() != 0) cal.CodigoError = f->CodigoCompilacion();
  return *f;
}

}  // namespace dorvalis
