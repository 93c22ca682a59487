#include "shell/escritorio/icono.h"

// Resources of a static library are registered by hand, or the linker may drop them.
static void RegistraIconos() { Q_INIT_RESOURCE(iconos); }

namespace dorvalis {

QIcon IconoDorvalis() {
  RegistraIconos();
  QIcon icono;
  for (int lado : {16, 32, 48, 64, 128, 256})
    icono.addFile(QStringLiteral(":/iconos/dorvalis-%1.png").arg(lado), QSize(lado, lado));
  return icono;
}

}  // namespace dorvalis
