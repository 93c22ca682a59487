/*
 * Builds the main window and turns its Qt signals into calls on the objects that do the work:
 * grafica for the plot, trabajo_ for the operations, archivo and edicion for the text. The
 * controls are created first, then wrapped in adapters whose raw pointers grafica receives, so the
 * order of the steps in the constructor matters. Actions that change the graph run through
 * refresco_->Ejecuta and the others through Protege. Carga completes the start-up after the splash
 * with the default view and the settings, and closeEvent stops the running work once the user may
 * leave.
 */
#include "shell/escritorio/frm_graficas.h"

#include <algorithm>
#include <new>
#include <optional>
#include <stdexcept>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "engine/expression/expresion.h"
#include "engine/integers/primos.h"
#include "operaciones/ejemplos.h"
#include "operaciones/registro.h"
#include "platform/qt/filtro_teclas.h"
#include "platform/qt/impresora_qt.h"
#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/archivo.h"
#include "shell/escritorio/edicion.h"
#include "shell/escritorio/for_acerca_de.h"
#include "shell/escritorio/form_ayuda.h"
#include "shell/escritorio/frm_dorvalis.h"
#include "shell/escritorio/imagenes.h"
#include "shell/escritorio/marcas.h"
#include "shell/escritorio/menus.h"
#include "shell/escritorio/recuperacion.h"
#include "shell/escritorio/refresco.h"
#include "shell/escritorio/trabajo.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

// A key the expression boxes refuse beeps.
int FiltraTeclaConPitido(int tecla) {
  // The answer of FiltraTecla is passed on unchanged; the beep is only added when it is 0.
  const int r = FiltraTecla(tecla);
  if (r == 0) ServiciosActivos().Pitido();
  return r;
}

}  // namespace

namespace {

// The length is passed on, so a text holding a zero character is not cut there. The overload for
// const char* reads up to the first zero and serves the literals and menu tables.
QString Q(const std::string& texto) { return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())); }
QString Q(const char* texto) { return QString::fromUtf8(texto); }

// Runs an action when the watched widget receives the focus.
class AlEnfocar : public QObject {
 public:
  // The filter is a child of the box it watches, so Qt deletes both together. That is why the
  // callers create it with new and keep no pointer.
  AlEnfocar(QObject* caja, std::function<void(Qt::FocusReason)> accion) : QObject(caja), accion_(std::move(accion)) {
    caja->installEventFilter(this);
  }

 protected:
  // Returning false lets the event go on to the box, which still handles its focus as usual; the
  // action runs before that. The cast holds because Qt delivers FocusIn as a QFocusEvent.
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::FocusIn) accion_(static_cast<QFocusEvent*>(evento)->reason());
    return false;
  }

 private:
  std::function<void(Qt::FocusReason)> accion_;
};

QLineEdit* CajaDeSoloLectura(QWidget* padre, const QString& nombre, const QString& texto, const QString& ayuda = {}) {
  auto* caja = new QLineEdit(texto, padre);
  caja->setObjectName(nombre);
  caja->setReadOnly(true);
  caja->setFocusPolicy(Qt::StrongFocus);  // read-only, but reachable with Tab
  if (!ayuda.isEmpty()) caja->setToolTip(ayuda);
  return caja;
}

// Whether a menu item acts on the graph; the other items run at once.
bool ActuaEnGrafica(AccionMenu accion) {
  // CreaMenus uses the answer to choose between refresco_->Ejecuta and Protege. The switch names
  // the values without a default, so a compiler can warn when a new action is not classified.
  // FijarPuntosExtremos counts as no graph action because it only opens the frame; the change
  // comes later with Command1, which goes through refresco_ by itself.
  switch (accion) {
    case AccionMenu::ZoomGrafica:
    case AccionMenu::ZoomEjeX:
    case AccionMenu::ZoomEjeY:
    case AccionMenu::ZoomEjesXY:
    case AccionMenu::ValoresPorDefectoEjes:
    case AccionMenu::MetodoPuntos:
    case AccionMenu::MetodoLineas:
    case AccionMenu::NumeroPuntos:
    case AccionMenu::RedondeoNumeros:
    case AccionMenu::MostrarCuadricula:
    case AccionMenu::MostrarResultados:
    case AccionMenu::DibujarDerivada:
    case AccionMenu::ExportarGrafica:
    case AccionMenu::ImprimirGrafica:
      return true;
    case AccionMenu::Ninguna:
    case AccionMenu::Operacion:
    case AccionMenu::Abrir:
    case AccionMenu::AbrirReciente:
    case AccionMenu::Guardar:
    case AccionMenu::GuardarComo:
    case AccionMenu::ImprimirTexto:
    case AccionMenu::Salir:
    case AccionMenu::Deshacer:
    case AccionMenu::Rehacer:
    case AccionMenu::Cortar:
    case AccionMenu::Copiar:
    case AccionMenu::Pegar:
    case AccionMenu::SeleccionarTodo:
    case AccionMenu::Buscar:
    case AccionMenu::BuscarSiguiente:
    case AccionMenu::Reemplazar:
    case AccionMenu::FijarPuntosExtremos:
    case AccionMenu::GraficaOscura:
    case AccionMenu::Contenido:
    case AccionMenu::AcercaDe:
    case AccionMenu::Ejemplo:
      return false;
  }
  return false;
}

// The list of ticked items an action belongs to, or Ninguna. Each list ticks one item; the two
// drawing methods make one list.
AccionMenu ListaMarcada(AccionMenu accion) {
  // The value returned is the key under which CreaMenus keeps the QActionGroup. MetodoLineas gives
  // MetodoPuntos, so both methods land in one group and ticking one unticks the other;
  // NumeroPuntos gives itself, so its items share a group of their own.
  switch (accion) {
    case AccionMenu::MetodoPuntos:
    case AccionMenu::MetodoLineas:
      return AccionMenu::MetodoPuntos;
    case AccionMenu::NumeroPuntos:
    case AccionMenu::RedondeoNumeros:
      return accion;
    case AccionMenu::Ninguna:
    case AccionMenu::Operacion:
    case AccionMenu::Abrir:
    case AccionMenu::AbrirReciente:
    case AccionMenu::Guardar:
    case AccionMenu::GuardarComo:
    case AccionMenu::ExportarGrafica:
    case AccionMenu::ImprimirGrafica:
    case AccionMenu::ImprimirTexto:
    case AccionMenu::Salir:
    case AccionMenu::Deshacer:
    case AccionMenu::Rehacer:
    case AccionMenu::Cortar:
    case AccionMenu::Copiar:
    case AccionMenu::Pegar:
    case AccionMenu::SeleccionarTodo:
    case AccionMenu::Buscar:
    case AccionMenu::BuscarSiguiente:
    case AccionMenu::Reemplazar:
    case AccionMenu::ZoomGrafica:
    case AccionMenu::ZoomEjeX:
    case AccionMenu::ZoomEjeY:
    case AccionMenu::ZoomEjesXY:
    case AccionMenu::ValoresPorDefectoEjes:
    case AccionMenu::FijarPuntosExtremos:
    case AccionMenu::MostrarCuadricula:
    case AccionMenu::MostrarResultados:
    case AccionMenu::DibujarDerivada:
    case AccionMenu::GraficaOscura:
    case AccionMenu::Contenido:
    case AccionMenu::AcercaDe:
    case AccionMenu::Ejemplo:
      return AccionMenu::Ninguna;
  }
  return AccionMenu::Ninguna;
}

// The right column in a scroll area that asks for the column's own size, so that the window
// keeps its layout wherever the column fits, and for no more height than a few rows. Its bar,
// when the window is too low, widens it rather than cover the column; a control that takes the
// focus is scrolled into view.
class ColumnaDesplazable : public QScrollArea {
 public:
  explicit ColumnaDesplazable(QWidget* padre) : QScrollArea(padre) {
    setObjectName(QStringLiteral("ColumnaDerecha"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    // The bar appearing or going away changes the width this area asks for, so its Show and Hide
    // events are watched.
    verticalScrollBar()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
      // The new focus widget is null when the application loses the focus, and it may also belong
      // to another part of the window; in both cases nothing is scrolled.
      if (ahora && widget() && widget()->isAncestorOf(ahora)) ensureWidgetVisible(ahora, 0, 4);
    });
  }
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    // The bar's width is added to that of the contents. There is no horizontal bar, so without
    // this the vertical one would take its space from the column and cut its right edge.
    return widget()->sizeHint() + QSize(Barra(), 0);
  }
  QSize minimumSizeHint() const override {
    if (!widget()) return QScrollArea::minimumSizeHint();
    // The width is held at what the contents need, but the height may shrink to 120 pixels, which
    // lets the window become lower than the column.
    return {widget()->minimumSizeHint().width() + Barra(), 120};
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    // updateGeometry makes the surrounding layout ask for sizeHint again, now with or without the
    // bar. The event still goes to the base class, which uses this same filter for its own
    // contents.
    if (evento->type() == QEvent::Show || evento->type() == QEvent::Hide) updateGeometry();
    return QScrollArea::eventFilter(objeto, evento);
  }

 private:
  int Barra() const {
    // isVisibleTo answers as if the area itself were shown, so the width is already right while
    // the window is still hidden.
    return verticalScrollBar()->isVisibleTo(this) ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
  }
};

}  // namespace

const std::vector<BotonBarra>& BotonesToolbar1() {
  // Positions 3, 6 and 9 are left out on purpose of the layout: CreaBarra puts a separator where
  // it finds no button. The last field marks the buttons that are enabled only while the graph
  // zoom is available.
  static const std::vector<BotonBarra> botones = {
      {1, "Eje X*2", "Multiplica el eje X por 2"},
      {2, "Eje X/2", "Divide el eje X entre 2"},
      {4, "Eje Y*2", "Multiplica el eje Y por 2"},
      {5, "Eje Y/2", "Divide el eje Y entre 2"},
      {7, "Ejes XY*2", "Multiplica ambos ejes por 2"},
      {8, "Ejes XY/2", "Divide ambos ejes entre 2"},
      {10, "Zoom *2", "Aumenta el punto de la gráfica al doble", true},
      {11, "Zoom /2", "Disminuye a la mitad el punto de la gráfica", true},
  };
  return botones;
}

FrmGraficas::FrmGraficas(QWidget* padre) : QMainWindow(padre) {
  setObjectName(QStringLiteral("frmGráficas"));
  setWindowTitle(Q(TituloAplicacion));
  // Created before the controls, because the handlers connected from here on call it.
  refresco_ = std::make_unique<RefrescoGrafica>(grafica);
  CreaBarra();
  CreaControles();
  // As large as planned, but never beyond a small screen.
  QSize tamano(1180, 860);
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    // Each dimension is limited separately: a free area of 1366 by 768 allows 1298 by 730, so the
    // window opens at 1180 by 730.
    tamano = tamano.boundedTo(pantalla->availableGeometry().size() * 0.95);
  }
  resize(tamano);
  // The menu handlers reach archivo, edicion and trabajo_ through this when an item is chosen, so
  // these may be created after the menus. EnlazaGrafica, in contrast, copies pointers at once and
  // must come after CreaControles has made the adapters.
  CreaMenus();
  EnlazaGrafica();
  archivo = new ArchivoVentana(*this);
  edicion = new EdicionVentana(*this);
  EnlazaRaton();
  EnlazaResultados();
  NombraControles();
  trabajo_ = std::make_unique<TrabajoVentana>(*this);
  recuperacion = new RecuperacionVentana(*this);
  trabajo_->AlAplicar = [this] { recuperacion->Copia(); };
  marcas = new MarcasSintaxis(*this);
}

FrmGraficas::~FrmGraficas() {
  // Before the boxes it watches, which may still signal while they are taken down.
  delete marcas;
}

void FrmGraficas::CreaControles() {
  auto* central = new QSplitter(Qt::Vertical, this);
  central->setObjectName(QStringLiteral("Divisor"));
  // Neither the graph nor the workbench can be dragged down to nothing with the divider.
  central->setChildrenCollapsible(false);
  setCentralWidget(central);

  auto* zonaGrafica = new QWidget(central);
  auto* filaGrafica = new QHBoxLayout(zonaGrafica);
  filaGrafica->setContentsMargins(4, 4, 4, 4);
  filaGrafica->addLayout(CreaRejillaGrafica(zonaGrafica), 1);

  // The controls are created in the order the focus goes through them. The column scrolls when
  // the window is lower than it (a small screen, a large scale).
  auto* desplazable = new ColumnaDesplazable(zonaGrafica);
  auto* contenido = new QWidget(desplazable);
  auto* columna = new QVBoxLayout(contenido);
  columna->setContentsMargins(0, 0, 0, 0);
  columna->addWidget(CreaMarcoFunciones(contenido));
  columna->addWidget(CreaMarcoValores(contenido));
  columna->addWidget(CreaMarcoVista(contenido));
  columna->addWidget(CreaMarcoExtremos(contenido));
  columna->addStretch();
  desplazable->setWidget(contenido);
  filaGrafica->addWidget(desplazable);

  QWidget* mesa = CreaMesa(central);
  // The graph must be index 0 and the workbench index 1, since the stretch factors below are given
  // by index.
  central->addWidget(zonaGrafica);
  central->addWidget(mesa);
  central->setStretchFactor(0, 3);
  central->setStretchFactor(1, 2);

  formAyuda = new FormAyuda(this);
}

// The drawing surface with its four edge captions.
VisorQt* FrmGraficas::CreaVisor(QWidget* padre) {
  VisorFunciones = new VisorQt(padre);
  VisorFunciones->setObjectName(QStringLiteral("VisorFunciones"));
  VisorFunciones->setMinimumSize(300, 180);
  // A grid of three by three over the viewer: the captions take the middle cells of the four
  // sides, and only the centre row and column stretch, which pushes the captions out to the edges.
  auto* bordes = new QGridLayout(VisorFunciones);
  bordes->setContentsMargins(4, 2, 4, 2);
  const char* titulos[4] = {"-X", "+X", "-Y", "+Y"};
  for (int k = 0; k < 4; ++k) {
    Label[k] = new QLabel(Q(titulos[k]), VisorFunciones);
    Label[k]->setObjectName(QStringLiteral("Label%1").arg(k + 1));
    // Mouse events over a caption go to the viewer beneath, so the captions leave no dead spots on
    // the graph.
    Label[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Opaque, so an axis passing under a caption does not cross its letters.
    Label[k]->setAutoFillBackground(true);
  }
  ColoreaRotulos();
  bordes->addWidget(Label[0], 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
  bordes->addWidget(Label[1], 1, 2, Qt::AlignRight | Qt::AlignVCenter);
  bordes->addWidget(Label[2], 2, 1, Qt::AlignHCenter | Qt::AlignBottom);
  bordes->addWidget(Label[3], 0, 1, Qt::AlignHCenter | Qt::AlignTop);
  bordes->setRowStretch(1, 1);
  bordes->setColumnStretch(1, 1);
  VisorFunciones->MuestraForma(Forma::Cursor, true);
  return VisorFunciones;
}

// The viewer with the bar that moves the window up and down beside it, and below it the cursor's
// bar (as wide as the graph, so its thumb runs along under the cursor) and the bar that moves the
// window sideways.
QGridLayout* FrmGraficas::CreaRejillaGrafica(QWidget* padre) {
  auto* rejillaGrafica = new QGridLayout;
  rejillaGrafica->addWidget(CreaVisor(padre), 0, 0);
  // CreaBarraDesplazamiento stores the new frame in its first argument, so each call must come
  // before the addWidget that uses that frame.
  vsEjeY = CreaBarraDesplazamiento(Frame5, padre, "Frame5", "Control eje Y", "vsEjeY", Qt::Vertical, -10, 10,
                                   "Con este control puede desplazar la gráfica hacia arriba o hacia abajo");
  rejillaGrafica->addWidget(Frame5, 0, 1);
  hsx = CreaBarraDesplazamiento(Frame3, padre, "Frame3", "Control punto X", "hsx", Qt::Horizontal, -100, 100,
                                "Con este control puede desplazar el punto X hacia la derecha o hacia la izquierda");
  rejillaGrafica->addWidget(Frame3, 1, 0);
  hsEjeX = CreaBarraDesplazamiento(Frame6, padre, "Frame6", "Control eje X", "hsEjeX", Qt::Horizontal, -10, 10,
                                   "Con este control puede desplazar la gráfica a la derecha o a la izquierda");
  rejillaGrafica->addWidget(Frame6, 2, 0);
  rejillaGrafica->setRowStretch(0, 1);
  rejillaGrafica->setColumnStretch(0, 1);
  return rejillaGrafica;
}

// The four functions.
QGroupBox* FrmGraficas::CreaMarcoFunciones(QWidget* padre) {
  Frame1 = new QGroupBox(QStringLiteral("Funciones a dibujar"), padre);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setToolTip(QStringLiteral("Aquí puede introducir las funciones a dibujar"));
  auto* rejillaFunciones = new QGridLayout(Frame1);
  for (int i = 0; i < NumeroFunciones; ++i) {
    chkfx[i] = new QCheckBox(QStringLiteral("f%1(X)=").arg(i), Frame1);
    chkfx[i]->setObjectName(QStringLiteral("chkfx(%1)").arg(i));
    chkfx[i]->setToolTip(
        QStringLiteral("Seleccione está opción para dibujar la función o quite la selección para borrarla"));
    txtfx[i] = new QLineEdit(Frame1);
    txtfx[i]->setObjectName(QStringLiteral("txtfx(%1)").arg(i));
    txtfx[i]->setToolTip(QStringLiteral("Introduzca aquí una función de la variable X"));
    txtfx[i]->setMinimumWidth(260);
    rejillaFunciones->addWidget(chkfx[i], i, 0);
    rejillaFunciones->addWidget(txtfx[i], i, 1);
    cajasFuncion_[i] = std::make_unique<CajaTextoLinea>(txtfx[i]);

    FiltroTeclas::Instala(txtfx[i], FiltraTeclaConPitido);
    // Tab and click both end with the whole function selected, so typing replaces it. The box is
    // the timer's context object, which drops the pending call if the box is destroyed first.
    new AlEnfocar(txtfx[i], [this, i](Qt::FocusReason razon) {
      SeleccionaTodo(*cajasFuncion_[i]);
      // A click places the caret after the focus arrives; select again once it has.
      if (razon == Qt::MouseFocusReason) {
        QTimer::singleShot(0, txtfx[i], [this, i] { SeleccionaTodo(*cajasFuncion_[i]); });
      }
    });
    // toggled is also emitted when the code changes the tick, not only on a click; chkfx_Click
    // relies on this and has to stop the repetition itself.
    connect(chkfx[i], &QCheckBox::toggled, this,
            [this, i](bool marcada) { refresco_->Ejecuta([this, i, marcada] { chkfx_Click(i, marcada); }); });
  }
  return Frame1;
}

// Values at the cursor.
QGroupBox* FrmGraficas::CreaMarcoValores(QWidget* padre) {
  Frame2 = new QGroupBox(QStringLiteral("Valores actuales"), padre);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* columnaValores = new QVBoxLayout(Frame2);
  txtX = CajaDeSoloLectura(Frame2, QStringLiteral("txtX"), QStringLiteral("X="));
  columnaValores->addWidget(txtX);
  for (int i = 0; i < NumeroFunciones; ++i) {
    txtFxValor[i] = CajaDeSoloLectura(Frame2, QStringLiteral("txtFxValor(%1)").arg(i), QStringLiteral("f%1(X)=").arg(i));
    columnaValores->addWidget(txtFxValor[i]);
    cajasValor_[i] = std::make_unique<CajaTextoLinea>(txtFxValor[i]);
  }
  return Frame2;
}

// The window limits.
QGroupBox* FrmGraficas::CreaMarcoVista(QWidget* padre) {
  Frame4 = new QGroupBox(QStringLiteral("Puntos extremos"), padre);
  Frame4->setObjectName(QStringLiteral("Frame4"));
  auto* rejillaExtremos = new QGridLayout(Frame4);
  const QString relacion = QStringLiteral(" de la ventana gráfica con relación al origen de coordenadas");
  txtMenosX = CajaDeSoloLectura(Frame4, QStringLiteral("txtMenosX"), {}, QStringLiteral("Valor del extremo izquierdo") + relacion);
  txtMasX = CajaDeSoloLectura(Frame4, QStringLiteral("txtMásX"), {}, QStringLiteral("Valor del extremo derecho") + relacion);
  txtMenosY = CajaDeSoloLectura(Frame4, QStringLiteral("txtMenosY"), {}, QStringLiteral("Valor del extremo inferior") + relacion);
  txtMasY = CajaDeSoloLectura(Frame4, QStringLiteral("txtMásY"), {}, QStringLiteral("Valor del extremo superior") + relacion);
  rejillaExtremos->addWidget(txtMenosX, 0, 0);
  rejillaExtremos->addWidget(txtMasX, 0, 1);
  rejillaExtremos->addWidget(txtMenosY, 1, 0);
  rejillaExtremos->addWidget(txtMasY, 1, 1);
  // The order +X, -X, +Y, -Y is a contract with EnlazaGrafica, which takes these adapters by index
  // 0 to 3. It differs from the order in which the boxes are placed on the grid.
  for (QLineEdit* caja : {txtMasX, txtMenosX, txtMasY, txtMenosY}) cajasVista_.push_back(std::make_unique<CajaTextoLinea>(caja));
  return Frame4;
}

// The workbench.
QPlainTextEdit* FrmGraficas::CreaMesa(QWidget* padre) {
  txtSalida = new QPlainTextEdit(padre);
  txtSalida->setObjectName(QStringLiteral("txtSalida"));
  txtSalida->setFont(QFont(QStringLiteral("Arial"), 11));
  txtSalida->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab leaves the text for the next control instead of writing a tab character, which keeps the
  // whole window reachable from the keyboard.
  txtSalida->setTabChangesFocus(true);
  txtSalida->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtSalida->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FiltroTeclas::Instala(txtSalida, FiltraTeclaConPitido);
  cajaSalida_ = std::make_unique<CajaTextoMultilinea>(txtSalida);
  cajaSalida_->SigueAlFinal(true);  // answers are appended at the end

  return txtSalida;
}

QScrollBar* FrmGraficas::CreaBarraDesplazamiento(QGroupBox*& marco, QWidget* padre, const char* nombreMarco,
                                                  const char* titulo, const char* nombre, Qt::Orientation orientacion,
                                                  int minimo, int maximo, const char* ayuda) {
  // The frame is returned through the reference marco and the bar as the result; both belong to Qt
  // parents, so the caller deletes neither.
  marco = new QGroupBox(Q(titulo), padre);
  marco->setObjectName(Q(nombreMarco));
  auto* disposicion = new QVBoxLayout(marco);
  disposicion->setContentsMargins(4, 2, 4, 4);
  auto* barra = new QScrollBar(orientacion, marco);
  barra->setObjectName(Q(nombre));
  barra->setRange(minimo, maximo);
  barra->setSingleStep(1);
  barra->setPageStep(10);
  // Set before any handler is connected, so giving the initial value does not move the graph.
  barra->setValue(0);
  barra->setToolTip(Q(ayuda));
  if (orientacion == Qt::Vertical) barra->setMinimumHeight(120);
  // A vertical bar keeps its natural width, centred in the frame. A horizontal one gets no
  // alignment and therefore fills the frame, which the cursor's bar needs to be as wide as the
  // graph.
  disposicion->addWidget(barra, 1, orientacion == Qt::Vertical ? Qt::AlignHCenter : Qt::Alignment{});
  return barra;
}

void FrmGraficas::CreaBarra() {
  Toolbar1 = new QToolBar(QStringLiteral("Barra de herramientas"), this);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setMovable(false);
  Toolbar1->setFloatable(false);
  Toolbar1->setIconSize(QSize(24, 24));
  Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, Toolbar1);
  const auto& botones = BotonesToolbar1();
  // Runs over the positions rather than the table, so that gaps show: 1 and 2 give buttons, 3 is
  // not in the table and gives a separator, 4 gives a button again.
  for (int posicion = 1; posicion <= 11; ++posicion) {
    const auto boton = std::find_if(botones.begin(), botones.end(), [&](const BotonBarra& b) { return b.posicion == posicion; });
    if (boton == botones.end()) {
      Toolbar1->addSeparator();
      continue;
    }
    QAction* accion = Toolbar1->addAction(ImagenBoton(posicion), Q(boton->clave));
    accion->setObjectName(Q(boton->clave));
    accion->setData(posicion);
    accion->setToolTip(Q(boton->ayuda));
    connect(accion, &QAction::triggered, this,
            [this, posicion] { refresco_->Ejecuta([this, posicion] { Toolbar1_ButtonClick(posicion); }); });
    if (boton->zoomGrafica) {
      // The graph zoom waits for a function visible at the cursor.
      accion->setEnabled(false);
      // Kept so that the AlCambiarZoom callback, set in EnlazaGrafica, can switch these buttons
      // together with the zoom menu.
      botonesZoomGrafica_.push_back(accion);
    }
  }
}

QGroupBox* FrmGraficas::CreaMarcoExtremos(QWidget* padre) {
  frmPuntosExtremos = new QGroupBox(QStringLiteral("Establecimiento de puntos extremos"), padre);
  frmPuntosExtremos->setObjectName(QStringLiteral("frmPuntosExtremos"));
  auto* rejilla = new QGridLayout(frmPuntosExtremos);
  const QString relacion = QStringLiteral(" de la ventana gráfica con relación al origen de coordenadas");
  // Each row carries the address of the label member to fill, so one loop creates the four rows.
  // The row number k is also the index in txtPuntosExtremos and cajasExtremos_, so reordering the
  // rows changes which limit each box stands for.
  const struct {
    QLabel** etiqueta;
    const char* nombre;
    const char* texto;
    const char* extremo;
  } filas[4] = {
      {&Label8, "Label8", "Punto +X=", "Valor del extremo derecho"},
      {&Label7, "Label7", "Punto -X=", "Valor del extremo izquierdo"},
      {&Label6, "Label6", "Punto +Y=", "Valor del extremo superior"},
      {&Label5, "Label5", "Punto -Y=", "Valor del extremo inferior"},
  };
  for (int k = 0; k < 4; ++k) {
    *filas[k].etiqueta = new QLabel(Q(filas[k].texto), frmPuntosExtremos);
    (*filas[k].etiqueta)->setObjectName(Q(filas[k].nombre));
    auto* caja = new QLineEdit(frmPuntosExtremos);
    caja->setObjectName(QStringLiteral("txtPuntosExtremos(%1)").arg(k));
    caja->setToolTip(Q(filas[k].extremo) + relacion);
    txtPuntosExtremos[k] = caja;
    cajasExtremos_[k] = std::make_unique<CajaTextoLinea>(caja);
    FiltroTeclas::Instala(caja, FiltraTeclaConPitido);
    new AlEnfocar(caja, [this, k](Qt::FocusReason razon) {
      SeleccionaTodo(*cajasExtremos_[k]);
      // A second selection is needed only after a click, as with the function boxes.
      if (razon == Qt::MouseFocusReason) {
        QTimer::singleShot(0, txtPuntosExtremos[k], [this, k] { SeleccionaTodo(*cajasExtremos_[k]); });
      }
    });
    rejilla->addWidget(*filas[k].etiqueta, k, 0);
    rejilla->addWidget(caja, k, 1);
  }
  Command1 = new QPushButton(QStringLiteral("Aceptar"), frmPuntosExtremos);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("Cancelar"), frmPuntosExtremos);
  Command2->setObjectName(QStringLiteral("Command2"));
  auto* botones = new QHBoxLayout;
  botones->addWidget(Command1);
  botones->addWidget(Command2);
  rejilla->addLayout(botones, 4, 0, 1, 2);
  // Accepting moves the window of the graph and so goes through refresco_; cancelling only hides
  // the frame, and Protege is enough.
  connect(Command1, &QPushButton::clicked, this, [this] { refresco_->Ejecuta([this] { Command1_Click(); }); });
  connect(Command2, &QPushButton::clicked, this, [this] { Protege([this] { Command2_Click(); }); });
  // Starts hidden and is shown by VerMarcoConfiguracionPuntosExtremos, which fills the boxes
  // first.
  frmPuntosExtremos->hide();
  return frmPuntosExtremos;
}

std::array<CajaTexto*, 4> FrmGraficas::CajasExtremos() {
  // The order is +X, -X, +Y, -Y, as the rows were created. The pointers are borrowed:
  // cajasExtremos_ goes on owning the adapters.
  return {cajasExtremos_[0].get(), cajasExtremos_[1].get(), cajasExtremos_[2].get(), cajasExtremos_[3].get()};
}

void FrmGraficas::EnlazaGrafica() {
  grafica.VisorFunciones = VisorFunciones;
  // A slow curve is sampled on a worker while the window goes on answering; what the user does
  // to the graph meanwhile is attended at once and supersedes it.
  grafica.Aparte = refresco_.get();
  // grafica receives plain pointers here and in the lines below; the adapters stay owned by this
  // window and must live as long as grafica uses them.
  grafica.txtMasX = cajasVista_[0].get();
  grafica.txtMenosX = cajasVista_[1].get();
  grafica.txtMasY = cajasVista_[2].get();
  grafica.txtMenosY = cajasVista_[3].get();
  // Becomes the fifth element, behind the four limits. Growing the vector does not disturb the
  // pointers already given out, because each adapter lives on the heap and only its unique_ptr is
  // moved.
  cajasVista_.push_back(std::make_unique<CajaTextoLinea>(txtX));
  grafica.txtX = cajasVista_.back().get();
  for (int i = 0; i < NumeroFunciones; ++i) {
    grafica.txtfx[i] = cajasFuncion_[i].get();
    grafica.txtFxValor[i] = cajasValor_[i].get();
  }
  barraEjeX_ = std::make_unique<BarraQt>(hsEjeX);
  barraEjeY_ = std::make_unique<BarraQt>(vsEjeY);
  barraPuntoX_ = std::make_unique<BarraQt>(hsx);
  grafica.hsEjeX = barraEjeX_.get();
  grafica.vsEjeY = barraEjeY_.get();
  grafica.hsx = barraPuntoX_.get();
  // The window's bars apply a move when it ends (a click, or letting go of the thumb); the
  // cursor follows its thumb while it is dragged.
  hsEjeX->setTracking(false);
  vsEjeY->setTracking(false);
  hsx->setTracking(true);
  // Connected after the bars have their range, value and tracking, so none of that setting up
  // reaches grafica.
  connect(hsEjeX, &QScrollBar::valueChanged, this, [this] { refresco_->Ejecuta([this] { grafica.CambiaEjeX(); }); });
  connect(vsEjeY, &QScrollBar::valueChanged, this, [this] { refresco_->Ejecuta([this] { grafica.CambiaEjeY(); }); });
  connect(hsx, &QScrollBar::valueChanged, this, [this] { refresco_->Ejecuta([this] { grafica.CambiaCursor(); }); });

  // Called with the title for the zoom menu and whether the zoom can be used; menu and toolbar
  // buttons are switched here in one place so that they agree.
  grafica.AlCambiarZoom = [this](const std::string& titulo, bool disponible) {
    MenuZoomGrafica->setTitle(Q(titulo));
    // The menu widget too: a menu left enabled would be switched back on with the menu bar.
    MenuZoomGrafica->setEnabled(disponible);
    MenuZoomGrafica->menuAction()->setEnabled(disponible);
    for (QAction* boton : botonesZoomGrafica_) boton->setEnabled(disponible);
  };
}

void FrmGraficas::CreaMenus() {
  // ArbolMenus gives the menus as a flat list in which each row has a level starting at 1. This
  // vector works as a stack: its last element is the menu that receives the current row.
  std::vector<QMenu*> abiertos;  // the open menu of each level above the current row
  std::map<AccionMenu, QActionGroup*> grupos;
  const auto& arbol = ArbolMenus();
  for (std::size_t k = 0; k < arbol.size(); ++k) {
    const ElementoMenu& e = arbol[k];
    const QString nombre = Q(e.nombre);
    // A row is a submenu when the next one lies deeper; the last row of the list can have no
    // children.
    const bool tieneHijos = k + 1 < arbol.size() && arbol[k + 1].nivel > e.nivel;
    const bool separador = std::string(e.titulo) == "-";
    // Drops the menus that ended before this row. After a row of level 3, one of level 2 leaves a
    // single menu, the top one. Levels may go down by several but up by only one at a time, or
    // null menus would be added here.
    abiertos.resize(e.nivel - 1);
    QWidget* donde = e.nivel == 1 ? static_cast<QWidget*>(menuBar()) : abiertos.back();

    QAction* accion = nullptr;
    if (tieneHijos) {
      auto* menu = new QMenu(Q(e.titulo), donde);
      menu->setObjectName(nombre);
      accion = menu->menuAction();
      if (e.nivel == 1) {
        menuBar()->addMenu(menu);
      } else {
        abiertos.back()->addMenu(menu);
      }
      abiertos.push_back(menu);
      if (nombre == QStringLiteral("MenúZoomGráfica")) MenuZoomGrafica = menu;
    } else if (separador) {
      // Separators and plain items go into the last open menu, so the list must not hold one at
      // level 1, where the stack is empty.
      accion = abiertos.back()->addSeparator();
    } else {
      accion = abiertos.back()->addAction(Q(e.titulo));
    }
    accion->setObjectName(nombre);
    if (e.tecla) accion->setShortcut(QKeySequence(Q(e.tecla)));
    // Accion, MarcaUnica and the initial ticks below find the actions by this name, so names in
    // the menu list must be unique and keep their spelling, accents included.
    acciones_[nombre] = accion;

    if (const AccionMenu lista = ListaMarcada(e.accion); lista != AccionMenu::Ninguna) {
      // A reference into the map: the first item of a list finds null, creates the group and
      // stores it; the following items join it.
      QActionGroup*& grupo = grupos[lista];
      if (!grupo) {
        grupo = new QActionGroup(this);
        grupo->setExclusive(true);
      }
      accion->setCheckable(true);
      grupo->addAction(accion);
    }

    // Only items that can be chosen get a handler; an empty one from Manejador leaves the item
    // unconnected.
    if (tieneHijos || separador) continue;
    std::function<void()> manejador = Manejador(e);
    if (!manejador) continue;
    if (ActuaEnGrafica(e.accion))
      connect(accion, &QAction::triggered, this, [this, manejador] { refresco_->Ejecuta(manejador); });
    else
      connect(accion, &QAction::triggered, this, [this, manejador] { Protege(manejador); });
  }

  // Initial ticks. These actions must exist in the menu list, since operator[] would give a null
  // pointer for an unknown name. setChecked emits toggled but not triggered, so no handler runs
  // here.
  acciones_[QStringLiteral("OrdenMenúLíneas")]->setChecked(true);
  acciones_[QStringLiteral("NúmeroPuntos(1)")]->setChecked(true);
  acciones_[QStringLiteral("RedondeoNúmeros(8)")]->setChecked(true);
  acciones_[QStringLiteral("MostrarCuadrícula")]->setCheckable(true);
  const auto ejemplos = Ejemplos();
  for (std::size_t j = 0; j < ejemplos.size(); ++j)
    if (QAction* accion = Accion(QStringLiteral("Ejemplo(%1)").arg(j)))
      accion->setStatusTip(QStringLiteral("Datos: %1. Ejemplo: %2").arg(Q(ejemplos[j].formato), Q(ejemplos[j].linea)));
  acciones_[QStringLiteral("GráficaOscura")]->setCheckable(true);
}

// Turns a menu row into the function that CreaMenus connects. The index is copied into the lambda,
// so the items of a numbered family share one method: the row with index 3 of ZoomEjeX calls
// ZoomEjeX_Click(3).
std::function<void()> FrmGraficas::Manejador(const ElementoMenu& e) {
  const int j = e.indice;
  switch (e.accion) {
    case AccionMenu::Ninguna:
      return {};
    case AccionMenu::Operacion: {
      // A null operation becomes an empty string, because building a std::string from null is not
      // allowed.
      const std::string operacion = e.operacion ? e.operacion : "";
      // The ampersand that marks the keyboard letter in a menu is removed, so a title such as
      // "&Primos" is passed on as "Primos".
      const QString titulo = Q(e.titulo).remove(QLatin1Char('&'));
      return [this, operacion, titulo] { trabajo_->Ejecuta(titulo, operacion); };
    }
    case AccionMenu::Abrir:
      return [this] { archivo->Abrir(); };
    case AccionMenu::AbrirReciente:
      return {};
    case AccionMenu::Guardar:
      return [this] { archivo->Guardar(); };
    case AccionMenu::GuardarComo:
      return [this] { archivo->GuardarComo(); };
    case AccionMenu::ExportarGrafica:
      return [this] { archivo->ExportarGrafica(); };
    case AccionMenu::ImprimirGrafica:
      return [this] { ImprimirGrafica_Click(); };
    case AccionMenu::ImprimirTexto:
      return [this] { ImprimirTexto_Click(); };
    case AccionMenu::Salir:
      return [this] { Salir_Click(); };
    case AccionMenu::Deshacer:
      return [this] { edicion->Deshacer(); };
    case AccionMenu::Rehacer:
      return [this] { edicion->Rehacer(); };
    case AccionMenu::Cortar:
      return [this] { edicion->Cortar(); };
    case AccionMenu::Copiar:
      return [this] { edicion->Copiar(); };
    case AccionMenu::Pegar:
      return [this] { edicion->Pegar(); };
    case AccionMenu::SeleccionarTodo:
      return [this] { edicion->SeleccionarTodo(); };
    case AccionMenu::Buscar:
      return [this] { edicion->Buscar(); };
    case AccionMenu::BuscarSiguiente:
      return [this] { edicion->BuscarSiguiente(); };
    case AccionMenu::Reemplazar:
      return [this] { edicion->Reemplazar(); };
    case AccionMenu::ZoomGrafica:
      return [this, j] { ZoomGrafica_Click(j); };
    case AccionMenu::ZoomEjeX:
      return [this, j] { ZoomEjeX_Click(j); };
    case AccionMenu::ZoomEjeY:
      return [this, j] { ZoomEjeY_Click(j); };
    case AccionMenu::ZoomEjesXY:
      return [this, j] { ZoomEjesXY_Click(j); };
    case AccionMenu::ValoresPorDefectoEjes:
      return [this] { ValoresPorDefectoEjes_Click(); };
    case AccionMenu::MetodoPuntos:
      return [this] { OrdenMenuPuntos_Click(); };
    case AccionMenu::MetodoLineas:
      return [this] { OrdenMenuLineas_Click(); };
    case AccionMenu::NumeroPuntos:
      return [this, j] { NumeroPuntos_Click(j); };
    case AccionMenu::RedondeoNumeros:
      return [this, j] { RedondeoNumeros_Click(j); };
    case AccionMenu::FijarPuntosExtremos:
      return [this] { FijarPuntosExtremos_Click(); };
    case AccionMenu::MostrarCuadricula:
      return [this] { MostrarCuadricula_Click(); };
    case AccionMenu::MostrarResultados:
      return [this] { MostrarResultados_Click(); };
    case AccionMenu::DibujarDerivada:
      return [this, j] { DibujarDerivada_Click(j); };
    case AccionMenu::GraficaOscura:
      return [this] { GraficaOscura_Click(); };
    case AccionMenu::Contenido:
      return [this] { Contenido_Click(); };
    case AccionMenu::AcercaDe:
      return [this] { AcercaDe_Click(); };
    case AccionMenu::Ejemplo:
      return [this, j] { Ejemplo_Click(j); };
  }
  return {};
}

QAction* FrmGraficas::Accion(const QString& nombre) const {
  // Uses find rather than operator[], which would insert a null action for an unknown name and
  // cannot be called in a const method.
  const auto it = acciones_.find(nombre);
  return it == acciones_.end() ? nullptr : it->second;
}

void FrmGraficas::MarcaUnica(const QString& prefijo, int cuantos, int marcado) {
  for (int j = 0; j < cuantos; ++j) {
    // The names are built as prefix and index, as in "NúmeroPuntos(2)". Names without an action
    // are passed over, and a marcado outside the range leaves the whole family unticked.
    if (QAction* a = Accion(QStringLiteral("%1(%2)").arg(prefijo).arg(j))) a->setChecked(j == marcado);
  }
}

void FrmGraficas::Protege(const std::function<void()>& accion) { ProtegeAccion(accion); }

void FrmGraficas::Carga(std::function<void()> luego) {
  auto* presentacion = new FrmDorvalis(this);
  presentacion->setAttribute(Qt::WA_DeleteOnClose);
  presentacion->show();
  // Paints the splash at once. Loading the primes keeps this thread busy before the event loop
  // runs again, and until then show alone could leave the window blank.
  presentacion->repaint();

  // The loaded state is held as const, so whoever shares the pointer can read it but not change
  // it.
  Protege([this] { primos_ = std::make_shared<const EstadoPrimos>(CargaPrimos(ServiciosActivos().CarpetaPrograma())); });

  // The splash stays for two seconds while the event loop goes on; then the start-up ends.
  const QPointer<FrmGraficas> ventana(this);
  // The delayed function holds QPointers, which turn null if the window or the splash is destroyed
  // during the wait. Without the window nothing more is done, and luego is not called either.
  const QPointer<FrmDorvalis> splash(presentacion);
  Retardo(2, [ventana, splash, luego = std::move(luego)] {
    if (!ventana) return;
    // The default view comes first, because the updates below show the cursor, limits, functions
    // and zoom that belong to it.
    ventana->grafica.PonVistaPorDefecto();
    ventana->Protege([&] {
      ventana->grafica.ActualizaX();
      ventana->grafica.ActualizaExtremos();
      ventana->grafica.ActualizaFunciones();
      ventana->grafica.ActualizaZoom();
    });
    // These two defaults precede LeeAjustes; assigned after it, they would overwrite whatever it
    // had set in them. The 8 matches the item ticked in CreaMenus.
    ventana->grafica.cal.CifrasRedondeo = 8;
    ventana->grafica.PuntosATrazar = 300;
    ventana->LeeAjustes();
    if (splash) splash->close();
    if (luego) luego();
  });
}

void FrmGraficas::closeEvent(QCloseEvent* evento) {
  // A running operation is cancelled first, what it had done dropped, so that the question
  // about unsaved changes is about the text as it will stay.
  if (trabajo_) trabajo_->Deten();
  // If the answer is no, the event is ignored and the window stays open. The steps that follow are
  // then not reached, so the curve being sampled, the help window and recuperacion are left as
  // they were.
  if (archivo && !archivo->PuedeSeguir()) {
    evento->ignore();
    return;
  }
  // A curve being sampled is given up.
  if (refresco_) refresco_->Abandona();
  // The help window goes with the main window, so the program ends.
  if (formAyuda) formAyuda->close();
  // Called only once it is certain that the window closes.
  if (recuperacion) recuperacion->Cierra();
  evento->accept();
}

// Goes through closeEvent, so leaving by the menu asks the same question as the window's own close
// button.
void FrmGraficas::Salir_Click() { close(); }

// Uses the screen where the main window is now, which need not be the primary one.
void FrmGraficas::Contenido_Click() { formAyuda->MuestraEn(screen()); }

void FrmGraficas::Ejemplo_Click(int j) {
  const auto ejemplos = Ejemplos();
  // Besides a wrong index, a read-only workbench refuses the example, since the text is replaced
  // from code and the box would not prevent that by itself.
  if (j < 0 || static_cast<std::size_t>(j) >= ejemplos.size() || txtSalida->isReadOnly()) return;
  CajaTextoMultilinea& caja = CajaSalida();
  std::string texto = caja.Texto();
  // On a line of its own, so that the operation reads it as its data.
  if (!texto.empty() && !texto.ends_with(CRLF)) texto += CRLF;
  // Measured before the example is appended, so it is the position where the example begins; the
  // selection below then covers exactly that line.
  const int inicio = LongitudCaracteres(texto);
  const std::string linea = ejemplos[static_cast<std::size_t>(j)].linea;
  caja.PonTexto(texto + linea);
  caja.Selecciona(inicio, LongitudCaracteres(linea));
  caja.Enfoca();
}

void FrmGraficas::AcercaDe_Click() {
  ForAcercaDe caja(this);
  // exec runs its own event loop and returns when the dialog closes, so the object can live on the
  // stack.
  caja.exec();
}

void FrmGraficas::chkfx_Click(int i, bool marcada) {
  Protege([&] {
    const bool queda = grafica.ClicFuncion(i, marcada);
    // grafica has the last word on the tick. If a box was ticked and queda is false,
    // setChecked(false) emits toggled and brings a second call here with marcada false. The
    // comparison ends the repetition as soon as box and answer agree.
    if (queda != chkfx[i]->isChecked()) chkfx[i]->setChecked(queda);
  });
}

void FrmGraficas::OrdenMenuPuntos_Click() {
  // The ticks follow the method that grafica reports, not the one requested. Choosing the item has
  // already moved the tick, so it must be set again in case the answer differs.
  const bool porPuntos = grafica.CambiaMetodoDibujo(true);
  Accion(QStringLiteral("OrdenMenúPuntos"))->setChecked(porPuntos);
  Accion(QStringLiteral("OrdenMenúLíneas"))->setChecked(!porPuntos);
}

void FrmGraficas::OrdenMenuLineas_Click() {
  const bool porPuntos = grafica.CambiaMetodoDibujo(false);
  Accion(QStringLiteral("OrdenMenúPuntos"))->setChecked(porPuntos);
  Accion(QStringLiteral("OrdenMenúLíneas"))->setChecked(!porPuntos);
}

// The item ticked is the one whose index grafica returns, which need not be j.
void FrmGraficas::NumeroPuntos_Click(int j) { MarcaUnica(QStringLiteral("NúmeroPuntos"), 6, grafica.CambiaPuntosATrazar(j)); }

void FrmGraficas::RedondeoNumeros_Click(int j) {
  // The menu has the sixteen items 0 to 15, so the value fits the 16-bit field and matches an
  // existing item.
  if (j < 0 || j > 15) return;
  grafica.cal.CifrasRedondeo = static_cast<std::int16_t>(j);
  MarcaUnica(QStringLiteral("RedondeoNúmeros"), 16, j);
}

// This and the following forwards are already called inside refresco_->Ejecuta, set up in
// CreaMenus and CreaBarra, so they do not wrap the call again.
void FrmGraficas::ZoomGrafica_Click(int j) { grafica.ZoomGrafica(j); }
void FrmGraficas::ZoomEjeX_Click(int j) { grafica.ZoomEjeX(j); }
void FrmGraficas::ZoomEjeY_Click(int j) { grafica.ZoomEjeY(j); }
void FrmGraficas::ZoomEjesXY_Click(int j) { grafica.ZoomEjesXY(j); }
void FrmGraficas::ValoresPorDefectoEjes_Click() { grafica.ValoresPorDefectoEjes(); }
void FrmGraficas::Toolbar1_ButtonClick(int posicion) { grafica.PulsaBoton(posicion); }

void FrmGraficas::FijarPuntosExtremos_Click() { VerMarcoConfiguracionPuntosExtremos(); }

void FrmGraficas::VerMarcoConfiguracionPuntosExtremos() {
  // A second opening must not go on: it would clear desactivados_, and the controls disabled by
  // the first would then not be enabled again on closing.
  if (frmPuntosExtremos->isVisible()) return;
  // Everything beside the way down to the frame is disabled; the frame and its controls stay.
  desactivados_.clear();
  // Climbs from the frame to the main window and at each level disables the siblings: first the
  // other frames of the column, then what surrounds the column, finally the menu and tool bars.
  // The parents themselves stay enabled, because a disabled parent would disable the frame too.
  for (QWidget* dentro = frmPuntosExtremos; dentro && dentro != this; dentro = dentro->parentWidget()) {
    for (QObject* hijo : dentro->parentWidget()->children()) {
      auto* control = qobject_cast<QWidget*>(hijo);
      // Controls that are disabled already are not recorded, so closing the frame does not enable
      // something that was off for another reason. Child windows of their own are left alone.
      if (!control || control == dentro || control->isWindow() || !control->isEnabled()) continue;
      control->setEnabled(false);
      desactivados_.emplace_back(control);
    }
  }
  frmPuntosExtremos->setEnabled(true);
  for (QWidget* control : frmPuntosExtremos->findChildren<QWidget*>()) control->setEnabled(true);
  // Filled at each opening with the limits in force, so values left from a cancelled edit do not
  // come back.
  grafica.LlenaExtremos(CajasExtremos());
  frmPuntosExtremos->show();
  // The reason given is not the mouse, so AlEnfocar selects the text once, without the delayed
  // repetition.
  txtPuntosExtremos[0]->setFocus(Qt::OtherFocusReason);
}

void FrmGraficas::OcultarMarcoConfiguracionPuntosExtremos() {
  for (const QPointer<QWidget>& control : desactivados_)
    if (control) control->setEnabled(true);
  desactivados_.clear();
  frmPuntosExtremos->hide();
}

void FrmGraficas::Command1_Click() {
  // If grafica does not accept the values, the frame stays open with what the user typed, ready to
  // be corrected.
  if (grafica.AceptaExtremos(CajasExtremos())) OcultarMarcoConfiguracionPuntosExtremos();
}

void FrmGraficas::Command2_Click() { OcultarMarcoConfiguracionPuntosExtremos(); }

QPrinter& FrmGraficas::ImpresoraSistema() {
  // Created at the first print and then kept, so the graph and the text use one QPrinter and its
  // settings last until the window is destroyed.
  if (!impresora_) impresora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *impresora_;
}

void FrmGraficas::ImprimirGrafica_Click() {
  ImpresoraQt impresora(ImpresoraSistema(), this);
  // A dialog function set on the window replaces the one of the adapter; when it is empty, the
  // adapter keeps its own.
  if (DialogoImpresion) impresora.Dialogo = DialogoImpresion;
  grafica.ImprimirGrafica(impresora);
}

void FrmGraficas::ImprimirTexto_Click() {
  // The adapter lives only for this call, while the printer it refers to stays with the window.
  ImpresoraQt impresora(ImpresoraSistema(), this);
  if (DialogoImpresion) impresora.Dialogo = DialogoImpresion;
  ImprimirTexto(impresora, CajaSalida());
}

}  // namespace dorvalis
