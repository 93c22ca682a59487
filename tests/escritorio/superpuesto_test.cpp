// What an operation about one function found, drawn on the graph once it has answered, and the
// derivatives of the functions drawn beside them; the graph's drawing is read back from the graph
// itself (a recording surface), from the screen, the printed page and the exported files.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/prueba/cerrojo.h"
#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/ajustes.h"
#include "shell/escritorio/archivo.h"
#include "shell/escritorio/exportacion.h"
#include "shell/escritorio/menus.h"
#include "shell/escritorio/refresco.h"
#include "shell/escritorio/trabajo.h"
#include "tests/escritorio/lector_pdf.h"
#include "tests/escritorio/pixeles.h"
#include "tests/escritorio/ventana_prueba.h"

using namespace dorvalis;

namespace {

QString Q(const std::string& t) { return QString::fromStdString(t); }

// Every call of a drawing, in physical units of the default view (-10..10 both ways).
struct Grabada : SuperficieDibujo {
  struct Tramo {
    double x, y;  // where it ends
    bool linea;   // false: a curve starts at (x, y)
    Color color;
    Pluma pluma;
  };
  std::vector<Tramo> tramos;
  std::vector<std::vector<PuntoLogico>> sombras;
  struct Marca {
    double x, y;
    std::string rotulo;
  };
  std::vector<Marca> marcas;
  Pluma pluma = Pluma::Normal;

  void Borra() override { *this = Grabada(); }
  void PonPunto(double x, double y, Color c) override { tramos.push_back({x, y, false, c, pluma}); }
  void LineaHasta(double x, double y, Color c) override { tramos.push_back({x, y, true, c, pluma}); }
  void Linea(double x1, double y1, double x2, double y2, Color c) override {
    PonPunto(x1, y1, c);
    LineaHasta(x2, y2, c);
  }
  void PonPluma(Pluma p) override { pluma = p; }
  void Sombrea(const std::vector<PuntoLogico>& contorno, Color) override { sombras.push_back(contorno); }
  void MarcaPunto(double x, double y, const std::string& rotulo, Color) override { marcas.push_back({x, y, rotulo}); }

  // The points drawn in that colour with that pen.
  std::vector<Tramo> De(Color color, Pluma p) const {
    std::vector<Tramo> r;
    for (const Tramo& t : tramos)
      if (t.color == color && t.pluma == p) r.push_back(t);
    return r;
  }
};

const Color Resultado = Grafica::ColorResultado;

// Runs a process to its end and answers its output.
QString Ejecuta(const QStringList& argumentos) {
  QProcess proceso;
  proceso.start(QStringLiteral(PROGRAMA_LOTE), argumentos);
  if (!proceso.waitForFinished(60000)) return {};
  return QString::fromUtf8(proceso.readAllStandardOutput());
}

// The values dorvalis-lote gives for that text at each x, as --evalua writes them.
std::vector<double> EvaluaConLote(const QString& texto, const std::vector<double>& xs) {
  QStringList argumentos{QStringLiteral("--cifras"), QStringLiteral("15"), QStringLiteral("--evalua"), texto};
  for (double x : xs) argumentos << QString::number(x, 'g', 17);
  std::vector<double> valores;
  for (const QString& linea : Ejecuta(argumentos).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    valores.push_back(linea.trimmed().toDouble());
  return valores;
}

// A value as the curves draw it in the default view: beyond the window, just outside it.
double Visto(double v) { return v > 10 ? 11 : (v < -10 ? -11 : v); }

}  // namespace

class PruebaSuperpuesto : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ServiciosGrabados> servicios;
  std::unique_ptr<FrmGraficas> w;

  // Runs the operation from its menu item on the data line and waits for its answer.
  void CorreDelMenu(const char* operacion, const QString& datos) {
    QAction* accion = nullptr;
    for (const ElementoMenu& e : ArbolMenus())
      if (e.operacion && std::string(e.operacion) == operacion) accion = w->Accion(QString::fromUtf8(e.nombre));
    QVERIFY(accion);
    w->Controles().txtSalida->setPlainText(datos);
    accion->trigger();
    QTRY_VERIFY(!w->Trabajo().EnCurso());
  }

  Grabada Dibujo() {
    Grabada g;
    w->grafica.DibujaVista(g);
    return g;
  }

  void Activa(int i, const char* texto) {
    w->Controles().txtfx[i]->setText(QString::fromUtf8(texto));
    w->Controles().chkfx[i]->setChecked(true);
    QVERIFY(w->Controles().chkfx[i]->isChecked());
  }

 private slots:
  void init() {
    AjustesPrograma()->remove(ClaveResultados);
    QVERIFY(AbreVentana(w, servicios));
  }
  void cleanup() {
    w.reset();
    servicios.reset();
  }

  // The points the answer names, marked where the answer puts them with its numbers beside them.
  void lasOperacionesDePuntosLosMarcan_data() {
    QTest::addColumn<QString>("operacion");
    QTest::addColumn<QString>("datos");
    QTest::addColumn<QStringList>("rotulos");
    QTest::addColumn<QList<QPointF>>("puntos");
    QTest::newRow("soluciones") << Q("Hallar soluciones ecuación") << Q("X^2-1,-2,2")
                                << QStringList{Q("(-1; 0)"), Q("(1; 0)")} << QList<QPointF>{{-1, 0}, {1, 0}};
    QTest::newRow("máximos") << Q("Hallar máximos") << Q("X^3-3*X,-3,3") << QStringList{Q("(-1; 2)")}
                             << QList<QPointF>{{-1, 2}};
    QTest::newRow("mínimos") << Q("Hallar mínimos") << Q("X^3-3*X,-3,3") << QStringList{Q("(1; -2)")}
                             << QList<QPointF>{{1, -2}};
    QTest::newRow("inflexión") << Q("Hallar puntos de inflexión") << Q("X^3-3*X^2,-3,3")
                               << QStringList{Q("(1; -2)")} << QList<QPointF>{{1, -2}};
  }
  void lasOperacionesDePuntosLosMarcan() {
    QFETCH(QString, operacion);
    QFETCH(QString, datos);
    QFETCH(QStringList, rotulos);
    QFETCH(QList<QPointF>, puntos);
    CorreDelMenu(operacion.toUtf8().constData(), datos);
    // The answer's numbers are the marks' numbers.
    for (const QString& r : rotulos) {
      const QString x = r.mid(1, r.indexOf(QLatin1Char(';')) - 1);
      QVERIFY2(w->Controles().txtSalida->toPlainText().contains(QStringLiteral("X=") + (x.startsWith('-') ? x : QLatin1Char(' ') + x)),
               qPrintable(w->Controles().txtSalida->toPlainText()));
    }
    const Grabada g = Dibujo();
    QCOMPARE(int(g.marcas.size()), int(puntos.size()));
    for (int k = 0; k < puntos.size(); ++k) {
      QCOMPARE(Q(g.marcas[k].rotulo), rotulos[k]);
      QVERIFY(std::fabs(g.marcas[k].x - puntos[k].x()) < 1e-9);
      QVERIFY(std::fabs(g.marcas[k].y - puntos[k].y()) < 1e-9);
    }
    // The function of the data line, thin, in the results' colour: it is in no box.
    const std::string funcion = datos.left(datos.indexOf(QLatin1Char(','))).toStdString();
    QVERIFY(g.De(Resultado, Pluma::Fina).size() > 100);
    QCOMPARE(w->grafica.Resultado().funcion, funcion);
    QVERIFY(w->Accion(QStringLiteral("BorrarResultados"))->isEnabled());
    // A screen reader hears it with the graph's description.
    const QString descripcion =
        QAccessible::queryAccessibleInterface(w->Controles().VisorFunciones)->text(QAccessible::Description);
    QVERIFY2(descripcion.contains(QStringLiteral("Resultado: f(X)=") + Q(funcion) + QStringLiteral(", ") + rotulos[0]),
             qPrintable(descripcion));
  }

  // The area between the curve and the X axis over the interval: one region, from a to b, its
  // upper edge on the curve and its lower on the axis.
  void elAreaSeSombrea() {
    CorreDelMenu("Hallar área", Q("X^2-1,0,3"));
    const Grabada g = Dibujo();
    // Below the axis from 0 to 1 and above it from 1 to 3: the curve crosses, the region is one.
    QCOMPARE(g.sombras.size(), std::size_t{1});
    const auto& s = g.sombras[0];
    QCOMPARE(s.front().x, 0.0);
    QCOMPARE(s.front().y, 0.0);
    QCOMPARE(s.back().x, 3.0);
    QCOMPARE(s.back().y, 0.0);
    for (std::size_t k = 1; k + 1 < s.size(); ++k) {
      QVERIFY(s[k].x >= 0 && s[k].x <= 3);
      QVERIFY2(std::fabs(s[k].y - (s[k].x * s[k].x - 1)) < 1e-4, qPrintable(QString::number(s[k].x)));
    }
    QCOMPARE(s[1].y, -1.0);
    QCOMPARE(s[s.size() - 2].y, 8.0);
  }

  // The tangent's and the secant's lines across the window, with the slope of the answer, through
  // their points.
  void tangenteYSecanteSeTrazan_data() {
    QTest::addColumn<QString>("operacion");
    QTest::addColumn<QString>("datos");
    QTest::addColumn<double>("pendiente");
    QTest::addColumn<double>("ordenada");
    QTest::addColumn<int>("marcas");
    QTest::newRow("tangente") << Q("Hallar tangente") << Q("X^2,1") << 2.0 << -1.0 << 1;
    QTest::newRow("secante") << Q("Hallar secante") << Q("X^2,0,2") << 2.0 << 0.0 << 2;
    QTest::newRow("tangente empinada") << Q("Hallar tangente") << Q("X^3,3") << 27.0 << -54.0 << 0;
  }
  void tangenteYSecanteSeTrazan() {
    QFETCH(QString, operacion);
    QFETCH(QString, datos);
    QFETCH(double, pendiente);
    QFETCH(double, ordenada);
    QFETCH(int, marcas);
    CorreDelMenu(operacion.toUtf8().constData(), datos);
    const Grabada g = Dibujo();
    const auto recta = g.De(Resultado, Pluma::Normal);
    QCOMPARE(recta.size(), std::size_t{2});
    QVERIFY(!recta[0].linea && recta[1].linea);
    const double m = (recta[1].y - recta[0].y) / (recta[1].x - recta[0].x);
    QVERIFY2(std::fabs(m - pendiente) < 1e-9, qPrintable(QString::number(m)));
    QVERIFY(std::fabs(recta[0].y - (pendiente * recta[0].x + ordenada)) < 1e-9);
    // Cut at the band just outside the window, or at its sides.
    for (const auto& t : recta) QVERIFY(std::fabs(t.y) <= 11 + 1e-9 && std::fabs(t.x) <= 10 + 1e-9);
    // The point of tangency (27 is outside the window) and the secant's two.
    QCOMPARE(int(g.marcas.size()), marcas);
  }

  // "Derivar" draws the derivative, dashed, as dorvalis-lote evaluates its --deriva text.
  void derivarDibujaLaDerivada() {
    CorreDelMenu("Derivar", Q("SIN(X)*X"));
    const QString derivada = Ejecuta({QStringLiteral("--deriva"), QStringLiteral("SIN(X)*X")}).trimmed();
    QVERIFY(!derivada.isEmpty());
    QCOMPARE(w->grafica.Resultado().curva, derivada.toStdString());
    const Grabada g = Dibujo();
    const auto curva = g.De(Resultado, Pluma::Discontinua);
    QCOMPARE(curva.size(), std::size_t{301});
    std::vector<double> xs;
    for (const auto& t : curva) xs.push_back(t.x);
    const std::vector<double> valores = EvaluaConLote(derivada, xs);
    QCOMPARE(valores.size(), xs.size());
    for (std::size_t k = 0; k < xs.size(); ++k) {
      // The points are single precision in the logical frame.
      QVERIFY2(std::fabs(curva[k].y - Visto(valores[k])) < 1e-4, qPrintable(QString::number(xs[k])));
    }
    // The function itself, thin.
    QCOMPARE(g.De(Resultado, Pluma::Fina).size(), std::size_t{301});
  }

  // Plotted in a box already, the function is not drawn twice; a new operation replaces the
  // result, "Borrar resultados" and the Configuración item take it away, and the item is kept.
  void resultadoSeSustituyeSeBorraYSeOculta() {
    Activa(1, "X^2-1");
    CorreDelMenu("Hallar soluciones ecuación", Q("X^2-1,-2,2"));
    Grabada g = Dibujo();
    QCOMPARE(g.marcas.size(), std::size_t{2});
    QVERIFY(g.De(Resultado, Pluma::Fina).empty());

    CorreDelMenu("Hallar máximos", Q("X^3-3*X,-3,3"));
    g = Dibujo();
    QCOMPARE(g.marcas.size(), std::size_t{1});

    QAction* mostrar = w->Accion(QStringLiteral("MostrarResultados"));
    QVERIFY(mostrar->isCheckable() && mostrar->isChecked());
    mostrar->trigger();
    QVERIFY(!w->grafica.MostrarResultados);
    QVERIFY(Dibujo().marcas.empty());
    QVERIFY(Dibujo().De(Resultado, Pluma::Fina).empty());
    QCOMPARE(AjustesPrograma()->value(ClaveResultados).toBool(), false);
    // A new window starts without them.
    FrmGraficas otra;
    otra.Carga();
    QTRY_VERIFY(!otra.Accion(QStringLiteral("MostrarResultados"))->isChecked());
    mostrar->trigger();
    QCOMPARE(Dibujo().marcas.size(), std::size_t{1});

    // The graph's context menu offers to clear it, then no more.
    const QPoint p = w->Controles().VisorFunciones->APixel(1, 1).toPoint();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, p, w->Controles().VisorFunciones->mapToGlobal(p));
    QApplication::sendEvent(w->Controles().VisorFunciones, &clic);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction* borrar = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == Q("Borrar resultados")) borrar = a;
    QVERIFY(borrar && borrar->isEnabled());
    borrar->trigger();
    menu->close();
    QVERIFY(!w->grafica.HayResultado());
    QVERIFY(Dibujo().marcas.empty());
    QVERIFY(!w->Accion(QStringLiteral("BorrarResultados"))->isEnabled());
  }

  // Refused data leave the result before in place.
  void datosRechazadosNoCambianElResultado() {
    CorreDelMenu("Hallar mínimos", Q("X^3-3*X,-3,3"));
    CorreDelMenu("Hallar mínimos", Q("X^3-3*X"));
    QVERIFY(!servicios->mensajes.empty());
    QCOMPARE(Dibujo().marcas.size(), std::size_t{1});
  }

  // f′ and f″ of each function, from its symbolic derivative: in its colour, dashed and dotted,
  // where dorvalis-lote evaluates the --deriva text; their values at the cursor in the tooltip of
  // its values box, the box itself unchanged.
  void derivadasDeLasFunciones() {
    Activa(2, "X^3/6-X");
    w->Controles().hsx->setValue(20);
    const QString valorAntes = w->Controles().txtFxValor[2]->text();
    w->Accion(QStringLiteral("DibujarDerivada(4)"))->trigger();
    w->Accion(QStringLiteral("DibujarDerivada(5)"))->trigger();
    QVERIFY(w->Accion(QStringLiteral("DibujarDerivada(4)"))->isChecked());
    const Grabada g = Dibujo();
    const Color rojo = Grafica::DevColor(2);
    // Each derivative is --deriva of the one before.
    QString texto = QStringLiteral("X^3/6-X");
    for (const Pluma pluma : {Pluma::Discontinua, Pluma::Punteada}) {
      texto = Ejecuta({QStringLiteral("--deriva"), texto}).trimmed();
      const auto curva = g.De(rojo, pluma);
      QCOMPARE(curva.size(), std::size_t{301});
      std::vector<double> xs;
      for (const auto& t : curva) xs.push_back(t.x);
      const std::vector<double> valores = EvaluaConLote(texto, xs);
      QCOMPARE(valores.size(), xs.size());
      for (std::size_t k = 0; k < xs.size(); ++k)
        QVERIFY2(std::fabs(curva[k].y - Visto(valores[k])) < 1e-4,
                 qPrintable(texto + QStringLiteral(" en %1: %2 y %3").arg(xs[k]).arg(curva[k].y).arg(valores[k])));
    }
    QCOMPARE(w->Controles().txtFxValor[2]->text(), valorAntes);
    QCOMPARE(w->Controles().txtFxValor[2]->toolTip(), Q("f2′(X)= 1\nf2″(X)= 2"));
    QVERIFY(QAccessible::queryAccessibleInterface(w->Controles().VisorFunciones)
                ->text(QAccessible::Description)
                .contains(Q("Derivadas: f2′(X), f2″(X).")));
    // Off again, with the function's box.
    w->Accion(QStringLiteral("DibujarDerivada(5)"))->trigger();
    QVERIFY(Dibujo().De(rojo, Pluma::Punteada).empty());
    w->Controles().chkfx[2]->setChecked(false);
    QVERIFY(Dibujo().De(rojo, Pluma::Discontinua).empty());
    QVERIFY(w->Controles().txtFxValor[2]->toolTip().isEmpty());
  }

  // A derivative and a result's curve are sampled on the graph's workers as the functions are:
  // the window goes on meanwhile, and the curve, with the area that follows it, is drawn when its
  // samples arrive.
  void seMuestreanEnLosTrabajadores() {
    Activa(0, "SIN(X)");
    const std::size_t soloLaFuncion = w->Controles().VisorFunciones->NumeroTrazos();
    Cerrojo cerrojo;
    w->grafica.AntesDeCadaTrozo = [&cerrojo](const ControlOperacion& c) { cerrojo.Espera(c); };
    w->Accion(QStringLiteral("DibujarDerivada(0)"))->trigger();
    QVERIFY(w->Refresco().EnCurso());
    QTRY_VERIFY(cerrojo.HayEspera());
    QCOMPARE(w->Controles().VisorFunciones->NumeroTrazos(), soloLaFuncion);
    cerrojo.Abre();
    QTRY_VERIFY(!w->Refresco().EnCurso());
    QCOMPARE(w->Controles().VisorFunciones->NumeroTrazos(), 2 * soloLaFuncion);

    Cerrojo otro;
    w->grafica.AntesDeCadaTrozo = [&otro](const ControlOperacion& c) { otro.Espera(c); };
    CorreDelMenu("Hallar área", Q("4,-5,5"));
    QTRY_VERIFY(otro.HayEspera());
    QVERIFY(w->grafica.Incompleto());
    VisorQt* visor = w->Controles().VisorFunciones;
    const auto tinte = [visor] {
      const QRgb p = visor->grab().toImage().pixel(visor->APixel(3, 2).toPoint());
      return qRed(p) > 240 && qGreen(p) > 210 && qGreen(p) < 230 && qBlue(p) > 180 && qBlue(p) < 200;
    };
    QVERIFY(!tinte());
    otro.Abre();
    QTRY_VERIFY(!w->Refresco().EnCurso());
    QVERIFY(tinte());
    QVERIFY(servicios->mensajes.empty());
    w->grafica.AntesDeCadaTrozo = nullptr;
  }

  // The screen, the printed page and the three files carry the result: the screen and the PNG
  // the marks' and the region's pixels, the PDFs and the SVG the captions.
  void pantallaImpresionYArchivosLoLlevan() {
    VisorQt* visor = w->Controles().VisorFunciones;
    const QSize tamano(400, 300);
    // The region's tint over the white paper, a quarter of the results' colour.
    const auto tinte = [](QRgb p) {
      return std::abs(qRed(p) - 249) <= 3 && std::abs(qGreen(p) - 220) <= 3 && std::abs(qBlue(p) - 191) <= 3;
    };
    CorreDelMenu("Hallar área", Q("4,-5,5"));
    QVERIFY(tinte(visor->grab().toImage().pixel(visor->APixel(3, 2).toPoint())));
    QVERIFY(!tinte(visor->grab().toImage().pixel(visor->APixel(7, 2).toPoint())));
    const QImage conArea = QImage::fromData(ContenidoGrafica(w->grafica, FormatoGrafica::Png, tamano, 1, w->font()));
    QVERIFY(tinte(conArea.pixel(260, 120)));  // (3, 2)
    QVERIFY(!tinte(conArea.pixel(340, 120)));  // (7, 2)

    // A ring around the solution: pixels of the results' colour, or near it where it is smoothed.
    CorreDelMenu("Hallar soluciones ecuación", Q("X-2,-5,5"));
    Activa(0, "X-2");
    const auto anillo = [](const QImage& imagen, QPointF centro) {
      for (int dx = -6; dx <= 6; ++dx)
        for (int dy = -6; dy <= -2; ++dy) {
          const QRgb p = imagen.pixel((centro + QPointF(dx, dy)).toPoint());
          if (qRed(p) > 200 && qGreen(p) > 80 && qGreen(p) < 170 && qBlue(p) < 80) return true;
        }
      return false;
    };
    QVERIFY(anillo(visor->grab().toImage(), visor->APixel(2, 0)));
    QVERIFY(!anillo(visor->grab().toImage(), visor->APixel(-2, 0)));
    const QImage png = QImage::fromData(ContenidoGrafica(w->grafica, FormatoGrafica::Png, tamano, 1, w->font()));
    QVERIFY(anillo(png, QPointF(240, 150)));

    const QString svg = QString::fromUtf8(ContenidoGrafica(w->grafica, FormatoGrafica::Svg, tamano, 1, w->font()));
    QVERIFY2(svg.contains(Q("(2; 0)</text>")), qPrintable(svg.right(400)));
    QVERIFY(svg.contains(QStringLiteral("<circle class=\"punto\"")));

    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("grafica.pdf"));
    QVERIFY(w->Controles().archivo->ExportaGrafica(pdf, FormatoGrafica::Pdf));
    QVERIFY(prueba::TextosPdf(prueba::LeePdf(pdf)).contains(Q("(2; 0)")));

    const QString impresa = carpeta.filePath(QStringLiteral("impresa.pdf"));
    w->DialogoImpresion = [impresa](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(impresa);
      return true;
    };
    w->Accion(QStringLiteral("ImprimirGráfica"))->trigger();
    QVERIFY(servicios->mensajes.empty());
    QVERIFY(prueba::TextosPdf(prueba::LeePdf(impresa)).contains(Q("(2; 0)")));
  }
};

QTEST_MAIN(PruebaSuperpuesto)
#include "superpuesto_test.moc"
