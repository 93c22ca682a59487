#include "operaciones/desarrollos.h"

#include <vector>

#include "engine/expression/expresion.h"
#include "engine/symbolic/desarrollo.h"
#include "engine/symbolic/multivariable.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

void DesarrollaFunción(void (*motor)(std::string&)) {
  // The line breaks go first, so they stay also when the data are refused.
  AñadeRespuesta(std::string(CRLF) + CRLF);
  std::vector<std::string> datos{""};
  if (!CargaDatosFunción(datos, 1)) return;
  std::string s = datos[1];
  CompilaExpresión(s);
  motor(s);
  if (Expresión.CódigoError == 0) {
    AñadeRespuesta("'Desarrollo :" + s);
  } else {
    Expresión.CódigoError = 0;
  }
}

void DesarrollaMultivariable(void (*motor)(std::string&)) {
  std::string s;
  bool ok = false;
  CargaFunciónMultivariable(s, ok);
  if (!ok) return;
  CompilaExpresión(s);
  motor(s);
  AñadeRespuesta(std::string(CRLF) + CRLF);
  AñadeRespuesta("'Desarrollo : " + SustituyeSln(s));
}

// Sintaxis accepts "SLN(" only while this lives, whichever way the check ends.
struct AdmiteSln {
  AdmiteSln() { Expresión.FunciónAdicional = "SLN("; }
  ~AdmiteSln() { Expresión.FunciónAdicional.clear(); }
  AdmiteSln(const AdmiteSln&) = delete;
  AdmiteSln& operator=(const AdmiteSln&) = delete;
};

}  // namespace

void ResolverDesarrolloCompleto() { DesarrollaFunción(DesarrolloCompleto); }
void ResolverDesarrolloSimplificado() { DesarrollaFunción(DesarrolloSimplificado); }
void ResolverDesarrolloCompletoMultivariable() { DesarrollaMultivariable(DesarrolloCompleto); }
void ResolverDesarrolloSimplificadoMultivariable() { DesarrollaMultivariable(DesarrolloSimplificado); }

void CargaFunciónMultivariable(std::string& s, bool& ok) {
  ok = false;
  if (Mesa.txtSalida == nullptr) return;
  LeeTextBox(*Mesa.txtSalida, Mesa.LíneasDatos);
  const auto líneas = static_cast<long>(Mesa.LíneasDatos.size()) - 1;
  if (líneas == 1) {
    const std::string línea = Mesa.LíneasDatos[1];
    s = SustituyeVariables(línea);
    bool aceptada;
    {
      AdmiteSln admite;
      aceptada = Sintaxis(s);
    }
    if (aceptada) ok = true;
    else SeleccionaLínea(*Mesa.txtSalida, línea);
  } else if (líneas < 1) {
    Aviso(std::string("Se esperaba una función multivariable del tipo ") +
          "f(...,x,y,z,...,s), por ejemplo :(a+b)^2*(x-y)");
  } else {
    MensajeSimple("Se esperaba unas sola línea de datos");
  }
}

}  // namespace dorvalis
