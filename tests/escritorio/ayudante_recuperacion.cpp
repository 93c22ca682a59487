// A window in a process of its own, for the recovery tests to kill with SIGKILL.
//   ayudante_recuperacion copia TEXTO FUNCIÓN: the workbench holds TEXTO and f0 the function,
//     ticked; once the recovery copy is written its path is printed, and the window waits.
//   ayudante_recuperacion guarda RUTA: writes two texts by turns to RUTA as Guardar does, without
//     end, and says "guardando" once the first is written.
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include "platform/prueba/servicios_grabados.h"
#include "shell/escritorio/archivo.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/recuperacion.h"
#include "tests/escritorio/ayudante_recuperacion.h"

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  if (argc < 3) return 2;
  dorvalis::ServiciosGrabados servicios;
  dorvalis::FijaServicios(&servicios);
  dorvalis::FrmGraficas ventana;
  ventana.show();
  const dorvalis::ControlesVentana& c = ventana.Controles();
  if (std::strcmp(argv[1], "copia") == 0 && argc >= 4) {
    c.txtfx[0]->setText(QString::fromUtf8(argv[3]));
    c.chkfx[0]->setChecked(true);
    ventana.CajaSalida().PonTexto(argv[2]);
    c.recuperacion->Copia();
    std::printf("%s\n", c.recuperacion->Ruta().toUtf8().constData());
    std::fflush(stdout);
  } else if (std::strcmp(argv[1], "guarda") == 0) {
    // The window's own save, one after another with no pause, so that a kill falls inside one.
    const QString ruta = QString::fromUtf8(argv[2]);
    const QByteArray contenidos[2] = {dorvalis::ContenidoDeTexto(dorvalis::TextoGuardadoA()),
                                      dorvalis::ContenidoDeTexto(dorvalis::TextoGuardadoB())};
    for (long vuelta = 0;; ++vuelta) {
      if (!dorvalis::EscribeArchivo(ruta, contenidos[vuelta % 2], "No se puede guardar").empty()) return 3;
      if (vuelta == 0) {
        std::printf("guardando\n");
        std::fflush(stdout);
      }
    }
  } else {
    return 2;
  }
  return aplicacion.exec();
}
