#include "operaciones/desarrollos.h"

#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/symbolic/desarrollo.h"
#include "engine/symbolic/multivariable.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

void DesarrollaFuncion(void (*motor)(const TablaInstrucciones&, std::string&)) {
  // The line breaks go first, so they stay also when the data are refused.
  AnadeRespuesta(std::string(CRLF) + CRLF);
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(datos, 1)) return;
  std::string s = datos[1];
  motor(CompilaTabla(s), s);
  if (Expresion.CodigoError == 0) {
    AnadeRespuesta("'Desarrollo :" + s);
  } else {
    Expresion.CodigoError = 0;
  }
}

void DesarrollaMultivariable(void (*motor)(const TablaInstrucciones&, std::string&)) {
  std::string s;
  bool ok = false;
  CargaFuncionMultivariable(s, ok);
  if (!ok) return;
  motor(CompilaTabla(s), s);
  AnadeRespuesta(std::string(CRLF) + CRLF);
  AnadeRespuesta("'Desarrollo : " + SustituyeSln(s));
}

// Sintaxis accepts "SLN(" only while this lives, whichever way the check ends.
struct AdmiteSln {
  AdmiteSln() { Expresion.FuncionAdicional = "SLN("; }
  ~AdmiteSln() { Expresion.FuncionAdicional.clear(); }
  AdmiteSln(const AdmiteSln&) = delete;
  AdmiteSln& operator=(const AdmiteSln&) = delete;
};

}  // namespace

void ResolverDesarrolloCompleto() { DesarrollaFuncion(DesarrolloCompleto); }
void ResolverDesarrolloSimplificado() { DesarrollaFuncion(DesarrolloSimplificado); }
void ResolverDesarrolloCompletoMultivariable() { DesarrollaMultivariable(DesarrolloCompleto); }
void ResolverDesarrolloSimplificadoMultivariable() { DesarrollaMultivariable(DesarrolloSimplificado); }

void CargaFuncionMultivariable(std::string& s, bool& ok) {
  ok = false;
  if (Mesa.txtSalida == nullptr) return;
  LeeTextBox(*Mesa.txtSalida, Mesa.LineasDatos);
  const auto lineas = static_cast<long>(Mesa.LineasDatos.size()) - 1;
  if (lineas == 1) {
    const std::string linea = Mesa.LineasDatos[1];
    s = SustituyeVariables(linea);
    bool aceptada;
    Diagnosticos diagnosticos;
    {
      AdmiteSln admite;
      aceptada = Sintaxis(s, diagnosticos);
    }
    MuestraDiagnosticos(diagnosticos);
    if (aceptada) ok = true;
    else SeleccionaLinea(*Mesa.txtSalida, linea);
  } else if (lineas < 1) {
    Aviso(std::string("Se esperaba una función multivariable del tipo ") +
          "f(...,x,y,z,...,s), por ejemplo :(a+b)^2*(x-y)");
  } else {
    MensajeSimple("Se esperaba unas sola línea de datos");
  }
}

}  // namespace dorvalis
