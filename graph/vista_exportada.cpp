// The screen's picture drawn on any surface: the file exports, the clipboard and dorvalis-lote.
#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "engine/expression/programa.h"
#include "graph/grafica.h"

namespace dorvalis {

void Grafica::DibujaFunciones(SuperficieDibujo& superficie) {
  // Every curve whole: the samples the screen keeps for this view, else sampled here (a curve
  // the screen still waits for included). The result's area goes by the samples of its function.
  const bool resultado = MostrarResultados && HayResultado();
  const int delArea = resultado && Superpuesto.conArea ? CurvaDeLaFuncionDelResultado() : -1;
  MuestrasCurva area;
  for (int k = 0; k < NumeroCurvas; ++k) {
    const CurvaVista curva = CurvaDe(k);
    if (!curva.funcion) continue;
    const MuestrasCurva& guardadas = Guardadas[static_cast<std::size_t>(k)];
    if (!curva.funcion->Programa().ConAzar && guardadas.clave == ClaveCurva{curva.funcion, MenosX, MasX, PuntosATrazar}) {
      ConviertePuntos(guardadas);
      if (k == delArea) area = guardadas;
    } else {
      MuestrasCurva muestras = Muestrea(curva.funcion);
      ConviertePuntos(muestras);
      if (k == delArea) area = std::move(muestras);
    }
    DibujaPuntosCurva(curva.color, &superficie, curva.pluma);
  }
  if (resultado) DibujaResultado(superficie, delArea >= 0 ? &area : nullptr);
}

void Grafica::DibujaVista(SuperficieDibujo& superficie) {
  superficie.Borra();
  if (MostrarCuadricula) superficie.PonCuadricula(CuadriculaVista());
  DibujaFunciones(superficie);
  // The screen's line shapes in their order, axes first and the cursor over them. An axis
  // outside the frame is outside the picture too.
  constexpr Color negro{0, 0, 0}, verde{0, 255, 0};
  const double y0 = DevYlogico(0), x0 = DevXlogico(0);
  if (-10 <= y0 && y0 <= 10) superficie.Linea(-10, y0, 10, y0, negro);
  if (-10 <= x0 && x0 <= 10) superficie.Linea(x0, -10, x0, 10, negro);
  const double cursor = DevXlogico(PuntoX);
  if (-10 <= cursor && cursor <= 10) superficie.Linea(cursor, -10, cursor, 10, verde);
  for (const Borde borde : {Borde::Izquierdo, Borde::Derecho, Borde::Superior, Borde::Inferior})
    superficie.RotuloBorde(borde, RotulosBorde[static_cast<std::size_t>(borde)]);
}

}  // namespace dorvalis
