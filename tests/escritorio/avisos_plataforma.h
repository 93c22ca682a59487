// The offscreen platform says, for every window it shows, which window-manager requests it cannot
// carry out (sizing a window to its hints, raising it, grabbing the keyboard). Those notices are
// no fault of the program: they stay out of the suites' logs, and every other message goes on to
// Qt Test as before.
#pragma once

#include <QtGlobal>
#include <QString>

namespace dorvalis {

namespace detalle_avisos {
inline QtMessageHandler anterior = nullptr;
inline void Filtra(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
  if (texto.startsWith(QStringLiteral("This plugin does not support "))) return;
  if (anterior) anterior(tipo, contexto, texto);
}
}  // namespace detalle_avisos

// Once a suite runs (Qt Test puts its own handler in place when it starts): this one goes in
// front of it. Calling it again changes nothing.
inline void CallaAvisosDePlataforma() {
  static const bool puesto = (detalle_avisos::anterior = qInstallMessageHandler(detalle_avisos::Filtra), true);
  (void)puesto;
}

}  // namespace dorvalis
