// Qt's own texts in Spanish, and the choices of the user kept between runs.
#pragma once

#include <memory>

#include <QSettings>
#include <QString>

class QCoreApplication;

namespace dorvalis {

// Qt's Spanish translations (standard buttons, the print dialog) whatever the locale, since the
// whole program speaks Spanish. Answers whether they were found.
bool CargaTraduccionesQt(QCoreApplication& aplicacion);

// The program's settings file; a program that names no organisation keeps them under its own
// name.
std::unique_ptr<QSettings> AjustesPrograma();

// The keys of "Mostrar cuadrícula y escala" and "Gráfica oscura en pantalla".
inline const QString ClaveCuadricula = QStringLiteral("MostrarCuadrícula");
// The key of "Mostrar resultados en la gráfica".
inline const QString ClaveResultados = QStringLiteral("MostrarResultados");
inline const QString ClaveGraficaOscura = QStringLiteral("GráficaOscura");

}  // namespace dorvalis
