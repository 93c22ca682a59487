// The screen's picture drawn on any surface: the file exports, the clipboard and dorvalis-lote.
#include "engine/expression/expresion.h"
#include "graph/grafica.h"

namespace dorvalis {

void Gráfica::DibujaFunciones(SuperficieDibujo& superficie) {
  for (int i = 0; i < NúmeroFunciones; ++i) {
    if (!FunciónActivada[i] || !txtfx[i]) continue;
    CompilaExpresión(txtfx[i]->Texto());
    CargaPuntos();
    if (DibujoPorPuntos) {
      DibujaPuntos(DevColor(i), &superficie);
    } else {
      DibujaLíneas(DevColor(i), &superficie);
    }
  }
}

void Gráfica::DibujaVista(SuperficieDibujo& superficie) {
  superficie.Borra();
  if (MostrarCuadrícula) superficie.PonCuadrícula(CuadrículaVista());
  DibujaFunciones(superficie);
  // The screen's line shapes in their order, axes first and the cursor over them. An axis
  // outside the frame is outside the picture too.
  constexpr Color negro{0, 0, 0}, verde{0, 255, 0};
  const double y0 = DevYlógico(0), x0 = DevXlógico(0);
  if (-10 <= y0 && y0 <= 10) superficie.Línea(-10, y0, 10, y0, negro);
  if (-10 <= x0 && x0 <= 10) superficie.Línea(x0, -10, x0, 10, negro);
  const double cursor = DevXlógico(PuntoX);
  if (-10 <= cursor && cursor <= 10) superficie.Línea(cursor, -10, cursor, 10, verde);
  superficie.RótuloBorde(Borde::Izquierdo, "-X");
  superficie.RótuloBorde(Borde::Derecho, "+X");
  superficie.RótuloBorde(Borde::Superior, "+Y");
  superficie.RótuloBorde(Borde::Inferior, "-Y");
}

}  // namespace dorvalis
