// What the graph draws beyond the four functions: their first and second derivatives, and the
// result of the last operation about one function (its function, the curve it gave, its points,
// its area and its line), all through the curves' own sampling and on every surface alike.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/derivative/deriva.h"
#include "engine/expression/expresion.h"
#include "engine/expression/fallo.h"
#include "engine/expression/funcion.h"
#include "engine/expression/programa.h"
#include "graph/grafica.h"

namespace dorvalis {

namespace {

constexpr const char* Primas[2] = {"′", "″"};

// Runs a redraw; a failure is reported, and answers false.
template <class Accion>
bool SinFalloDibujo(Accion accion) {
  try {
    accion();
    return true;
  } catch (...) {
    const FalloTraducido fallo = TraduceFalloActual();
    InformaFalloDibujo(fallo.codigo, fallo.descripcion);
  }
  return false;
}

// A logical ordinate as the curves draw it: beyond the frame, just outside it; NaN stays NaN.
double Acotada(double yl) { return yl > 10 ? 11 : (yl < -10 ? -11 : yl); }

}  // namespace

std::shared_ptr<const FuncionCompilada> Grafica::CompiladaDe(int k, const std::string& origen, int orden) {
  CompiladaDeTexto& d = OtrasCompiladas[static_cast<std::size_t>(k)];
  if (d.funcion && d.origen == origen) return d.funcion;
  d = {};
  std::string texto = origen;
  for (int j = 0; j < orden; ++j) texto = Deriva(texto);
  d.funcion = std::make_shared<const FuncionCompilada>(texto);
  d.origen = origen;
  return d.funcion;
}

int Grafica::CurvaDeLaFuncionDelResultado() {
  if (Superpuesto.funcion.empty()) return -1;
  for (int i = 0; i < NumeroFunciones; ++i)
    if (FuncionActivada[i] && txtfx[i] && txtfx[i]->Texto() == Superpuesto.funcion) return i;
  return CurvaResultado;
}

Grafica::CurvaVista Grafica::CurvaDe(int k) {
  if (k < 0 || k >= NumeroCurvas) return {};
  if (k < 3 * NumeroFunciones) {
    const int i = k % NumeroFunciones, orden = k / NumeroFunciones;
    if (!FuncionActivada[i] || !txtfx[i]) return {};
    if (orden == 0) return {FuncionDe(i), DevColor(i), Pluma::Normal};
    if (!DibujarDerivada[i][orden - 1]) return {};
    return {CompiladaDe(k, txtfx[i]->Texto(), orden), DevColor(i), orden == 1 ? Pluma::Discontinua : Pluma::Punteada};
  }
  if (!MostrarResultados) return {};
  if (k == CurvaResultado) {
    if (CurvaDeLaFuncionDelResultado() != CurvaResultado) return {};
    return {CompiladaDe(k, Superpuesto.funcion, 0), ColorResultado, Pluma::Fina};
  }
  if (Superpuesto.curva.empty()) return {};
  return {CompiladaDe(k, Superpuesto.curva, 0), ColorResultado, Pluma::Discontinua};
}

bool Grafica::DibujaMasQueFunciones() const {
  for (const auto& derivadas : DibujarDerivada)
    if (derivadas[0] || derivadas[1]) return true;
  return MostrarResultados && HayResultado();
}

void Grafica::DibujaResultado(SuperficieDibujo& superficie, const MuestrasCurva* muestras) {
  const ResultadoDibujado& r = Superpuesto;
  const Color color = ColorResultado;
  // The same conversions as the curves', read once; what lies far outside is kept at the edge.
  const double menosX = MenosX, ancho = MasX - MenosX, menosY = MenosY, alto = MasY - MenosY;
  const auto logicoX = [&](double x) { return (x - menosX) * 20 / ancho - 10; };
  const auto logicoY = [&](double y) { return Acotada((y - menosY) * 20 / alto - 10); };

  if (r.conArea && muestras && muestras->clave.funcion) {
    const double desde = std::max(r.desde, MenosX), hasta = std::min(r.hasta, MasX);
    if (desde < hasta) {
      const FuncionCompilada& funcion = *muestras->clave.funcion;
      const auto valorEn = [&](double x) {
        std::int16_t codigo = 0;
        const double v = funcion.Evalua(x, codigo);
        return codigo == 0 ? v : std::numeric_limits<double>::quiet_NaN();
      };
      // The ends of the interval, and the samples of the view between them; an undefined point
      // ends one region and the next defined one starts another.
      std::vector<std::pair<double, double>> puntos{{desde, valorEn(desde)}};
      for (std::size_t j = 0; j < muestras->equis.size(); ++j) {
        const double x = muestras->equis[j];
        if (x <= desde || x >= hasta) continue;
        puntos.emplace_back(x, muestras->codigos[j] == 0 ? muestras->valores[j] : std::numeric_limits<double>::quiet_NaN());
      }
      puntos.emplace_back(hasta, valorEn(hasta));
      const double eje = logicoY(0);
      std::vector<PuntoLogico> contorno;
      const auto cierra = [&] {
        if (contorno.size() >= 2) {
          contorno.insert(contorno.begin(), {contorno.front().x, eje});
          contorno.push_back({contorno.back().x, eje});
          superficie.Sombrea(contorno, color);
        }
        contorno.clear();
      };
      for (const auto& [x, v] : puntos) {
        const double yl = logicoY(v);
        if (std::isnan(yl)) {
          cierra();
          continue;
        }
        contorno.push_back({logicoX(x), yl});
      }
      cierra();
    }
  }

  if (r.conRecta) {
    // The line across the window, cut where it leaves the band the curves are kept in.
    double y1 = (r.pendiente * MenosX + r.ordenada - menosY) * 20 / alto - 10;
    double y2 = (r.pendiente * MasX + r.ordenada - menosY) * 20 / alto - 10;
    if (std::isfinite(y1) && std::isfinite(y2)) {
      double t1 = 0, t2 = 1;
      const double dy = y2 - y1;
      if (dy != 0) {
        const double ta = (-11 - y1) / dy, tb = (11 - y1) / dy;
        t1 = std::max(t1, std::min(ta, tb));
        t2 = std::min(t2, std::max(ta, tb));
      } else if (std::fabs(y1) > 11) {
        t1 = 1, t2 = 0;
      }
      if (t1 < t2) {
        superficie.PonPluma(Pluma::Normal);
        superficie.Linea(-10 + 20 * t1, y1 + dy * t1, -10 + 20 * t2, y1 + dy * t2, color);
      }
    }
  }

  for (const PuntoResultado& p : r.puntos) {
    const double xl = logicoX(p.x), yl = (p.y - menosY) * 20 / alto - 10;
    if (-10 <= xl && xl <= 10 && -10 <= yl && yl <= 10) superficie.MarcaPunto(xl, yl, p.rotulo, color);
  }
}

std::string Grafica::ValoresDerivadas(int i) {
  std::string texto;
  if (i < 0 || i >= NumeroFunciones || !FuncionActivada[i] || !txtfx[i]) return texto;
  for (int orden = 1; orden <= 2; ++orden) {
    if (!DibujarDerivada[i][orden - 1]) continue;
    const std::string prefijo = "f" + std::to_string(i) + Primas[orden - 1] + "(X)=";
    std::string valor = "No definida";
    try {
      const std::shared_ptr<const FuncionCompilada> derivada =
          CompiladaDe(orden * NumeroFunciones + i, txtfx[i]->Texto(), orden);
      std::int16_t codigo = derivada->CodigoCompilacion();
      const double v = derivada->Evalua(PuntoX, codigo);
      if (codigo == 0) valor = TextoEspaciado(Redondea(v, cal.CifrasRedondeo));
    } catch (...) {
      // A derivative too long to write has no value to show either.
    }
    if (!texto.empty()) texto += "\n";
    texto += prefijo + valor;
  }
  return texto;
}

void Grafica::PonResultado(ResultadoDibujado resultado) {
  Superpuesto = std::move(resultado);
  if (MostrarResultados) SinFalloDibujo([&] { DibujarActivadas(); });
}

void Grafica::BorraResultado() {
  if (!HayResultado()) return;
  Superpuesto = {};
  if (MostrarResultados) SinFalloDibujo([&] { DibujarActivadas(); });
}

void Grafica::CambiaResultados(bool mostrar) {
  if (mostrar == MostrarResultados) return;
  MostrarResultados = mostrar;
  if (HayResultado()) SinFalloDibujo([&] { DibujarActivadas(); });
}

void Grafica::CambiaDerivada(int i, int orden, bool dibujar) {
  if (i < 0 || i >= NumeroFunciones || orden < 1 || orden > 2) return;
  bool& marca = DibujarDerivada[static_cast<std::size_t>(i)][static_cast<std::size_t>(orden - 1)];
  if (marca == dibujar) return;
  marca = dibujar;
  const auto refresca = [&] {
    DibujarActivadas();
    ActualizaFunciones();
  };
  if (SinFalloDibujo(refresca)) return;
  // A derivative that cannot be drawn in this view stays off.
  marca = false;
  SinFalloDibujo(refresca);
}

}  // namespace dorvalis
