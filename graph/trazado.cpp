// Plotting of the four functions: sampling into the logical frame, drawing, values at the cursor.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/fallo.h"
#include "engine/expression/funcion.h"
#include "engine/expression/programa.h"
#include "graph/grafica.h"

namespace dorvalis {

namespace {

inline constexpr std::int16_t PuntosMinimos = 150;

// The first points of a curve are timed; when the rest would take longer than the window may
// stop answering, they are computed on a worker.
inline constexpr std::size_t PuntosCronometrados = 32;
inline constexpr std::chrono::milliseconds EsperaMaxima{100};
inline constexpr std::chrono::milliseconds Latido{5};
// The worker looks for a cancellation between pieces of points that take about this long, whole
// blocks of the evaluator where they fit.
inline constexpr std::chrono::milliseconds DuracionTrozo{20};
inline constexpr std::size_t PuntosPorBloque = 64;

std::string Indice(int i) { return std::to_string(i); }

// Reports a failure of a drawing that has no view to fall back on.
template <class Accion>
bool SinFallo(Accion accion) {
  try {
    accion();
    return true;
  } catch (...) {
    const FalloTraducido fallo = TraduceFalloActual();
    InformaFalloDibujo(fallo.codigo, fallo.descripcion);
  }
  return false;
}

// The points at x[0..n) computed on a worker, which shares the compiled function, while the
// calling thread runs mientras again and again; false when control was cancelled before they
// were all done.
bool MuestreaAparte(std::shared_ptr<const FuncionCompilada> copia, const double* x, double* v, std::int16_t* c,
                    std::size_t n, std::chrono::nanoseconds porPunto, ControlOperacion* control,
                    const std::function<void()>& mientras,
                    const std::function<void(const ControlOperacion&)>& antesDeCadaTrozo) {
  if (control && control->CancelacionPedida()) return false;
  std::size_t trozo = static_cast<std::size_t>(DuracionTrozo / std::max(porPunto, std::chrono::nanoseconds{1}));
  trozo = trozo >= PuntosPorBloque ? trozo / PuntosPorBloque * PuntosPorBloque : std::max<std::size_t>(trozo, 1);
  // The worker writes only these points; the future is destroyed before the caller's arrays,
  // waiting for the worker whatever happens.
  auto resto = std::async(std::launch::async, [copia = std::move(copia), x, v, c, n, trozo, control, &antesDeCadaTrozo] {
    ControlOperacion propio;
    const ControlOperacion& vigente = control ? *control : propio;
    const ControlEnHilo enHilo(control ? *control : propio);
    try {
      for (std::size_t hecho = 0; hecho < n; hecho += trozo) {
        if (antesDeCadaTrozo) antesDeCadaTrozo(vigente);
        CompruebaCancelacion();
        copia->EvaluaBloque(x + hecho, v + hecho, c + hecho, std::min(trozo, n - hecho));
      }
    } catch (const OperacionCancelada&) {
      return false;
    }
    return true;
  });
  // Once cancelled the worker stops within a piece; the window keeps turning until it has.
  while (resto.wait_for(Latido) != std::future_status::ready) mientras();
  return resto.get();
}

}  // namespace

Color Grafica::DevColor(int i) {
  switch (i) {
    case 1: return {255, 0, 255};
    case 2: return {255, 0, 0};
    case 3: return {0, 0, 255};
    default: return {0, 0, 0};
  }
}

std::shared_ptr<const FuncionCompilada> Grafica::FuncionDe(int i) {
  std::shared_ptr<const FuncionCompilada>& compilada = Compiladas[static_cast<std::size_t>(i)];
  const std::string texto = txtfx[static_cast<std::size_t>(i)]->Texto();
  if (!compilada || compilada->Texto() != texto) {
    compilada.reset();
    compilada = std::make_shared<const FuncionCompilada>(texto);
  }
  return compilada;
}

void Grafica::CargaPuntos(const std::shared_ptr<const FuncionCompilada>& funcion) {
  PuntosCurva.assign(1, PuntoCurva{});
  const int pasos = PuntosATrazar > 0 ? PuntosATrazar : 1;
  const double paso = (MasX - MenosX) / pasos;
  // The evaluations come first and the conversions after them, in a loop of their own where the
  // divisions of one sample do not wait for the next evaluation. Each sample is converted as it
  // would have been right after its evaluation, in the same order, so a conversion that fails
  // leaves the same points behind.
  Muestras.clear();
  Muestras.reserve(static_cast<std::size_t>(pasos) + 1);
  // However the accumulated x rounds, no window takes more than one sample per step; and a step
  // too small to move x (a window narrower than the precision of its limits) ends the loop.
  std::vector<double> equis;
  equis.reserve(static_cast<std::size_t>(pasos) + 1);
  int restantes = pasos + 1;
  for (double x = MenosX; x <= MasX;) {
    equis.push_back(x);
    const double siguiente = x + paso;
    if (!(siguiente > x) || --restantes == 0) break;
    x = siguiente;
  }
  // The points are evaluated in blocks, each as Evalúa gives it on the table after a compilation; a
  // point that fails is left out. The compilation's code, or one left from before, fails the
  // first point, as it would one evaluation after another, and is cleared there.
  std::vector<double> valores(equis.size());
  std::vector<std::int16_t> codigos(equis.size());
  const ProgramaEvaluacion& programa = funcion->Programa();
  std::int16_t pendiente = funcion->CodigoInicial(cal.CodigoError);
  const std::size_t total = equis.size();
  std::size_t hechos = 0;
  // A curve given up by a cancelled refresh is drawn again later, its error code cleared as its
  // conversion would have left it.
  const auto dejaFuera = [&] {
    cal.CodigoError = 0;
    DibujoIncompleto = true;
  };
  // Each point is computed alone, so the points may be split between calls and threads; points
  // that draw random numbers stay on this thread, whose generator they advance.
  if (MientrasCalcula && !programa.ConAzar && total > PuntosCronometrados) {
    // A refresh cancelled before it reaches a curve known to be slow does not time it again.
    if (ControlRefresco && ControlRefresco->CancelacionPedida() && FuncionLenta &&
        FuncionLenta->Tabla() == funcion->Tabla())
      return dejaFuera();
    const auto inicio = std::chrono::steady_clock::now();
    funcion->EvaluaBloque(equis.data(), valores.data(), codigos.data(), PuntosCronometrados);
    hechos = PuntosCronometrados;
    const auto previsto = (std::chrono::steady_clock::now() - inicio) * static_cast<std::int64_t>(total - hechos) /
                          static_cast<std::int64_t>(hechos);
    if (previsto > EsperaMaxima || AntesDeCadaTrozo) {
      FuncionLenta = funcion;
      // A newer refresh may take over: the curve is then left out whole.
      if (!MuestreaAparte(FuncionLenta, equis.data() + hechos, valores.data() + hechos, codigos.data() + hechos,
                          total - hechos, previsto / static_cast<std::int64_t>(total - hechos), ControlRefresco,
                          MientrasCalcula, AntesDeCadaTrozo))
        return dejaFuera();
      hechos = total;
    }
  }
  if (hechos < total)
    funcion->EvaluaBloque(equis.data() + hechos, valores.data() + hechos, codigos.data() + hechos, total - hechos);
  for (std::size_t j = 0; j < equis.size(); ++j) {
    if (codigos[j] != 0 || pendiente != 0) {
      pendiente = 0;
    } else {
      Muestras.emplace_back(equis[j], valores[j]);
    }
  }
  // A code left from before is spent on the first point.
  cal.CodigoError = 0;
  // DevYlógico and DevXlógico with the limits read once: the same operations in the same order.
  const double menosX = MenosX, ancho = MasX - MenosX, menosY = MenosY, alto = MasY - MenosY;
  const auto logicoY = [&](double valor) {
    const double yl = (valor - menosY) * 20 / alto - 10;
    return std::isfinite(yl) ? yl : (FallaConversion(alto), 0.0);
  };
  // The point counter is 16 bits wide: the point after the 32 767th is a failure.
  const std::size_t n = Muestras.size();
  const std::size_t caben = n < 32767 ? n : 32767;
  PuntosCurva.resize(caben + 1);
  PuntoCurva* const puntos = PuntosCurva.data();
  for (std::size_t j = 0; j < caben; ++j) {
    const auto [x, valor] = Muestras[j];
    double y;
    double xl;
    try {
      const double yl = logicoY(valor);
      y = yl > 10 ? 11 : (yl < -10 ? -11 : yl);
      xl = (x - menosX) * 20 / ancho - 10;
      if (!std::isfinite(xl)) FallaConversion(ancho);
    } catch (...) {
      PuntosCurva.resize(j + 1);
      throw;
    }
    puntos[j + 1] = {static_cast<float>(xl), static_cast<float>(y)};
  }
  if (n > caben) {
    logicoY(Muestras[caben].second);
    Entero16(32768);
  }
}

void Grafica::TipoDibujo(const std::shared_ptr<const FuncionCompilada>& funcion, Color color) {
  CargaPuntos(funcion);
  if (DibujoPorPuntos) {
    DibujaPuntos(color);
  } else {
    DibujaLineas(color);
  }
}

void Grafica::DibujaPuntos(Color color) { DibujaPuntos(color, VisorFunciones); }

void Grafica::DibujaLineas(Color color) { DibujaLineas(color, VisorFunciones); }

void Grafica::DibujaPuntos(Color color, SuperficieDibujo* superficie) {
  if (!superficie) return;
  for (std::size_t j = 1; j < PuntosCurva.size(); ++j) superficie->PonPunto(PuntosCurva[j].x, PuntosCurva[j].y, color);
}

void Grafica::DibujaLineas(Color color, SuperficieDibujo* superficie) {
  if (!superficie || PuntosCurva.size() < 2) return;
  superficie->PonPunto(PuntosCurva[1].x, PuntosCurva[1].y, color);
  for (std::size_t j = 2; j < PuntosCurva.size(); ++j) superficie->LineaHasta(PuntosCurva[j].x, PuntosCurva[j].y, color);
}

void Grafica::DibujarActivadas() {
  DibujoIncompleto = false;
  if (VisorFunciones) {
    VisorFunciones->Borra();
    VisorFunciones->PonCuadricula(MostrarCuadricula ? CuadriculaVista() : Cuadricula{});
  }
  for (int i = 0; i < NumeroFunciones; ++i) {
    if (!FuncionActivada[i] || !txtfx[i]) continue;
    TipoDibujo(FuncionDe(i), DevColor(i));
  }
}

void Grafica::CompletaDibujo() {
  if (DibujoIncompleto) SinFallo([&] { DibujarActivadas(); });
}

void Grafica::ActualizaFunciones() {
  for (int i = 0; i < NumeroFunciones; ++i) {
    if (!txtFxValor[i]) continue;
    const std::string prefijo = "f" + Indice(i) + "(X)=";
    if (!FuncionActivada[i] || !txtfx[i]) {
      txtFxValor[i]->PonTexto(prefijo + "(No activada)");
      continue;
    }
    const std::shared_ptr<const FuncionCompilada> funcion = FuncionDe(i);
    std::int16_t codigo = funcion->CodigoInicial(cal.CodigoError);
    const double valor = funcion->Evalua(PuntoX, codigo);
    cal.CodigoError = 0;
    if (codigo != 0) {
      txtFxValor[i]->PonTexto(prefijo + "No definida");
    } else {
      txtFxValor[i]->PonTexto(prefijo + TextoEspaciado(Redondea(valor, cal.CifrasRedondeo)));
    }
  }
}

std::uint8_t Grafica::DevPrimeraFuncionDefinida(double& y) {
  for (int i = 0; i < NumeroFunciones; ++i) {
    if (!FuncionActivada[i] || !txtfx[i]) continue;
    const std::shared_ptr<const FuncionCompilada> funcion = FuncionDe(i);
    std::int16_t codigo = funcion->CodigoInicial(cal.CodigoError);
    const double valor = funcion->Evalua(PuntoX, codigo);
    cal.CodigoError = 0;
    if (codigo != 0) continue;
    if (MenosY <= valor && valor <= MasY) {
      y = valor;
      return static_cast<std::uint8_t>(i);
    }
  }
  return NumeroFunciones;
}

void Grafica::ActualizaZoom() {
  double y = 0;
  const std::uint8_t k = DevPrimeraFuncionDefinida(y);
  if (!AlCambiarZoom) return;
  if (k < NumeroFunciones) {
    AlCambiarZoom("Zoom Gráfica f" + Indice(k) + "(X)", true);
  } else {
    AlCambiarZoom("Zoom Gráfica", false);
  }
}

bool Grafica::ClicFuncion(int i, bool marcada) {
  if (i < 0 || i >= NumeroFunciones || !txtfx[i]) return false;
  CajaTexto& caja = *txtfx[i];
  if (!marcada) {
    if (!FuncionActivada[i]) return false;
    caja.PonBloqueada(false);
    FuncionActivada[i] = false;
    SinFallo([&] {
      DibujarActivadas();
      ActualizaZoom();
      ActualizaFunciones();
    });
    return false;
  }
  if (FuncionActivada[i]) return true;

  std::string texto = caja.Texto();
  bool aceptada = false;
  Diagnosticos diagnosticos;
  const bool comprobada = SinFallo([&] { aceptada = Sintaxis(cal, texto, diagnosticos); });
  MuestraDiagnosticos(diagnosticos);
  if (!comprobada || !aceptada) return false;
  const bool dibujada = SinFallo([&] {
    caja.PonBloqueada(true);
    FuncionActivada[i] = true;
    caja.PonTexto(texto);
    TipoDibujo(FuncionDe(i), DevColor(i));
    ActualizaZoom();
    ActualizaFunciones();
  });
  if (dibujada) return true;
  // The curve cannot be drawn in this view: the function stays inactive and the drawing is
  // rebuilt without its partial curve.
  FuncionActivada[i] = false;
  caja.PonBloqueada(false);
  SinFallo([&] {
    DibujarActivadas();
    ActualizaZoom();
    ActualizaFunciones();
  });
  return false;
}

bool Grafica::CambiaMetodoDibujo(bool porPuntos) {
  if (porPuntos == DibujoPorPuntos) return DibujoPorPuntos;
  const bool anterior = DibujoPorPuntos;
  DibujoPorPuntos = porPuntos;
  if (!SinFallo([&] { DibujarActivadas(); })) {
    DibujoPorPuntos = anterior;
    SinFallo([&] { DibujarActivadas(); });
  }
  return DibujoPorPuntos;
}

int Grafica::IndicePuntosATrazar() const {
  for (int j = 0; j < 6; ++j)
    if (PuntosATrazar == (PuntosMinimos << j)) return j;
  return -1;
}

int Grafica::CambiaPuntosATrazar(int j) {
  if (j < 0 || j > 5 || j == IndicePuntosATrazar()) return IndicePuntosATrazar();
  const std::int16_t anterior = PuntosATrazar;
  PuntosATrazar = static_cast<std::int16_t>(PuntosMinimos << j);
  if (!SinFallo([&] { DibujarActivadas(); })) {
    PuntosATrazar = anterior;
    SinFallo([&] { DibujarActivadas(); });
  }
  return IndicePuntosATrazar();
}

}  // namespace dorvalis
