// The window-limits frame: the four limits typed as constant expressions, checked in pairs and
// applied as one change of the view.
#include "engine/expression/expresion.h"
#include "graph/grafica.h"

namespace dorvalis {

namespace {

bool Rechaza(CajaTexto& caja) {
  caja.Enfoca();
  SeleccionaTodo(caja);
  return false;
}

}  // namespace

std::string TextoExtremo(double valor) {
  std::string texto = TextoNumero(valor);
  if (texto[0] == '.') {
    texto.insert(0, "0");
  } else if (texto.rfind("-.", 0) == 0) {
    texto.insert(1, "0");
  }
  return texto;
}

bool ValidaExtremos(Calculo& cal, CajaTexto& cajaA, CajaTexto& cajaB, double& valorA, double& valorB, int modo) {
  std::string a = cajaA.Texto(), b = cajaB.Texto();
  Diagnosticos d;
  // The reason first, then the box it is about.
  const auto rechaza = [&d](CajaTexto& caja) {
    MuestraDiagnosticos(d);
    return Rechaza(caja);
  };
  if (!EvaluaConstante(cal, a, d)) return rechaza(cajaA);
  if (!EvaluaConstante(cal, b, d)) return rechaza(cajaB);
  if (!OrdenCorrecto(a, b, modo, d)) return rechaza(cajaA);
  const std::string redondeadoA = TextoExtremo(Redondea(ValorDecimal(a), cal.CifrasRedondeo));
  const std::string redondeadoB = TextoExtremo(Redondea(ValorDecimal(b), cal.CifrasRedondeo));
  cajaA.PonTexto(redondeadoA);
  cajaB.PonTexto(redondeadoB);
  // Rounding can bring two close limits together (0.4 and 0.1 with no decimals): the pair the
  // boxes now show must be in order as well.
  if (!OrdenCorrecto(redondeadoA, redondeadoB, modo, d)) return rechaza(cajaA);
  valorA = ValorDecimal(redondeadoA);
  valorB = ValorDecimal(redondeadoB);
  return true;
}

void Grafica::LlenaExtremos(const std::array<CajaTexto*, 4>& cajas) const {
  const double valores[4] = {MasX, MenosX, MasY, MenosY};
  for (int k = 0; k < 4; ++k)
    if (cajas[k]) cajas[k]->PonTexto(TextoExtremo(valores[k]));
}

bool Grafica::AceptaExtremos(const std::array<CajaTexto*, 4>& cajas) {
  for (CajaTexto* caja : cajas)
    if (!caja) return false;
  return CambiaVista(
      [&] {
        // Nothing changes until both pairs pass, so a refused Y pair leaves the view whole.
        double masX = MasX, menosX = MenosX, masY = MasY, menosY = MenosY;
        if (!ValidaExtremos(cal, *cajas[0], *cajas[1], masX, menosX, 1)) return false;
        if (!ValidaExtremos(cal, *cajas[2], *cajas[3], masY, menosY, 1)) return false;
        MasX = masX;
        MenosX = menosX;
        MasY = masY;
        MenosY = menosY;
        return true;
      },
      [&] {
        ActualizaExtremos();
        ActualizaUnidadEjesXY();
        // The cursor keeps its place on the screen.
        PuntoX = DevXfisico((hsx ? hsx->Valor() : 0) / 10.0);
        ActualizaX();
        ActualizaFunciones();
        ActualizaZoom();
        ActualizaEjes();
        DibujarActivadas();
      });
}

}  // namespace dorvalis
