// The desktop program: one main window; closing it ends the program.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>

#include "platform/qt/servicios_qt.h"
#include "shell/escritorio/ajustes.h"
#include "shell/escritorio/archivo.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/icono.h"

namespace {

bool Variable(const char* nombre) {
  const char* valor = std::getenv(nombre);
  return valor && *valor;
}

// Qt aborts without a display; say so in one line instead. A platform chosen explicitly
// (offscreen, vnc...) is the user's business.
bool HayPantalla() {
  return Variable("QT_QPA_PLATFORM") || Variable("DISPLAY") || Variable("WAYLAND_DISPLAY");
}

const char* const Ayuda =
    "Uso: dorvalis [ARCHIVO | --help | --version]\n"
    "\n"
    "Abre la ventana de Dorvalis: gráficas de hasta cuatro funciones de X y la mesa de\n"
    "trabajo matemática; con ARCHIVO, abre ese texto de trabajo al arrancar. Necesita un\n"
    "escritorio (X11 o Wayland). Las mismas operaciones sin ventana: dorvalis-lote(1).\n"
    "\n"
    "  -h, --help    muestra esta ayuda\n"
    "  --version     muestra la versión\n"
    "\n"
    "Más información en dorvalis(1).\n";

// --help and --version answer without a display; any other argument is left to Qt.
bool AtiendeAyuda(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(Ayuda, stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs("dorvalis " DORVALIS_VERSION "\n", stdout);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AtiendeAyuda(argc, argv)) return 0;
  if (!HayPantalla()) {
    std::fputs("dorvalis: no hay pantalla (ni DISPLAY ni WAYLAND_DISPLAY); ábralo desde un escritorio.\n", stderr);
    return 1;
  }
  QApplication aplicación(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Dorvalis"));
  QApplication::setApplicationVersion(QStringLiteral(DORVALIS_VERSION));
  dorvalis::CargaTraduccionesQt(aplicación);
  // The desktop matches the windows with dorvalis.desktop and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("dorvalis"));
  QApplication::setWindowIcon(dorvalis::IconoDorvalis());

  dorvalis::ServiciosQt servicios;
  dorvalis::FijaServicios(&servicios);

  int resultado = 0;
  {
    dorvalis::FrmGráficas ventana;
    ventana.Carga();
    ventana.show();
    // dorvalis ARCHIVO: the file opens once the start-up is over.
    const QStringList argumentos = QApplication::arguments();
    if (argumentos.size() > 1) ventana.archivo->AbreArchivo(argumentos.at(1));
    resultado = aplicación.exec();
  }
  dorvalis::FijaServicios(nullptr);
  return resultado;
}
