// dorvalis-lote as a script meets it: a full disk or a closed standard output, and inputs that
// never end or are too large to read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fiabilidad/proceso.h"

namespace dorvalis {
namespace {

namespace fs = std::filesystem;
using prueba::EjecutaPrograma;
using prueba::Salida;

// Gives each test a folder of its own, named after the process and the test, so tests running in
// parallel do not meet. The files made there are handed to the program by path or as its standard
// input.
class LoteHostil : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("dorvalis-lote-hostil-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same name may have left; copy_file and mkfifo fail
    // on a name that exists.
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
  }
  void TearDown() override { fs::remove_all(carpeta); }

  std::string Archivo(const std::string& nombre, const std::string& contenido) {
    const auto ruta = carpeta / nombre;
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before another process opens it.
    std::ofstream(ruta, std::ios::binary) << contenido;
    return ruta.string();
  }
  // A file of zero bytes of that size, sparse: nothing is written to the disk.
  std::string Hueco(const std::string& nombre, std::uintmax_t bytes) {
    // resize_file needs an existing file, so an empty one is made first.
    const std::string ruta = Archivo(nombre, "");
    fs::resize_file(ruta, bytes);
    return ruta;
  }

  fs::path carpeta;
};

TEST_F(LoteHostil, SalidaQueNoSePuedeEscribirDaEstado1YUnaLinea) {
  const std::string datos = Archivo("datos", "12,18\n");
  // The first form names no file and takes its numbers from standard input, which is datos in
  // every run.
  const std::vector<std::vector<std::string>> formas = {
      {"Hallar máximo común divisor"},
      {"Hallar máximo común divisor", datos},
      {"--sintaxis", "X"},
      {"--evalua", "X", "1", "2"},
      {"--deriva", "X^2"},
      {"--operaciones"},
  };
  for (const auto& forma : formas) {
    std::vector<std::string> argumentos{PROGRAMA_LOTE};
    argumentos.insert(argumentos.end(), forma.begin(), forma.end());
    // With a writable output each form must succeed; only then does the status 1 below come from
    // the output alone.
    ASSERT_EQ(EjecutaPrograma(argumentos, datos).estado, 0) << forma[0];
    for (Salida salida : {Salida::Llena, Salida::Cerrada}) {
      SCOPED_TRACE(forma[0] + (salida == Salida::Llena ? " a /dev/full" : " con la salida cerrada"));
      const auto r = EjecutaPrograma(argumentos, datos, salida);
      EXPECT_EQ(r.estado, 1);
      EXPECT_EQ(r.errores, "dorvalis-lote: no se pudo escribir la salida estándar\n");
    }
  }
}

TEST_F(LoteHostil, EntradaDeMasDe16MBSeRechazaSinLeerla) {
  // 16777216 bytes. The file grande has one more, the smallest size refused.
  constexpr std::uintmax_t MB16 = 16u << 20;
  const std::string grande = Hueco("grande", MB16 + 1);
  const struct {
    const char* caso;
    std::vector<std::string> argumentos;
    // What the program gets as standard input. The rows that name a file give /dev/null here, so
    // the refusal can only come from the file.
    std::string entrada;
    std::string mensaje;
  } casos[] = {
      {"/dev/zero, which never ends", {PROGRAMA_LOTE, "Derivar", "/dev/zero"}, "/dev/null",
       "dorvalis-lote: el archivo /dev/zero pasa de 16 MB, el máximo que se lee\n"},
      {"a file one byte too large", {PROGRAMA_LOTE, "Derivar", grande}, "/dev/null",
       "dorvalis-lote: el archivo " + grande + " pasa de 16 MB, el máximo que se lee\n"},
      {"standard input", {PROGRAMA_LOTE, "Derivar"}, "/dev/zero",
       "dorvalis-lote: la entrada estándar pasa de 16 MB, el máximo que se lee\n"},
      {"standard input named -", {PROGRAMA_LOTE, "Derivar", "-"}, grande,
       "dorvalis-lote: la entrada estándar pasa de 16 MB, el máximo que se lee\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const auto r = EjecutaPrograma(c.argumentos, c.entrada);
    // Input too large gives 2, while an output that cannot be written gives 1.
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.errores, c.mensaje);
    EXPECT_EQ(r.salida, "");  // refused before the operation ran
  }
  // 16 MB exactly are read; the workbench then refuses a text that long by its own limit.
  const auto r = EjecutaPrograma({PROGRAMA_LOTE, "Derivar", Hueco("justo", MB16)}, "/dev/null");
  // The operation ran and its refusal is an answer, so the status is 0; rfind from 0 checks only
  // that the error output begins with "error: ".
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.errores.rfind("error: ", 0), 0u) << r.errores;
}

TEST_F(LoteHostil, UnaTablaDePrimosEspecialNoDetieneElArranque) {
  // The program reads Primos.Dvs beside itself at start-up, before any option.
  const fs::path programa = carpeta / "dorvalis-lote";
  // A copy in the test folder lets the table beside it be replaced without touching the one beside
  // the built program.
  fs::copy_file(PROGRAMA_LOTE, programa);
  const fs::path tabla = carpeta / "Primos.Dvs";
  // A plain read would hang on either: opening a FIFO waits for a writer, and /dev/zero has no
  // end.
  const std::vector<std::pair<const char*, std::function<void()>>> casos = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(tabla.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", tabla); }},
  };
  for (const auto& [caso, crea] : casos) {
    SCOPED_TRACE(caso);
    // Removes the link itself, not its target, and does nothing on the first pass, when no table
    // exists yet.
    fs::remove(tabla);
    crea();
    const auto r = EjecutaPrograma({programa.string(), "--sintaxis", "X"}, "/dev/null", Salida::Archivo, 20);
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.salida, "X\n");
    EXPECT_EQ(r.errores, "");
  }
}

}  // namespace
}  // namespace dorvalis
