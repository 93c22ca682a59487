// The graph under the hand: the wheel zooms around the pointer (Ctrl: X only, Shift: Y only),
// dragging with the left button moves the drawing, a click places the point cursor, the right
// button opens the zoom menu; with the graph focused, Left/Right move the cursor, Shift+arrows
// move the drawing, + and - zoom around the cursor and Home gives the default view. Every change
// goes through the graph's view handlers or the window's own items and bars.
#pragma once


#include <QObject>
#include <QPointF>

class QKeyEvent;
class QMenu;
class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace dorvalis {

class FrmGraficas;

class ControlVisor : public QObject {
 public:
  explicit ControlVisor(FrmGraficas& ventana);

  // The graph's context menu, built afresh each time it opens.
  QMenu* CreaMenuContextual(QWidget* padre) const;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Rueda(QWheelEvent* evento);
  void Pulsa(QMouseEvent* evento);
  void Mueve(QMouseEvent* evento);
  void Suelta(QMouseEvent* evento);
  bool Tecla(QKeyEvent* evento);
  void PonCursor(int valor);
  // While the drawing is dragged the two bars that move it show how far, in their own units, as
  // if their thumbs had been dragged; at rest they are at 0.
  void MuestraArrastre(long decimasX, long decimasY);
  // The drag is over without a release of its own: the bars go back to rest.
  void TerminaArrastre();

  FrmGraficas& ventana_;
  bool pulsado_ = false, arrastrando_ = false;
  QPointF origen_;           // where the left button went down, in pixels
  long decimasX_ = 0, decimasY_ = 0;  // tenths of a logical unit already moved by this drag
  int restoRueda_ = 0;       // wheel turn not yet a whole notch
};

}  // namespace dorvalis
