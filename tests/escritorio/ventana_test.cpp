// The main window as a user meets it: menus, start-up state, plotting, key filter, help, About.
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// moc cannot read the engine's accented enumerations; it needs none of these.
#ifndef Q_MOC_RUN
#include "engine/expression/expresion.h"
#include "platform/prueba/servicios_grabados.h"
#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/for_acerca_de.h"
#include "shell/escritorio/form_ayuda.h"
#include "shell/escritorio/frm_graficas.h"
#include "workbench/mesa.h"
#endif

using namespace dorvalis;

namespace {

QString Q(const char* t) { return QString::fromUtf8(t); }

struct Fila {
  int nivel;
  const char* título;
};

// The menu tree as the user must see it before the start-up refreshes the graph zoom caption.
const std::vector<Fila> ÁrbolEsperado = {
    {1, "&Archivo"}, {2, "&Imprimir"}, {3, "Ventana gráfica"}, {3, "Ventana texto"}, {2, "-"}, {2, "&Salir"},
    {1, "&Zoom Gráfica"}, {2, "X2"}, {2, "X4"}, {2, "X8"}, {2, "/2"}, {2, "/4"}, {2, "/8"},
    {1, "Z&oom Ejes"},
    {2, "Eje X"}, {3, "X2"}, {3, "X4"}, {3, "X8"}, {3, "/2"}, {3, "/4"}, {3, "/8"},
    {2, "Eje Y"}, {3, "X2"}, {3, "X4"}, {3, "X8"}, {3, "/2"}, {3, "/4"}, {3, "/8"},
    {2, "Ejes X e Y"}, {3, "X2"}, {3, "X4"}, {3, "X8"}, {3, "/2"}, {3, "/4"}, {3, "/8"},
    {2, "-"}, {2, "&Valores por defecto"},
    {1, "Números"}, {2, "Hallar números primos"}, {2, "Descomponer en factores primos"}, {2, "-"},
    {2, "Hallar divisores"}, {2, "-"}, {2, "Hallar mínimo común múltiplo"}, {2, "Hallar máximo común divisor"},
    {1, "Ecuaciones y funciones"}, {2, "Resolver sistema lineal"}, {2, "-"},
    {2, "Cálculo numérico con una variable"}, {3, "Hallar soluciones"}, {3, "-"}, {3, "Hallar máximos"},
    {3, "Hallar mínimos"}, {3, "Hallar puntos de inflexión"}, {3, "-"}, {3, "Hallar área en un intervalo"},
    {2, "Cálculo simbólico con una variable"}, {3, "Hallar derivada"}, {3, "-"}, {3, "Desarrollar totalmente"},
    {3, "Desarrollar simplificadamente"}, {3, "-"}, {3, "Hallar la ecuación de la tangente a un punto"},
    {3, "Hallar la ecuación de la secante a dos puntos"}, {3, "-"}, {3, "Simplificar función racional"},
    {3, "Factorizar función racional"}, {3, "Máximo común divisor funciones racionales"},
    {3, "Mínimo común múltiplo funciones racionales"},
    {2, "Cálculo simbólico con más de una variable"}, {3, "Desarrollar totalmente"},
    {3, "Desarrollar simplificadamente"}, {2, "-"}, {2, "Convertir coeficienes a fracción continua"}, {2, "-"},
    {2, "Hallar polinomio de Lagrange"},
    {1, "&Configuración"}, {2, "&Método de Dibujo"}, {3, "&Puntos"}, {3, "&Líneas"},
    {2, "&Número de puntos a trazar"}, {3, "150"}, {3, "300"}, {3, "600"}, {3, "1200"}, {3, "2400"}, {3, "4800"},
    {2, "&Cifras redondeo en números"}, {3, "0"}, {3, "1"}, {3, "2"}, {3, "3"}, {3, "4"}, {3, "5"}, {3, "6"},
    {3, "7"}, {3, "8"}, {3, "9"}, {3, "10"}, {3, "11"}, {3, "12"}, {3, "13"}, {3, "14"}, {3, "15"},
    {2, "&Fijar puntos extremos manualmente"},
    {1, "Ayuda"}, {2, "Contenido"}, {2, "Acerca de"},
};

// Menu item and the operation name it must dispatch.
const std::vector<std::pair<const char*, const char*>> ÍtemsOperación = {
    {"HallarNúmerosPrimos", "Hallar números primos"},
    {"DescomponerFactoresPrimos", "Hallar factores primos"},
    {"HallarDivisores", "Hallar divisores"},
    {"HallarMínimoComúnMúltiplo", "Hallar mínimo común múltiplo"},
    {"HallarMáximoComúnDivisor", "Hallar máximo común divisor"},
    {"ResolverSistemaLineal", "Resolver sistema lineal"},
    {"HallarSoluciones", "Hallar soluciones ecuación"},
    {"HallarMáximos", "Hallar máximos"},
    {"HallarMínimos", "Hallar mínimos"},
    {"HallarPuntosInflexión", "Hallar puntos de inflexión"},
    {"HallarAreaIntervalo", "Hallar área"},
    {"HallarDerivada", "Derivar"},
    {"DesarrollarTotalmente", "Desarrollo completo"},
    {"DesarrollarSimplificadamente", "Desarrollo simplificado"},
    {"HallarEcuaciónTangente", "Hallar tangente"},
    {"HallarEcuaciónSecante", "Hallar secante"},
    {"SimplificarFunciónRacional", "Simplificar función racional"},
    {"FactorizarFunciónRacional", "Factorizar función racional"},
    {"MáximoComúnDivisorFuncionesRacionales", "Máximo común divisor función racional"},
    {"MínimoComúnMúltiploFuncionesRacionales", "Mínimo común múltiplo función racional"},
    {"DesarrollarTotalmenteMultivariable", "Desarrollo completo multivariable"},
    {"DesarrollarSimplificadamenteMultivariable", "Desarrollo simplificado multivariable"},
    {"ConVertirCoeficientesFracciónContinua", "Convertir coeficientes a fracción continua"},
    {"HallarPolinomioLagrange", "Hallar polinomio de Lagrange"},
};

std::vector<int> llamadas;
template <int N>
void Graba() {
  llamadas.push_back(N);
}
template <int... N>
std::vector<FilaOperación> Grabadoras(std::integer_sequence<int, N...>) {
  return {FilaOperación{ÍtemsOperación[N].second, &Graba<N>}...};
}

void Aplana(const QList<QAction*>& acciones, int nivel, std::vector<std::pair<int, QString>>& filas) {
  for (QAction* a : acciones) {
    filas.emplace_back(nivel, a->isSeparator() ? QStringLiteral("-") : a->text());
    if (a->menu()) Aplana(a->menu()->actions(), nivel + 1, filas);
  }
}

std::vector<QAction*> Todas(const QList<QAction*>& acciones) {
  std::vector<QAction*> r;
  for (QAction* a : acciones) {
    r.push_back(a);
    if (a->menu()) {
      auto hijas = Todas(a->menu()->actions());
      r.insert(r.end(), hijas.begin(), hijas.end());
    }
  }
  return r;
}

// Whether a pixel of the colour lies within r pixels of p.
bool HayColor(const QImage& imagen, QPointF p, QRgb color, int r = 2) {
  for (int dx = -r; dx <= r; ++dx)
    for (int dy = -r; dy <= r; ++dy) {
      const QPoint q(qRound(p.x()) + dx, qRound(p.y()) + dy);
      if (imagen.rect().contains(q) && (imagen.pixel(q) & 0xFFFFFF) == (color & 0xFFFFFF)) return true;
    }
  return false;
}

}  // namespace

class PruebaVentana : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    ReiniciaExpresión();
    ReiniciaMesa();
    servicios = std::make_unique<ServiciosGrabados>();
    w = std::make_unique<FrmGráficas>();
    w->Carga();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }

  void cleanup() {
    w.reset();
    servicios.reset();
  }

  void arbolDeMenusComoLaTabla() {
    FrmGráficas nueva;  // before the start-up refreshes
    std::vector<std::pair<int, QString>> filas;
    Aplana(nueva.menuBar()->actions(), 1, filas);
    QCOMPARE(filas.size(), ÁrbolEsperado.size());
    for (std::size_t k = 0; k < filas.size(); ++k) {
      QCOMPARE(filas[k].first, ÁrbolEsperado[k].nivel);
      QCOMPARE(filas[k].second, Q(ÁrbolEsperado[k].título));
    }
    std::set<QString> marcadas;
    for (QAction* a : Todas(nueva.menuBar()->actions())) {
      if (a->isChecked()) marcadas.insert(a->text());
      QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->text()));
    }
    QCOMPARE(marcadas, (std::set<QString>{Q("&Líneas"), Q("300"), Q("8")}));
  }

  void estadoAlArrancar() {
    QCOMPARE(w->windowTitle(), Q("Dorvalis"));
    QCOMPARE(w->MenúZoomGráfica->title(), Q("Zoom Gráfica"));
    QVERIFY(!w->MenúZoomGráfica->menuAction()->isEnabled());
    QCOMPARE(w->txtX->text(), Q("X=0"));
    QCOMPARE(w->txtMásX->text(), Q("+X=10"));
    QCOMPARE(w->txtMenosX->text(), Q("-X=-10"));
    QCOMPARE(w->txtMásY->text(), Q("+Y=10"));
    QCOMPARE(w->txtMenosY->text(), Q("-Y=-10"));
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(w->txtFxValor[i]->text(), QStringLiteral("f%1(X)=(No activada)").arg(i));
      QCOMPARE(w->chkfx[i]->text(), QStringLiteral("f%1(X)=").arg(i));
      QVERIFY(!w->chkfx[i]->isChecked());
    }
    QCOMPARE(Expresión.CifrasRedondeo, 8);
    QCOMPARE(w->gráfica.PuntosATrazar, 300);
    QCOMPARE(servicios->esperado, 2.0);  // the splash stays two seconds
  }

  void cadaOperacionLlamaASuNombre() {
    llamadas.clear();
    const auto grabadoras = Grabadoras(std::make_integer_sequence<int, 24>{});
    w->operaciones = grabadoras;
    for (std::size_t k = 0; k < ÍtemsOperación.size(); ++k) {
      QAction* a = w->Acción(Q(ÍtemsOperación[k].first));
      QVERIFY2(a, ÍtemsOperación[k].first);
      a->trigger();
      QVERIFY2(!llamadas.empty() && llamadas.back() == static_cast<int>(k), ÍtemsOperación[k].first);
    }
    QCOMPARE(llamadas.size(), ÍtemsOperación.size());
    w->operaciones = dorvalis::Operaciones();
  }

  void activarXCuadradoDibujaLaCurvaEnNegro() {
    QTest::keyClicks(w->txtfx[0], QStringLiteral("x^2"));
    QCOMPARE(w->txtfx[0]->text(), Q("X^2"));
    QTest::mouseClick(w->chkfx[0], Qt::LeftButton);
    QVERIFY(w->chkfx[0]->isChecked());
    QVERIFY(w->txtfx[0]->isReadOnly());
    QCOMPARE(w->txtFxValor[0]->text(), Q("f0(X)= 0"));
    QCOMPARE(w->MenúZoomGráfica->title(), Q("Zoom Gráfica f0(X)"));
    QVERIFY(w->MenúZoomGráfica->menuAction()->isEnabled());

    const QImage imagen = w->VisorFunciones->grab().toImage();
    for (double x : {-3.0, -2.0, -1.5, 1.0, 2.5, 3.0})
      QVERIFY2(HayColor(imagen, w->VisorFunciones->APíxel(x, x * x), qRgb(0, 0, 0)), qPrintable(QString::number(x)));
    // Below the axis there is no curve.
    for (double x : {-2.0, 2.0, 4.0}) QVERIFY(!HayColor(imagen, w->VisorFunciones->APíxel(x, -x * x), qRgb(0, 0, 0)));

    // Unticking removes the curve and frees the box.
    QTest::mouseClick(w->chkfx[0], Qt::LeftButton);
    QVERIFY(!w->txtfx[0]->isReadOnly());
    const QImage limpia = w->VisorFunciones->grab().toImage();
    QVERIFY(!HayColor(limpia, w->VisorFunciones->APíxel(2.5, 6.25), qRgb(0, 0, 0)));
    QCOMPARE(w->txtFxValor[0]->text(), Q("f0(X)=(No activada)"));
  }

  void cadaFuncionEnSuColor() {
    w->txtfx[1]->setText(QStringLiteral("X+1"));
    w->txtfx[3]->setText(QStringLiteral("0-X"));
    w->chkfx[1]->setChecked(true);
    w->chkfx[3]->setChecked(true);
    const QImage imagen = w->VisorFunciones->grab().toImage();
    QVERIFY(HayColor(imagen, w->VisorFunciones->APíxel(4, 5), qRgb(255, 0, 255)));
    QVERIFY(HayColor(imagen, w->VisorFunciones->APíxel(4, -4), qRgb(0, 0, 255)));
  }

  void funcionNoValidaAvisaYQuedaSinMarcar() {
    w->txtfx[1]->setText(QStringLiteral("2X"));
    QTest::mouseClick(w->chkfx[1], Qt::LeftButton);
    QVERIFY(!w->chkfx[1]->isChecked());
    QVERIFY(!w->txtfx[1]->isReadOnly());
    QVERIFY(!w->gráfica.FunciónActivada[1]);
    QCOMPARE(servicios->mensajes.size(), std::size_t{1});
    QCOMPARE(servicios->mensajes[0].clase, ClaseMensaje::Aviso);
    QCOMPARE(servicios->mensajes[0].texto, std::string("Error de lógica en la expresión, verifique la sintaxis"));
    QCOMPARE(w->txtFxValor[1]->text(), Q("f1(X)=(No activada)"));
  }

  void filtroDeTeclasEnLasCajas() {
    QTest::keyClicks(w->txtfx[2], QStringLiteral("sin(x)"));
    QCOMPARE(w->txtfx[2]->text(), Q("SIN(X)"));
    QTest::keyClick(w->txtfx[2], ' ');
    QCOMPARE(w->txtfx[2]->text(), Q("SIN(X)"));
    QCOMPARE(servicios->pitidos, 1);
    QTest::keyClick(w->txtfx[2], Qt::Key_Backspace);
    QCOMPARE(w->txtfx[2]->text(), Q("SIN(X"));

    // Letters composed by an input method (dead keys) pass the same filter.
    QInputMethodEvent compuesta;
    compuesta.setCommitString(Q("é"));
    QApplication::sendEvent(w->txtfx[2], &compuesta);
    QCOMPARE(w->txtfx[2]->text(), Q("SIN(XÉ"));
    QInputMethodEvent espacio;
    espacio.setCommitString(Q(" "));
    QApplication::sendEvent(w->txtfx[2], &espacio);
    QCOMPARE(w->txtfx[2]->text(), Q("SIN(XÉ"));
    QCOMPARE(servicios->pitidos, 2);
    w->txtfx[2]->clear();

    w->txtSalida->setFocus();
    QTest::keyClicks(w->txtSalida, QStringLiteral("x^2-2,0,2"));
    QTest::keyClick(w->txtSalida, Qt::Key_Return);
    QTest::keyClicks(w->txtSalida, QStringLiteral("a"));
    QKeyEvent eñe(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, QString::fromUtf8("ñ"));
    QApplication::sendEvent(w->txtSalida, &eñe);
    QTest::keyClicks(w->txtSalida, QStringLiteral("o 1"));
    QCOMPARE(w->CajaSalida().Texto(), std::string("X^2-2,0,2\r\nAÑO1"));
    QCOMPARE(servicios->pitidos, 3);

    // Editing shortcuts are not typing.
    QTest::keyClick(w->txtSalida, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w->txtSalida->textCursor().selectedText().size(), 14);
    QTest::keyClicks(w->txtSalida, QStringLiteral("z"));
    QCOMPARE(w->CajaSalida().Texto(), std::string("Z"));
    QTest::keyClick(w->txtSalida, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->CajaSalida().Texto(), std::string("X^2-2,0,2\r\nAÑO1"));

    // Pasted text goes through the same filter: capitals, no spaces (one beep each), its line
    // ends as Enter.
    QGuiApplication::clipboard()->setText(QStringLiteral("\nsin(x) + 1 'nota"));
    QTest::keyClick(w->txtSalida, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w->txtSalida, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->CajaSalida().Texto(), std::string("X^2-2,0,2\r\nAÑO1\r\nSIN(X)+1'NOTA"));
    QCOMPARE(servicios->pitidos, 6);
  }

  void alEnfocarUnaFuncionSeSeleccionaEntera() {
    w->txtfx[3]->setText(QStringLiteral("SIN(X)+1"));
    w->txtfx[3]->setCursorPosition(2);
    w->txtfx[2]->setFocus(Qt::OtherFocusReason);
    w->txtfx[3]->setFocus(Qt::OtherFocusReason);
    QCOMPARE(w->txtfx[3]->selectedText(), QStringLiteral("SIN(X)+1"));

    w->txtfx[2]->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(w->txtfx[3], Qt::LeftButton, {}, QPoint(10, 5));
    QTRY_COMPARE(w->txtfx[3]->selectedText(), QStringLiteral("SIN(X)+1"));
  }

  void seleccionaLineaEnLaMesa() {
    w->CajaSalida().PonTexto("'nota 12\r\nX^2-2,0,2\r\n12");
    SeleccionaLínea(w->CajaSalida(), "12");
    QCOMPARE(w->txtSalida->textCursor().selectedText(), Q("12"));
    QCOMPARE(w->CajaSalida().InicioSelección(), 6);
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtSalida));
  }

  void redondeoDelMenu() {
    w->Acción(QStringLiteral("RedondeoNúmeros(2)"))->trigger();
    QCOMPARE(Expresión.CifrasRedondeo, 2);
    for (int j = 0; j < 16; ++j)
      QCOMPARE(w->Acción(QStringLiteral("RedondeoNúmeros(%1)").arg(j))->isChecked(), j == 2);
    w->Acción(QStringLiteral("RedondeoNúmeros(2)"))->trigger();  // the ticked item stays ticked
    QVERIFY(w->Acción(QStringLiteral("RedondeoNúmeros(2)"))->isChecked());
    w->txtfx[0]->setText(QStringLiteral("X+1/3"));
    w->chkfx[0]->setChecked(true);
    QCOMPARE(w->txtFxValor[0]->text(), Q("f0(X)= .33"));
  }

  void puntosATrazarYMetodoDelMenu() {
    w->txtfx[0]->setText(QStringLiteral("SIN(X)"));
    w->chkfx[0]->setChecked(true);
    QCOMPARE(w->VisorFunciones->NúmeroTrazos(), std::size_t{301});
    w->Acción(QStringLiteral("NúmeroPuntos(5)"))->trigger();
    QCOMPARE(w->gráfica.PuntosATrazar, 4800);
    QCOMPARE(w->VisorFunciones->NúmeroTrazos(), std::size_t{4801});
    for (int j = 0; j < 6; ++j) QCOMPARE(w->Acción(QStringLiteral("NúmeroPuntos(%1)").arg(j))->isChecked(), j == 5);

    w->Acción(QStringLiteral("OrdenMenúPuntos"))->trigger();
    QVERIFY(w->gráfica.DibujoPorPuntos);
    QVERIFY(w->Acción(QStringLiteral("OrdenMenúPuntos"))->isChecked());
    QVERIFY(!w->Acción(QStringLiteral("OrdenMenúLíneas"))->isChecked());
    QCOMPARE(w->VisorFunciones->NúmeroTrazos(), std::size_t{4801});
  }

  void textoDeAyuda() {
    w->Acción(QStringLiteral("Contenido"))->trigger();
    FormAyuda* ayuda = w->formAyuda;
    QVERIFY(ayuda->isVisible());
    QVERIFY(!ayuda->isModal());
    QCOMPARE(ayuda->windowTitle(), Q("Temas de ayuda"));
    QCOMPARE(ayuda->Label1->text(), Q("SELECCIONE UN TEMA DE AYUDA"));
    QCOMPARE(ayuda->cmdAyuda[0]->text(), Q("TIPO DE NOTACIÓN ACEPTADA POR EL PROGRAMA"));
    for (int i = 1; i < 8; ++i) QVERIFY(ayuda->cmdAyuda[i]->text().isEmpty());

    QTest::mouseClick(ayuda->cmdAyuda[0], Qt::LeftButton);
    const std::vector<const char*> líneas = {
        "EL PROGRAMA RECONOCE COMO OPERADORES MATEMATICOS LOS SIGUIENTES: ",
        "",
        "+ (SUMA)",
        "- (RESTA) ",
        "* (MULTIPLICACIÓN) ",
        "/ (DIVISIÓN)",
        "^ (POTENCIACIÓN)",
        "",
        "LAS EXPRESIONES SERÁN ASOCIADAS ENTRE PARENTESIS ",
        "'(' <--PARENTESIS ABIERTO ",
        "')' <--PARENTESIS CERRADO. ",
        "",
        "LAS FUNCIONES SOPORTADAS HASTA EL MOMENTO SON :",
        "",
        "(NOTA: ? SE REFIERE A UNA EXPRESIÓN MATEMÁTICA VÁLIDA.)",
        "",
        "LOG(?) <-- LOGARITMO NEPERIANO DE ?",
        "SQR(?) <-- RAIZ CUADRADA DE ?",
        "EXP(?) <-- EL NUMERO e=2.718182... ELEVADO A ? (e^?)",
        "SIN(?) <-- SENO TRIGONOMETRICO DE ?",
        "COS(?) <-- COSENO TRIGONOMETRICO DE ?",
        "TAN(?) <-- TANGENTE TRIGONOMETRICA DE ?",
        "SEC(?) <-- SECANTE TRIGONOMETRICA DE ?",
        "COSEC(?) <-- COSECANTE TRIGONOMETRICA DE ?",
        "ARCSIN(?) <-- ARCO EN RADIANES DEL SENO ?",
        "ATN(?) <-- ARCO EN RADIANES DE LA TANGENTE ?",
        "",
        "",
        "VARIABLES Y CONSTANTES PERMITIDAS :",
        "",
        "SON NUMEROS VALIDOS, AQUELLOS QUE ESTÉN EN EL RANGO ",
        "DE LOS NÚMEROS DE DOBLE PRECISIÓN, ES DECIR : ",
        " -1.79769313486231E+308 a 1.79769313486231E+308",
        "",
        " EL SEPARADOR DECIMAL ES EL PUNTO '.'",
        "",
        "LAS VARIABLES PERMITIDAS, SON SEGUN EL AMBITO DONDE ",
        "SE UTILICEN :",
        "",
        "X <-- REPRESENTACION GRAFICA DE FUNCIONES",
        "RESOLUCIÓN DE ECUACIONES, MAXIMOS, MINIMOS ",
        "DERIVACION DE FUNCIONES,...ETC",
        "",
        "X(?) <-- RESOLUCIÓN DE SISTEMAS DE ECUACIONES LINEALES",
        "'?' EN X(?) SE REFIERE A UN ENTERO ENTRE 1 Y 256",
        "",
        "'A' HASTA 'Z', ESTAS VARIABLES SOLO SE PERMITEN EL EL ",
        "DESARROLLO Y SIMPLIFICACION ",
        "DE EXPRESIONES MATEMATICAS DE MÁS DE UNA VARIABLE",
        "",
        "A CONTINUACIÓN SE PRESENTAN ALGUNOS EJEMPLOS DE ",
        "EXPRESIONES VALIDAS :",
        "",
        "SIN(COS(12*X^(X+3)-2))+11*X^-3*SIN(X)-3",
        "ATN(X-2)^(SIN(X)-COS(X)*3)",
        "(SIN(A+B)*COS(X-Y)+3*X*Y)^3 <--EXPRESION SOLO VALIDA EN DESARROLLO MULTIVARIABLE",
    };
    QCOMPARE(líneas.size(), std::size_t{56});
    std::string esperado;
    for (std::size_t k = 0; k < líneas.size(); ++k) esperado += (k ? "\r\n" : "") + std::string(líneas[k]);
    QCOMPARE(ayuda->CajaAyuda().Texto(), esperado);

    QTest::mouseClick(ayuda->cmdAyuda[4], Qt::LeftButton);
    QCOMPARE(ayuda->CajaAyuda().Texto(), esperado);
  }

  void salirCierraTambienLaAyuda() {
    w->Acción(QStringLiteral("Contenido"))->trigger();
    QVERIFY(w->formAyuda->isVisible());
    w->Acción(QStringLiteral("Salir"))->trigger();
    QVERIFY(!w->isVisible());
    QVERIFY(!w->formAyuda->isVisible());
  }

  void acercaDeEsModalYSeCierra() {
    QString título = QStringLiteral("?"), texto;
    bool modal = false, bloqueaLaVentana = false;
    QTimer::singleShot(0, [&] {
      auto* caja = qobject_cast<ForAcercaDe*>(QApplication::activeModalWidget());
      if (!caja) {
        for (QWidget* v : QApplication::topLevelWidgets())
          if (auto* c = qobject_cast<ForAcercaDe*>(v); c && c->isVisible()) caja = c;
      }
      if (!caja) return;
      modal = caja->isModal();
      bloqueaLaVentana = QApplication::activeModalWidget() == caja;
      título = caja->windowTitle();
      texto = caja->Label1->text();
      QCOMPARE(caja->Command1->text(), Q("Cerrar"));
      QTest::mouseClick(caja->Command1, Qt::LeftButton);
    });
    w->Acción(QStringLiteral("AcercaDe"))->trigger();
    QVERIFY(modal);
    QVERIFY(bloqueaLaVentana);
    QVERIFY(título.isEmpty());
    QVERIFY(texto.contains(Q("Dorvalis")));
    QVERIFY(texto.contains(QStringLiteral(DORVALIS_VERSION)));
    QVERIFY(texto.contains(Q("sugerencias")));
    QVERIFY(!texto.contains(QLatin1Char('@')));
  }

 private:
  std::unique_ptr<ServiciosGrabados> servicios;
  std::unique_ptr<FrmGráficas> w;
};

QTEST_MAIN(PruebaVentana)
#include "ventana_test.moc"
