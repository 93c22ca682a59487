// The window icon comes from the program's resources, at every size the desktop entry installs.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>

#include "shell/escritorio/icono.h"

namespace dorvalis {
namespace {

TEST(IconoDorvalis, HasEveryInstalledSizeFromTheResources) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char nombre[] = "pruebas_icono";
  char* argv[] = {nombre, nullptr};
  QGuiApplication aplicacion(argc, argv);
  const QIcon icono = IconoDorvalis();
  QList<QSize> esperados;
  for (int lado : {16, 32, 48, 64, 128, 256}) esperados.append(QSize(lado, lado));
  EXPECT_EQ(icono.availableSizes(), esperados);
  // Drawn, not only named: a picture that did not make it into the resources gives nothing.
  EXPECT_EQ(icono.pixmap(QSize(256, 256)).size(), QSize(256, 256));
  EXPECT_EQ(icono.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8).alpha(), 255);
}

}  // namespace
}  // namespace dorvalis
