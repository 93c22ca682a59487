// Qt's own texts in Spanish, and the one choice of the user kept between runs.
#pragma once

#include <QString>

class QCoreApplication;

namespace dorvalis {

// Qt's Spanish translations (standard buttons, the print dialog) whatever the locale, since the
// whole program speaks Spanish. Answers whether they were found.
bool CargaTraduccionesQt(QCoreApplication& aplicación);

// Where the settings live and the key of "Mostrar cuadrícula y escala".
inline const QString OrganizaciónAjustes = QStringLiteral("Dorvalis");
inline const QString ClaveCuadrícula = QStringLiteral("MostrarCuadrícula");

}  // namespace dorvalis
