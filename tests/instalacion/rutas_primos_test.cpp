// Where the primes table is found: beside the program (the build tree), else in
// ../share/dorvalis/ from it (an installed program).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/integers/primos.h"
#include "platform/prueba/servicios_grabados.h"

namespace dorvalis {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for size and content comparisons. A file that cannot be opened
// gives an empty string, not a failure.
std::string LeeBytes(const fs::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(archivo), std::istreambuf_iterator<char>()};
}

// An installed tree of our own: PREFIX/bin is the program's folder.
class RutasPrimosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder, so tests of this fixture do not share a tree.
    prefijo = fs::temp_directory_path() /
              ("dorvalis-rutas-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left; a stale table in bin or share would change
    // which one is found.
    fs::remove_all(prefijo);
    fs::create_directories(prefijo / "bin");
    fs::create_directories(prefijo / "share/dorvalis");
    servicios.carpeta = (prefijo / "bin").string();
  }
  void TearDown() override {
    fs::remove_all(prefijo);
  }
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // CargaPrimos reads them. An existing file is replaced.
  void Escribe(const fs::path& ruta, const std::string& bytes) { std::ofstream(ruta, std::ios::binary) << bytes; }

  const std::string bueno = LeeBytes(ARCHIVO_PRIMOS_FUENTE);
  ServiciosGrabados servicios;
  fs::path prefijo;
};

TEST_F(RutasPrimosTest, AnInstalledProgramReadsTheTableUnderShare) {
  Escribe(prefijo / "share/dorvalis/Primos.Dvs", bueno);
  const EstadoPrimos Primos = CargaPrimos(servicios.carpeta);
  EXPECT_TRUE(Primos.DelArchivo);
  // Comparing with the sieve shows that the contents were read correctly, not just that a file was
  // found.
  EXPECT_EQ(Primos.Tabla, CribaPrimos());
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST_F(RutasPrimosTest, AnUnfitTableBesideTheProgramGivesWayToTheOneUnderShare) {
  // Four bytes short, this copy is refused although its remaining bytes are good.
  Escribe(prefijo / "bin/Primos.Dvs", bueno.substr(0, bueno.size() - 4));
  Escribe(prefijo / "share/dorvalis/Primos.Dvs", bueno);
  const EstadoPrimos Primos = CargaPrimos(servicios.carpeta);
  EXPECT_TRUE(Primos.DelArchivo);
  // The refused file must stay as it was: loading neither repairs nor removes it.
  EXPECT_EQ(LeeBytes(prefijo / "bin/Primos.Dvs"), bueno.substr(0, bueno.size() - 4));
}

TEST_F(RutasPrimosTest, UnfitTablesInBothPlacesGiveTheSieve) {
  // One file is empty and the other four bytes too long, so neither place offers a table and the
  // computed one must be used.
  Escribe(prefijo / "bin/Primos.Dvs", "");
  Escribe(prefijo / "share/dorvalis/Primos.Dvs", bueno + bueno.substr(0, 4));
  const EstadoPrimos Primos = CargaPrimos(servicios.carpeta);
  EXPECT_FALSE(Primos.DelArchivo);
  EXPECT_EQ(Primos.Tabla, CribaPrimos());
}

}  // namespace
}  // namespace dorvalis
