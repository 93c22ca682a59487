#include "platform/qt/servicios_qt.h"

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

namespace dorvalis {

Respuesta ServiciosQt::Muestra(ClaseMensaje clase, const std::string& texto) {
  QString cuerpo = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
  cuerpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

  QMessageBox::Icon icono = QMessageBox::NoIcon;
  QMessageBox::StandardButtons botones = QMessageBox::Ok;
  switch (clase) {
    case ClaseMensaje::Aviso: icono = QMessageBox::Warning; break;
    case ClaseMensaje::Error: icono = QMessageBox::Critical; break;
    case ClaseMensaje::Mensaje: icono = QMessageBox::NoIcon; break;
    case ClaseMensaje::Reintentar:
      icono = QMessageBox::Critical;
      botones = QMessageBox::Retry | QMessageBox::Cancel;
      break;
  }
  QMessageBox caja(icono, QString::fromUtf8(TituloAplicacion), cuerpo, botones, QApplication::activeWindow());
  caja.setWindowModality(Qt::ApplicationModal);
  const int pulsado = caja.exec();
  if (clase != ClaseMensaje::Reintentar) return Respuesta::Aceptar;
  return pulsado == QMessageBox::Retry ? Respuesta::Reintentar : Respuesta::Cancelar;
}

void ServiciosQt::Pitido() { QApplication::beep(); }

void ServiciosQt::Espera(double segundos) {
  if (!(segundos > 0)) return;
  // A nested loop may wake early for a repaint; keep waiting until the time has really passed.
  QElapsedTimer reloj;
  reloj.start();
  const qint64 total = static_cast<qint64>(segundos * 1000.0 + 0.5);
  for (qint64 resta = total; resta > 0; resta = total - reloj.elapsed()) {
    QEventLoop bucle;
    QTimer::singleShot(static_cast<int>(std::min<qint64>(resta, 1 << 30)), &bucle, &QEventLoop::quit);
    bucle.exec(QEventLoop::ExcludeUserInputEvents);
  }
}

std::string ServiciosQt::CarpetaPrograma() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
  return Servicios::CarpetaPrograma();
}

std::string ServiciosQt::SeparadorDecimal() {
  const std::string separador = QLocale::system().decimalPoint().toStdString();
  return separador.empty() ? "." : separador;
}

}  // namespace dorvalis
