// The example lines of Ayuda > Ejemplos through dorvalis-lote: each one, alone on the input,
// gets its operation's answer and no message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "operaciones/ejemplos.h"

namespace {

std::string Lee(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(EjemplosLote, CadaLineaDaSuRespuestaSinMensajes) {
  const auto carpeta = std::filesystem::temp_directory_path() / ("dorvalis-ejemplos-" + std::to_string(::getpid()));
  std::filesystem::create_directories(carpeta);
  for (const dorvalis::EjemploOperacion& e : dorvalis::Ejemplos()) {
    SCOPED_TRACE(e.operacion);
    std::ofstream(carpeta / "entrada") << e.linea << "\n";
    // The names hold no apostrophe, so single quotes keep them whole for the shell.
    const std::string orden = std::string("'") + PROGRAMA_LOTE + "' --semilla 1 '" + e.operacion + "' '" +
                              (carpeta / "entrada").string() + "' >'" + (carpeta / "salida").string() + "' 2>'" +
                              (carpeta / "errores").string() + "'";
    EXPECT_EQ(std::system(orden.c_str()), 0);
    const std::string salida = Lee(carpeta / "salida");
    EXPECT_EQ(salida.substr(0, std::string(e.linea).size() + 3), std::string(e.linea) + "\n\n'");
    EXPECT_GT(salida.size(), std::string(e.linea).size() + 4);
    EXPECT_EQ(Lee(carpeta / "errores"), "");
  }
  std::filesystem::remove_all(carpeta);
}

}  // namespace
