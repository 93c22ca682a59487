/*
 * Gives the program its message boxes, beep, timed waits, own folder and decimal separator through
 * Qt. Message boxes need a QApplication, and waits need a running event loop. A wait measures
 * elapsed time with its own clock and sets timers until the full time has gone by.
 */
#include "platform/qt/servicios_qt.h"

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

namespace dorvalis {

Respuesta ServiciosQt::Muestra(ClaseMensaje clase, const std::string& texto) {
  QString cuerpo = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
  // Only the pair is replaced; a lone carriage return stays in the text.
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
  // Blocks this caller until the box is closed, though events, timers included, are still handled
  // meanwhile.
  const int pulsado = caja.exec();
  if (clase != ClaseMensaje::Reintentar) return Respuesta::Aceptar;
  // Closing the box with Escape counts as Cancel.
  return pulsado == QMessageBox::Retry ? Respuesta::Reintentar : Respuesta::Cancelar;
}

void ServiciosQt::Pitido() { QApplication::beep(); }

namespace {

// Calls luego once the clock has run that many milliseconds; a timer that fires early is set
// again for what is left.
void TrasReloj(const QElapsedTimer& reloj, qint64 total, std::function<void()> luego) {
  // The clock is copied from timer to timer but keeps its first start: if a 250 ms wait fires at
  // 240, 10 ms are left.
  const qint64 resta = total - reloj.elapsed();
  if (resta <= 0) {
    // An empty function is allowed: the wait then ends without calling anything.
    if (luego) luego();
    return;
  }
  // The cap, 1073741824 ms or about 12 days, fits an int; a longer wait runs as several timers in
  // turn.
  QTimer::singleShot(static_cast<int>(std::min<qint64>(resta, 1 << 30)), Qt::PreciseTimer,
                     [reloj, total, luego = std::move(luego)]() mutable { TrasReloj(reloj, total, std::move(luego)); });
}

}  // namespace

void ServiciosQt::Tras(double segundos, std::function<void()> luego) {
  QElapsedTimer reloj;
  reloj.start();
  // Rounded to the nearest millisecond: 0.0006 s becomes 1. Negative and NaN times count as 0.
  const qint64 total = segundos > 0 ? static_cast<qint64>(segundos * 1000.0 + 0.5) : 0;
  // Even with no time to wait, luego comes from the loop and never inside this call.
  QTimer::singleShot(static_cast<int>(std::min<qint64>(total, 1 << 30)), Qt::PreciseTimer,
                     [reloj, total, luego = std::move(luego)]() mutable { TrasReloj(reloj, total, std::move(luego)); });
}

std::string ServiciosQt::CarpetaPrograma() {
  // applicationDirPath needs an application object; before one exists the base class answers.
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
  return Servicios::CarpetaPrograma();
}

std::string ServiciosQt::SeparadorDecimal() {
  const std::string separador = QLocale::system().decimalPoint().toStdString();
  // Callers never receive an empty separator.
  return separador.empty() ? "." : separador;
}

}  // namespace dorvalis
