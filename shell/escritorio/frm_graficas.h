// The main window frmGráficas: graph area, function boxes, value and limit boxes, the
// workbench txtSalida and the menu tree. The graph's logic is graph/'s Gráfica; the window only
// owns the controls, plugs their adapters in and forwards the user's actions.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "engine/integers/primos.h"
#include "graph/grafica.h"
#include "platform/qt/barra_qt.h"
#include "platform/qt/cajas_qt.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QScrollBar;
class QToolBar;

namespace dorvalis {

class ArchivoVentana;
class EdicionVentana;
class FormAyuda;
class MarcasSintaxis;
class RecuperacionVentana;
class RefrescoGrafica;
class TrabajoVentana;
class VisorQt;
struct ElementoMenu;
struct ResultadoGrafico;

// The toolbar's buttons by position (1..11); the others are separators.
struct BotonBarra {
  int posicion;
  const char* clave;
  const char* ayuda;
  bool zoomGrafica = false;  // enabled only while a function is visible at the cursor
};
const std::vector<BotonBarra>& BotonesToolbar1();

// The window's controls, made once by CreaControles. The rest of the program and the tests reach
// them through FrmGraficas::Controles(), which lets them use a control but not put another in
// its place.
struct ControlesVentana {
  VisorQt* VisorFunciones = nullptr;
  std::array<QLabel*, 4> Label{};  // -X, +X, -Y, +Y
  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QGroupBox* Frame4 = nullptr;
  std::array<QCheckBox*, NumeroFunciones> chkfx{};
  std::array<QLineEdit*, NumeroFunciones> txtfx{};
  std::array<QLineEdit*, NumeroFunciones> txtFxValor{};
  QLineEdit* txtX = nullptr;
  QLineEdit* txtMasX = nullptr;
  QLineEdit* txtMenosX = nullptr;
  QLineEdit* txtMasY = nullptr;
  QLineEdit* txtMenosY = nullptr;
  QPlainTextEdit* txtSalida = nullptr;
  QMenu* MenuZoomGrafica = nullptr;
  QToolBar* Toolbar1 = nullptr;  // eleven positions; 3, 6 and 9 are separators
  QGroupBox* Frame3 = nullptr;   // "Control punto X"
  QGroupBox* Frame5 = nullptr;   // "Control eje Y"
  QGroupBox* Frame6 = nullptr;   // "Control eje X"
  QScrollBar* hsx = nullptr;
  QScrollBar* vsEjeY = nullptr;
  QScrollBar* hsEjeX = nullptr;
  // The window-limits frame.
  QGroupBox* frmPuntosExtremos = nullptr;
  std::array<QLineEdit*, 4> txtPuntosExtremos{};  // +X, -X, +Y, -Y
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QPushButton* Command1 = nullptr;  // "Aceptar"
  QPushButton* Command2 = nullptr;  // "Cancelar"
  FormAyuda* formAyuda = nullptr;
  // The workbench file and the graph's export and copy.
  ArchivoVentana* archivo = nullptr;
  // The Edición menu.
  EdicionVentana* edicion = nullptr;
  // The copy of unsaved work kept against a crash.
  RecuperacionVentana* recuperacion = nullptr;
  // The live marks of the syntax check in the function boxes and the workbench.
  MarcasSintaxis* marcas = nullptr;
};

// The window needs no signals of its own, so it is no Q_OBJECT.
class FrmGraficas : public QMainWindow, private ControlesVentana {
 public:
  explicit FrmGraficas(QWidget* padre = nullptr);
  ~FrmGraficas() override;

  // The start-up: splash, primes table, two seconds, default view and settings, refreshes, then
  // luego. The two seconds pass in the event loop, through the services: with those of the
  // desktop this returns at once and the rest follows from the loop.
  void Carga(std::function<void()> luego = {});

  // A menu item by its name ("HallarDerivada", "NúmeroPuntos(3)"), or null.
  QAction* Accion(const QString& nombre) const;

  Grafica grafica;
  const ControlesVentana& Controles() const { return *this; }


  // Chooses where to print; the system print dialog unless a test puts its own here.
  std::function<bool(QPrinter&)> DialogoImpresion;
  // The printer of this window, which keeps the user's choices from one print to the next.
  QPrinter& ImpresoraSistema();

  // Adapters the program's code sees.
  CajaTextoMultilinea& CajaSalida() { return *cajaSalida_; }
  CajaTextoLinea& CajaFuncion(int i) { return *cajasFuncion_[i]; }
  // The workbench operations' worker and its status line.
  TrabajoVentana& Trabajo() { return *trabajo_; }
  // Where every action on the graph goes, one after another.
  RefrescoGrafica& Refresco() { return *refresco_; }
  // The primes table loaded at start (null before), which the operations divide by.
  std::shared_ptr<const EstadoPrimos> Primos() const { return primos_; }
  // The rounding the operations and the displays use.
  int CifrasRedondeo() const { return grafica.cal.CifrasRedondeo; }

  // Menu handlers.
  void Salir_Click();
  void Contenido_Click();
  void AcercaDe_Click();
  // Ayuda > Ejemplos: the example line of the operation j of the registry, at the end of the
  // workbench and selected.
  void Ejemplo_Click(int j);
  void OrdenMenuPuntos_Click();
  void OrdenMenuLineas_Click();
  void NumeroPuntos_Click(int j);
  void RedondeoNumeros_Click(int j);
  // Graph navigation and printing.
  void ZoomGrafica_Click(int j);
  void ZoomEjeX_Click(int j);
  void ZoomEjeY_Click(int j);
  void ZoomEjesXY_Click(int j);
  void ValoresPorDefectoEjes_Click();
  void FijarPuntosExtremos_Click();
  // "Mostrar cuadrícula y escala" and "Gráfica oscura en pantalla" (shell/escritorio/ajustes.cpp).
  void MostrarCuadricula_Click();
  // What the graph shows beyond the functions (shell/escritorio/superpuesto.cpp): "Mostrar
  // resultados en la gráfica", "Dibujar fi′(X)" and "Dibujar fi″(X)" (j = 2·i + order − 1), and
  // "Borrar resultados" of the graph's context menu.
  void MostrarResultados_Click();
  void DibujarDerivada_Click(int j);
  void BorrarResultados_Click();
  // An operation has answered: the graph shows what it found, in place of the result before.
  void MuestraResultado(const ResultadoGrafico& resultado);
  // Adds the results' and derivatives' items to the graph's context menu.
  void AnadeResultadosAlMenu(QMenu* menu);
  void GraficaOscura_Click();
  void ImprimirGrafica_Click();
  void ImprimirTexto_Click();

  void chkfx_Click(int i, bool marcada);
  void Toolbar1_ButtonClick(int posicion);
  void Command1_Click();
  void Command2_Click();
  void VerMarcoConfiguracionPuntosExtremos();
  void OcultarMarcoConfiguracionPuntosExtremos();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CreaControles();
  VisorQt* CreaVisor(QWidget* padre);
  QGridLayout* CreaRejillaGrafica(QWidget* padre);
  QGroupBox* CreaMarcoFunciones(QWidget* padre);
  QGroupBox* CreaMarcoValores(QWidget* padre);
  QGroupBox* CreaMarcoVista(QWidget* padre);
  QPlainTextEdit* CreaMesa(QWidget* padre);
  void CreaBarra();
  QGroupBox* CreaMarcoExtremos(QWidget* padre);
  QScrollBar* CreaBarraDesplazamiento(QGroupBox*& marco, QWidget* padre, const char* nombreMarco, const char* titulo,
                                      const char* nombre, Qt::Orientation orientacion, int minimo, int maximo,
                                      const char* ayuda);
  std::array<CajaTexto*, 4> CajasExtremos();
  void CreaMenus();
  // What choosing the item does; empty for a menu or a separator.
  std::function<void()> Manejador(const ElementoMenu& elemento);
  void EnlazaGrafica();
  // The mouse and keyboard on the graph, Tab to the toolbar and bars, Enter and Esc in the
  // limits frame (shell/escritorio/visor_raton.cpp).
  void EnlazaRaton();
  // The results' items and the derivatives' values in the tooltips of the values at the cursor
  // (shell/escritorio/superpuesto.cpp).
  void EnlazaResultados();
  // Accessible names and the graph's description (shell/escritorio/accesibilidad.cpp).
  void NombraControles();
  // The settings kept between runs, read at start-up (shell/escritorio/ajustes.cpp).
  void LeeAjustes();
  // The screen's graph on dark or white paper, its captions with it.
  void PonGraficaOscura(bool oscura);
  // The captions over the graph in its paper's colours.
  void ColoreaRotulos();
  void MarcaUnica(const QString& prefijo, int cuantos, int marcado);
  // Runs a user action inside a trap: nothing that escapes it reaches Qt.
  void Protege(const std::function<void()>& accion);

  std::unique_ptr<CajaTextoMultilinea> cajaSalida_;
  std::shared_ptr<const EstadoPrimos> primos_;
  std::array<std::unique_ptr<CajaTextoLinea>, NumeroFunciones> cajasFuncion_;
  std::array<std::unique_ptr<CajaTextoLinea>, NumeroFunciones> cajasValor_;
  std::vector<std::unique_ptr<CajaTextoLinea>> cajasVista_;
  std::array<std::unique_ptr<CajaTextoLinea>, 4> cajasExtremos_;
  std::unique_ptr<BarraQt> barraEjeX_, barraEjeY_, barraPuntoX_;
  std::unique_ptr<QPrinter> impresora_;
  // What the limits frame disabled, to give back exactly that when it closes.
  std::vector<QPointer<QWidget>> desactivados_;
  std::map<QString, QAction*> acciones_;
  std::vector<QAction*> botonesZoomGrafica_;  // the toolbar's "Zoom *2" and "Zoom /2"
  // Writes the graph's accessible description again (shell/escritorio/accesibilidad.cpp).
  std::function<void()> describeGrafica_;
  std::unique_ptr<RefrescoGrafica> refresco_;
  // Last, so that it goes first: its worker may still be using the boxes above.
  std::unique_ptr<TrabajoVentana> trabajo_;
};

}  // namespace dorvalis
