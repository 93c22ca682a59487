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
class FormAyuda;
class RefrescoGráfica;
class TrabajoVentana;
class VisorQt;
struct ElementoMenú;

// The toolbar's buttons by position (1..11); the others are separators.
struct BotónBarra {
  int posición;
  const char* clave;
  const char* ayuda;
  bool zoomGráfica = false;  // enabled only while a function is visible at the cursor
};
const std::vector<BotónBarra>& BotonesToolbar1();

// No Q_OBJECT: moc cannot read the accented class name, and the window needs no signals of its own.
class FrmGráficas : public QMainWindow {
 public:
  explicit FrmGráficas(QWidget* padre = nullptr);
  ~FrmGráficas() override;

  // The start-up: splash, primes table, two seconds, default view and settings, refreshes.
  void Carga();

  // A menu item by its name ("HallarDerivada", "NúmeroPuntos(3)"), or null.
  QAction* Acción(const QString& nombre) const;

  Gráfica gráfica;

  // Controls.
  VisorQt* VisorFunciones = nullptr;
  std::array<QLabel*, 4> Label{};  // -X, +X, -Y, +Y
  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QGroupBox* Frame4 = nullptr;
  std::array<QCheckBox*, NúmeroFunciones> chkfx{};
  std::array<QLineEdit*, NúmeroFunciones> txtfx{};
  std::array<QLineEdit*, NúmeroFunciones> txtFxValor{};
  QLineEdit* txtX = nullptr;
  QLineEdit* txtMásX = nullptr;
  QLineEdit* txtMenosX = nullptr;
  QLineEdit* txtMásY = nullptr;
  QLineEdit* txtMenosY = nullptr;
  QPlainTextEdit* txtSalida = nullptr;
  QMenu* MenúZoomGráfica = nullptr;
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

  // Chooses where to print; the system print dialog unless a test puts its own here.
  std::function<bool(QPrinter&)> DiálogoImpresión;
  // The printer of this window, which keeps the user's choices from one print to the next.
  QPrinter& ImpresoraSistema();

  // Adapters the program's code sees.
  CajaTextoMultilínea& CajaSalida() { return *cajaSalida_; }
  CajaTextoLínea& CajaFunción(int i) { return *cajasFunción_[i]; }
  // The workbench operations' worker and its status line.
  TrabajoVentana& Trabajo() { return *trabajo_; }
  // Where every action on the graph goes, one after another.
  RefrescoGráfica& Refresco() { return *refresco_; }

  // Menu handlers.
  void Salir_Click();
  void Contenido_Click();
  void AcercaDe_Click();
  void OrdenMenúPuntos_Click();
  void OrdenMenúLíneas_Click();
  void NúmeroPuntos_Click(int j);
  void RedondeoNúmeros_Click(int j);
  // Graph navigation and printing.
  void ZoomGráfica_Click(int j);
  void ZoomEjeX_Click(int j);
  void ZoomEjeY_Click(int j);
  void ZoomEjesXY_Click(int j);
  void ValoresPorDefectoEjes_Click();
  void FijarPuntosExtremos_Click();
  // "Mostrar cuadrícula y escala" (shell/escritorio/ajustes.cpp).
  void MostrarCuadrícula_Click();
  void ImprimirGráfica_Click();
  void ImprimirTexto_Click();

  void chkfx_Click(int i, bool marcada);
  void Toolbar1_ButtonClick(int posición);
  void Command1_Click();
  void Command2_Click();
  void VerMarcoConfiguraciónPuntosExtremos();
  void OcultarMarcoConfiguraciónPuntosExtremos();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CreaControles();
  VisorQt* CreaVisor(QWidget* padre);
  QGridLayout* CreaRejillaGráfica(QWidget* padre);
  QGroupBox* CreaMarcoFunciones(QWidget* padre);
  QGroupBox* CreaMarcoValores(QWidget* padre);
  QGroupBox* CreaMarcoVista(QWidget* padre);
  QPlainTextEdit* CreaMesa(QWidget* padre);
  void CreaBarra();
  QGroupBox* CreaMarcoExtremos(QWidget* padre);
  QScrollBar* CreaBarraDesplazamiento(QGroupBox*& marco, QWidget* padre, const char* nombreMarco, const char* título,
                                      const char* nombre, Qt::Orientation orientación, int mínimo, int máximo,
                                      const char* ayuda);
  std::array<CajaTexto*, 4> CajasExtremos();
  void CreaMenús();
  // What choosing the item does; empty for a menu or a separator.
  std::function<void()> Manejador(const ElementoMenú& elemento);
  void EnlazaGráfica();
  // The mouse and keyboard on the graph, Tab to the toolbar and bars, Enter and Esc in the
  // limits frame (shell/escritorio/visor_raton.cpp).
  void EnlazaRatón();
  // The settings kept between runs, read at start-up (shell/escritorio/ajustes.cpp).
  void LeeAjustes();
  void MarcaÚnica(const QString& prefijo, int cuántos, int marcado);
  // Runs a user action inside a trap: nothing that escapes it reaches Qt.
  void Protege(const std::function<void()>& acción);

  std::unique_ptr<CajaTextoMultilínea> cajaSalida_;
  std::array<std::unique_ptr<CajaTextoLínea>, NúmeroFunciones> cajasFunción_;
  std::array<std::unique_ptr<CajaTextoLínea>, NúmeroFunciones> cajasValor_;
  std::vector<std::unique_ptr<CajaTextoLínea>> cajasVista_;
  std::array<std::unique_ptr<CajaTextoLínea>, 4> cajasExtremos_;
  std::unique_ptr<BarraQt> barraEjeX_, barraEjeY_, barraPuntoX_;
  std::unique_ptr<QPrinter> impresora_;
  // What the limits frame disabled, to give back exactly that when it closes.
  std::vector<QPointer<QWidget>> desactivados_;
  std::map<QString, QAction*> acciones_;
  std::vector<QAction*> botonesZoomGráfica_;  // the toolbar's "Zoom *2" and "Zoom /2"
  std::unique_ptr<RefrescoGráfica> refresco_;
  // Last, so that it goes first: its worker may still be using the boxes above.
  std::unique_ptr<TrabajoVentana> trabajo_;
};

}  // namespace dorvalis
