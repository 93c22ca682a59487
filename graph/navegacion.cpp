// Zoom, scrolling and the point cursor. Every change of the view runs one frame: save the view,
// change it, let MensajeErrorOverflow undo an overflow silently, then refresh in the order of
// the handler.
#include <cmath>
#include <optional>

#include "engine/expression/expresion.h"
#include "graph/grafica.h"

namespace dorvalis {

namespace {

using Fallo = FalloTraducido;

// Runs one step of a view change; code 0 when it ended without a failure.
template <class Accion>
Fallo Intenta(Accion&& accion) {
  try {
    accion();
    return {};
  } catch (...) {
    return TraduceFalloActual();
  }
}

// X2, X4, X8 (j = 0..2) multiply by 2, 4, 8; /2, /4, /8 (j = 3..5) divide by 2, 4, 8. Powers of
// two: multiplying by the inverse gives the very bits of the division.
std::optional<double> Factor(int j) {
  if (j >= 0 && j <= 2) return std::ldexp(1.0, j + 1);
  if (j >= 3 && j <= 5) return std::ldexp(1.0, -(j - 2));
  return std::nullopt;
}

// The wheel's notch: 1.25 magnifies, and reducing multiplies by it, so one notch in and one out
// give back the same limits when nothing was rounded.
constexpr double FactorMuesca = 1.25;

// A distance after that many notches (positive: magnified, so shorter).
double Escala(double distancia, int pasos) {
  for (; pasos > 0; --pasos) distancia /= FactorMuesca;
  for (; pasos < 0; ++pasos) distancia *= FactorMuesca;
  return distancia;
}

}  // namespace

void Grafica::CompruebaVista() const {
  const double ancho = MasX - MenosX, alto = MasY - MenosY;
  const bool finitos = std::isfinite(MasX) && std::isfinite(MenosX) && std::isfinite(MasY) &&
                       std::isfinite(MenosY) && std::isfinite(PuntoX) && std::isfinite(ancho) && std::isfinite(alto);
  // Limits that meet by rounding or underflow could be neither drawn nor scrolled; a range
  // whose twentyfold overflows would fail every conversion inside it (the cursor's included).
  if (!finitos || !(MenosX < MasX) || !(MenosY < MasY) || !(ancho / 20 > 0) || !(alto / 20 > 0) ||
      !std::isfinite(ancho * 20) || !std::isfinite(alto * 20))
    LanzaFallo(FalloDesbordamiento);
}

bool Grafica::CambiaVista(const std::function<bool()>& cambio, const std::function<void()>& refresco) {
  SalvaValores();
  bool sigue = true;
  Fallo fallo = Intenta([&] {
    sigue = cambio();
    if (sigue) CompruebaVista();
  });
  if (fallo.codigo == 0 && !sigue) return false;
  MensajeErrorOverflow(fallo.codigo, fallo.descripcion);
  fallo = Intenta(refresco);
  if (fallo.codigo == 0) return true;
  // A failure while refreshing is handled the same way, and the refresh runs once more on the
  // values now current; should that fail too, it is reported and the drawing stays as it is.
  MensajeErrorOverflow(fallo.codigo, fallo.descripcion);
  fallo = Intenta(refresco);
  if (fallo.codigo != 0) InformaFalloDibujo(fallo.codigo, fallo.descripcion);
  return true;
}

void Grafica::ZoomEjes(int j, bool enX, bool enY) {
  CambiaVista(
      [&] {
        if (const auto f = Factor(j)) {
          if (enX) {
            MenosX *= *f;
            MasX *= *f;
            PuntoX *= *f;
          }
          if (enY) {
            MenosY *= *f;
            MasY *= *f;
          }
        }
        return true;
      },
      [&] {
        ActualizaExtremos();
        ActualizaUnidadEjesXY();
        // The cursor keeps its place on the screen: its abscissa and the values there change.
        if (enX) {
          ActualizaX();
          ActualizaFunciones();
        }
        ActualizaZoom();
        DibujarActivadas();
      });
}

void Grafica::ZoomEjeX(int j) { ZoomEjes(j, true, false); }

void Grafica::ZoomEjeY(int j) { ZoomEjes(j, false, true); }

void Grafica::ZoomEjesXY(int j) { ZoomEjes(j, true, true); }

void Grafica::ZoomGrafica(int j) {
  CambiaVista(
      [&] {
        double y = 0;
        if (DevPrimeraFuncionDefinida(y) >= NumeroFunciones) return false;
        if (const auto f = Factor(j)) {
          // The distances from the point to the four edges shrink by the factor (or grow by the
          // divisor), so the point keeps its place on the screen.
          const double dIzq = PuntoX - MenosX, dDer = MasX - PuntoX, dArr = MasY - y, dAbj = y - MenosY;
          MenosX = PuntoX - dIzq / *f;
          MasX = PuntoX + dDer / *f;
          MasY = y + dArr / *f;
          MenosY = y - dAbj / *f;
        }
        return true;
      },
      [&] {
        ActualizaUnidadEjesXY();
        ActualizaExtremos();
        ActualizaEjes();
        DibujarActivadas();
        // A wider range may bring an earlier function into view: the caption follows it.
        ActualizaZoom();
      });
}

void Grafica::CambiaEjeX() {
  const int v = hsEjeX ? hsEjeX->Valor() : 0;
  if (v == 0) return;
  // One unit a step, the drawing the way of the bar.
  DesplazaVista(v, 0);
  hsEjeX->PonValor(0);
}

void Grafica::CambiaEjeY() {
  const int v = vsEjeY ? vsEjeY->Valor() : 0;
  if (v == 0) return;
  CambiaVista(
      [&] {
        const double paso = v * UnidadY;
        MasY += paso;
        MenosY += paso;
        return true;
      },
      [&] {
        ActualizaZoom();
        ActualizaExtremos();
        ActualizaEjes();
        DibujarActivadas();
      });
  vsEjeY->PonValor(0);
}

void Grafica::CambiaCursor() {
  const double s = (hsx ? hsx->Valor() : 0) / 10.0;
  if (VisorFunciones) VisorFunciones->MueveForma(Forma::Cursor, s, -10, s, 10);
  PuntoX = DevXfisico(s);
  ActualizaX();
  ActualizaZoom();
  ActualizaFunciones();
}

void Grafica::ValoresPorDefectoEjes() {
  SalvaValores();
  MasX = 10;
  MenosX = -10;
  MasY = 10;
  MenosY = -10;
  const auto refresco = [&] {
    ActualizaExtremos();
    ActualizaUnidadEjesXY();
    ActualizaEjes();
    DibujarActivadas();
  };
  if (const Fallo fallo = Intenta(refresco); fallo.codigo != 0) {
    // An active curve cannot be drawn in the default view: the previous view stays, and the
    // user is told why nothing changed.
    RecuperaValores();
    InformaFalloDibujo(fallo.codigo, fallo.descripcion);
    if (const Fallo otro = Intenta(refresco); otro.codigo != 0) InformaFalloDibujo(otro.codigo, otro.descripcion);
    return;
  }
  // The cursor goes back to the centre. With the bar already there its handler runs directly,
  // also when PuntoX is 0, so the values and the graph zoom follow the new vertical range.
  if (!hsx || hsx->Valor() == 0) {
    CambiaCursor();
  } else {
    hsx->PonValor(0);
  }
}

void Grafica::ZoomEnPunto(double xl, double yl, int pasosX, int pasosY) {
  if (pasosX == 0 && pasosY == 0) return;
  CambiaVista(
      [&] {
        // Every distance to the point shrinks by the factor, the cursor's included, so the point
        // and the cursor keep their places on the screen.
        if (pasosX != 0) {
          const double px = DevXfisico(xl);
          MenosX = px - Escala(px - MenosX, pasosX);
          MasX = px + Escala(MasX - px, pasosX);
          PuntoX = px + Escala(PuntoX - px, pasosX);
        }
        if (pasosY != 0) {
          const double py = Comprueba((MasY - MenosY) * (yl + 10) / 20 + MenosY, 20);
          MenosY = py - Escala(py - MenosY, pasosY);
          MasY = py + Escala(MasY - py, pasosY);
        }
        return true;
      },
      [&] {
        ActualizaExtremos();
        ActualizaUnidadEjesXY();
        ActualizaX();
        ActualizaEjes();
        ActualizaFunciones();
        ActualizaZoom();
        DibujarActivadas();
      });
}

void Grafica::DesplazaVista(double dx, double dy) {
  if (dx == 0 && dy == 0) return;
  CambiaVista(
      [&] {
        const double pasoX = dx * UnidadX, pasoY = dy * UnidadY;
        MasX -= pasoX;
        MenosX -= pasoX;
        PuntoX -= pasoX;
        MasY -= pasoY;
        MenosY -= pasoY;
        return true;
      },
      [&] {
        ActualizaX();
        ActualizaZoom();
        ActualizaExtremos();
        ActualizaEjes();
        ActualizaFunciones();
        DibujarActivadas();
      });
}

void Grafica::CambiaCuadricula(bool mostrar) {
  if (mostrar == MostrarCuadricula) return;
  CambiaVista(
      [&] {
        MostrarCuadricula = mostrar;
        return true;
      },
      [&] { DibujarActivadas(); });
}

void Grafica::PulsaBoton(int posicion) {
  switch (posicion) {
    case 1: ZoomEjeX(0); break;
    case 2: ZoomEjeX(3); break;
    case 4: ZoomEjeY(0); break;
    case 5: ZoomEjeY(3); break;
    case 7: ZoomEjesXY(0); break;
    case 8: ZoomEjesXY(3); break;
    case 10: ZoomGrafica(0); break;
    case 11: ZoomGrafica(3); break;
    default: break;  // separators and unknown positions
  }
}

}  // namespace dorvalis
