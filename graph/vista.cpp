// View model of the graph: window limits, conversions to the logical frame, displays, saved view.
#include <cmath>
#include <utility>

#include "engine/expression/expresion.h"
#include "graph/grafica.h"

namespace dorvalis {

namespace {

// A null display is skipped, so the view can be refreshed with some boxes absent.
void Escribe(CajaTexto* caja, const std::string& texto) {
  if (caja) caja->PonTexto(texto);
}

std::string TextoRedondeado(const Calculo& cal, double valor) { return TextoRegional(Redondea(valor, cal.CifrasRedondeo)); }

}  // namespace

// Called once a result is not finite: the divisor, the window's width or height, tells a collapsed
// window from an overflow.
void Grafica::FallaConversion(double divisor) {
  if (divisor == 0) LanzaFallo(FalloDivisionCero);
  LanzaFallo(FalloDesbordamiento);
}

void Grafica::ActualizaUnidadEjesXY() {
  // The logical frame runs from -10 to 10, so a window from -10 to 30 gives a unit of 40 / 20 = 2.
  UnidadX = Comprueba((MasX - MenosX) / 20, 20);
  UnidadY = Comprueba((MasY - MenosY) / 20, 20);
}

void Grafica::ActualizaExtremos() {
  Escribe(txtMasX, "+X=" + TextoRedondeado(cal, MasX));
  Escribe(txtMenosX, "-X=" + TextoRedondeado(cal, MenosX));
  Escribe(txtMasY, "+Y=" + TextoRedondeado(cal, MasY));
  Escribe(txtMenosY, "-Y=" + TextoRedondeado(cal, MenosY));
}

void Grafica::ActualizaX() { Escribe(txtX, "X=" + TextoRedondeado(cal, PuntoX)); }

void Grafica::ActualizaEjes() {
  if (!VisorFunciones) return;
  // Both positions are computed before either axis moves, so a conversion that throws leaves the
  // two where they were.
  const double y0 = DevYlogico(0);
  const double x0 = DevXlogico(0);
  VisorFunciones->MueveForma(Forma::EjeX, -10, y0, 10, y0);
  VisorFunciones->MueveForma(Forma::EjeY, x0, -10, x0, 10);
}

// Holds one view, replaced at each call; RecuperaValores reads it back by index, so both must keep
// this order.
void Grafica::SalvaValores() { VistaGuardada = {MasX, MenosX, MasY, MenosY, PuntoX}; }

void Grafica::RecuperaValores() {
  MasX = VistaGuardada[0];
  MenosX = VistaGuardada[1];
  MasY = VistaGuardada[2];
  MenosY = VistaGuardada[3];
  PuntoX = VistaGuardada[4];
}

void Grafica::PonVistaPorDefecto() {
  MasX = 10;
  MenosX = -10;
  MasY = 10;
  MenosY = -10;
  // Matches (10 - -10) / 20 for the limits above; change them together.
  UnidadX = UnidadY = 1;
  PuntoX = 0;
}

std::string TextoErrorInesperado(int codigo, const std::string& descripcion) {
  return "Error inesperado número :" + std::to_string(codigo) + ".Descripción del error :" + descripcion +
         ".Contacte con el proveedor del programa Gracias.";
}

// An overflow goes back to the saved view without a message; the units and displays are not
// refreshed here.
void Grafica::MensajeErrorOverflow(int codigo, const std::string& descripcion) {
  if (codigo == FalloDesbordamiento) {
    RecuperaValores();
  } else if (codigo != 0) {
    MensajeError(TextoErrorInesperado(codigo, descripcion));
  }
}

// Unlike MensajeErrorOverflow, reports an overflow too and leaves the limits alone.
void InformaFalloDibujo(int codigo, const std::string& descripcion) {
  MensajeError(TextoErrorInesperado(codigo, descripcion));
}

void Retardo(float segundos, std::function<void()> luego) {
  // The services wait on a steady clock, so midnight does not cut the wait short.
  ServiciosActivos().Tras(segundos, std::move(luego));
}

}  // namespace dorvalis
