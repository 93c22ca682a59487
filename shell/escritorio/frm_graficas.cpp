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
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "engine/expression/expresion.h"
#include "engine/integers/primos.h"
#include "operaciones/registro.h"
#include "platform/qt/filtro_teclas.h"
#include "platform/qt/impresora_qt.h"
#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/archivo.h"
#include "shell/escritorio/for_acerca_de.h"
#include "shell/escritorio/form_ayuda.h"
#include "shell/escritorio/frm_dorvalis.h"
#include "shell/escritorio/imagenes.h"
#include "shell/escritorio/menus.h"
#include "shell/escritorio/refresco.h"
#include "shell/escritorio/trabajo.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

QString Q(const std::string& texto) { return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())); }
QString Q(const char* texto) { return QString::fromUtf8(texto); }

// Runs an action when the watched widget receives the focus.
class AlEnfocar : public QObject {
 public:
  AlEnfocar(QObject* caja, std::function<void(Qt::FocusReason)> acción) : QObject(caja), acción_(std::move(acción)) {
    caja->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::FocusIn) acción_(static_cast<QFocusEvent*>(evento)->reason());
    return false;
  }

 private:
  std::function<void(Qt::FocusReason)> acción_;
};

QLineEdit* CajaDeSoloLectura(QWidget* padre, const QString& nombre, const QString& texto, const QString& ayuda = {}) {
  auto* caja = new QLineEdit(texto, padre);
  caja->setObjectName(nombre);
  caja->setReadOnly(true);
  caja->setFocusPolicy(Qt::ClickFocus);
  if (!ayuda.isEmpty()) caja->setToolTip(ayuda);
  return caja;
}

// Whether a menu item acts on the graph, and how; the other items run at once.
std::optional<RefrescoGráfica::Clase> ClaseGráfica(AcciónMenú acción) {
  switch (acción) {
    case AcciónMenú::ZoomGráfica:
    case AcciónMenú::ZoomEjeX:
    case AcciónMenú::ZoomEjeY:
    case AcciónMenú::ZoomEjesXY:
    case AcciónMenú::ValoresPorDefectoEjes:
    case AcciónMenú::MétodoPuntos:
    case AcciónMenú::MétodoLíneas:
    case AcciónMenú::NúmeroPuntos:
    case AcciónMenú::RedondeoNúmeros:
    case AcciónMenú::MostrarCuadrícula:
      return RefrescoGráfica::Clase::Cambia;
    case AcciónMenú::ExportarGráfica:
    case AcciónMenú::ImprimirGráfica:
      return RefrescoGráfica::Clase::Lee;
    case AcciónMenú::Ninguna:
    case AcciónMenú::Operación:
    case AcciónMenú::Abrir:
    case AcciónMenú::Guardar:
    case AcciónMenú::GuardarComo:
    case AcciónMenú::ImprimirTexto:
    case AcciónMenú::Salir:
    case AcciónMenú::FijarPuntosExtremos:
    case AcciónMenú::Contenido:
    case AcciónMenú::AcercaDe:
      return std::nullopt;
  }
  return std::nullopt;
}

// The list of ticked items an action belongs to, or Ninguna. Each list ticks one item; the two
// drawing methods make one list.
AcciónMenú ListaMarcada(AcciónMenú acción) {
  switch (acción) {
    case AcciónMenú::MétodoPuntos:
    case AcciónMenú::MétodoLíneas:
      return AcciónMenú::MétodoPuntos;
    case AcciónMenú::NúmeroPuntos:
    case AcciónMenú::RedondeoNúmeros:
      return acción;
    case AcciónMenú::Ninguna:
    case AcciónMenú::Operación:
    case AcciónMenú::Abrir:
    case AcciónMenú::Guardar:
    case AcciónMenú::GuardarComo:
    case AcciónMenú::ExportarGráfica:
    case AcciónMenú::ImprimirGráfica:
    case AcciónMenú::ImprimirTexto:
    case AcciónMenú::Salir:
    case AcciónMenú::ZoomGráfica:
    case AcciónMenú::ZoomEjeX:
    case AcciónMenú::ZoomEjeY:
    case AcciónMenú::ZoomEjesXY:
    case AcciónMenú::ValoresPorDefectoEjes:
    case AcciónMenú::FijarPuntosExtremos:
    case AcciónMenú::MostrarCuadrícula:
    case AcciónMenú::Contenido:
    case AcciónMenú::AcercaDe:
      return AcciónMenú::Ninguna;
  }
  return AcciónMenú::Ninguna;
}

}  // namespace

const std::vector<BotónBarra>& BotonesToolbar1() {
  static const std::vector<BotónBarra> botones = {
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

FrmGráficas::FrmGráficas(QWidget* padre) : QMainWindow(padre) {
  setObjectName(QStringLiteral("frmGráficas"));
  setWindowTitle(Q(TítuloAplicación));
  refresco_ = std::make_unique<RefrescoGráfica>(gráfica);
  CreaBarra();
  CreaControles();
  // As large as planned, but never beyond a small screen.
  QSize tamaño(1180, 860);
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    tamaño = tamaño.boundedTo(pantalla->availableGeometry().size() * 0.95);
  }
  resize(tamaño);
  CreaMenús();
  EnlazaGráfica();
  archivo = new ArchivoVentana(*this);
  EnlazaRatón();
  trabajo_ = std::make_unique<TrabajoVentana>(*this);
}

FrmGráficas::~FrmGráficas() {
  if (Mesa.txtSalida == cajaSalida_.get()) Mesa.txtSalida = nullptr;
}

void FrmGráficas::CreaControles() {
  auto* central = new QSplitter(Qt::Vertical, this);
  central->setObjectName(QStringLiteral("Divisor"));
  central->setChildrenCollapsible(false);
  setCentralWidget(central);

  auto* zonaGráfica = new QWidget(central);
  auto* filaGráfica = new QHBoxLayout(zonaGráfica);
  filaGráfica->setContentsMargins(4, 4, 4, 4);
  filaGráfica->addLayout(CreaRejillaGráfica(zonaGráfica), 1);

  // The controls are created in the order the focus goes through them.
  auto* columna = new QVBoxLayout;
  filaGráfica->addLayout(columna);
  columna->addWidget(CreaMarcoFunciones(zonaGráfica));
  columna->addWidget(CreaMarcoValores(zonaGráfica));
  columna->addWidget(CreaMarcoVista(zonaGráfica));
  columna->addWidget(CreaMarcoExtremos(zonaGráfica));
  columna->addStretch();

  QWidget* mesa = CreaMesa(central);
  central->addWidget(zonaGráfica);
  central->addWidget(mesa);
  central->setStretchFactor(0, 3);
  central->setStretchFactor(1, 2);

  formAyuda = new FormAyuda(this);
}

// The drawing surface with its four edge captions.
VisorQt* FrmGráficas::CreaVisor(QWidget* padre) {
  VisorFunciones = new VisorQt(padre);
  VisorFunciones->setObjectName(QStringLiteral("VisorFunciones"));
  VisorFunciones->setMinimumSize(420, 320);
  auto* bordes = new QGridLayout(VisorFunciones);
  bordes->setContentsMargins(4, 2, 4, 2);
  const char* títulos[4] = {"-X", "+X", "-Y", "+Y"};
  for (int k = 0; k < 4; ++k) {
    Label[k] = new QLabel(Q(títulos[k]), VisorFunciones);
    Label[k]->setObjectName(QStringLiteral("Label%1").arg(k + 1));
    Label[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Opaque, so an axis passing under a caption does not cross its letters.
    Label[k]->setAutoFillBackground(true);
    QPalette fondo = Label[k]->palette();
    fondo.setColor(QPalette::Window, Qt::white);
    Label[k]->setPalette(fondo);
  }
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
QGridLayout* FrmGráficas::CreaRejillaGráfica(QWidget* padre) {
  auto* rejillaGráfica = new QGridLayout;
  rejillaGráfica->addWidget(CreaVisor(padre), 0, 0);
  vsEjeY = CreaBarraDesplazamiento(Frame5, padre, "Frame5", "Control eje Y", "vsEjeY", Qt::Vertical, -10, 10,
                                   "Con este control puede desplazar la gráfica hacia arriba o hacia abajo");
  rejillaGráfica->addWidget(Frame5, 0, 1);
  hsx = CreaBarraDesplazamiento(Frame3, padre, "Frame3", "Control punto X", "hsx", Qt::Horizontal, -100, 100,
                                "Con este control puede desplazar el punto X hacia la derecha o hacia la izquierda");
  rejillaGráfica->addWidget(Frame3, 1, 0);
  hsEjeX = CreaBarraDesplazamiento(Frame6, padre, "Frame6", "Control eje X", "hsEjeX", Qt::Horizontal, -10, 10,
                                   "Con este control puede desplazar la gráfica a la derecha o a la izquierda");
  rejillaGráfica->addWidget(Frame6, 2, 0);
  rejillaGráfica->setRowStretch(0, 1);
  rejillaGráfica->setColumnStretch(0, 1);
  return rejillaGráfica;
}

// The four functions.
QGroupBox* FrmGráficas::CreaMarcoFunciones(QWidget* padre) {
  Frame1 = new QGroupBox(QStringLiteral("Funciones a dibujar"), padre);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setToolTip(QStringLiteral("Aquí puede introducir las funciones a dibujar"));
  auto* rejillaFunciones = new QGridLayout(Frame1);
  for (int i = 0; i < NúmeroFunciones; ++i) {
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
    cajasFunción_[i] = std::make_unique<CajaTextoLínea>(txtfx[i]);

    FiltroTeclas::Instala(txtfx[i], [](int tecla) { return FiltraTecla(tecla); });
    new AlEnfocar(txtfx[i], [this, i](Qt::FocusReason razón) {
      SeleccionaTodo(*cajasFunción_[i]);
      // A click places the caret after the focus arrives; select again once it has.
      if (razón == Qt::MouseFocusReason) {
        QTimer::singleShot(0, txtfx[i], [this, i] { SeleccionaTodo(*cajasFunción_[i]); });
      }
    });
    connect(chkfx[i], &QCheckBox::toggled, this,
            [this, i](bool marcada) { refresco_->Ejecuta([this, i, marcada] { chkfx_Click(i, marcada); }); });
  }
  return Frame1;
}

// Values at the cursor.
QGroupBox* FrmGráficas::CreaMarcoValores(QWidget* padre) {
  Frame2 = new QGroupBox(QStringLiteral("Valores actuales"), padre);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* columnaValores = new QVBoxLayout(Frame2);
  txtX = CajaDeSoloLectura(Frame2, QStringLiteral("txtX"), QStringLiteral("X="));
  columnaValores->addWidget(txtX);
  for (int i = 0; i < NúmeroFunciones; ++i) {
    txtFxValor[i] = CajaDeSoloLectura(Frame2, QStringLiteral("txtFxValor(%1)").arg(i), QStringLiteral("f%1(X)=").arg(i));
    columnaValores->addWidget(txtFxValor[i]);
    cajasValor_[i] = std::make_unique<CajaTextoLínea>(txtFxValor[i]);
  }
  return Frame2;
}

// The window limits.
QGroupBox* FrmGráficas::CreaMarcoVista(QWidget* padre) {
  Frame4 = new QGroupBox(QStringLiteral("Puntos extremos"), padre);
  Frame4->setObjectName(QStringLiteral("Frame4"));
  auto* rejillaExtremos = new QGridLayout(Frame4);
  const QString relación = QStringLiteral(" de la ventana gráfica con relación al origen de coordenadas");
  txtMenosX = CajaDeSoloLectura(Frame4, QStringLiteral("txtMenosX"), {}, QStringLiteral("Valor del extremo izquierdo") + relación);
  txtMásX = CajaDeSoloLectura(Frame4, QStringLiteral("txtMásX"), {}, QStringLiteral("Valor del extremo derecho") + relación);
  txtMenosY = CajaDeSoloLectura(Frame4, QStringLiteral("txtMenosY"), {}, QStringLiteral("Valor del extremo inferior") + relación);
  txtMásY = CajaDeSoloLectura(Frame4, QStringLiteral("txtMásY"), {}, QStringLiteral("Valor del extremo superior") + relación);
  rejillaExtremos->addWidget(txtMenosX, 0, 0);
  rejillaExtremos->addWidget(txtMásX, 0, 1);
  rejillaExtremos->addWidget(txtMenosY, 1, 0);
  rejillaExtremos->addWidget(txtMásY, 1, 1);
  for (QLineEdit* caja : {txtMásX, txtMenosX, txtMásY, txtMenosY}) cajasVista_.push_back(std::make_unique<CajaTextoLínea>(caja));
  return Frame4;
}

// The workbench.
QPlainTextEdit* FrmGráficas::CreaMesa(QWidget* padre) {
  txtSalida = new QPlainTextEdit(padre);
  txtSalida->setObjectName(QStringLiteral("txtSalida"));
  txtSalida->setFont(QFont(QStringLiteral("Arial"), 11));
  txtSalida->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtSalida->setTabChangesFocus(true);
  txtSalida->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtSalida->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FiltroTeclas::Instala(txtSalida, [](int tecla) { return FiltraTecla(tecla); });
  cajaSalida_ = std::make_unique<CajaTextoMultilínea>(txtSalida);
  cajaSalida_->SigueAlFinal(true);  // answers are appended at the end
  Mesa.txtSalida = cajaSalida_.get();

  return txtSalida;
}

QScrollBar* FrmGráficas::CreaBarraDesplazamiento(QGroupBox*& marco, QWidget* padre, const char* nombreMarco,
                                                  const char* título, const char* nombre, Qt::Orientation orientación,
                                                  int mínimo, int máximo, const char* ayuda) {
  marco = new QGroupBox(Q(título), padre);
  marco->setObjectName(Q(nombreMarco));
  auto* disposición = new QVBoxLayout(marco);
  disposición->setContentsMargins(4, 2, 4, 4);
  auto* barra = new QScrollBar(orientación, marco);
  barra->setObjectName(Q(nombre));
  barra->setRange(mínimo, máximo);
  barra->setSingleStep(1);
  barra->setPageStep(10);
  barra->setValue(0);
  barra->setToolTip(Q(ayuda));
  if (orientación == Qt::Vertical) barra->setMinimumHeight(120);
  disposición->addWidget(barra, 1, orientación == Qt::Vertical ? Qt::AlignHCenter : Qt::Alignment{});
  return barra;
}

void FrmGráficas::CreaBarra() {
  Toolbar1 = new QToolBar(QStringLiteral("Barra de herramientas"), this);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setMovable(false);
  Toolbar1->setFloatable(false);
  Toolbar1->setIconSize(QSize(24, 24));
  Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, Toolbar1);
  const auto& botones = BotonesToolbar1();
  for (int posición = 1; posición <= 11; ++posición) {
    const auto botón = std::find_if(botones.begin(), botones.end(), [&](const BotónBarra& b) { return b.posición == posición; });
    if (botón == botones.end()) {
      Toolbar1->addSeparator();
      continue;
    }
    QAction* acción = Toolbar1->addAction(ImagenBotón(posición), Q(botón->clave));
    acción->setObjectName(Q(botón->clave));
    acción->setData(posición);
    acción->setToolTip(Q(botón->ayuda));
    connect(acción, &QAction::triggered, this,
            [this, posición] { refresco_->Ejecuta([this, posición] { Toolbar1_ButtonClick(posición); }); });
    if (botón->zoomGráfica) {
      // The graph zoom waits for a function visible at the cursor.
      acción->setEnabled(false);
      botonesZoomGráfica_.push_back(acción);
    }
  }
}

QGroupBox* FrmGráficas::CreaMarcoExtremos(QWidget* padre) {
  frmPuntosExtremos = new QGroupBox(QStringLiteral("Establecimiento de puntos extremos"), padre);
  frmPuntosExtremos->setObjectName(QStringLiteral("frmPuntosExtremos"));
  auto* rejilla = new QGridLayout(frmPuntosExtremos);
  const QString relación = QStringLiteral(" de la ventana gráfica con relación al origen de coordenadas");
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
    caja->setToolTip(Q(filas[k].extremo) + relación);
    txtPuntosExtremos[k] = caja;
    cajasExtremos_[k] = std::make_unique<CajaTextoLínea>(caja);
    FiltroTeclas::Instala(caja, [](int tecla) { return FiltraTecla(tecla); });
    new AlEnfocar(caja, [this, k](Qt::FocusReason razón) {
      SeleccionaTodo(*cajasExtremos_[k]);
      if (razón == Qt::MouseFocusReason) {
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
  connect(Command1, &QPushButton::clicked, this, [this] { refresco_->Ejecuta([this] { Command1_Click(); }); });
  connect(Command2, &QPushButton::clicked, this, [this] { Protege([this] { Command2_Click(); }); });
  frmPuntosExtremos->hide();
  return frmPuntosExtremos;
}

std::array<CajaTexto*, 4> FrmGráficas::CajasExtremos() {
  return {cajasExtremos_[0].get(), cajasExtremos_[1].get(), cajasExtremos_[2].get(), cajasExtremos_[3].get()};
}

void FrmGráficas::EnlazaGráfica() {
  gráfica.VisorFunciones = VisorFunciones;
  // While a slow curve is sampled the window goes on answering; what the user does to the graph
  // meanwhile waits for the drawing to return, and cancels it when it changes what is drawn.
  gráfica.MientrasCalcula = [this] { refresco_->MientrasCalcula(); };
  gráfica.txtMásX = cajasVista_[0].get();
  gráfica.txtMenosX = cajasVista_[1].get();
  gráfica.txtMásY = cajasVista_[2].get();
  gráfica.txtMenosY = cajasVista_[3].get();
  cajasVista_.push_back(std::make_unique<CajaTextoLínea>(txtX));
  gráfica.txtX = cajasVista_.back().get();
  for (int i = 0; i < NúmeroFunciones; ++i) {
    gráfica.txtfx[i] = cajasFunción_[i].get();
    gráfica.txtFxValor[i] = cajasValor_[i].get();
  }
  barraEjeX_ = std::make_unique<BarraQt>(hsEjeX);
  barraEjeY_ = std::make_unique<BarraQt>(vsEjeY);
  barraPuntoX_ = std::make_unique<BarraQt>(hsx);
  gráfica.hsEjeX = barraEjeX_.get();
  gráfica.vsEjeY = barraEjeY_.get();
  gráfica.hsx = barraPuntoX_.get();
  // The window's bars apply a move when it ends (a click, or letting go of the thumb); the
  // cursor follows its thumb while it is dragged.
  hsEjeX->setTracking(false);
  vsEjeY->setTracking(false);
  hsx->setTracking(true);
  connect(hsEjeX, &QScrollBar::valueChanged, this, [this] { refresco_->Ejecuta([this] { gráfica.CambiaEjeX(); }); });
  connect(vsEjeY, &QScrollBar::valueChanged, this, [this] { refresco_->Ejecuta([this] { gráfica.CambiaEjeY(); }); });
  connect(hsx, &QScrollBar::valueChanged, this, [this] { refresco_->Ejecuta([this] { gráfica.CambiaCursor(); }); });

  gráfica.AlCambiarZoom = [this](const std::string& título, bool disponible) {
    MenúZoomGráfica->setTitle(Q(título));
    // The menu widget too: a menu left enabled would be switched back on with the menu bar.
    MenúZoomGráfica->setEnabled(disponible);
    MenúZoomGráfica->menuAction()->setEnabled(disponible);
    for (QAction* botón : botonesZoomGráfica_) botón->setEnabled(disponible);
  };
}

void FrmGráficas::CreaMenús() {
  std::vector<QMenu*> abiertos;  // the open menu of each level above the current row
  std::map<AcciónMenú, QActionGroup*> grupos;
  const auto& árbol = ÁrbolMenús();
  for (std::size_t k = 0; k < árbol.size(); ++k) {
    const ElementoMenú& e = árbol[k];
    const QString nombre = Q(e.nombre);
    const bool tieneHijos = k + 1 < árbol.size() && árbol[k + 1].nivel > e.nivel;
    const bool separador = std::string(e.título) == "-";
    abiertos.resize(e.nivel - 1);
    QWidget* dónde = e.nivel == 1 ? static_cast<QWidget*>(menuBar()) : abiertos.back();

    QAction* acción = nullptr;
    if (tieneHijos) {
      auto* menú = new QMenu(Q(e.título), dónde);
      menú->setObjectName(nombre);
      acción = menú->menuAction();
      if (e.nivel == 1) {
        menuBar()->addMenu(menú);
      } else {
        abiertos.back()->addMenu(menú);
      }
      abiertos.push_back(menú);
      if (nombre == QStringLiteral("MenúZoomGráfica")) MenúZoomGráfica = menú;
    } else if (separador) {
      acción = abiertos.back()->addSeparator();
    } else {
      acción = abiertos.back()->addAction(Q(e.título));
    }
    acción->setObjectName(nombre);
    if (e.tecla) acción->setShortcut(QKeySequence(Q(e.tecla)));
    acciones_[nombre] = acción;

    if (const AcciónMenú lista = ListaMarcada(e.acción); lista != AcciónMenú::Ninguna) {
      QActionGroup*& grupo = grupos[lista];
      if (!grupo) {
        grupo = new QActionGroup(this);
        grupo->setExclusive(true);
      }
      acción->setCheckable(true);
      grupo->addAction(acción);
    }

    if (tieneHijos || separador) continue;
    std::function<void()> manejador = Manejador(e);
    if (!manejador) continue;
    if (const auto clase = ClaseGráfica(e.acción))
      connect(acción, &QAction::triggered, this, [this, manejador, clase] { refresco_->Ejecuta(manejador, *clase); });
    else
      connect(acción, &QAction::triggered, this, [this, manejador] { Protege(manejador); });
  }

  acciones_[QStringLiteral("OrdenMenúLíneas")]->setChecked(true);
  acciones_[QStringLiteral("NúmeroPuntos(1)")]->setChecked(true);
  acciones_[QStringLiteral("RedondeoNúmeros(8)")]->setChecked(true);
  acciones_[QStringLiteral("MostrarCuadrícula")]->setCheckable(true);
}

std::function<void()> FrmGráficas::Manejador(const ElementoMenú& e) {
  const int j = e.índice;
  switch (e.acción) {
    case AcciónMenú::Ninguna:
      return {};
    case AcciónMenú::Operación: {
      const std::string operación = e.operación ? e.operación : "";
      const QString título = Q(e.título).remove(QLatin1Char('&'));
      return [this, operación, título] { trabajo_->Ejecuta(título, operación); };
    }
    case AcciónMenú::Abrir:
      return [this] { archivo->Abrir(); };
    case AcciónMenú::Guardar:
      return [this] { archivo->Guardar(); };
    case AcciónMenú::GuardarComo:
      return [this] { archivo->GuardarComo(); };
    case AcciónMenú::ExportarGráfica:
      return [this] { archivo->ExportarGráfica(); };
    case AcciónMenú::ImprimirGráfica:
      return [this] { ImprimirGráfica_Click(); };
    case AcciónMenú::ImprimirTexto:
      return [this] { ImprimirTexto_Click(); };
    case AcciónMenú::Salir:
      return [this] { Salir_Click(); };
    case AcciónMenú::ZoomGráfica:
      return [this, j] { ZoomGráfica_Click(j); };
    case AcciónMenú::ZoomEjeX:
      return [this, j] { ZoomEjeX_Click(j); };
    case AcciónMenú::ZoomEjeY:
      return [this, j] { ZoomEjeY_Click(j); };
    case AcciónMenú::ZoomEjesXY:
      return [this, j] { ZoomEjesXY_Click(j); };
    case AcciónMenú::ValoresPorDefectoEjes:
      return [this] { ValoresPorDefectoEjes_Click(); };
    case AcciónMenú::MétodoPuntos:
      return [this] { OrdenMenúPuntos_Click(); };
    case AcciónMenú::MétodoLíneas:
      return [this] { OrdenMenúLíneas_Click(); };
    case AcciónMenú::NúmeroPuntos:
      return [this, j] { NúmeroPuntos_Click(j); };
    case AcciónMenú::RedondeoNúmeros:
      return [this, j] { RedondeoNúmeros_Click(j); };
    case AcciónMenú::FijarPuntosExtremos:
      return [this] { FijarPuntosExtremos_Click(); };
    case AcciónMenú::MostrarCuadrícula:
      return [this] { MostrarCuadrícula_Click(); };
    case AcciónMenú::Contenido:
      return [this] { Contenido_Click(); };
    case AcciónMenú::AcercaDe:
      return [this] { AcercaDe_Click(); };
  }
  return {};
}

QAction* FrmGráficas::Acción(const QString& nombre) const {
  const auto it = acciones_.find(nombre);
  return it == acciones_.end() ? nullptr : it->second;
}

void FrmGráficas::MarcaÚnica(const QString& prefijo, int cuántos, int marcado) {
  for (int j = 0; j < cuántos; ++j) {
    if (QAction* a = Acción(QStringLiteral("%1(%2)").arg(prefijo).arg(j))) a->setChecked(j == marcado);
  }
}

void FrmGráficas::Protege(const std::function<void()>& acción) { ProtegeAcción(acción); }

void FrmGráficas::Carga() {
  FrmDorvalis presentación;
  presentación.show();
  presentación.repaint();
  QApplication::processEvents();

  Protege([] { CargaPrimos(); });

  Retardo(2);

  gráfica.PonVistaPorDefecto();
  Protege([this] {
    gráfica.ActualizaX();
    gráfica.ActualizaExtremos();
    gráfica.ActualizaFunciones();
    gráfica.ActualizaZoom();
  });
  Expresión.CifrasRedondeo = 8;
  gráfica.PuntosATrazar = 300;
  LeeAjustes();
  presentación.close();
}

void FrmGráficas::closeEvent(QCloseEvent* evento) {
  if (archivo && !archivo->PuedeSeguir()) {
    evento->ignore();
    return;
  }
  // A curve being sampled is given up, and a running operation cancelled; what it had done is
  // dropped.
  if (refresco_) refresco_->Abandona();
  if (trabajo_) trabajo_->Detén(1000);
  // The help window goes with the main window, so the program ends.
  if (formAyuda) formAyuda->close();
  evento->accept();
}

void FrmGráficas::Salir_Click() { close(); }

void FrmGráficas::Contenido_Click() {
  formAyuda->show();
  formAyuda->raise();
  formAyuda->activateWindow();
}

void FrmGráficas::AcercaDe_Click() {
  ForAcercaDe caja(this);
  caja.exec();
}

void FrmGráficas::chkfx_Click(int i, bool marcada) {
  Protege([&] {
    const bool queda = gráfica.ClicFunción(i, marcada);
    if (queda != chkfx[i]->isChecked()) chkfx[i]->setChecked(queda);
  });
}

void FrmGráficas::OrdenMenúPuntos_Click() {
  const bool porPuntos = gráfica.CambiaMétodoDibujo(true);
  Acción(QStringLiteral("OrdenMenúPuntos"))->setChecked(porPuntos);
  Acción(QStringLiteral("OrdenMenúLíneas"))->setChecked(!porPuntos);
}

void FrmGráficas::OrdenMenúLíneas_Click() {
  const bool porPuntos = gráfica.CambiaMétodoDibujo(false);
  Acción(QStringLiteral("OrdenMenúPuntos"))->setChecked(porPuntos);
  Acción(QStringLiteral("OrdenMenúLíneas"))->setChecked(!porPuntos);
}

void FrmGráficas::NúmeroPuntos_Click(int j) { MarcaÚnica(QStringLiteral("NúmeroPuntos"), 6, gráfica.CambiaPuntosATrazar(j)); }

void FrmGráficas::RedondeoNúmeros_Click(int j) {
  if (j < 0 || j > 15) return;
  Expresión.CifrasRedondeo = static_cast<std::int16_t>(j);
  MarcaÚnica(QStringLiteral("RedondeoNúmeros"), 16, j);
}

void FrmGráficas::ZoomGráfica_Click(int j) { gráfica.ZoomGráfica(j); }
void FrmGráficas::ZoomEjeX_Click(int j) { gráfica.ZoomEjeX(j); }
void FrmGráficas::ZoomEjeY_Click(int j) { gráfica.ZoomEjeY(j); }
void FrmGráficas::ZoomEjesXY_Click(int j) { gráfica.ZoomEjesXY(j); }
void FrmGráficas::ValoresPorDefectoEjes_Click() { gráfica.ValoresPorDefectoEjes(); }
void FrmGráficas::Toolbar1_ButtonClick(int posición) { gráfica.PulsaBotón(posición); }

void FrmGráficas::FijarPuntosExtremos_Click() { VerMarcoConfiguraciónPuntosExtremos(); }

void FrmGráficas::VerMarcoConfiguraciónPuntosExtremos() {
  if (frmPuntosExtremos->isVisible()) return;
  // Everything beside the way down to the frame is disabled; the frame and its controls stay.
  desactivados_.clear();
  for (QWidget* dentro = frmPuntosExtremos; dentro && dentro != this; dentro = dentro->parentWidget()) {
    for (QObject* hijo : dentro->parentWidget()->children()) {
      auto* control = qobject_cast<QWidget*>(hijo);
      if (!control || control == dentro || control->isWindow() || !control->isEnabled()) continue;
      control->setEnabled(false);
      desactivados_.emplace_back(control);
    }
  }
  frmPuntosExtremos->setEnabled(true);
  for (QWidget* control : frmPuntosExtremos->findChildren<QWidget*>()) control->setEnabled(true);
  gráfica.LlenaExtremos(CajasExtremos());
  frmPuntosExtremos->show();
  txtPuntosExtremos[0]->setFocus(Qt::OtherFocusReason);
}

void FrmGráficas::OcultarMarcoConfiguraciónPuntosExtremos() {
  for (const QPointer<QWidget>& control : desactivados_)
    if (control) control->setEnabled(true);
  desactivados_.clear();
  frmPuntosExtremos->hide();
}

void FrmGráficas::Command1_Click() {
  if (gráfica.AceptaExtremos(CajasExtremos())) OcultarMarcoConfiguraciónPuntosExtremos();
}

void FrmGráficas::Command2_Click() { OcultarMarcoConfiguraciónPuntosExtremos(); }

QPrinter& FrmGráficas::ImpresoraSistema() {
  if (!impresora_) impresora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *impresora_;
}

void FrmGráficas::ImprimirGráfica_Click() {
  ImpresoraQt impresora(ImpresoraSistema(), this);
  if (DiálogoImpresión) impresora.Diálogo = DiálogoImpresión;
  gráfica.ImprimirGráfica(impresora);
}

void FrmGráficas::ImprimirTexto_Click() {
  ImpresoraQt impresora(ImpresoraSistema(), this);
  if (DiálogoImpresión) impresora.Diálogo = DiálogoImpresión;
  ImprimirTexto(impresora, CajaSalida());
}

}  // namespace dorvalis
