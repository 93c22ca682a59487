/*
 * Prints through a QPainter that is opened on the first call needing one and kept for the whole
 * document. Text and curves come in the user scale and ADispositivo turns them into device units;
 * the text position and the pen position are kept in user coordinates between calls.
 * TerminaDocumento sends the document and AbandonaDocumento discards it, and both put scale, font,
 * colour and positions back to their defaults, so these must be set again for each print.
 */
#include "platform/qt/impresora_qt.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "engine/expression/fallo.h"
#include "platform/qt/cuadricula_qt.h"
#include "platform/qt/trazo_qt.h"

namespace dorvalis {

namespace {

// QPainter misbehaves far outside the device; nothing the program prints lies that far away.
double AcotaPagina(double v) {
  // NaN has to be caught first: its comparisons are all false, so std::clamp would hand it back
  // unchanged.
  if (std::isnan(v)) return 0;
  return std::clamp(v, -1e7, 1e7);
}

// The dialog rebuilds its page-range choices each time it opens, from options that leave some of
// them in view: the whole range group is hidden once it is shown.
class OcultaPaginasDialogo : public QObject {
 public:
  explicit OcultaPaginasDialogo(QWidget* dialogo) : QObject(dialogo) { dialogo->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    // Only the dialog's own Show counts. A name that findChild does not find gives null and is
    // skipped, so a dialog lacking some of these controls still opens.
    if (evento->type() == QEvent::Show && objeto == parent()) {
      for (const char* nombre : {"gbPrintRange", "printRange", "pagesRadioButton", "pageSetLabel", "pageSetCombo"})
        if (auto* control = static_cast<QWidget*>(objeto)->findChild<QWidget*>(QLatin1String(nombre))) control->hide();
    }
    // The event is only watched: false lets the dialog go on and handle it.
    return false;
  }
};

[[noreturn]] void FallaImpresora(const char* descripcion) { throw FalloEjecucion(FalloImpresora, descripcion); }

}  // namespace

// The printer is held by reference and must outlive this object, whose destructor may still abort
// a document on it. The default dialog keeps the parent pointer for as long as Dialogo is not
// replaced.
ImpresoraQt::ImpresoraQt(QPrinter& impresora, QWidget* padre)
    : Dialogo([padre](QPrinter& p) { return DialogoDelSistema(p, padre); }), impresora_(impresora) {
  Reinicia();
}

// A document still open here is aborted, not printed.
ImpresoraQt::~ImpresoraQt() { AbandonaDocumento(); }

void ImpresoraQt::PreparaDialogo(QPrintDialog& dialogo) {
  dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialogo.setPrintRange(QAbstractPrintDialog::AllPages);
  // Not a leak: the dialog is the filter's QObject parent and deletes it.
  new OcultaPaginasDialogo(&dialogo);
}

bool ImpresoraQt::DialogoDelSistema(QPrinter& impresora, QWidget* padre) {
  QPrintDialog dialogo(&impresora, padre);
  PreparaDialogo(dialogo);
  return dialogo.exec() == QDialog::Accepted;
}

// With no dialog set, the answer is yes and printing goes ahead on the printer as it stands.
bool ImpresoraQt::MuestraDialogo() { return Dialogo ? Dialogo(impresora_) : true; }

void ImpresoraQt::Reinicia() {
  conEscala_ = false;
  izquierda_ = arriba_ = 0;
  ancho_ = alto_ = 1;
  fuente_ = QFont(QStringLiteral("Arial"), 12);
  colorTexto_ = Qt::black;
  textoX_ = textoY_ = plumaX_ = plumaY_ = 0;
}

// The painter is stored only once begin has succeeded. After a failure pintor_ stays empty, so the
// next call tries again and AbandonaDocumento finds nothing to abort.
QPainter& ImpresoraQt::Pintor() {
  if (pintor_) return *pintor_;
  auto pintor = std::make_unique<QPainter>();
  if (!pintor->begin(&impresora_)) FallaImpresora("La impresora no está disponible o no está preparada");
  pintor->setRenderHint(QPainter::Antialiasing);
  pintor_ = std::move(pintor);
  return *pintor_;
}

// Without a scale the coordinates already are device units. With one, they become a fraction of
// the page: for izquierda -10 and ancho 20, x = 5 gives 15 / 20, three quarters of the width. A
// negative alto makes y grow upwards: with arriba 10 and alto -20, y = 10 is the top and y = -10
// the bottom.
QPointF ImpresoraQt::ADispositivo(double x, double y) const {
  if (!conEscala_) return QPointF(AcotaPagina(x), AcotaPagina(y));
  return QPointF(AcotaPagina((x - izquierda_) / ancho_ * impresora_.width()),
                 AcotaPagina((y - arriba_) / alto_ * impresora_.height()));
}

// The inverse of the vertical half of ADispositivo: with arriba 10 and alto -20, the middle of the
// page gives 10 + 0.5 * -20 = 0.
double ImpresoraQt::ALogicoY(double yDispositivo) const {
  if (!conEscala_) return yDispositivo;
  return arriba_ + yDispositivo / impresora_.height() * alto_;
}

// About a sixth of a millimetre, whatever the printer's resolution.
double ImpresoraQt::Grosor() const { return std::max(1.0, impresora_.resolution() / 150.0); }

void ImpresoraQt::PonEscala(double izquierda, double arriba, double ancho, double alto) {
  // ADispositivo divides by both extents, so a zero, infinite or NaN one is ignored and the
  // earlier scale stays. Negative extents are accepted.
  if (ancho == 0 || alto == 0 || !std::isfinite(ancho) || !std::isfinite(alto)) return;
  conEscala_ = true;
  izquierda_ = izquierda;
  arriba_ = arriba;
  ancho_ = ancho;
  alto_ = alto;
  // A new scale also moves the text position to its top left corner.
  textoX_ = izquierda;
  textoY_ = arriba;
}

void ImpresoraQt::PonFuente(const std::string& nombre, int puntos) {
  fuente_ = QFont(QString::fromStdString(nombre), std::max(1, puntos));
}

void ImpresoraQt::PonColorTexto(Color color) { colorTexto_ = AQColor(color); }

void ImpresoraQt::PonPosicionTexto(double x, double y) {
  textoX_ = x;
  textoY_ = y;
}

void ImpresoraQt::ImprimeLinea(const std::string& texto) {
  // The document must be open before newPage can be asked for below.
  QPainter& pintor = Pintor();
  // Measured for the printer, so that heights and widths come in its device units and not the
  // screen's.
  const QFontMetricsF metrica(fuente_, &impresora_);
  QPointF en = ADispositivo(textoX_, textoY_);
  // A line that does not fit below goes to the top of a new page.
  if (en.y() > 0 && en.y() + metrica.height() > impresora_.height()) {
    // Not reached for a line already at the top: one taller than the page would only leave a blank
    // page behind.
    if (!impresora_.newPage()) FallaImpresora("La impresora no admitió una página nueva");
    en.setY(0);
  }
  pintor.setFont(fuente_);
  pintor.setPen(colorTexto_);
  // drawText places the baseline, while the text position is the top of the line, hence the
  // ascent.
  pintor.drawText(QPointF(en.x(), en.y() + metrica.ascent()),
                  QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())));
  // The next line starts at the left edge, right below this one, also after a page change. The
  // height is converted back because textoY_ is kept in user coordinates.
  textoX_ = conEscala_ ? izquierda_ : 0;
  textoY_ = ALogicoY(en.y() + metrica.height());
}

void ImpresoraQt::PonPunto(double x, double y, Color color) {
  QPainter& pintor = Pintor();
  const QPointF p = ADispositivo(x, y);
  const double lado = Grosor();
  pintor.fillRect(QRectF(p.x() - lado / 2, p.y() - lado / 2, lado, lado), AQColor(color));
  plumaX_ = x;
  plumaY_ = y;
  // A point begins a new curve, so the pen's pattern starts over.
  recorrido_ = 0;
}

void ImpresoraQt::LineaHasta(double x, double y, Color color) {
  // Linea also leaves the pen at the end point, so the next stretch joins on.
  if (pluma_ == Pluma::Normal) return Linea(plumaX_, plumaY_, x, y, color);
  QPainter& pintor = Pintor();
  // A thin curve at half the width; the patterns in steps of twice the width.
  const double grosor = pluma_ == Pluma::Fina ? Grosor() / 2 : Grosor();
  // Flat caps keep each dash at its length; round or square ones would eat into the gaps.
  pintor.setPen(QPen(AQColor(color), grosor, Qt::SolidLine, Qt::FlatCap));
  TramosPluma(pluma_, ADispositivo(plumaX_, plumaY_), ADispositivo(x, y), 2 * Grosor(), recorrido_,
              [&](QPointF a, QPointF b) { pintor.drawLine(a, b); });
  plumaX_ = x;
  plumaY_ = y;
}

void ImpresoraQt::Sombrea(const std::vector<PuntoLogico>& contorno, Color color) {
  std::vector<QPointF> puntos;
  for (const PuntoLogico& p : contorno) puntos.push_back(ADispositivo(p.x, p.y));
  PintaRegion(Pintor(), puntos, AQColor(color));
}

void ImpresoraQt::MarcaPunto(double x, double y, const std::string& rotulo, Color color) {
  // A fixed font, whatever PonFuente chose. The mark's measures derive from Grosor and so follow
  // the printer's resolution.
  QFont fuente(QStringLiteral("Arial"), 8);
  PintaMarca(Pintor(), ADispositivo(x, y), QString::fromUtf8(rotulo.data(), static_cast<qsizetype>(rotulo.size())),
             AQColor(color), 3 * Grosor(), Grosor(), fuente, rotulos_);
}

void ImpresoraQt::Linea(double x1, double y1, double x2, double y2, Color color) {
  QPainter& pintor = Pintor();
  pintor.setPen(QPen(AQColor(color), Grosor(), Qt::SolidLine, Qt::RoundCap));
  pintor.drawLine(ADispositivo(x1, y1), ADispositivo(x2, y2));
  plumaX_ = x2;
  plumaY_ = y2;
}

// The answer is a fraction of the page width, not user units: a text 600 units wide on a page of
// 2400 gives 0.25. It does not start a document.
double ImpresoraQt::AnchoTexto(const std::string& texto) {
  const QFontMetricsF metrica(fuente_, &impresora_);
  return metrica.horizontalAdvance(QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()))) /
         std::max(1, impresora_.width());
}

void ImpresoraQt::Recorta(double x1, double y1, double x2, double y2) {
  // Where y grows upwards the corners may arrive swapped; normalized gives the rectangle a
  // positive width and height.
  Pintor().setClipRect(QRectF(ADispositivo(x1, y1), ADispositivo(x2, y2)).normalized());
}

void ImpresoraQt::QuitaRecorte() {
  // Unlike Recorta, this never starts a document: with no painter there is no clip to remove.
  if (pintor_) pintor_->setClipping(false);
}

void ImpresoraQt::PonCuadricula(const Cuadricula& cuadricula) {
  // Numbers at two thirds of the legend's size, lines at half the curves' width.
  QFont fuente(QStringLiteral("Arial"), 8);
  // The texts the page writes on the graph, in the font they will be printed in.
  const QFontMetricsF metrica(fuente_, &impresora_);
  // Boxes for the numbers to avoid. They are measured with fuente_, so the font of those texts
  // must be set before this call.
  std::vector<Rectangulo> textos;
  for (const TextoEn& t : cuadricula.textos)
    textos.push_back(ARectangulo(QRectF(
        ADispositivo(t.x, t.y),
        QSizeF(metrica.horizontalAdvance(QString::fromUtf8(t.texto.data(), static_cast<qsizetype>(t.texto.size()))),
               metrica.height()))));
  numeros_ = PintaCuadricula(Pintor(), cuadricula, [this](double x, double y) { return ADispositivo(x, y); }, Grosor() / 2,
                             fuente, textos);
}

void ImpresoraQt::TerminaDocumento() {
  // Opens the document if nothing was drawn, so that an empty one is still printed and pintor_ is
  // not null below.
  Pintor();
  const bool terminado = pintor_->end();
  // The painter is released and the state reset before any failure is thrown, so the next print
  // starts afresh either way.
  pintor_.reset();
  Reinicia();
  if (!terminado || impresora_.printerState() == QPrinter::Error) FallaImpresora("La impresora no aceptó el documento");
}

void ImpresoraQt::AbandonaDocumento() {
  if (pintor_) {
    // The abort comes before end, which would otherwise complete the job and let it print.
    impresora_.abort();
    pintor_->end();
    pintor_.reset();
  }
  Reinicia();
}

}  // namespace dorvalis
