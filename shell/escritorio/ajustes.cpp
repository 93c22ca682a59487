#include "shell/escritorio/ajustes.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "shell/escritorio/frm_graficas.h"

namespace dorvalis {

std::unique_ptr<QSettings> AjustesPrograma() {
  const QString organizacion = QCoreApplication::organizationName();
  const QString programa = QCoreApplication::applicationName();
  return std::make_unique<QSettings>(organizacion.isEmpty() ? programa : organizacion, programa);
}

bool CargaTraduccionesQt(QCoreApplication& aplicacion) {
  auto* traductor = new QTranslator(&aplicacion);
  if (!traductor->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete traductor;
    return false;
  }
  QCoreApplication::installTranslator(traductor);
  return true;
}

void FrmGraficas::MostrarCuadricula_Click() {
  QAction* accion = Accion(QStringLiteral("MostrarCuadrícula"));
  // The item has already changed its tick when it reports the click.
  grafica.CambiaCuadricula(accion->isChecked());
  accion->setChecked(grafica.MostrarCuadricula);
  AjustesPrograma()->setValue(ClaveCuadricula, grafica.MostrarCuadricula);
}

void FrmGraficas::LeeAjustes() {
  const bool cuadricula = AjustesPrograma()->value(ClaveCuadricula, false).toBool();
  grafica.CambiaCuadricula(cuadricula);
  Accion(QStringLiteral("MostrarCuadrícula"))->setChecked(grafica.MostrarCuadricula);
  grafica.CambiaResultados(AjustesPrograma()->value(ClaveResultados, true).toBool());
  Accion(QStringLiteral("MostrarResultados"))->setChecked(grafica.MostrarResultados);
}

}  // namespace dorvalis
