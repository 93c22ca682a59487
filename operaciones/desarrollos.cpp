/*
 * Runs the four expansion operations through two drivers, which take the complete or the
 * simplified engine as a function pointer. A driver loads the data line, compiles it to an
 * instruction table, lets the engine overwrite the text with the expansion and appends that text
 * to the answer. The driver for several variables gets its text from CargaFuncionMultivariable and
 * passes the result through SustituyeSln before it is shown.
 */
#include "operaciones/desarrollos.h"

#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/symbolic/desarrollo.h"
#include "engine/symbolic/multivariable.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

void DesarrollaFuncion(Mesa& mesa, void (*motor)(Calculo&, const TablaInstrucciones&, std::string&)) {
  // The line breaks go first, so they stay also when the data are refused.
  AnadeRespuesta(mesa, std::string(CRLF) + CRLF);
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 1)) return;
  std::string s = datos[1];
  // The table is compiled from s before the engine starts, so the engine can overwrite s with its
  // result.
  motor(mesa.cal, CompilaTabla(mesa.cal, s), s);
  if (mesa.cal.CodigoError == 0) {
    AnadeRespuesta(mesa, "'Desarrollo :" + s);
  } else {
    // mesa.cal outlasts this call, so the code is set back to 0 here; the answer keeps just the
    // line breaks.
    mesa.cal.CodigoError = 0;
  }
}

void DesarrollaMultivariable(Mesa& mesa, void (*motor)(Calculo&, const TablaInstrucciones&, std::string&)) {
  std::string s;
  bool ok = false;
  CargaFuncionMultivariable(mesa, s, ok);
  if (!ok) return;
  motor(mesa.cal, CompilaTabla(mesa.cal, s), s);
  AnadeRespuesta(mesa, std::string(CRLF) + CRLF);
  AnadeRespuesta(mesa, "'Desarrollo : " + SustituyeSln(s));
}

// Sintaxis accepts "SLN(" only while this lives, whichever way the check ends.
class AdmiteSln {
 public:
  explicit AdmiteSln(Calculo& cal) : cal_(cal) { cal_.FuncionAdicional = "SLN("; }
  // Clears the field instead of restoring an earlier value, so two of these must not overlap on
  // one Calculo.
  ~AdmiteSln() { cal_.FuncionAdicional.clear(); }
  AdmiteSln(const AdmiteSln&) = delete;
  AdmiteSln& operator=(const AdmiteSln&) = delete;

 private:
  Calculo& cal_;
};

}  // namespace

void ResolverDesarrolloCompleto(Mesa& mesa) { DesarrollaFuncion(mesa, DesarrolloCompleto); }
void ResolverDesarrolloSimplificado(Mesa& mesa) { DesarrollaFuncion(mesa, DesarrolloSimplificado); }
void ResolverDesarrolloCompletoMultivariable(Mesa& mesa) { DesarrollaMultivariable(mesa, DesarrolloCompleto); }
void ResolverDesarrolloSimplificadoMultivariable(Mesa& mesa) { DesarrollaMultivariable(mesa, DesarrolloSimplificado); }

void CargaFuncionMultivariable(Mesa& mesa, std::string& s, bool& ok) {
  ok = false;
  if (mesa.txtSalida == nullptr) return;
  LeeTextBox(mesa, *mesa.txtSalida, mesa.LineasDatos);
  // Data lines count from index 1: a size of 2 gives 1 line, and an empty vector gives -1, which
  // ends in the lineas < 1 branch.
  const auto lineas = static_cast<long>(mesa.LineasDatos.size()) - 1;
  if (lineas == 1) {
    const std::string linea = mesa.LineasDatos[1];
    s = SustituyeVariables(linea);
    bool aceptada;
    Diagnosticos diagnosticos;
    {
      AdmiteSln admite(mesa.cal);
      aceptada = Sintaxis(mesa.cal, s, diagnosticos);
    }
    MuestraDiagnosticos(diagnosticos);
    if (aceptada) ok = true;
    else SeleccionaLinea(mesa, *mesa.txtSalida, linea);
  } else if (lineas < 1) {
    Aviso(std::string("Se esperaba una función multivariable del tipo ") +
          "f(...,x,y,z,...,s), por ejemplo :(a+b)^2*(x-y)");
  } else {
    MensajeSimple("Se esperaba unas sola línea de datos");
  }
}

}  // namespace dorvalis
