#include "shell/escritorio/ajustes.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include "shell/escritorio/frm_graficas.h"

namespace dorvalis {

namespace {

QSettings Ajustes() { return QSettings(OrganizaciónAjustes, OrganizaciónAjustes); }

}  // namespace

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
  Ajustes().setValue(ClaveCuadrícula, gráfica.MostrarCuadrícula);
}

void FrmGráficas::LeeAjustes() {
  const bool cuadrícula = Ajustes().value(ClaveCuadrícula, false).toBool();
  gráfica.CambiaCuadrícula(cuadrícula);
  Acción(QStringLiteral("MostrarCuadrícula"))->setChecked(gráfica.MostrarCuadrícula);
}

}  // namespace dorvalis
