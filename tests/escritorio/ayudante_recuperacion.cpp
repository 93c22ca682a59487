// A window in a process of its own, for the recovery tests to kill with SIGKILL.
//   ayudante_recuperacion copia TEXTO FUNCIÓN: the workbench holds TEXTO and f0 the function,
//     ticked; once the recovery copy is written its path is printed, and the window waits.
//   ayudante_recuperacion guarda RUTA: saves two texts by turns to RUTA without end, and says
//     "guardando" once the first save is done.
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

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
    const QString ruta = QString::fromUtf8(argv[2]);
    auto* reloj = new QTimer(&ventana);
    QObject::connect(reloj, &QTimer::timeout, &ventana, [&ventana, &c, ruta, vuelta = 0]() mutable {
      ventana.CajaSalida().PonTexto(vuelta % 2 ? dorvalis::TextoGuardadoB() : dorvalis::TextoGuardadoA());
      if (!c.archivo->GuardaEn(ruta)) std::_Exit(3);
      if (vuelta++ == 0) {
        std::printf("guardando\n");
        std::fflush(stdout);
      }
    });
    reloj->start(0);
  } else {
    return 2;
  }
  return aplicacion.exec();
}
