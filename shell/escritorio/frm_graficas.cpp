#include "shell/escritorio/frm_graficas.h"

#include <new>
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
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "engine/expression/expresion.h"
#include "platform/qt/filtro_teclas.h"
#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/for_acerca_de.h"
#include "shell/escritorio/form_ayuda.h"
#include "shell/escritorio/frm_dorvalis.h"
#include "shell/escritorio/menus.h"
#include "workbench/mesa.h"

#if defined(DORVALIS_CON_PRIMOS)
#include "engine/integers/primos.h"
#endif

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

// "NúmeroPuntos(3)" -> 3; the row names of arrays end with their index in parentheses.
int ÍndiceDe(const QString& nombre) {
  const qsizetype abre = nombre.lastIndexOf(QLatin1Char('('));
  if (abre < 0 || !nombre.endsWith(QLatin1Char(')'))) return -1;
  bool bien = false;
  const int i = nombre.mid(abre + 1, nombre.size() - abre - 2).toInt(&bien);
  return bien ? i : -1;
}

QString Base(const QString& nombre) {
  const qsizetype abre = nombre.lastIndexOf(QLatin1Char('('));
  return abre < 0 ? nombre : nombre.left(abre);
}

}  // namespace

FrmGráficas::FrmGráficas(QWidget* padre) : QMainWindow(padre) {
  setObjectName(QStringLiteral("frmGráficas"));
  setWindowTitle(Q(TítuloAplicación));
  CreaControles();
  // As large as planned, but never beyond a small screen.
  QSize tamaño(1180, 860);
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    tamaño = tamaño.boundedTo(pantalla->availableGeometry().size() * 0.95);
  }
  resize(tamaño);
  CreaMenús();
  EnlazaGráfica();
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

  // The drawing surface with its four edge captions.
  VisorFunciones = new VisorQt(zonaGráfica);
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
  filaGráfica->addWidget(VisorFunciones, 1);

  auto* columna = new QVBoxLayout;
  filaGráfica->addLayout(columna);

  // The four functions.
  Frame1 = new QGroupBox(QStringLiteral("Funciones a dibujar"), zonaGráfica);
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
    connect(chkfx[i], &QCheckBox::toggled, this, [this, i](bool marcada) { chkfx_Click(i, marcada); });
  }
  columna->addWidget(Frame1);

  // Values at the cursor.
  Frame2 = new QGroupBox(QStringLiteral("Valores actuales"), zonaGráfica);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* columnaValores = new QVBoxLayout(Frame2);
  txtX = CajaDeSoloLectura(Frame2, QStringLiteral("txtX"), QStringLiteral("X="));
  columnaValores->addWidget(txtX);
  for (int i = 0; i < NúmeroFunciones; ++i) {
    txtFxValor[i] = CajaDeSoloLectura(Frame2, QStringLiteral("txtFxValor(%1)").arg(i), QStringLiteral("f%1(X)=").arg(i));
    columnaValores->addWidget(txtFxValor[i]);
    cajasValor_[i] = std::make_unique<CajaTextoLínea>(txtFxValor[i]);
  }
  columna->addWidget(Frame2);

  // Window limits.
  Frame4 = new QGroupBox(QStringLiteral("Puntos extremos"), zonaGráfica);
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
  columna->addWidget(Frame4);
  columna->addStretch();

  // The workbench.
  txtSalida = new QPlainTextEdit(central);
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

  central->addWidget(zonaGráfica);
  central->addWidget(txtSalida);
  central->setStretchFactor(0, 3);
  central->setStretchFactor(1, 2);

  formAyuda = new FormAyuda(this);
}

void FrmGráficas::EnlazaGráfica() {
  gráfica.VisorFunciones = VisorFunciones;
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
  gráfica.AlCambiarZoom = [this](const std::string& título, bool disponible) {
    MenúZoomGráfica->setTitle(Q(título));
    MenúZoomGráfica->menuAction()->setEnabled(disponible);
    // Buttons 10 and 11 of the toolbar; its separators count as buttons.
    if (Toolbar1 && Toolbar1->actions().size() >= 11) {
      Toolbar1->actions().at(9)->setEnabled(disponible);
      Toolbar1->actions().at(10)->setEnabled(disponible);
    }
  };
}

void FrmGráficas::CreaMenús() {
  std::vector<QMenu*> abiertos;  // the open menu of each level above the current row
  QActionGroup* grupo = nullptr;
  QString serie;
  const auto& árbol = ÁrbolMenús();
  for (std::size_t k = 0; k < árbol.size(); ++k) {
    const ElementoMenú& e = árbol[k];
    const QString nombre = Q(e.nombre);
    const bool tieneHijos = k + 1 < árbol.size() && árbol[k + 1].nivel > e.nivel;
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
    } else if (std::string(e.título) == "-") {
      acción = abiertos.back()->addSeparator();
    } else {
      acción = abiertos.back()->addAction(Q(e.título));
    }
    acción->setObjectName(nombre);
    acciones_[nombre] = acción;

    // The three settings lists tick one item each.
    const QString base = Base(nombre);
    const bool marcable = base == QStringLiteral("OrdenMenúPuntos") || base == QStringLiteral("OrdenMenúLíneas") ||
                          base == QStringLiteral("NúmeroPuntos") || base == QStringLiteral("RedondeoNúmeros");
    if (marcable) {
      const QString familia = base.startsWith(QStringLiteral("OrdenMenú")) ? QStringLiteral("Método") : base;
      if (familia != serie || !grupo) {
        grupo = new QActionGroup(this);
        grupo->setExclusive(true);
        serie = familia;
      }
      acción->setCheckable(true);
      grupo->addAction(acción);
    }

    if (tieneHijos || std::string(e.título) == "-") continue;
    const int j = ÍndiceDe(nombre);
    std::function<void()> manejador;
    if (e.operación) {
      const std::string operación = e.operación;
      manejador = [operación] { EjecutaInstrucciones(operación); };
    } else if (base == QStringLiteral("ImprimirGráfica")) {
      manejador = [this] { ImprimirGráfica_Click(); };
    } else if (base == QStringLiteral("ImprimirTexto")) {
      manejador = [this] { ImprimirTexto_Click(); };
    } else if (base == QStringLiteral("Salir")) {
      manejador = [this] { Salir_Click(); };
    } else if (base == QStringLiteral("ZoomGráfica")) {
      manejador = [this, j] { ZoomGráfica_Click(j); };
    } else if (base == QStringLiteral("ZoomEjeX")) {
      manejador = [this, j] { ZoomEjeX_Click(j); };
    } else if (base == QStringLiteral("ZoomEjeY")) {
      manejador = [this, j] { ZoomEjeY_Click(j); };
    } else if (base == QStringLiteral("ZoomEjesXY")) {
      manejador = [this, j] { ZoomEjesXY_Click(j); };
    } else if (base == QStringLiteral("ValoresPorDefectoEjes")) {
      manejador = [this] { ValoresPorDefectoEjes_Click(); };
    } else if (base == QStringLiteral("OrdenMenúPuntos")) {
      manejador = [this] { OrdenMenúPuntos_Click(); };
    } else if (base == QStringLiteral("OrdenMenúLíneas")) {
      manejador = [this] { OrdenMenúLíneas_Click(); };
    } else if (base == QStringLiteral("NúmeroPuntos")) {
      manejador = [this, j] { NúmeroPuntos_Click(j); };
    } else if (base == QStringLiteral("RedondeoNúmeros")) {
      manejador = [this, j] { RedondeoNúmeros_Click(j); };
    } else if (base == QStringLiteral("FijarPuntosExtremos")) {
      manejador = [this] { FijarPuntosExtremos_Click(); };
    } else if (base == QStringLiteral("Contenido")) {
      manejador = [this] { Contenido_Click(); };
    } else if (base == QStringLiteral("AcercaDe")) {
      manejador = [this] { AcercaDe_Click(); };
    }
    if (manejador) connect(acción, &QAction::triggered, this, [this, manejador] { Protege(manejador); });
  }

  acciones_[QStringLiteral("OrdenMenúLíneas")]->setChecked(true);
  acciones_[QStringLiteral("NúmeroPuntos(1)")]->setChecked(true);
  acciones_[QStringLiteral("RedondeoNúmeros(8)")]->setChecked(true);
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

void FrmGráficas::Protege(const std::function<void()>& acción) {
  try {
    acción();
  } catch (const FalloEjecución& fallo) {
    InformaFalloDibujo(fallo.Código(), fallo.Descripción());
  } catch (const std::bad_alloc&) {
    InformaFalloDibujo(FalloMemoria, DescripciónFallo(FalloMemoria));
  } catch (const std::out_of_range& fallo) {
    InformaFalloDibujo(FalloÍndice, fallo.what());
  } catch (const std::exception& fallo) {
    InformaFalloDibujo(FalloArgumento, fallo.what());
  }
}

void FrmGráficas::Carga() {
  FrmDorvalis presentación;
  presentación.show();
  presentación.repaint();
  QApplication::processEvents();

#if defined(DORVALIS_CON_PRIMOS)
  Protege([] { CargaPrimos(); });
#endif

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
  presentación.close();
}

void FrmGráficas::closeEvent(QCloseEvent* evento) {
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

// Navigation and printing handlers: wired to their items, filled in with that work.
void FrmGráficas::ZoomGráfica_Click(int) {}
void FrmGráficas::ZoomEjeX_Click(int) {}
void FrmGráficas::ZoomEjeY_Click(int) {}
void FrmGráficas::ZoomEjesXY_Click(int) {}
void FrmGráficas::ValoresPorDefectoEjes_Click() {}
void FrmGráficas::FijarPuntosExtremos_Click() {}
void FrmGráficas::ImprimirGráfica_Click() {}
void FrmGráficas::ImprimirTexto_Click() {}

}  // namespace dorvalis
