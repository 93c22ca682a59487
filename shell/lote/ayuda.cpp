/*
 * Builds the two texts that the batch program prints for its help and version options. Both
 * functions only assemble and return a string; the option table in EjecutaOrdenes prints it to
 * standard output and then ends the run with status 0, before an operation or input file is
 * touched. The licence wording comes from shared constants.
 */
#include "shell/lote/ayuda.h"

#include "shell/licencia.h"

namespace dorvalis {

// The limits quoted here are plain text, not taken from the code that enforces them, so a change
// there must be repeated here. For instance, "de 0 a 15 (8 si no se indica)" mirrors the range
// check of --cifras and value_or(8) in EjecutaOrdenes, and "16 MB" mirrors MaximoEntrada, 16 << 20
// = 16777216 bytes.
std::string TextoAyudaLote() {
  // The compiler joins the adjacent literals into one, so a new line of help needs its own \n but
  // no +. The licence constant is wrapped in std::string because two character arrays cannot be
  // added; it ends in \n, so the closing sentence starts on its own line.
  return "Uso: dorvalis-lote [OPCIONES] \"NOMBRE DE LA OPERACIÓN\" [ARCHIVO]\n"
         "     dorvalis-lote [--cifras N] --sintaxis TEXTO\n"
         "     dorvalis-lote [--cifras N] --evalua TEXTO X...\n"
         "     dorvalis-lote [--cifras N] --deriva TEXTO\n"
         "     dorvalis-lote --grafica SALIDA.svg [--pasos N] [--puntos] [--ventana XMIN,XMAX,YMIN,YMAX]\n"
         "                   [--tamaño ANCHOxALTO] [--cuadricula] F0 [F1 [F2 [F3]]]\n"
         "     dorvalis-lote --operaciones | --help | --version\n"
         "\n"
         "Ejecuta una operación de la mesa de trabajo de Dorvalis sin ventana: lee el texto de\n"
         "ARCHIVO (o de la entrada estándar si falta o es -), aplica la operación como lo haría\n"
         "el menú y escribe el texto resultante en la salida estándar. Los mensajes van a la\n"
         "salida de error, uno por línea.\n"
         "\n"
         "Las operaciones son las de los menús (--operaciones las lista); dos de ellas leen\n"
         "una línea de datos de cuatro campos:\n"
         "  \"Hallar intersecciones\"  con la línea f(x),g(x),extremo1,extremo2, los puntos del\n"
         "                           intervalo donde se cortan las gráficas de f y g\n"
         "  \"Tabla de valores\"       con la línea f(x),extremo1,extremo2,paso, los valores de f\n"
         "                           desde extremo1 hasta extremo2, de paso en paso\n"
         "\n"
         "Opciones:\n"
         "  --cifras N       decimales de las respuestas, de 0 a 15 (8 si no se indica)\n"
         "  --separador C    separador decimal, un signo de puntuación (el de la configuración regional)\n"
         "  --semilla N      semilla de los números aleatorios (la del reloj si no se indica)\n"
         "  --limite S       segundos que puede durar la operación (con decimales); si dura más,\n"
         "                   se cancela\n"
         "  --sintaxis TEXTO comprueba una expresión y escribe su forma normalizada\n"
         "  --evalua TEXTO X...\n"
         "                   escribe el valor de la expresión en cada X\n"
         "  --deriva TEXTO   escribe la derivada de la expresión\n"
         "  --grafica SALIDA.svg F0...\n"
         "                   dibuja hasta cuatro funciones como la ventana, en un archivo SVG\n"
         "  --operaciones    lista los nombres de las operaciones, uno por línea\n"
         "  -h, --help       muestra esta ayuda\n"
         "  --version        muestra la versión\n"
         "  --               lo que sigue no son opciones\n"
         "\n"
         "Estado de salida: 0 si la operación se ejecutó, cualquiera que sea la respuesta;\n"
         "1 si la expresión no es válida o la salida no se pudo escribir; 2 si la operación no\n"
         "existe, la entrada no se puede leer o pasa de 16 MB, o un argumento es incorrecto;\n"
         "3 si --limite canceló la operación; 130 o 143 si la canceló SIGINT o SIGTERM. Una\n"
         "operación cancelada escribe el texto de entrada sin cambios.\n"
         "\n" +
         std::string(TextoLicenciaAyuda) + "Más información en dorvalis-lote(1).\n";
}

std::string TextoVersionLote() {
  // Starting from a std::string makes each + an append. The \n keeps the version alone on the
  // first line, and the licence text brings its own final line end.
  return std::string("dorvalis-lote ") + DORVALIS_VERSION + "\n" + TextoLicenciaVersion;
}

}  // namespace dorvalis
