// The desktop program: one main window; closing it ends the program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QMessageLogger>

#include "platform/qt/servicios_qt.h"
#include "shell/escritorio/ajustes.h"
#include "shell/escritorio/archivo.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/icono.h"
#include "shell/escritorio/recuperacion.h"
#include "shell/licencia.h"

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

const std::string Ayuda =
    "Uso: dorvalis [ARCHIVO | --help | --version]\n"
    "\n"
    "Abre la ventana de Dorvalis: gráficas de hasta cuatro funciones de X y la mesa de\n"
    "trabajo matemática; con ARCHIVO, abre ese texto de trabajo al arrancar. Necesita un\n"
    "escritorio (X11 o Wayland). Las mismas operaciones sin ventana: dorvalis-lote(1).\n"
    "\n"
    "  -h, --help    muestra esta ayuda\n"
    "  --version     muestra la versión\n"
    "\n" +
    std::string(dorvalis::TextoLicenciaAyuda) + "Más información en dorvalis(1).\n";

// --help and --version answer without a display; any other argument is left to Qt.
bool AtiendeAyuda(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(Ayuda.c_str(), stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs("dorvalis " DORVALIS_VERSION "\n", stdout);
      std::fputs(dorvalis::TextoLicenciaVersion, stdout);
      return true;
    }
  }
  return false;
}

// A platform that cannot start (a display that does not answer, a platform plugin that is not
// there) ends in a fatal message of Qt and an abort. While the application starts, Qt's messages
// are held back: the fatal one is said in one line with status 1, the others are passed on once
// the start succeeded.
struct MensajeRetenido {
  QtMsgType tipo;
  QByteArray categoria;
  QString texto;
};
std::vector<MensajeRetenido> retenidos;

std::string Valor(const char* nombre) {
  const char* valor = std::getenv(nombre);
  return valor ? valor : "";
}

void MensajeAlArrancar(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
  if (tipo != QtFatalMsg) {
    retenidos.push_back({tipo, contexto.category ? contexto.category : "", texto});
    return;
  }
  std::string linea;
  if (Variable("QT_QPA_PLATFORM"))
    linea = "dorvalis: no se pudo iniciar la plataforma gráfica «" + Valor("QT_QPA_PLATFORM") +
            "» de QT_QPA_PLATFORM; corrija esa variable o ábralo desde un escritorio.\n";
  else if (Variable("DISPLAY") || Variable("WAYLAND_DISPLAY"))
    linea = "dorvalis: no se pudo abrir la pantalla (" +
            (Variable("DISPLAY") ? "DISPLAY=" + Valor("DISPLAY") : "WAYLAND_DISPLAY=" + Valor("WAYLAND_DISPLAY")) +
            "); ábralo desde un escritorio.\n";
  else
    linea = "dorvalis: no se pudo iniciar la plataforma gráfica; ábralo desde un escritorio.\n";
  std::fputs(linea.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

void DevuelveRetenidos() {
  qInstallMessageHandler(nullptr);
  for (const auto& m : retenidos) {
    const QMessageLogger registro(nullptr, 0, nullptr, m.categoria.isEmpty() ? nullptr : m.categoria.constData());
    const QByteArray texto = m.texto.toLocal8Bit();
    switch (m.tipo) {
      case QtDebugMsg: registro.debug("%s", texto.constData()); break;
      case QtInfoMsg: registro.info("%s", texto.constData()); break;
      case QtWarningMsg: registro.warning("%s", texto.constData()); break;
      default: registro.critical("%s", texto.constData()); break;
    }
  }
  retenidos.clear();
}

}  // namespace

int main(int argc, char** argv) {
  if (AtiendeAyuda(argc, argv)) return 0;
  if (!HayPantalla()) {
    std::fputs("dorvalis: no hay pantalla (ni DISPLAY ni WAYLAND_DISPLAY); ábralo desde un escritorio.\n", stderr);
    return 1;
  }
  qInstallMessageHandler(MensajeAlArrancar);
  QApplication aplicacion(argc, argv);
  DevuelveRetenidos();
  QApplication::setApplicationName(QStringLiteral("Dorvalis"));
  QApplication::setApplicationVersion(QStringLiteral(DORVALIS_VERSION));
  dorvalis::CargaTraduccionesQt(aplicacion);
  // The desktop matches the windows with dorvalis.desktop and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("dorvalis"));
  QApplication::setWindowIcon(dorvalis::IconoDorvalis());

  dorvalis::ServiciosQt servicios;
  dorvalis::FijaServicios(&servicios);

  int resultado = 0;
  {
    dorvalis::FrmGraficas ventana;
    // The window shows once the start-up is over, and then dorvalis ARCHIVO opens the file.
    ventana.Carga([&ventana] {
      ventana.show();
      // Work left by a run that did not close normally comes first; a file named then asks
      // about it like any other open.
      const bool recuperado = ventana.Controles().recuperacion->OfreceRecuperacion();
      const QStringList argumentos = QApplication::arguments();
      if (argumentos.size() > 1 && (!recuperado || ventana.Controles().archivo->PuedeSeguir()))
        ventana.Controles().archivo->AbreArchivo(argumentos.at(1));
    });
    resultado = aplicacion.exec();
  }
  dorvalis::FijaServicios(nullptr);
  return resultado;
}
