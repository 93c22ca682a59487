// View model of the graph: window limits, conversions to the logical frame, displays, saved view.
#include <cmath>

#include "engine/expression/expresion.h"
#include "graph/grafica.h"

namespace dorvalis {

namespace {

void Escribe(CajaTexto* caja, const std::string& texto) {
  if (caja) caja->PonTexto(texto);
}

std::string TextoRedondeado(double valor) { return TextoRegional(Redondea(valor, Expresión.CifrasRedondeo)); }

}  // namespace

void Gráfica::FallaConversión(double divisor) {
  if (divisor == 0) LanzaFallo(FalloDivisiónCero);
  LanzaFallo(FalloDesbordamiento);
}

void Gráfica::ActualizaUnidadEjesXY() {
  UnidadX = Comprueba((MásX - MenosX) / 20, 20);
  UnidadY = Comprueba((MásY - MenosY) / 20, 20);
}

void Gráfica::ActualizaExtremos() {
  Escribe(txtMásX, "+X=" + TextoRedondeado(MásX));
  Escribe(txtMenosX, "-X=" + TextoRedondeado(MenosX));
  Escribe(txtMásY, "+Y=" + TextoRedondeado(MásY));
  Escribe(txtMenosY, "-Y=" + TextoRedondeado(MenosY));
}

void Gráfica::ActualizaX() { Escribe(txtX, "X=" + TextoRedondeado(PuntoX)); }

void Gráfica::ActualizaEjes() {
  if (!VisorFunciones) return;
  const double y0 = DevYlógico(0);
  const double x0 = DevXlógico(0);
  VisorFunciones->MueveForma(Forma::EjeX, -10, y0, 10, y0);
  VisorFunciones->MueveForma(Forma::EjeY, x0, -10, x0, 10);
}

void Gráfica::SalvaValores() { VistaGuardada = {MásX, MenosX, MásY, MenosY, PuntoX}; }

void Gráfica::RecuperaValores() {
  MásX = VistaGuardada[0];
  MenosX = VistaGuardada[1];
  MásY = VistaGuardada[2];
  MenosY = VistaGuardada[3];
  PuntoX = VistaGuardada[4];
}

void Gráfica::PonVistaPorDefecto() {
  MásX = 10;
  MenosX = -10;
  MásY = 10;
  MenosY = -10;
  UnidadX = UnidadY = 1;
  PuntoX = 0;
}

std::string TextoErrorInesperado(int código, const std::string& descripción) {
  return "Error inesperado número :" + std::to_string(código) + ".Descripción del error :" + descripción +
         ".Contacte con el proveedor del programa Gracias.";
}

void Gráfica::MensajeErrorOverflow(int código, const std::string& descripción) {
  if (código == FalloDesbordamiento) {
    RecuperaValores();
  } else if (código != 0) {
    MensajeError(TextoErrorInesperado(código, descripción));
  }
}

void InformaFalloDibujo(int código, const std::string& descripción) {
  MensajeError(TextoErrorInesperado(código, descripción));
}

void Retardo(float segundos) {
  // The services wait on a steady clock, so midnight does not cut the wait short.
  ServiciosActivos().Espera(segundos);
}

}  // namespace dorvalis
