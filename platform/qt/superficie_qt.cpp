#include "platform/qt/superficie_qt.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include "platform/qt/cuadricula_qt.h"
#include "platform/qt/trazo_qt.h"

namespace dorvalis {

VisorQt::VisorQt(QWidget* padre) : QWidget(padre) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
  setAutoFillBackground(false);
  formas_[static_cast<int>(Forma::EjeX)] = {-10, 0, 10, 0, true};
  formas_[static_cast<int>(Forma::EjeY)] = {0, -10, 0, 10, true};
  formas_[static_cast<int>(Forma::Cursor)] = {0, -10, 0, 10, false};
}

QPointF VisorQt::APixel(double x, double y) const {
  return QPointF((Acota(x) + 10.0) / 20.0 * width(), (10.0 - Acota(y)) / 20.0 * height());
}

QPointF VisorQt::ALogico(const QPointF& p) const {
  const double w = std::max(1, width()), h = std::max(1, height());
  return QPointF(p.x() / w * 20.0 - 10.0, 10.0 - p.y() / h * 20.0);
}

void VisorQt::Borra() {
  trazos_.clear();
  extras_.clear();
  pintados_ = 0;
  cache_ = QPixmap();
  update();
}

void VisorQt::PonPunto(double x, double y, Color color) {
  trazos_.push_back({Tipo::Punto, pluma_, x, y, x, y, color});
  plumaX_ = x;
  plumaY_ = y;
  update();
}

void VisorQt::LineaHasta(double x, double y, Color color) {
  trazos_.push_back({Tipo::Linea, pluma_, plumaX_, plumaY_, x, y, color});
  plumaX_ = x;
  plumaY_ = y;
  update();
}

void VisorQt::MueveForma(Forma forma, double x1, double y1, double x2, double y2) {
  auto& f = formas_[static_cast<int>(forma)];
  f.x1 = x1;
  f.y1 = y1;
  f.x2 = x2;
  f.y2 = y2;
  update();
}

void VisorQt::MuestraForma(Forma forma, bool visible) {
  formas_[static_cast<int>(forma)].visible = visible;
  update();
}

void VisorQt::PonCuadricula(const Cuadricula& cuadricula) {
  if (cuadricula.Vacia() && cuadricula_.Vacia()) return;
  cuadricula_ = cuadricula;
  // The scale lies under the curves: the picture is painted again from the bottom.
  cache_ = QPixmap();
  pintados_ = 0;
  update();
}

void VisorQt::PonPapelOscuro(bool oscuro) {
  if (oscuro == oscuro_) return;
  oscuro_ = oscuro;
  cache_ = QPixmap();
  pintados_ = 0;
  update();
}

QColor VisorQt::Papel() const { return oscuro_ ? QColor(32, 32, 32) : QColor(Qt::white); }

QColor VisorQt::EnPantalla(const QColor& tinta) const { return oscuro_ ? SobrePapelOscuro(tinta, Papel()) : tinta; }

void VisorQt::Sombrea(const std::vector<PuntoLogico>& contorno, Color color) {
  extras_.push_back({contorno, {}});
  trazos_.push_back({Tipo::Region, pluma_, 0, 0, 0, 0, color, static_cast<std::uint32_t>(extras_.size() - 1)});
  update();
}

void VisorQt::MarcaPunto(double x, double y, const std::string& rotulo, Color color) {
  extras_.push_back({{}, rotulo});
  trazos_.push_back({Tipo::Marca, pluma_, x, y, x, y, color, static_cast<std::uint32_t>(extras_.size() - 1)});
  update();
}

void VisorQt::Pinta(QPainter& pintor, const Trazo& t) {
  const qreal escala = devicePixelRatioF();
  const QColor color = EnPantalla(AQColor(t.color));
  switch (t.tipo) {
    case Tipo::Linea:
      PintaTramo(pintor, APixel(t.x1, t.y1), APixel(t.x2, t.y2), color, escala, t.pluma, recorrido_);
      return;
    case Tipo::Punto:
      recorrido_ = 0;
      PintaPunto(pintor, APixel(t.x1, t.y1), color, escala);
      return;
    case Tipo::Region: {
      std::vector<QPointF> contorno;
      for (const PuntoLogico& p : extras_[t.extra].contorno) contorno.push_back(APixel(p.x, p.y));
      PintaRegion(pintor, contorno, color);
      return;
    }
    case Tipo::Marca: {
      QFont fuente = font();
      fuente.setPointSizeF(fuente.pointSizeF() * 0.85);
      const std::string& rotulo = extras_[t.extra].rotulo;
      PintaMarca(pintor, APixel(t.x1, t.y1), QString::fromUtf8(rotulo.data(), static_cast<qsizetype>(rotulo.size())),
                 color, 4, 1.5, fuente, rotulos_);
      return;
    }
  }
}

std::vector<QRectF> VisorQt::Encima() const {
  std::vector<QRectF> encima;
  for (const QWidget* hijo : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (hijo->isVisible() && !hijo->isWindow()) encima.push_back(QRectF(hijo->geometry()));  // not its menus
  return encima;
}

void VisorQt::PintaPendientes() {
  const qreal escala = devicePixelRatioF();
  const QSize tamano = size() * escala;
  // The captions laid over the graph, where its layout put them.
  std::vector<QRectF> encima = Encima();
  if (cache_.size() != tamano || cache_.devicePixelRatio() != escala || encima != encima_) {
    cache_ = QPixmap(tamano);
    cache_.setDevicePixelRatio(escala);
    cache_.fill(Papel());
    pintados_ = 0;
    encima_ = std::move(encima);
    numeros_.clear();
    if (!cuadricula_.Vacia()) {
      QPainter pintor(&cache_);
      QFont fuente = font();
      fuente.setPointSizeF(fuente.pointSizeF() * 0.85);
      std::vector<Rectangulo> ocupadas;
      for (const QRectF& r : encima_) ocupadas.push_back(ARectangulo(r));
      // On dark paper the lines a little lighter than it, the numbers well apart from it.
      const TintasCuadricula tintas = oscuro_ ? TintasCuadricula{QColor(70, 70, 70), QColor(165, 165, 165)} : TintasCuadricula{};
      numeros_ = PintaCuadricula(pintor, cuadricula_, [this](double x, double y) { return APixel(x, y); }, 0, fuente,
                                 ocupadas, tintas);
    }
  }
  if (pintados_ == trazos_.size()) return;
  QPainter pintor(&cache_);
  if (pintados_ == 0) rotulos_.clear();
  for (; pintados_ < trazos_.size(); ++pintados_) Pinta(pintor, trazos_[pintados_]);
}

void VisorQt::paintEvent(QPaintEvent*) {
  PintaPendientes();
  QPainter pintor(this);
  pintor.drawPixmap(0, 0, cache_);
  for (std::size_t k = 0; k < formas_.size(); ++k) {
    const auto& f = formas_[k];
    if (!f.visible) continue;
    // The point cursor in green, as on paper; the axes in black.
    const bool cursor = k == static_cast<std::size_t>(Forma::Cursor);
    pintor.setPen(QPen(EnPantalla(cursor ? QColor(0, 255, 0) : QColor(Qt::black)), 0));
    pintor.drawLine(APixel(f.x1, f.y1), APixel(f.x2, f.y2));
  }
  // The keys act on the graph while it has the focus: a frame in the desktop's highlight says so.
  if (hasFocus()) {
    pintor.setPen(QPen(ColorMarcoFoco(), 2));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
}

QColor VisorQt::ColorMarcoFoco() const {
  // A highlight near the paper's colour (some dark themes have a light one) would vanish: it is
  // brought away until it stands out as a thin line must.
  return Legible(palette().color(QPalette::Highlight), Papel(), 3);
}

void VisorQt::resizeEvent(QResizeEvent*) {
  cache_ = QPixmap();
  pintados_ = 0;
}

// The window's filter (visor_raton.cpp) does what the mouse does on the graph: a press or a
// move ends here and goes no further up to the window.
void VisorQt::mousePressEvent(QMouseEvent* evento) { evento->accept(); }

void VisorQt::mouseMoveEvent(QMouseEvent* evento) { evento->accept(); }

}  // namespace dorvalis
