// The desktop program: one main window; closing it ends the program.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QMessageLogger>

#include "engine/registro.h"
#include "platform/qt/servicios_qt.h"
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

// A platform that cannot start (a display that does not answer, a platform plugin that is not
// there) ends in a fatal message of Qt and an abort. While the application starts, Qt's messages
// are held back: the fatal one is said in one line with status 1, the others are passed on once
// the start succeeded.
struct MensajeRetenido {
  QtMsgType tipo;
  QByteArray categoría;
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
  std::string línea;
  if (Variable("QT_QPA_PLATFORM"))
    línea = "dorvalis: no se pudo iniciar la plataforma gráfica «" + Valor("QT_QPA_PLATFORM") +
            "» de QT_QPA_PLATFORM; corrija esa variable o ábralo desde un escritorio.\n";
  else if (Variable("DISPLAY") || Variable("WAYLAND_DISPLAY"))
    línea = "dorvalis: no se pudo abrir la pantalla (" +
            (Variable("DISPLAY") ? "DISPLAY=" + Valor("DISPLAY") : "WAYLAND_DISPLAY=" + Valor("WAYLAND_DISPLAY")) +
            "); ábralo desde un escritorio.\n";
  else
    línea = "dorvalis: no se pudo iniciar la plataforma gráfica; ábralo desde un escritorio.\n";
  std::fputs(línea.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

void DevuelveRetenidos() {
  qInstallMessageHandler(nullptr);
  for (const auto& m : retenidos) {
    const QMessageLogger registro(nullptr, 0, nullptr, m.categoría.isEmpty() ? nullptr : m.categoría.constData());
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
  if (!HayPantalla()) {
    std::fputs("dorvalis: no hay pantalla (ni DISPLAY ni WAYLAND_DISPLAY); ábralo desde un escritorio.\n", stderr);
    return 1;
  }
  qInstallMessageHandler(MensajeAlArrancar);
  QApplication aplicación(argc, argv);
  DevuelveRetenidos();
  QApplication::setApplicationName(QStringLiteral("Dorvalis"));
  QApplication::setApplicationVersion(QStringLiteral(DORVALIS_VERSION));

  dorvalis::ServiciosQt servicios;
  dorvalis::FijaServicios(&servicios);
  dorvalis::RegistraTodasLasOperaciones();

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
