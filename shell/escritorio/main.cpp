// The desktop program: one main window; closing it ends the program.
#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "platform/qt/servicios_qt.h"
#include "shell/escritorio/ajustes.h"
#include "shell/escritorio/frm_graficas.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (!HayPantalla()) {
    std::fputs("dorvalis: no hay pantalla (ni DISPLAY ni WAYLAND_DISPLAY); ábralo desde un escritorio.\n", stderr);
    return 1;
  }
  QApplication aplicación(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Dorvalis"));
  QApplication::setApplicationVersion(QStringLiteral(DORVALIS_VERSION));
  dorvalis::CargaTraduccionesQt(aplicación);

  dorvalis::ServiciosQt servicios;
  dorvalis::FijaServicios(&servicios);

  int resultado = 0;
  {
    dorvalis::FrmGráficas ventana;
    ventana.Carga();
    ventana.show();
    resultado = aplicación.exec();
  }
  dorvalis::FijaServicios(nullptr);
  return resultado;
}
