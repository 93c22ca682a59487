/*
 * Compares the prime table with one built here by trial division, in each of its forms: the stored
 * file, the sieve, and the loader that takes one or the other. The loader cases run in a temporary
 * folder that starts empty, write a Primos.Dvs there if they need one, then look at the flag, the
 * table and the folder. A file that does not fit must give the sieve's table and stay unchanged on
 * disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/integers/primos.h"
#include "platform/prueba/servicios_grabados.h"

namespace dorvalis {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing source file shows up as a
// wrong size in the first test.
std::string LeeBytes(const fs::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(archivo), std::istreambuf_iterator<char>()};
}

bool EsPrimoLento(std::int32_t n) {
  if (n < 2) return false;
  // Stopping at the square root is enough, as a composite n has a divisor no larger than that.
  // Below 46341, d stays under 217 and d * d cannot overflow.
  for (std::int32_t d = 2; d * d <= n; ++d)
    if (n % d == 0) return false;
  return true;
}

// Every prime below 46341, found without the sieve under test.
std::vector<std::int32_t> PrimosEsperados() {
  // Slot 0 is a filler, so tabla[i] is the i-th prime: tabla[1] is 2 and tabla[2] is 3.
  std::vector<std::int32_t> tabla{0};
  for (std::int32_t n = 2; n < 46341; ++n)
    if (EsPrimoLento(n)) tabla.push_back(n);
  return tabla;
}

TEST(ArchivoPrimos, HoldsExactlyThePrimesBelow46341AsLittleEndianRecords) {
  const std::string bytes = LeeBytes(ARCHIVO_PRIMOS_FUENTE);
  ASSERT_EQ(bytes.size(), 19168u);
  const auto esperados = PrimosEsperados();
  // 4792 primes and the filler; at four bytes a prime the file holds 4792 * 4 = 19168 bytes.
  ASSERT_EQ(esperados.size(), 4793u);
  for (int i = 1; i <= 4792; ++i) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * (i - 1);
    // The bytes 07 01 00 00 give 7 + 256 = 263. The top byte is widened to unsigned first, because
    // as an int its shift by 24 could reach the sign bit.
    const auto v = static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t{b[3]} << 24);
    ASSERT_EQ(v, esperados[i]) << "record " << i;
  }
}

TEST(CribaPrimos, MatchesTrialDivision) { EXPECT_EQ(CribaPrimos(), PrimosEsperados()); }

// A program folder of our own, with whatever Primos.Dvs each case needs.
class CargaPrimosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("dorvalis-primos-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left under the same name.
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    servicios.carpeta = carpeta.string();
  }
  void TearDown() override {
    fs::remove_all(carpeta);
  }
  // The folder's files with their sizes, to see that loading wrote nothing.
  std::vector<std::pair<std::string, std::uintmax_t>> Contenido() const {
    std::vector<std::pair<std::string, std::uintmax_t>> archivos;
    for (const auto& e : fs::directory_iterator(carpeta)) archivos.emplace_back(e.path().filename(), e.file_size());
    return archivos;
  }
  // The temporary stream closes at the end of the statement, so the bytes are written out before a
  // load follows. An existing file is truncated, which lets the loop over unfit files reuse one
  // name.
  void Escribe(const std::string& bytes) { std::ofstream(carpeta / "Primos.Dvs", std::ios::binary) << bytes; }

  ServiciosGrabados servicios;
  fs::path carpeta;
};

TEST_F(CargaPrimosTest, ReadsTheCommittedFile) {
  Escribe(LeeBytes(ARCHIVO_PRIMOS_FUENTE));
  const EstadoPrimos Primos = CargaPrimos(servicios.carpeta);
  EXPECT_TRUE(Primos.DelArchivo);
  EXPECT_EQ(Primos.Tabla, PrimosEsperados());
}

TEST_F(CargaPrimosTest, MissingFileGivesTheFullTableAndCreatesNothing) {
  const EstadoPrimos Primos = CargaPrimos(servicios.carpeta);
  EXPECT_FALSE(Primos.DelArchivo);
  EXPECT_EQ(Primos.Tabla, PrimosEsperados());
  EXPECT_TRUE(Contenido().empty());
  EXPECT_TRUE(servicios.mensajes.empty());
}

TEST_F(CargaPrimosTest, UnfitFilesAreLeftAsTheyAreAndTheSieveIsUsed) {
  const std::string bueno = LeeBytes(ARCHIVO_PRIMOS_FUENTE);
  const std::vector<std::pair<const char*, std::function<std::string()>>> casos = {
      {"empty", [] { return std::string(); }},
      {"truncated", [&] { return bueno.substr(0, 4 * 100); }},
      {"one byte short", [&] { return bueno.substr(0, bueno.size() - 1); }},
      {"one record long", [&] { return bueno + std::string("\x4b\xb5\x00\x00", 4); }},
      {"zero record", [&] { auto b = bueno; b.replace(4 * 10, 4, std::string(4, '\0')); return b; }},
      {"big-endian", [&] {
         auto b = bueno;
         // Reverses each four-byte record, so 02 00 00 00 becomes 00 00 00 02: the length still
         // fits and only the values are wrong.
         for (std::size_t i = 0; i < b.size(); i += 4) std::swap(b[i], b[i + 3]), std::swap(b[i + 1], b[i + 2]);
         return b;
       }},
  };
  for (const auto& [caso, hazBytes] : casos) {
    SCOPED_TRACE(caso);
    const std::string bytes = hazBytes();
    Escribe(bytes);
    const EstadoPrimos Primos = CargaPrimos(servicios.carpeta);
    EXPECT_FALSE(Primos.DelArchivo);
    EXPECT_EQ(Primos.Tabla, PrimosEsperados());
    EXPECT_EQ(LeeBytes(carpeta / "Primos.Dvs"), bytes);
    EXPECT_EQ(Contenido().size(), 1u);
  }
}

TEST_F(CargaPrimosTest, TheSieveTableNeedsNoLoad) {
  EXPECT_EQ(PrimosDeCriba(), PrimosEsperados());
  EXPECT_TRUE(Contenido().empty());
}

}  // namespace
}  // namespace dorvalis
