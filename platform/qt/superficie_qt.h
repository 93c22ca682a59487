// The screen drawing surface: a widget with the logical frame -10..10 on both axes, y upwards.
// What is drawn is kept as a list in logical coordinates, so resizing and high-DPI screens
// redraw it exactly; the line shapes are drawn over it and survive Borra.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include "platform/numeros_escala.h"
#include "platform/servicios.h"

namespace dorvalis {

class VisorQt : public QWidget, public SuperficieDibujo {
  Q_OBJECT
 public:
  explicit VisorQt(QWidget* padre = nullptr);
  // The size the window plans for; it may shrink well below it on a small screen.
  QSize sizeHint() const override { return {420, 320}; }

  void Borra() override;
  void PonPunto(double x, double y, Color color) override;
  void LineaHasta(double x, double y, Color color) override;
  void MueveForma(Forma forma, double x1, double y1, double x2, double y2) override;
  void MuestraForma(Forma forma, bool visible);
  void PonCuadricula(const Cuadricula& cuadricula) override;
  void PonPluma(Pluma pluma) override { pluma_ = pluma; }
  void Sombrea(const std::vector<PuntoLogico>& contorno, Color color) override;
  void MarcaPunto(double x, double y, const std::string& rotulo, Color color) override;
  const Cuadricula& CuadriculaActual() const { return cuadricula_; }
  // Where the scale's numbers went at the last painting: clear of the widgets laid over the
  // graph (its captions).
  const std::vector<NumeroColocado>& NumerosEscala() const { return numeros_; }
  // The focus frame: the desktop's highlight, brought away from the paper when it is too near it.
  QColor ColorMarcoFoco() const;
  // White paper, or dark paper on which every ink shows with its lightness the other way round
  // (trazo_qt.h); only the screen has it, what is printed or exported stays on white.
  void PonPapelOscuro(bool oscuro);
  bool PapelOscuro() const { return oscuro_; }
  QColor Papel() const;
  // An ink as this paper shows it.
  QColor EnPantalla(const QColor& tinta) const;

  // Pixel position (device-independent) of a logical point, for tests and the cursor.
  QPointF APixel(double x, double y) const;
  // Logical point of a pixel position.
  QPointF ALogico(const QPointF& pixel) const;
  std::size_t NumeroTrazos() const { return trazos_.size(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  enum class Tipo : std::uint8_t { Punto, Linea, Region, Marca };
  struct Trazo {
    Tipo tipo;
    Pluma pluma;
    double x1, y1, x2, y2;
    Color color;
    std::uint32_t extra = 0;  // a region's outline or a mark's caption in extras_
  };
  struct Extra {
    std::vector<PuntoLogico> contorno;
    std::string rotulo;
  };
  struct LineaForma {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visible = false;
  };
  void Pinta(QPainter& pintor, const Trazo& trazo);
  void PintaPendientes();
  std::vector<QRectF> Encima() const;

  std::vector<Trazo> trazos_;
  std::vector<Extra> extras_;
  std::size_t pintados_ = 0;  // trazos_ already in the cache
  double recorrido_ = 0;      // along the curve being painted, for its pen's pattern
  Pluma pluma_ = Pluma::Normal;
  QPixmap cache_;
  double plumaX_ = 0, plumaY_ = 0;
  std::array<LineaForma, 3> formas_;
  Cuadricula cuadricula_;
  std::vector<QRectF> encima_;  // the child widgets the cached scale keeps clear of
  std::vector<NumeroColocado> numeros_;
  std::vector<Rectangulo> rotulos_;  // the captions of the marked points drawn so far
  bool oscuro_ = false;
};

}  // namespace dorvalis
