// The graph area of the main window: what part of the plane is shown (view fields, conversions
// to the logical frame -10..10, axes, limit and cursor boxes, saved view), the plotting of the
// four functions f0..f3, zoom, scrolling and the point cursor, the window-limits frame and the
// printed pages. It draws only through SuperficieDibujo and writes only through CajaTexto, so
// the screen, the printer and the tests share it.
#pragma once

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/expression/calculo.h"
#include "platform/avance.h"
#include "platform/servicios.h"

namespace dorvalis {

inline constexpr int NumeroFunciones = 4;
// The curves the graph samples: the four functions (0..3), their first (4..7) and second (8..11)
// derivatives, the function a result is about (12) and the curve a result gives (13).
inline constexpr int NumeroCurvas = 14;
inline constexpr int CurvaResultado = 12;
inline constexpr int CurvaDelResultado = 13;
// The captions at the middle of the graph's edges, in the order of Borde: left, right, top, bottom.
inline constexpr std::array<const char*, 4> RotulosBorde{"-X", "+X", "+Y", "-Y"};

class FuncionCompilada;

// A sampled point in the logical frame, single precision.
struct PuntoCurva {
  float x = 0, y = 0;
};

// What the samples of a curve depend on: the compiled function and the abscissas of the view.
struct ClaveCurva {
  std::shared_ptr<const FuncionCompilada> funcion;
  double menosX = 0, masX = 0;
  std::int16_t pasos = 0;
  // The same function over the same abscissas, the limits compared bit by bit.
  bool operator==(const ClaveCurva& otra) const;
};

// The samples of a curve before their conversion to the logical frame: the abscissas, the
// values there and the failure code of each.
struct MuestrasCurva {
  ClaveCurva clave;
  std::vector<double> equis, valores;
  std::vector<std::int16_t> codigos;
};

// A curve to sample away from the window's thread: box caja, asked for by that generation; the
// points before desde are already done, and porPunto is what one point took.
struct EncargoMuestreo {
  int caja = 0;
  std::uint64_t generacion = 0;
  MuestrasCurva muestras;
  std::size_t desde = 0;
  std::chrono::nanoseconds porPunto{0};
};

// The rest of the encargo's points, piece by piece, on the calling thread (a worker). Before each
// piece it calls antes (when set) and then looks at the control: false once it was cancelled.
bool MuestreaEncargo(EncargoMuestreo& encargo, const ControlOperacion& control,
                     const std::function<void(const ControlOperacion&)>& antes);

// Samples curves away from the graph's thread. What it starts comes back, on the graph's
// thread, through Grafica::RecibeMuestras.
class MuestreoAparte {
 public:
  virtual ~MuestreoAparte() = default;
  virtual void Empieza(EncargoMuestreo encargo) = 0;
  // A newer refresh no longer wants that sampling: it should stop at its next piece.
  virtual void Cancela(int caja, std::uint64_t generacion) = 0;
};

// What an operation found, drawn over the curves in the results' colour (graph/superpuesto.cpp):
// the function it is about as a thin curve (unless an active box holds that text), a curve it gives
// (a derivative) dashed, its points marked with their captions, the area between the function and
// the X axis over [desde, hasta] shaded, the line y = pendiente·X + ordenada across the window.
struct PuntoResultado {
  double x = 0, y = 0;
  std::string rotulo;
};
struct ResultadoDibujado {
  std::string funcion;
  std::string curva;
  std::vector<PuntoResultado> puntos;
  bool conArea = false;
  double desde = 0, hasta = 0;
  bool conRecta = false;
  double pendiente = 0, ordenada = 0;
  bool Vacio() const { return funcion.empty() && curva.empty() && puntos.empty() && !conArea && !conRecta; }
};

struct Grafica {
  // ---- view ----------------------------------------------------------------------------------
  double MasX = 10, MenosX = -10, MasY = 10, MenosY = -10;
  double PuntoX = 0;
  // The logical unit of each axis in the function's units (a twentieth of the window), as
  // ActualizaUnidadEjesXY last set it.
  double UnidadEjeX() const { return UnidadX; }
  double UnidadEjeY() const { return UnidadY; }

  // ---- plotting ------------------------------------------------------------------------------
  std::array<bool, 6> FuncionActivada{};  // only 0..3 are used
  bool DibujoPorPuntos = false;
  std::int16_t PuntosATrazar = 300;
  // The points of the last curve sampled, in the logical frame; element 0 unused.
  const std::vector<PuntoCurva>& Puntos() const { return PuntosCurva; }
  // "Mostrar cuadrícula y escala": round grid lines and their numbers, on screen and paper.
  bool MostrarCuadricula = false;
  // The rounding of the values shown, and the checks and evaluations of the graph's own texts.
  Calculo cal;

  // ---- results and derivatives (graph/superpuesto.cpp) ------------------------------------------
  static constexpr Color ColorResultado{230, 115, 0};
  // "Mostrar resultados en la gráfica": the result kept is drawn.
  bool MostrarResultados = true;
  // "Dibujar fi′(X)" and "Dibujar fi″(X)": [i][0] the first derivative of box i, [i][1] the second,
  // drawn while the box is active.
  std::array<std::array<bool, 2>, NumeroFunciones> DibujarDerivada{};
  const ResultadoDibujado& Resultado() const { return Superpuesto; }
  bool HayResultado() const { return !Superpuesto.Vacio(); }
  // Replaces the result kept and redraws; failures are reported.
  void PonResultado(ResultadoDibujado resultado);
  // "Borrar resultados".
  void BorraResultado();
  void CambiaResultados(bool mostrar);
  void CambiaDerivada(int i, int orden, bool dibujar);
  // With the values at the cursor: box i (0..3) and the values of its drawn derivatives there, a
  // line each ("f0′(X)= 2"), empty when none is drawn.
  std::function<void(int caja, const std::string& texto)> AlCambiarDerivadas;

  // ---- controls, plugged in by the window (any may be left null) -----------------------------
  SuperficieDibujo* VisorFunciones = nullptr;
  CajaTexto* txtMasX = nullptr;
  CajaTexto* txtMenosX = nullptr;
  CajaTexto* txtMasY = nullptr;
  CajaTexto* txtMenosY = nullptr;
  CajaTexto* txtX = nullptr;
  std::array<CajaTexto*, NumeroFunciones> txtfx{};
  std::array<CajaTexto*, NumeroFunciones> txtFxValor{};
  // Where a slow curve is sampled away from this thread (the window's workers). Null: every
  // curve is sampled here.
  MuestreoAparte* Aparte = nullptr;
  // For the tests: with it, a curve is sampled away whatever its first points took, and the
  // worker calls it before each piece of points with the sampling's control, so that a test
  // decides when the sampling goes on.
  std::function<void(const ControlOperacion&)> AntesDeCadaTrozo;
  // An active curve is left out of the drawing until its samples arrive; DibujarActivadas
  // clears it.
  bool Incompleto() const { return DibujoIncompleto; }
  // Caption and availability of the graph zoom (menu and its toolbar buttons).
  std::function<void(const std::string& titulo, bool disponible)> AlCambiarZoom;
  // The scroll bars that move the window (hsEjeX, vsEjeY: -10..10, back to 0 after each move)
  // and the cursor (hsx: -100..100, a tenth of a logical unit per step).
  BarraDesplazamiento* hsEjeX = nullptr;
  BarraDesplazamiento* vsEjeY = nullptr;
  BarraDesplazamiento* hsx = nullptr;

  // ---- coordinates and view (throw FalloEjecución 6 or 11 instead of an infinite result) ------
  // Inline: the plotting loop converts every sample.
  double DevXfisico(double xl) const { return Comprueba((MasX - MenosX) * (xl + 10) / 20 + MenosX, 20); }
  double DevXlogico(double x) const {
    const double ancho = MasX - MenosX;
    return Comprueba((x - MenosX) * 20 / ancho - 10, ancho);
  }
  double DevYlogico(double y) const {
    const double alto = MasY - MenosY;
    return Comprueba((y - MenosY) * 20 / alto - 10, alto);
  }
  void ActualizaUnidadEjesXY();
  void ActualizaExtremos();
  void ActualizaX();
  void ActualizaEjes();
  void SalvaValores();
  void RecuperaValores();
  // Limits ±10, cursor at 0, units 1.
  void PonVistaPorDefecto();
  // Report of a failed change of the view: an overflow silently restores the saved view.
  void MensajeErrorOverflow(int codigo, const std::string& descripcion);

  // ---- plotting ------------------------------------------------------------------------------
  static Color DevColor(int i);
  // The compiled function of box i (0..3), compiled again only once the box's text has changed;
  // a text that does not compile fails every time it is asked for.
  std::shared_ptr<const FuncionCompilada> FuncionDe(int i);
  // Samples the function into PuntosCurva, all on this thread.
  void CargaPuntos(const std::shared_ptr<const FuncionCompilada>& funcion);
  void TipoDibujo(const std::shared_ptr<const FuncionCompilada>& funcion, Color color);
  // Draws curve k (0..NumeroCurvas-1) on the screen when it is to be drawn: from its kept samples
  // when they are of this view, else sampled here, or (a slow one, with Aparte) handed to a worker
  // and left out until its samples arrive.
  void DibujaCurva(int k);
  void DibujaPuntos(Color color);
  void DibujaLineas(Color color);
  // The same drawing on another surface (the printer page).
  void DibujaPuntos(Color color, SuperficieDibujo* superficie);
  void DibujaLineas(Color color, SuperficieDibujo* superficie);
  // Clears the screen and draws every active curve; each curve handed to a worker by an earlier
  // refresh and not asked for again here is cancelled.
  void DibujarActivadas();
  // Draws the active curves again when one was left out, with the points the others had; failures
  // are reported.
  void CompletaDibujo();
  // The samples of a worker, on this thread. Kept, and true, only when they are complete and of
  // the newest generation asked for their box: the caller then completes the drawing. Anything
  // older is dropped.
  bool RecibeMuestras(EncargoMuestreo&& hecho, bool completo);
  // Whether that sampling is still the one its curve waits for.
  bool MuestreoVigente(int caja, std::uint64_t generacion) const;
  // Some curve of the screen is still being sampled away.
  bool MuestreoPendiente() const;
  // Cancels every sampling still awaited (the window closes).
  void CancelaMuestreos();
  // Forgets the kept samples: the next drawing samples every curve afresh.
  void OlvidaMuestras();
  // The scale of the current view (graph/escala.cpp).
  Cuadricula CuadriculaVista() const;
  // The curves of the active functions, their derivatives drawn and the result shown, each whole
  // (the kept samples of this view, else sampled here), on another surface (a printer page).
  void DibujaFunciones(SuperficieDibujo& superficie);
  // The graph as the screen shows it, on another surface: the active functions in their
  // colours with their derivatives and the result, then the axes, the cursor line and the edge
  // captions. Failures are thrown.
  void DibujaVista(SuperficieDibujo& superficie);
  void ActualizaFunciones();
  // First active function defined and inside the window at the cursor (0..3), or 4.
  std::uint8_t DevPrimeraFuncionDefinida(double& y);
  void ActualizaZoom();

  // ---- user actions: each traps its failures and reports them --------------------------------
  // The check box of function i changed; answers whether it must stay ticked.
  bool ClicFuncion(int i, bool marcada);
  // "&Puntos" (true) or "&Líneas" (false); answers the method in force afterwards.
  bool CambiaMetodoDibujo(bool porPuntos);
  // "&Número de puntos a trazar" item j (150 · 2^j steps); answers the item in force afterwards.
  int CambiaPuntosATrazar(int j);
  // Item of the current number of steps, or -1.
  int IndicePuntosATrazar() const;

  // ---- zoom, scrolling and cursor ------------------------------------------------------------
  // Menu items X2, X4, X8, /2, /4, /8 (j = 0..5); other indices change nothing.
  void ZoomEjeX(int j);
  void ZoomEjeY(int j);
  void ZoomEjesXY(int j);
  // Magnifies around (PuntoX, y of the first function visible there); nothing when none is.
  void ZoomGrafica(int j);
  // Change notifications of the three scroll bars.
  void CambiaEjeX();
  void CambiaEjeY();
  void CambiaCursor();
  void ValoresPorDefectoEjes();
  // The mouse and the keyboard on the graph. Magnifies each axis around a logical point, which
  // keeps its place on the screen: each step by 1.25, negative steps the other way, 0 leaves
  // the axis as it is.
  void ZoomEnPunto(double xl, double yl, int pasosX, int pasosY);
  // Moves the drawing by logical units (right and up positive), as the window bars do by whole
  // units; the cursor keeps its place on the screen.
  void DesplazaVista(double dx, double dy);
  // Shows or hides the scale and redraws.
  void CambiaCuadricula(bool mostrar);
  // Toolbar button by its position 1..11 (3, 6 and 9 are separators).
  void PulsaBoton(int posicion);
  // The limits must stay finite and ordered, with units that still move the window and a range
  // that converts; else the overflow failure.
  void CompruebaVista() const;

  // ---- window-limits frame (boxes +X, -X, +Y, -Y) ---------------------------------------------
  void LlenaExtremos(const std::array<CajaTexto*, 4>& cajas) const;
  // "Aceptar": checks both pairs and applies them; false leaves the frame open on the faulty box.
  bool AceptaExtremos(const std::array<CajaTexto*, 4>& cajas);

  // ---- printing --------------------------------------------------------------------------------
  // "Ventana gráfica": dialog, then the graph page; failures ask to retry.
  void ImprimirGrafica(Impresora& impresora);
  void ImprimeGraficas(Impresora& impresora);

 private:
  // The frame of every view change: save, change, on failure MensajeErrorOverflow, refresh.
  // A change that answers false stops it before any refresh; the answer is whether it went on.
  bool CambiaVista(const std::function<bool()>& cambio, const std::function<void()>& refresco);
  // The zoom of the X axis, the Y axis or both by menu item j.
  void ZoomEjes(int j, bool enX, bool enY);

  // Doubles do not trap: an infinite or undefined conversion becomes the failure it stands for.
  static double Comprueba(double resultado, double divisor) {
    if (std::isfinite(resultado)) [[likely]] return resultado;
    FallaConversion(divisor);
  }
  [[noreturn]] static void FallaConversion(double divisor);

  // The abscissas of the current view, for that function.
  MuestrasCurva Abscisas(const std::shared_ptr<const FuncionCompilada>& funcion) const;
  // The samples of the function over them, all on this thread.
  MuestrasCurva Muestrea(const std::shared_ptr<const FuncionCompilada>& funcion) const;
  // The values of the drawn derivatives of box i at the cursor, a line each.
  std::string ValoresDerivadas(int i);
  // A curve as this refresh draws it.
  struct CurvaVista {
    std::shared_ptr<const FuncionCompilada> funcion;
    Color color;
    Pluma pluma = Pluma::Normal;
  };
  // Curve k when it is to be drawn, else a null function.
  CurvaVista CurvaDe(int k);
  // The compiled derivative of that order of a text, kept in slot k while the text stays.
  std::shared_ptr<const FuncionCompilada> CompiladaDe(int k, const std::string& origen, int orden);
  // The curve the result's function is drawn by: a box that holds it, or CurvaResultado; -1
  // when it is not drawn.
  int CurvaDeLaFuncionDelResultado();
  // The area, the line and the points of the result; `muestras` are the samples of its function
  // in this view, when there are any.
  void DibujaResultado(SuperficieDibujo& superficie, const MuestrasCurva* muestras);
  // Whether the graph draws more than the four functions: a derivative or a result.
  bool DibujaMasQueFunciones() const;
  // Converts samples into PuntosCurva; a value that does not convert throws, the points before
  // it kept.
  void ConviertePuntos(const MuestrasCurva& muestras);
  void DibujaPuntosCurva(Color color, SuperficieDibujo* superficie, Pluma pluma = Pluma::Normal);
  // Leaves a curve out of the drawing until its samples arrive.
  void DejaFuera();
  // Cancels the sampling of box k, if one is awaited.
  void CancelaMuestreo(std::size_t k);

  double UnidadX = 1, UnidadY = 1;
  std::array<double, 5> VistaGuardada{10, -10, 10, -10, 0};  // MásX, MenosX, MásY, MenosY, PuntoX
  std::vector<PuntoCurva> PuntosCurva{PuntoCurva{}};  // element 0 unused
  bool DibujoIncompleto = false;
  // The defined samples of a conversion, kept between drawings for their memory.
  std::vector<std::pair<double, double>> Muestras;
  // The last samples of each curve, drawn again while the view keeps its abscissas.
  std::array<MuestrasCurva, NumeroCurvas> Guardadas;
  // The sampling each curve waits for from a worker.
  struct Pedido {
    ClaveCurva clave;
    std::uint64_t generacion = 0;
    bool vigente = false;
    bool renovado = false;  // asked for again by the refresh in progress
  };
  std::array<Pedido, NumeroCurvas> Pedidos;
  // The last generation handed out.
  std::uint64_t Generacion = 0;
  // CompletaDibujo is drawing again what its refresh drew, random curves included.
  bool Completando = false;
  // The function of each box found slow, and what one of its points took: it goes straight to
  // a worker.
  struct Lenta {
    std::shared_ptr<const FuncionCompilada> funcion;
    std::chrono::nanoseconds porPunto{0};
  };
  std::array<Lenta, NumeroCurvas> Lentas;
  // The compiled function of each box, with the text it was compiled from.
  std::array<std::shared_ptr<const FuncionCompilada>, NumeroFunciones> Compiladas;
  // The compiled function of each other curve, and the text it was derived from.
  struct CompiladaDeTexto {
    std::string origen;
    std::shared_ptr<const FuncionCompilada> funcion;
  };
  std::array<CompiladaDeTexto, NumeroCurvas> OtrasCompiladas;
  // The result kept, drawn while MostrarResultados.
  ResultadoDibujado Superpuesto;
};

// A pair of limit boxes: both constant expressions, in order (mode 1: A > B; 2: A < B). On
// success both boxes show their rounded values and the two values take them.
bool ValidaExtremos(Calculo& cal, CajaTexto& cajaA, CajaTexto& cajaB, double& valorA, double& valorB, int modo);
// A limit as the frame shows it: up to 15 significant digits, decimal point, no leading space.
std::string TextoExtremo(double valor);

// "Ventana texto": the workbench text in pages of Arial 14, through the print dialog.
void ImprimirTexto(Impresora& impresora, const CajaTexto& caja);
void ImprimetxtSalida(Impresora& impresora, const std::string& texto);
// The printed lines of a text: each CR LF ends a line, lines of more than 80 characters are
// cut into pieces of 80.
std::vector<std::string> LineasImpresas(const std::string& texto);

// The report of a drawing that failed where no view is to be restored: always shown.
void InformaFalloDibujo(int codigo, const std::string& descripcion);
// The text of the unexpected-error report of the graph.
std::string TextoErrorInesperado(int codigo, const std::string& descripcion);

// Calls luego once at least that many seconds have passed (the start-up splash), through the
// services: the desktop's go on answering meanwhile.
void Retardo(float segundos, std::function<void()> luego);

}  // namespace dorvalis
