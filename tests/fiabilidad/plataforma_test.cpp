// The desktop program started where its graphics platform cannot start: one clear line and
// status 1, never Qt's abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fiabilidad/proceso.h"

namespace dorvalis {
namespace {

TEST(PlataformaQueNoArranca, UnaLineaYEstado1EnLugarDelAbortoDeQt) {
  // A display number with no server behind it: no socket of that number.
  std::string pantalla = ":4711";
  for (int n = 4711; std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++n)
    pantalla = ":" + std::to_string(n + 1);
  const std::string carpeta = "HOME=" + std::filesystem::temp_directory_path().string();
  const struct {
    const char* caso;
    std::vector<std::string> entorno;
    std::string linea;
  } casos[] = {
      {"a display that does not answer", {"DISPLAY=" + pantalla, carpeta},
       "dorvalis: no se pudo abrir la pantalla (DISPLAY=" + pantalla + "); ábralo desde un escritorio.\n"},
      {"a platform forced that is not there", {"QT_QPA_PLATFORM=inexistente", carpeta},
       "dorvalis: no se pudo iniciar la plataforma gráfica «inexistente» de QT_QPA_PLATFORM; corrija esa variable o "
       "ábralo desde un escritorio.\n"},
      {"a Wayland display that does not answer", {"WAYLAND_DISPLAY=dorvalis-no-existe", carpeta},
       "dorvalis: no se pudo abrir la pantalla (WAYLAND_DISPLAY=dorvalis-no-existe); ábralo desde un escritorio.\n"},
      {"no display at all", {carpeta},
       "dorvalis: no hay pantalla (ni DISPLAY ni WAYLAND_DISPLAY); ábralo desde un escritorio.\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const auto r = prueba::EjecutaPrograma({PROGRAMA_ESCRITORIO}, "/dev/null", prueba::Salida::Archivo, 30, &c.entorno);
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.errores, c.linea);
    EXPECT_EQ(r.salida, "");
  }
}

}  // namespace
}  // namespace dorvalis
