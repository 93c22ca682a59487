/*
 * Carries the user's display choices between the menu ticks, the graph and the settings file, and
 * loads Qt's Spanish texts. A click applies the choice first and stores it at once; LeeAjustes
 * goes the other way, from the file to the graph and the ticks. Both ways set the paper through
 * PonGraficaOscura, so the captions are recoloured with it. Each access opens its own QSettings,
 * whose destruction writes what is pending.
 */
#include "shell/escritorio/ajustes.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/frm_graficas.h"

namespace dorvalis {

// Both names must be set on the application before the first call, or the choices would be looked
// up elsewhere. QSettings needs an organisation, hence the fallback to the program's name.
std::unique_ptr<QSettings> AjustesPrograma() {
  const QString organizacion = QCoreApplication::organizationName();
  const QString programa = QCoreApplication::applicationName();
  return std::make_unique<QSettings>(organizacion.isEmpty() ? programa : organizacion, programa);
}

bool CargaTraduccionesQt(QCoreApplication& aplicacion) {
  // The application is the parent because installTranslator takes no ownership.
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
  // The tick and the stored value follow what the graph holds after the change, not the click
  // itself.
  accion->setChecked(grafica.MostrarCuadricula);
  AjustesPrograma()->setValue(ClaveCuadricula, grafica.MostrarCuadricula);
}

void FrmGraficas::GraficaOscura_Click() {
  const bool oscura = Accion(QStringLiteral("GráficaOscura"))->isChecked();
  PonGraficaOscura(oscura);
  AjustesPrograma()->setValue(ClaveGraficaOscura, oscura);
}

void FrmGraficas::PonGraficaOscura(bool oscura) {
  // The paper goes first: ColoreaRotulos asks the viewer for its present colours.
  VisorFunciones->PonPapelOscuro(oscura);
  ColoreaRotulos();
}

void FrmGraficas::ColoreaRotulos() {
  // The paper's colours whatever the desktop's palette. A caption's own sheet comes before any
  // sheet of the program's or the desktop's, which would otherwise make it a dark box or frame it.
  const QColor papel = VisorFunciones->Papel(), tinta = VisorFunciones->EnPantalla(Qt::black);
  const QString hoja = QStringLiteral("QLabel { background-color: %1; color: %2; border: none; padding: 0px; margin: 0px; }")
                           .arg(papel.name(), tinta.name());
  for (QLabel* rotulo : Label) {
    QPalette colores = rotulo->palette();
    colores.setColor(QPalette::Window, papel);
    colores.setColor(QPalette::WindowText, tinta);
    rotulo->setPalette(colores);
    rotulo->setStyleSheet(hoja);
  }
}

void FrmGraficas::LeeAjustes() {
  // On a first run the grid is off, the results are shown and the paper is light.
  const bool cuadricula = AjustesPrograma()->value(ClaveCuadricula, false).toBool();
  grafica.CambiaCuadricula(cuadricula);
  Accion(QStringLiteral("MostrarCuadrícula"))->setChecked(grafica.MostrarCuadricula);
  grafica.CambiaResultados(AjustesPrograma()->value(ClaveResultados, true).toBool());
  Accion(QStringLiteral("MostrarResultados"))->setChecked(grafica.MostrarResultados);
  const bool oscura = AjustesPrograma()->value(ClaveGraficaOscura, false).toBool();
  Accion(QStringLiteral("GráficaOscura"))->setChecked(oscura);
  PonGraficaOscura(oscura);
}

}  // namespace dorvalis
