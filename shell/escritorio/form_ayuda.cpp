#include "shell/escritorio/form_ayuda.h"

#include <QAccessibleWidget>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dorvalis {

namespace {

const char* const CRLF_ = "\r\n";

std::string Une(std::initializer_list<const char*> lineas) {
  std::string texto;
  bool primera = true;
  for (const char* linea : lineas) {
    if (!primera) texto += CRLF_;
    texto += linea;
    primera = false;
  }
  return texto;
}

// A plain widget is announced to assistive technology as a filler; the help window is a window.
QAccessibleInterface* AccesibleAyuda(const QString&, QObject* objeto) {
  auto* ayuda = qobject_cast<FormAyuda*>(objeto);
  return ayuda ? new QAccessibleWidget(ayuda, QAccessible::Window) : nullptr;
}

}  // namespace

std::string TextoNotacion() {
  // Written in two pieces, the second after one more line break.
  std::string texto = Une({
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
  });
  texto += CRLF_;
  texto += Une({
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
  });
  return texto;
}

FormAyuda::FormAyuda(QWidget* padre) : QWidget(padre, Qt::Window) {
  setObjectName(QStringLiteral("formAyuda"));
  setWindowTitle(QStringLiteral("Temas de ayuda"));
  setAccessibleName(windowTitle());
  static const bool accesible = (QAccessible::installFactory(AccesibleAyuda), true);
  (void)accesible;
  resize(1040, 620);

  Label1 = new QLabel(QStringLiteral("SELECCIONE UN TEMA DE AYUDA"), this);
  QFont negrita = Label1->font();
  negrita.setBold(true);
  Label1->setFont(negrita);

  auto* botones = new QVBoxLayout;
  for (int i = 0; i < 8; ++i) {
    cmdAyuda[i] = new QPushButton(this);
    cmdAyuda[i]->setObjectName(QStringLiteral("cmdAyuda(%1)").arg(i));
    cmdAyuda[i]->setMinimumHeight(34);
    connect(cmdAyuda[i], &QPushButton::clicked, this, [this, i] { cmdAyuda_Click(i); });
    botones->addWidget(cmdAyuda[i]);
  }
  cmdAyuda[0]->setText(QStringLiteral("TIPO DE NOTACIÓN ACEPTADA POR EL PROGRAMA"));
  botones->addStretch();

  txtAyuda = new QPlainTextEdit(this);
  txtAyuda->setObjectName(QStringLiteral("txtAyuda"));
  txtAyuda->setReadOnly(true);
  txtAyuda->setLineWrapMode(QPlainTextEdit::NoWrap);
  cajaAyuda_ = std::make_unique<CajaTextoMultilinea>(txtAyuda);

  auto* rejilla = new QGridLayout(this);
  rejilla->addWidget(Label1, 0, 0, 1, 2);
  rejilla->addLayout(botones, 1, 0);
  rejilla->addWidget(txtAyuda, 1, 1);
  rejilla->setColumnStretch(1, 1);
}

FormAyuda::~FormAyuda() = default;

void FormAyuda::cmdAyuda_Click(int i) {
  // Only the first button has a topic yet.
  if (i == 0) cajaAyuda_->PonTexto(TextoNotacion());
}

}  // namespace dorvalis
