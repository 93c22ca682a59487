// Plotting of the four functions: sampling into the logical frame, drawing, values at the cursor.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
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
// The worker looks for a cancellation between pieces of points that take about this long, whole
// blocks of the evaluator where they fit.
inline constexpr std::chrono::milliseconds DuracionTrozo{20};
inline constexpr std::size_t PuntosPorBloque = 64;

std::string Indice(int i) { return std::to_string(i); }

// The processor time of the calling thread: what the first points cost, however busy the machine
// is with other work.
std::chrono::nanoseconds TiempoDelHilo() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

bool MismosBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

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

void EvaluaDesde(MuestrasCurva& m, std::size_t desde) {
  if (desde < m.equis.size())
    m.clave.funcion->EvaluaBloque(m.equis.data() + desde, m.valores.data() + desde, m.codigos.data() + desde,
                                  m.equis.size() - desde);
}

}  // namespace

bool ClaveCurva::operator==(const ClaveCurva& otra) const {
  return funcion == otra.funcion && MismosBits(menosX, otra.menosX) && MismosBits(masX, otra.masX) &&
         pasos == otra.pasos;
}

bool MuestreaEncargo(EncargoMuestreo& encargo, const ControlOperacion& control,
                     const std::function<void(const ControlOperacion&)>& antes) {
  MuestrasCurva& m = encargo.muestras;
  const std::size_t n = m.equis.size();
  std::size_t trozo =
      static_cast<std::size_t>(DuracionTrozo / std::max(encargo.porPunto, std::chrono::nanoseconds{1}));
  trozo = trozo >= PuntosPorBloque ? trozo / PuntosPorBloque * PuntosPorBloque : std::max<std::size_t>(trozo, 1);
  for (std::size_t hecho = encargo.desde; hecho < n; hecho += trozo) {
    if (antes) antes(control);
    if (control.CancelacionPedida()) return false;
    m.clave.funcion->EvaluaBloque(m.equis.data() + hecho, m.valores.data() + hecho, m.codigos.data() + hecho,
                                  std::min(trozo, n - hecho));
  }
  return true;
}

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

MuestrasCurva Grafica::Abscisas(const std::shared_ptr<const FuncionCompilada>& funcion) const {
  MuestrasCurva m;
  m.clave = {funcion, MenosX, MasX, PuntosATrazar};
  const int pasos = PuntosATrazar > 0 ? PuntosATrazar : 1;
  const double paso = (MasX - MenosX) / pasos;
  // However the accumulated x rounds, no window takes more than one sample per step; and a step
  // too small to move x (a window narrower than the precision of its limits) ends the loop.
  m.equis.reserve(static_cast<std::size_t>(pasos) + 1);
  int restantes = pasos + 1;
  for (double x = MenosX; x <= MasX;) {
    m.equis.push_back(x);
    const double siguiente = x + paso;
    if (!(siguiente > x) || --restantes == 0) break;
    x = siguiente;
  }
  m.valores.resize(m.equis.size());
  m.codigos.resize(m.equis.size());
  return m;
}

MuestrasCurva Grafica::Muestrea(const std::shared_ptr<const FuncionCompilada>& funcion) const {
  // The points are evaluated in blocks, each as EvalúaExpresión would after a compilation.
  MuestrasCurva muestras = Abscisas(funcion);
  EvaluaDesde(muestras, 0);
  return muestras;
}

void Grafica::CargaPuntos(const std::shared_ptr<const FuncionCompilada>& funcion) { ConviertePuntos(Muestrea(funcion)); }

void Grafica::ConviertePuntos(const MuestrasCurva& muestras) {
  PuntosCurva.assign(1, PuntoCurva{});
  // The evaluations came first and the conversions come after them, in a loop of their own where
  // the divisions of one sample do not wait for the next evaluation. Each sample is converted as
  // it would have been right after its evaluation, in the same order, so a conversion that fails
  // leaves the same points behind.
  //
  // A point that failed is left out. The compilation's code, or one left from before, fails the
  // first point, as it would one evaluation after another, and is cleared there.
  std::int16_t pendiente = muestras.clave.funcion->CodigoInicial(cal.CodigoError);
  Muestras.clear();
  Muestras.reserve(muestras.equis.size());
  for (std::size_t j = 0; j < muestras.equis.size(); ++j) {
    if (muestras.codigos[j] != 0 || pendiente != 0) {
      pendiente = 0;
    } else {
      Muestras.emplace_back(muestras.equis[j], muestras.valores[j]);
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
  DibujaPuntosCurva(color, VisorFunciones);
}

void Grafica::DibujaPuntosCurva(Color color, SuperficieDibujo* superficie, Pluma pluma) {
  if (!superficie) return;
  superficie->PonPluma(pluma);
  if (DibujoPorPuntos) {
    DibujaPuntos(color, superficie);
  } else {
    DibujaLineas(color, superficie);
  }
}

void Grafica::DejaFuera() {
  // Its conversion would have spent a code left from before.
  cal.CodigoError = 0;
  DibujoIncompleto = true;
}

void Grafica::CancelaMuestreo(std::size_t k) {
  Pedido& pedido = Pedidos[k];
  if (!pedido.vigente) return;
  pedido.vigente = false;
  if (Aparte) Aparte->Cancela(static_cast<int>(k), pedido.generacion);
}

void Grafica::DibujaCurva(int i) {
  const std::size_t k = static_cast<std::size_t>(i);
  const CurvaVista curva = CurvaDe(i);
  if (!curva.funcion) return;
  const std::shared_ptr<const FuncionCompilada>& funcion = curva.funcion;
  const Color color = curva.color;
  const ClaveCurva clave{funcion, MenosX, MasX, PuntosATrazar};
  // Points that draw random numbers are drawn afresh at each refresh, on this thread, whose
  // generator they advance, and kept only for completing that refresh's drawing; any other curve
  // is kept for as long as the view keeps its abscissas.
  const bool azar = funcion->Programa().ConAzar;
  Pedido& pedido = Pedidos[k];
  if (pedido.vigente && !(pedido.clave == clave)) CancelaMuestreo(k);
  if ((!azar || Completando) && Guardadas[k].clave == clave) {
    ConviertePuntos(Guardadas[k]);
    DibujaPuntosCurva(color, VisorFunciones, curva.pluma);
    return;
  }
  if (pedido.vigente) {
    // Already on its way.
    pedido.renovado = true;
    return DejaFuera();
  }
  MuestrasCurva muestras = Abscisas(funcion);
  const std::size_t total = muestras.equis.size();
  std::size_t hechos = 0;
  if (Aparte && !azar && total > PuntosCronometrados) {
    Lenta& lenta = Lentas[k];
    const bool conocida = lenta.funcion == funcion;
    std::chrono::nanoseconds porPunto = lenta.porPunto;
    if (!conocida) {
      const auto inicio = TiempoDelHilo();
      funcion->EvaluaBloque(muestras.equis.data(), muestras.valores.data(), muestras.codigos.data(),
                            PuntosCronometrados);
      hechos = PuntosCronometrados;
      porPunto = (TiempoDelHilo() - inicio) / static_cast<std::int64_t>(hechos);
    }
    if (porPunto * static_cast<std::int64_t>(total - hechos) > EsperaMaxima || AntesDeCadaTrozo) {
      lenta = {funcion, porPunto};
      pedido = {clave, ++Generacion, true, true};
      Aparte->Empieza({i, pedido.generacion, std::move(muestras), hechos, porPunto});
      return DejaFuera();
    }
  }
  EvaluaDesde(muestras, hechos);
  ConviertePuntos(muestras);
  Guardadas[k] = std::move(muestras);
  DibujaPuntosCurva(color, VisorFunciones, curva.pluma);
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
  for (Pedido& pedido : Pedidos) pedido.renovado = false;
  // What this refresh no longer asks for is given up, also when a curve fails on the way.
  const auto cancelaLoDejado = [&] {
    for (std::size_t k = 0; k < Pedidos.size(); ++k)
      if (!Pedidos[k].renovado) CancelaMuestreo(k);
  };
  try {
    if (VisorFunciones) {
      VisorFunciones->Borra();
      VisorFunciones->PonCuadricula(MostrarCuadricula ? CuadriculaVista() : Cuadricula{});
    }
    for (int k = 0; k < NumeroCurvas; ++k) DibujaCurva(k);
    if (VisorFunciones && MostrarResultados && HayResultado()) {
      // The result's area is drawn from the samples its function's curve keeps for this view;
      // until they arrive from a worker it waits, as the curve does.
      const int curva = CurvaDeLaFuncionDelResultado();
      const MuestrasCurva* muestras = nullptr;
      if (curva >= 0) {
        const MuestrasCurva& guardadas = Guardadas[static_cast<std::size_t>(curva)];
        if (guardadas.clave == ClaveCurva{CurvaDe(curva).funcion, MenosX, MasX, PuntosATrazar}) muestras = &guardadas;
      }
      DibujaResultado(*VisorFunciones, muestras);
    }
  } catch (...) {
    cancelaLoDejado();
    throw;
  }
  cancelaLoDejado();
}

void Grafica::CompletaDibujo() {
  if (!DibujoIncompleto) return;
  Completando = true;
  SinFallo([&] { DibujarActivadas(); });
  Completando = false;
}

bool Grafica::MuestreoVigente(int caja, std::uint64_t generacion) const {
  if (caja < 0 || caja >= NumeroCurvas) return false;
  const Pedido& pedido = Pedidos[static_cast<std::size_t>(caja)];
  return pedido.vigente && pedido.generacion == generacion;
}

bool Grafica::RecibeMuestras(EncargoMuestreo&& hecho, bool completo) {
  if (!MuestreoVigente(hecho.caja, hecho.generacion)) return false;
  const std::size_t k = static_cast<std::size_t>(hecho.caja);
  Pedidos[k].vigente = false;
  if (!completo) return false;
  Guardadas[k] = std::move(hecho.muestras);
  return true;
}

bool Grafica::MuestreoPendiente() const {
  return std::any_of(Pedidos.begin(), Pedidos.end(), [](const Pedido& p) { return p.vigente; });
}

void Grafica::CancelaMuestreos() {
  for (std::size_t k = 0; k < Pedidos.size(); ++k) CancelaMuestreo(k);
}

void Grafica::OlvidaMuestras() {
  Guardadas = {};
  Lentas = {};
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
  if (AlCambiarDerivadas)
    for (int i = 0; i < NumeroFunciones; ++i) AlCambiarDerivadas(i, ValoresDerivadas(i));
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
    // Its derivatives come with it, and a result drawn stays over every curve.
    if (DibujaMasQueFunciones())
      DibujarActivadas();
    else
      DibujaCurva(i);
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
