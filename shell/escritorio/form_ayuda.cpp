/*
 * Shows the help window: a column of topic buttons beside a read-only text box. Each Texto
 * function returns one topic, its lines joined by Une, and a button's click goes through
 * cmdAyuda_Click, which puts the matching topic in the box. The button's index ties caption and
 * topic together, so both lists must keep the same order. The constructor builds the window once;
 * MuestraEn can then be called repeatedly, centring it the first time and later only keeping it
 * within the screen.
 */
#include "shell/escritorio/form_ayuda.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace dorvalis {

namespace {

const char* const CRLF_ = "\r\n";

std::string Une(std::initializer_list<const char*> lineas) {
  std::string texto;
  bool primera = true;
  for (const char* linea : lineas) {
    // A flag, not a test for empty text, decides the break, so a leading empty line survives: ""
    // and "A" give a line break and then A. No break follows the last line.
    if (!primera) texto += CRLF_;
    texto += linea;
    primera = false;
  }
  return texto;
}

// A plain widget is announced to assistive technology as a filler; the help window is a window.
QAccessibleInterface* AccesibleAyuda(const QString&, QObject* objeto) {
  auto* ayuda = qobject_cast<FormAyuda*>(objeto);
  // Null for other objects leaves them to Qt's other accessibility factories.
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
  // Une puts no break after its last line, so this one ends "PERMITIDAS :"; the empty string that
  // opens the second piece then makes one blank line between the two.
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

// The first line repeats the button's caption, set in the constructor; change the two together.
std::string TextoRatonYTeclas() {
  return Une({
      "LA GRÁFICA CON EL RATÓN Y EL TECLADO",
      "",
      "Con el ratón sobre la gráfica:",
      "",
      "Rueda <-- acerca o aleja la gráfica alrededor del puntero",
      "Ctrl + rueda <-- sólo el eje X",
      "Mayúsculas + rueda <-- sólo el eje Y",
      "Arrastrar con el botón izquierdo <-- desplaza la gráfica (mientras tanto, las",
      "  barras Control eje X y Control eje Y muestran cuánto; al soltar vuelven a 0)",
      "Clic con el botón izquierdo <-- lleva el cursor a ese punto X",
      "Botón derecho <-- el menú de los ejes, copiar y exportar la gráfica, las",
      "intersecciones de dos funciones y copiar el punto del cursor",
      "",
      "Con la gráfica seleccionada (llegue a ella con el tabulador o con un clic):",
      "",
      "Flecha izquierda o derecha <-- mueve el cursor",
      "Mayúsculas + flechas <-- desplaza la gráfica",
      "+ y - <-- acerca o aleja la gráfica alrededor del cursor",
      "Inicio <-- vuelve a los valores por defecto de los ejes",
      "Ctrl+C <-- copia la gráfica como imagen",
      "",
      "El tabulador recorre también los botones de la barra de herramientas y las",
      "barras de desplazamiento, que se mueven con sus flechas.",
      "Esc o Cancelar detiene una operación de la mesa de trabajo que esté en curso.",
  });
}

// The three extensions are those FormatoDeNombre knows; a new export format needs a mention here
// too.
std::string TextoArchivos() {
  return Une({
      "ARCHIVOS, IMPRESIÓN Y EXPORTACIÓN",
      "",
      "Archivo > Abrir (Ctrl+O) <-- carga un archivo de texto en la mesa de trabajo",
      "Archivo > Guardar (Ctrl+S) <-- guarda la mesa de trabajo en su archivo",
      "Archivo > Guardar como (Ctrl+Mayúsculas+S) <-- la guarda con otro nombre",
      "",
      "Archivo > Exportar gráfica <-- guarda la gráfica como imagen PNG, dibujo SVG o",
      "documento PDF; el formato es el de la extensión escrita (.png, .svg o .pdf) o,",
      "si no se escribe ninguna, el del tipo elegido.",
      "",
      "Archivo > Imprimir > Ventana gráfica <-- imprime la gráfica",
      "Archivo > Imprimir > Ventana texto <-- imprime la mesa de trabajo",
      "En el diálogo de impresión, la opción de imprimir en un archivo escribe un",
      "documento PDF en lugar de usar una impresora.",
      "",
      "Ctrl+C con la gráfica seleccionada la copia al portapapeles como imagen.",
  });
}

// This text is fixed and nothing is read from the batch program, so an option changed there has to
// be changed here by hand.
std::string TextoLote() {
  return Une({
      "EL PROGRAMA DE LOTES dorvalis-lote",
      "",
      "Ejecuta sin ventana las operaciones de la mesa de trabajo, desde una terminal o",
      "un guion:",
      "",
      "dorvalis-lote \"NOMBRE DE LA OPERACIÓN\" ARCHIVO",
      "",
      "lee el texto de ARCHIVO (o de la entrada estándar), aplica la operación como lo",
      "haría el menú y escribe el texto resultante en la salida estándar.",
      "",
      "dorvalis-lote --operaciones <-- lista los nombres de las operaciones",
      "dorvalis-lote --sintaxis TEXTO <-- comprueba una expresión",
      "dorvalis-lote --evalua TEXTO X... <-- valor de la expresión en cada X",
      "dorvalis-lote --deriva TEXTO <-- derivada de la expresión",
      "dorvalis-lote --grafica SALIDA.svg F0 ... <-- dibuja hasta cuatro funciones en SVG",
      "",
      "dorvalis-lote --help muestra todas las opciones.",
  });
}

// The sample answers can be checked by hand: X^2 = 2*X+3 gives X = -1 and 3, with Y = 1 and 9, and
// 1/X from -1 to 1 by .5 gives five rows, with no value at 0. A number that is not negative has a
// blank where the sign would stand; keep it in new samples.
std::string TextoInterseccionesYTablas() {
  return Une({
      "INTERSECCIONES Y TABLAS DE VALORES",
      "",
      "Ecuaciones y funciones > Hallar intersecciones",
      "Escriba en la mesa de trabajo una línea f(x),g(x),extremo1,extremo2, por ejemplo",
      "X^2,2*X+3,-5,5",
      "La respuesta da cada punto del intervalo donde se cortan las gráficas de f y g,",
      "de izquierda a derecha:",
      "'X=-1 Y= 1",
      "'X= 3 Y= 9",
      "Se buscan los cambios de signo de f(x)-g(x), como en Hallar soluciones: un punto",
      "donde las gráficas se tocan sin cruzarse no se halla, y un polo o un salto de una",
      "de las funciones no es una intersección.",
      "",
      "Ecuaciones y funciones > Tabla de valores",
      "Escriba una línea f(x),extremo1,extremo2,paso, por ejemplo",
      "1/X,-1,1,.5",
      "La respuesta da una fila por cada X, desde extremo1 hasta extremo2 de paso en paso",
      "(extremo2 incluido cuando se llega a él):",
      "'X=-1    f(X)=-1",
      "'X=-.5    f(X)=-2",
      "'X= 0    f(X)=No definida",
      "'X= .5    f(X)= 2",
      "'X= 1    f(X)= 1",
      "El paso debe ser mayor que cero, y la tabla no puede pasar de 32767 filas.",
      "",
      "Los números de las dos respuestas se redondean a las cifras de",
      "Configuración > Cifras redondeo en números.",
      "",
      "Con el botón derecho sobre la gráfica:",
      "",
      "Intersecciones de f0(X) y f1(X) <-- con dos funciones dibujadas, escribe su línea",
      "entre los extremos izquierdo y derecho de la ventana al final de la mesa de",
      "trabajo y halla las intersecciones; con más de dos, elija la pareja en el menú",
      "Copiar punto <-- copia al portapapeles la X del cursor y el valor de cada",
      "función dibujada, una por línea, como se ven en las cajas de valores",
  });
}

// The prime marks in f′(X) and f″(X) do not exist in Windows-1252, so this source cannot be saved
// in that encoding without losing them.
std::string TextoResultados() {
  return Une({
      "RESULTADOS Y DERIVADAS EN LA GRÁFICA",
      "",
      "Cuando termina una de estas operaciones sobre una función, la gráfica muestra lo",
      "que halló, en naranja:",
      "",
      "Hallar soluciones, máximos, mínimos, puntos de inflexión <-- los puntos de la",
      "    respuesta, marcados con un círculo y sus coordenadas (X; Y) al lado",
      "Hallar área en un intervalo <-- el área entre la curva y el eje X, sombreada",
      "Hallar la ecuación de la tangente o de la secante <-- la recta, de lado a lado,",
      "    y el punto de tangencia o los dos puntos de la secante",
      "Hallar derivada <-- la derivada, en trazo discontinuo",
      "",
      "La función de la línea de datos se dibuja en un trazo fino, salvo que ya esté",
      "dibujada como f0(X)..f3(X). La respuesta de la mesa de trabajo no cambia.",
      "Cada operación nueva sustituye el resultado anterior. El resultado se imprime",
      "y se exporta junto con la gráfica.",
      "",
      "Botón derecho sobre la gráfica, Borrar resultados <-- quita el resultado",
      "Configuración, Mostrar resultados en la gráfica <-- lo oculta o lo vuelve a",
      "    mostrar; se recuerda de una vez para otra",
      "",
      "Configuración, Dibujar derivadas (también con el botón derecho) <-- dibuja la",
      "primera y la segunda derivada de cada función activa en su mismo color: f′(X)",
      "discontinua y f″(X) punteada. Son las derivadas simbólicas del programa, las",
      "mismas de Hallar derivada. La caja de valores del cursor no cambia; al dejar el",
      "ratón sobre ella se ven los valores de las derivadas dibujadas.",
  });
}

// Qt::Window makes it a window of its own even with a parent, which still owns and deletes it.
FormAyuda::FormAyuda(QWidget* padre) : QWidget(padre, Qt::Window) {
  setObjectName(QStringLiteral("formAyuda"));
  setWindowTitle(QStringLiteral("Temas de ayuda"));
  setAccessibleName(windowTitle());
  // The static is set once, so the factory is installed a single time however many help windows
  // are built. It serves the whole program, which is why AccesibleAyuda has to check the type.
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
    // i is captured by value: by reference, a click would use a variable that no longer exists.
    // Each handler keeps its own index.
    connect(cmdAyuda[i], &QPushButton::clicked, this, [this, i] { cmdAyuda_Click(i); });
    botones->addWidget(cmdAyuda[i]);
  }
  // A new topic needs a caption here and a case with the same index in cmdAyuda_Click; with no
  // caption, the loop below takes the button out of the Tab order.
  cmdAyuda[0]->setText(QStringLiteral("TIPO DE NOTACIÓN ACEPTADA POR EL PROGRAMA"));
  cmdAyuda[1]->setText(QStringLiteral("LA GRÁFICA CON EL RATÓN Y EL TECLADO"));
  cmdAyuda[2]->setText(QStringLiteral("ARCHIVOS, IMPRESIÓN Y EXPORTACIÓN"));
  cmdAyuda[3]->setText(QStringLiteral("EL PROGRAMA DE LOTES"));
  cmdAyuda[4]->setText(QStringLiteral("INTERSECCIONES Y TABLAS DE VALORES"));
  cmdAyuda[5]->setText(QStringLiteral("RESULTADOS Y DERIVADAS EN LA GRÁFICA"));
  // A button without a topic is no Tab stop, and says it is empty.
  for (QPushButton* boton : cmdAyuda) {
    // This has to run after the captions are set; moved above them, it would mark every button as
    // empty.
    if (!boton->text().isEmpty()) continue;
    boton->setFocusPolicy(Qt::NoFocus);
    boton->setAccessibleName(QStringLiteral("Sin tema"));
  }
  botones->addStretch();

  txtAyuda = new QPlainTextEdit(this);
  txtAyuda->setObjectName(QStringLiteral("txtAyuda"));
  txtAyuda->setReadOnly(true);
  // Without wrapping, the topics show just the line breaks written in them; a line wider than the
  // box needs the horizontal scroll bar.
  txtAyuda->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtAyuda->setAccessibleName(QStringLiteral("Texto del tema de ayuda"));
  // The wrapper needs the finished txtAyuda; topics are set through it, not on the box itself.
  cajaAyuda_ = std::make_unique<CajaTextoMultilinea>(txtAyuda);

  auto* rejilla = new QGridLayout(this);
  rejilla->addWidget(Label1, 0, 0, 1, 2);
  rejilla->addLayout(botones, 1, 0);
  rejilla->addWidget(txtAyuda, 1, 1);
  // Only the text column stretches, so a wider window gives the extra room to the text.
  rejilla->setColumnStretch(1, 1);

  // The shortcut belongs to the window, so Escape closes it from the buttons and from the text box
  // alike.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void FormAyuda::MuestraEn(QScreen* pantalla) {
  // Without a screen the window keeps its size and place and is just shown.
  if (pantalla) {
    // Within the screen's free area, as large as planned when it fits, centred the first time.
    const QRect libre = pantalla->availableGeometry();
    // With 1024x768 free, 95 % is 973x730, so 1040x620 becomes 973x620; where 1040x620 fits, it
    // stays.
    const QSize tamano = size().boundedTo(libre.size() * 0.95);
    // A window that is visible or has been placed before keeps its position. Otherwise half the
    // size is taken off the centre: in that example (511,383) minus (486,310) gives (25,73).
    QRect donde(isVisible() || movido_ ? pos() : libre.center() - QPoint(tamano.width() / 2, tamano.height() / 2), tamano);
    // The right and bottom edges are brought in first and the left and top last, so if both could
    // not hold, the top left corner would win and stay reachable.
    donde.moveRight(std::min(donde.right(), libre.right()));
    donde.moveBottom(std::min(donde.bottom(), libre.bottom()));
    donde.moveLeft(std::max(donde.left(), libre.left()));
    donde.moveTop(std::max(donde.top(), libre.top()));
    setGeometry(donde);
    // Remembered after hiding too: a window closed and shown again goes back to its last place,
    // kept within the screen.
    movido_ = true;
  }
  show();
  // An open window may lie behind others; show alone would not bring it forward.
  raise();
  activateWindow();
}

// cajaAyuda_ is a member, so it goes before the QWidget base deletes txtAyuda, the box it was
// built on.
FormAyuda::~FormAyuda() = default;

void FormAyuda::cmdAyuda_Click(int i) {
  // The buttons after the fifth have no topic yet.
  switch (i) {
    case 0: cajaAyuda_->PonTexto(TextoNotacion()); break;
    case 1: cajaAyuda_->PonTexto(TextoRatonYTeclas()); break;
    case 2: cajaAyuda_->PonTexto(TextoArchivos()); break;
    case 3: cajaAyuda_->PonTexto(TextoLote()); break;
    case 4: cajaAyuda_->PonTexto(TextoInterseccionesYTablas()); break;
    case 5: cajaAyuda_->PonTexto(TextoResultados()); break;
    // Indexes 6 and 7 arrive here: the text box keeps the topic it had.
    default: break;
  }
}

}  // namespace dorvalis
