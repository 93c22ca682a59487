#include "shell/escritorio/visor_raton.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolBar>
#include <QWheelEvent>

#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/exploracion.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/refresco.h"

namespace dorvalis {

namespace {

// One notch of the wheel, in Qt's eighths of a degree.
constexpr int Muesca = 120;

// Points under the hand are taken to the cursor's step, a tenth of a logical unit, so the
// limits the mouse leaves are as round as the bars leave them.
long Decimas(double logico) { return std::lround(logico * 10); }

}  // namespace

ControlVisor::ControlVisor(FrmGraficas& ventana) : QObject(&ventana), ventana_(ventana) {
  ventana_.Controles().VisorFunciones->setFocusPolicy(Qt::StrongFocus);
  ventana_.Controles().VisorFunciones->installEventFilter(this);
}

QMenu* ControlVisor::CreaMenuContextual(QWidget* padre) const {
  auto* menu = new QMenu(padre);
  menu->setObjectName(QStringLiteral("MenúContextualGráfica"));
  // The very items of "Zoom Ejes": the same handlers, captions and availability.
  if (QAction* zoomEjes = ventana_.Accion(QStringLiteral("MenúZoomEjes(0)")); zoomEjes && zoomEjes->menu())
    menu->addActions(zoomEjes->menu()->actions());
  // Below them the graph's own items (copy and export).
  if (const QList<QAction*> propias = ventana_.Controles().VisorFunciones->actions(); !propias.isEmpty()) {
    menu->addSeparator();
    menu->addActions(propias);
  }
  ventana_.AnadeResultadosAlMenu(menu);
  AnadeExploracion(ventana_, *menu);
  return menu;
}

bool ControlVisor::eventFilter(QObject*, QEvent* evento) {
  switch (evento->type()) {
    case QEvent::Wheel:
      Rueda(static_cast<QWheelEvent*>(evento));
      return true;
    case QEvent::MouseButtonPress:
      Pulsa(static_cast<QMouseEvent*>(evento));
      return false;
    case QEvent::MouseMove:
      Mueve(static_cast<QMouseEvent*>(evento));
      return false;
    case QEvent::MouseButtonRelease:
      Suelta(static_cast<QMouseEvent*>(evento));
      return false;
    case QEvent::ContextMenu: {
      QMenu* menu = CreaMenuContextual(ventana_.Controles().VisorFunciones);
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->popup(static_cast<QContextMenuEvent*>(evento)->globalPos());
      return true;
    }
    case QEvent::KeyPress: return Tecla(static_cast<QKeyEvent*>(evento));
    case QEvent::FocusOut:
      // A window that opens meanwhile takes the release with it: the drag is over.
      TerminaArrastre();
      return false;
    default: return false;
  }
}

void ControlVisor::Rueda(QWheelEvent* evento) {
  // Some platforms turn a Shift+wheel into a sideways one.
  const QPoint giro = evento->angleDelta();
  restoRueda_ += giro.y() != 0 ? giro.y() : giro.x();
  const int muescas = restoRueda_ / Muesca;
  restoRueda_ -= muescas * Muesca;
  if (muescas == 0) return;
  const auto teclas = evento->modifiers();
  const bool soloX = (teclas & Qt::ControlModifier) && !(teclas & Qt::ShiftModifier);
  const bool soloY = (teclas & Qt::ShiftModifier) && !(teclas & Qt::ControlModifier);
  const QPointF punto = ventana_.Controles().VisorFunciones->ALogico(evento->position());
  const double x = Decimas(punto.x()) / 10.0, y = Decimas(punto.y()) / 10.0;
  const int pasosX = soloY ? 0 : muescas, pasosY = soloX ? 0 : muescas;
  ventana_.Refresco().Ejecuta([this, x, y, pasosX, pasosY] { ventana_.grafica.ZoomEnPunto(x, y, pasosX, pasosY); });
}

void ControlVisor::Pulsa(QMouseEvent* evento) {
  if (evento->button() != Qt::LeftButton) return;
  TerminaArrastre();
  pulsado_ = true;
  arrastrando_ = false;
  origen_ = evento->position();
  decimasX_ = decimasY_ = 0;
}

void ControlVisor::Mueve(QMouseEvent* evento) {
  if (!pulsado_ || !(evento->buttons() & Qt::LeftButton)) return;
  if (!arrastrando_ && (evento->position() - origen_).manhattanLength() < QApplication::startDragDistance()) return;
  arrastrando_ = true;
  // The drawing follows the pointer from where the button went down.
  const QPointF desde = ventana_.Controles().VisorFunciones->ALogico(origen_), hasta = ventana_.Controles().VisorFunciones->ALogico(evento->position());
  const long x = Decimas(hasta.x() - desde.x()), y = Decimas(hasta.y() - desde.y());
  if (x == decimasX_ && y == decimasY_) return;
  const double dx = static_cast<double>(x - decimasX_) / 10, dy = static_cast<double>(y - decimasY_) / 10;
  decimasX_ = x;
  decimasY_ = y;
  ventana_.Refresco().Ejecuta([this, dx, dy] { ventana_.grafica.DesplazaVista(dx, dy); });
  MuestraArrastre(x, y);
}

void ControlVisor::TerminaArrastre() {
  if (pulsado_ && arrastrando_) MuestraArrastre(0, 0);
  pulsado_ = arrastrando_ = false;
}

// The bars move one logical unit a step, the drawing the way of the thumb (down for vsEjeY, whose
// top is -10). Their handlers would move the drawing once more: they are not told.
void ControlVisor::MuestraArrastre(long decimasX, long decimasY) {
  const auto pon = [](QScrollBar* barra, long decimas) {
    const QSignalBlocker callada(barra);
    const long unidades = std::lround(static_cast<double>(decimas) / 10);
    barra->setValue(static_cast<int>(std::clamp<long>(unidades, barra->minimum(), barra->maximum())));
  };
  pon(ventana_.Controles().hsEjeX, decimasX);
  pon(ventana_.Controles().vsEjeY, -decimasY);
}

void ControlVisor::Suelta(QMouseEvent* evento) {
  if (evento->button() != Qt::LeftButton || !pulsado_) return;
  pulsado_ = false;
  if (arrastrando_) {
    // The drawing is where the drag left it; the bars go back to rest as after a move of their own.
    MuestraArrastre(0, 0);
    return;
  }
  PonCursor(static_cast<int>(Decimas(ventana_.Controles().VisorFunciones->ALogico(evento->position()).x())));
}

// The cursor moves as its bar does: the bar's handler places it and updates "X=" and the values.
void ControlVisor::PonCursor(int valor) {
  QScrollBar* barra = ventana_.Controles().hsx;
  barra->setValue(std::clamp(valor, barra->minimum(), barra->maximum()));
}

bool ControlVisor::Tecla(QKeyEvent* evento) {
  const bool mayusculas = evento->modifiers() & Qt::ShiftModifier;
  Grafica& g = ventana_.grafica;
  switch (evento->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const int sentido = evento->key() == Qt::Key_Right ? 1 : -1;
      if (mayusculas) {
        ventana_.Refresco().Ejecuta([&g, sentido] { g.DesplazaVista(sentido, 0); });
      } else {
        PonCursor(ventana_.Controles().hsx->value() + sentido * ventana_.Controles().hsx->singleStep());
      }
      return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (!mayusculas) return false;
      ventana_.Refresco().Ejecuta([&g, dy = evento->key() == Qt::Key_Up ? 1 : -1] { g.DesplazaVista(0, dy); });
      return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus: {
      const int pasos = evento->key() == Qt::Key_Plus ? 1 : -1;
      ventana_.Refresco().Ejecuta([&g, x = ventana_.Controles().hsx->value() / 10.0, pasos] { g.ZoomEnPunto(x, 0, pasos, pasos); });
      return true;
    }
    case Qt::Key_Home:
      ventana_.Accion(QStringLiteral("ValoresPorDefectoEjes"))->trigger();
      return true;
    default: return false;
  }
}

void FrmGraficas::EnlazaRaton() {
  new ControlVisor(*this);

  // Tab reaches the toolbar's buttons (not its separators) and the three bars, whose arrows then
  // move them.
  for (QAction* boton : Toolbar1->actions())
    if (QWidget* control = Toolbar1->widgetForAction(boton); control && !boton->isSeparator())
      control->setFocusPolicy(Qt::TabFocus);
  for (QScrollBar* barra : {vsEjeY, hsx, hsEjeX}) barra->setFocusPolicy(Qt::TabFocus);

  // The limits frame: Enter accepts, Esc cancels; on a focused button Enter presses that one.
  for (QLineEdit* caja : txtPuntosExtremos)
    QObject::connect(caja, &QLineEdit::returnPressed, Command1, &QPushButton::click);
  Command1->setAutoDefault(true);
  Command2->setAutoDefault(true);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), frmPuntosExtremos);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(escape, &QShortcut::activated, Command2, &QPushButton::click);
}

}  // namespace dorvalis
