#include "shell/escritorio/ajustes.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "shell/escritorio/frm_graficas.h"

namespace dorvalis {

std::unique_ptr<QSettings> AjustesPrograma() {
  const QString organización = QCoreApplication::organizationName();
  const QString programa = QCoreApplication::applicationName();
  return std::make_unique<QSettings>(organización.isEmpty() ? programa : organización, programa);
}

bool CargaTraduccionesQt(QCoreApplication& aplicación) {
  auto* traductor = new QTranslator(&aplicación);
  if (!traductor->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete traductor;
    return false;
  }
  QCoreApplication::installTranslator(traductor);
  return true;
}

void FrmGráficas::MostrarCuadrícula_Click() {
  QAction* acción = Acción(QStringLiteral("MostrarCuadrícula"));
  // The item has already changed its tick when it reports the click.
  gráfica.CambiaCuadrícula(acción->isChecked());
  acción->setChecked(gráfica.MostrarCuadrícula);
  AjustesPrograma()->setValue(ClaveCuadrícula, gráfica.MostrarCuadrícula);
}

void FrmGráficas::LeeAjustes() {
  const bool cuadrícula = AjustesPrograma()->value(ClaveCuadrícula, false).toBool();
  gráfica.CambiaCuadrícula(cuadrícula);
  Acción(QStringLiteral("MostrarCuadrícula"))->setChecked(gráfica.MostrarCuadrícula);
}

}  // namespace dorvalis
