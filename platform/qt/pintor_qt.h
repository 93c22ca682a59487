// The drawing surface over any QPainter (an image, a PDF page): the logical frame -10..10 on
// both axes, y upwards, over a rectangle from (0, 0), with the screen's pens (platform/qt/
// trazo_qt.h), its scale and the edge captions in black on white.
#pragma once

#include <string>
#include <vector>

#include <QPointF>
#include <QSizeF>

#include "platform/numeros_escala.h"
#include "platform/servicios.h"

class QPainter;

namespace dorvalis {

class SuperficiePintor : public SuperficieDibujo {
 public:
  // `tamaño` in the painter's units; `escala` device pixels per unit, which sizes the dots.
  SuperficiePintor(QPainter& pintor, QSizeF tamano, qreal escala = 1);

  // Paints the whole rectangle white.
  void Borra() override;
  void PonPunto(double x, double y, Color color) override;
  void LineaHasta(double x, double y, Color color) override;
  void Linea(double x1, double y1, double x2, double y2, Color color) override;
  void RotuloBorde(Borde borde, const std::string& texto) override;
  void PonCuadricula(const Cuadricula& cuadricula) override;
  void PonPluma(Pluma pluma) override { pluma_ = pluma; }
  void Sombrea(const std::vector<PuntoLogico>& contorno, Color color) override;
  void MarcaPunto(double x, double y, const std::string& rotulo, Color color) override;
  // Where the last scale put its numbers.
  const std::vector<NumeroColocado>& NumerosEscala() const { return numeros_; }

 private:
  QPointF APunto(double x, double y) const;
  // A caption's white box in the painter's font.
  QSizeF TamanoRotulo(const std::string& texto) const;

  QPainter& pintor_;
  QSizeF tamano_;
  qreal escala_;
  double plumaX_ = 0, plumaY_ = 0;
  Pluma pluma_ = Pluma::Normal;
  double recorrido_ = 0;
  std::vector<NumeroColocado> numeros_;
  std::vector<Rectangulo> rotulos_;  // the captions of the marked points drawn so far
};

}  // namespace dorvalis
