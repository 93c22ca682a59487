// The system printer through Qt: the print dialog, then one QPainter document per print, drawn
// in the user scale the program sets.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QFont>

#include "platform/numeros_escala.h"
#include "platform/servicios.h"

class QPainter;
class QPrintDialog;
class QPrinter;
class QWidget;

namespace dorvalis {

// Code of the failures of the printer itself (missing, not ready, refused the document).
inline constexpr int FalloImpresora = 482;

class ImpresoraQt : public Impresora {
 public:
  // Prints on the given printer, which keeps the user's choices between prints; the dialog
  // opens over the parent window.
  explicit ImpresoraQt(QPrinter& impresora, QWidget* padre = nullptr);
  ~ImpresoraQt() override;

  // The dialog that chooses where to print; answers whether the user accepted it. The system
  // dialog by default; tests put their own here.
  std::function<bool(QPrinter&)> Dialogo;
  // The system print dialog with the program's settings: no selection, no page numbers, and
  // printing to a PDF file offered beside the printers.
  static bool DialogoDelSistema(QPrinter& impresora, QWidget* padre);

  bool MuestraDialogo() override;
  void PonEscala(double izquierda, double arriba, double ancho, double alto) override;
  void PonFuente(const std::string& nombre, int puntos) override;
  void PonColorTexto(Color color) override;
  void PonPosicionTexto(double x, double y) override;
  void ImprimeLinea(const std::string& texto) override;
  void TerminaDocumento() override;
  void AbandonaDocumento() override;
  void PonPunto(double x, double y, Color color) override;
  void LineaHasta(double x, double y, Color color) override;
  void Linea(double x1, double y1, double x2, double y2, Color color) override;
  double AnchoTexto(const std::string& texto) override;
  void Recorta(double x1, double y1, double x2, double y2) override;
  void QuitaRecorte() override;
  void PonCuadricula(const Cuadricula& cuadricula) override;
  void PonPluma(Pluma pluma) override { pluma_ = pluma; }
  void Sombrea(const std::vector<PuntoLogico>& contorno, Color color) override;
  void MarcaPunto(double x, double y, const std::string& rotulo, Color color) override;
  // Where the last scale printed its numbers, in the printer's device units.
  const std::vector<NumeroColocado>& NumerosEscala() const { return numeros_; }
  // The settings of the system print dialog, apart so that they can be seen in tests.
  static void PreparaDialogo(QPrintDialog& dialogo);

 private:
  // Starts the document on first use; a printer that cannot start it is a failure.
  QPainter& Pintor();
  QPointF ADispositivo(double x, double y) const;
  double ALogicoY(double yDispositivo) const;
  double Grosor() const;
  void Reinicia();

  QPrinter& impresora_;
  std::unique_ptr<QPainter> pintor_;
  bool conEscala_ = false;
  double izquierda_ = 0, arriba_ = 0, ancho_ = 1, alto_ = 1;
  QFont fuente_;
  QColor colorTexto_ = Qt::black;
  double textoX_ = 0, textoY_ = 0;
  double plumaX_ = 0, plumaY_ = 0;
  Pluma pluma_ = Pluma::Normal;
  double recorrido_ = 0;
  std::vector<NumeroColocado> numeros_;
  std::vector<Rectangulo> rotulos_;  // the captions of the marked points drawn so far
};

}  // namespace dorvalis
