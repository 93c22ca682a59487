// A Primos.Dvs that is not the exact table must change no answer of the prime operations and
// must never be written, whatever it holds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "operaciones/registro.h"
#include "engine/integers/primos.h"
#include "platform/consola/caja_memoria.h"
#include "platform/prueba/servicios_grabados.h"
#include "workbench/mesa.h"

namespace dorvalis {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, which the size check in the first test
// catches for the source table.
std::string LeeBytes(const fs::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(archivo), std::istreambuf_iterator<char>()};
}

// mt19937 gives the same sequence for the same seed on every platform, so a failing garbage file
// can be made again.
std::string Basura(std::size_t tamano, unsigned semilla) {
  std::mt19937 g(semilla);
  std::string b(tamano, '\0');
  for (auto& c : b) c = static_cast<char>(g());
  return b;
}

// The operations that divide by the table, on numbers whose answers need all of it: primes near
// its end, a 31-bit prime, a product of two large table primes, and the sign case.
const std::vector<std::pair<const char*, std::string>> Operaciones = {
    {"Hallar factores primos", "2147483647"},
    {"Hallar factores primos", "2147395591"},  // 46337 * 46343
    {"Hallar factores primos", "-2147483646"},
    {"Hallar divisores", "2146654199"},         // 46327 * 46337
    {"Hallar divisores", "720720"},
    {"Hallar números primos", "2147483000,2147483647"},
    {"Hallar números primos", "2,200"},
};

// Runs the operations against whatever lies in a folder of its own. servicios.carpeta names that
// folder, Respuestas loads the table from it into mesa.Primos, and the operations write their
// answers to caja. A test changes the folder, calls Respuestas and compares with the answers from
// a known state.
class PrimosHostiles : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("dorvalis-fiabilidad-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    servicios.carpeta = carpeta.string();
    mesa.txtSalida = &caja;
  }
  void TearDown() override {
    // The box is a member of the fixture, so the workbench lets go of it before either is
    // destroyed.
    mesa.txtSalida = nullptr;
    fs::remove_all(carpeta);
  }

  // Every operation's resulting text and messages, each run with the table loaded afresh.
  std::vector<std::string> Respuestas() {
    std::vector<std::string> r;
    for (const auto& [operacion, texto] : Operaciones) {
      servicios.Olvida();
      caja.PonTexto(texto);
      // Loading anew for each operation makes the file now in the folder count. The last load
      // stays in mesa.Primos, which is where the tests read DelArchivo after calling this.
      mesa.Primos = std::make_shared<const EstadoPrimos>(CargaPrimos(servicios.carpeta));
      EjecutaInstrucciones(mesa, operacion);
      std::string respuesta = caja.Texto();
      // Messages follow the text, one per line in brackets; the search for "[Se produjo" in the
      // first test depends on this form.
      for (const auto& m : servicios.Textos()) respuesta += "\n[" + m + "]";
      r.push_back(respuesta);
    }
    return r;
  }

  std::vector<std::pair<std::string, std::string>> Contenido() const {
    std::vector<std::pair<std::string, std::string>> archivos;
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
      archivos.emplace_back(e.path().lexically_relative(carpeta), e.is_regular_file() ? LeeBytes(e.path()) : "<carpeta>");
    // Directory iteration has no fixed order, so two listings can be compared only once sorted.
    std::sort(archivos.begin(), archivos.end());
    return archivos;
  }

  ServiciosGrabados servicios;
  CajaMemoria caja;
  fs::path carpeta;
  Mesa mesa;
};

TEST_F(PrimosHostiles, NoFileContentChangesAnAnswerAndNothingIsWritten) {
  const std::string bueno = LeeBytes(ARCHIVO_PRIMOS_FUENTE);
  // Each prime takes four bytes; conPrimo relies on this to find a record.
  ASSERT_EQ(bueno.size(), 4u * CantidadPrimos);
  std::ofstream(carpeta / ArchivoPrimos, std::ios::binary) << bueno;
  const auto esperadas = Respuestas();
  // Shows that the expected answers came from the file. Otherwise the comparisons below would only
  // set the sieve against itself.
  ASSERT_TRUE(mesa.Primos->DelArchivo);
  // An error message among the expected answers would let the same error pass in every case below.
  for (const auto& r : esperadas) EXPECT_EQ(r.find("[Se produjo"), std::string::npos) << r;

  // Returns a copy of the good table with one record replaced, low byte first: conPrimo(100, 4)
  // puts 04 00 00 00 at bytes 400 to 403. The value 0x80000000 sets only the top bit, which is
  // negative as a signed 32-bit number.
  auto conPrimo = [&](std::size_t registro, std::uint32_t valor) {
    std::string b = bueno;
    for (int i = 0; i < 4; ++i) b[4 * registro + i] = static_cast<char>(valor >> (8 * i));
    return b;
  };
  // Several rows keep the right size, so size alone cannot tell them from the table. The one with
  // an extra 2 in front even holds nothing but primes, each moved one place. Its prefix is built
  // with an explicit length because a literal would end at its first zero byte.
  const std::vector<std::pair<const char*, std::string>> archivos = {
      {"empty", ""},
      {"three bytes", "\x02\x00\x00"},
      {"garbage of the right size", Basura(bueno.size(), 1)},
      {"garbage, all ones", std::string(bueno.size(), '\xff')},
      {"a composite in place of a prime", conPrimo(100, 4)},
      {"a negative record", conPrimo(CantidadPrimos - 1, 0x80000000u)},
      {"the last prime missing, one extra in front", std::string("\x02\x00\x00\x00", 4) + bueno.substr(0, bueno.size() - 4)},
      {"the table twice", bueno + bueno},
      {"a megabyte of garbage", Basura(1 << 20, 2)},
  };
  for (const auto& [caso, bytes] : archivos) {
    SCOPED_TRACE(caso);
    std::ofstream(carpeta / ArchivoPrimos, std::ios::binary | std::ios::trunc) << bytes;
    // Taken after the bad file is in place, so any difference later is a write made by the load or
    // by an operation.
    const auto antes = Contenido();
    EXPECT_EQ(Respuestas(), esperadas);
    EXPECT_FALSE(mesa.Primos->DelArchivo);
    EXPECT_EQ(Contenido(), antes);
  }
}

// Opens the FIFO's other end, again and again, if a load still waits on it after some seconds,
// so that a load that blocks fails the test instead of hanging it; reports whether it had to.
class Desatasco {
 public:
  explicit Desatasco(fs::path fifo)
      : hilo_([this, fifo] {
          std::unique_lock<std::mutex> l(m_);
          std::chrono::milliseconds espera{10000};
          // wait_for returns the value of hecho_, so the body runs only when the time is up, not
          // on a stray wake-up. The first wait is 10 seconds, the following ones 50 ms, since each
          // new load may block again.
          while (!cv_.wait_for(l, espera, [this] { return hecho_; })) {
            desatascado = true;
            // With O_NONBLOCK this open fails at once if nobody is reading, so the helper cannot
            // hang itself. If a load is waiting, it succeeds and releases the load, which then
            // finds the end of the file after the close.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            espera = std::chrono::milliseconds(50);
          }
        }) {}
  ~Desatasco() { Termina(); }
  // May be called more than once: the test calls it to read the result and the destructor calls it
  // again, when joinable() is already false.
  void Termina() {
    {
      // Setting the flag under the mutex keeps it from changing between the helper's test of it
      // and its wait, where the notification would be lost.
      std::lock_guard<std::mutex> l(m_);
      hecho_ = true;
    }
    cv_.notify_all();
    if (hilo_.joinable()) hilo_.join();
  }
  std::atomic<bool> desatascado{false};

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool hecho_ = false;
  // Declared last because members are built in order: the thread starts in the constructor and
  // uses the mutex, the condition and both flags at once.
  std::thread hilo_;
};

TEST_F(PrimosHostiles, SpecialFilesAndHugeFilesFallBackToTheSieveWithoutBlocking) {
  const auto esperadas = Respuestas();  // no file at all: the sieve
  const fs::path ruta = carpeta / ArchivoPrimos;
  const fs::path fifo = carpeta / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::pair<const char*, std::function<void()>>> casos = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(ruta.c_str(), 0600), 0); }},
      {"a link to a FIFO", [&] { fs::create_symlink(fifo, ruta); }},
      {"a link to /dev/zero, which never ends", [&] { fs::create_symlink("/dev/zero", ruta); }},
      {"a link to /dev/null", [&] { fs::create_symlink("/dev/null", ruta); }},
      {"100 MB", [&] {
         // The file begins with the right table, so only its size gives it away.
         std::ofstream(ruta, std::ios::binary) << LeeBytes(ARCHIVO_PRIMOS_FUENTE);
         fs::resize_file(ruta, 100u << 20);  // sparse: nothing written to the disk
       }},
  };
  for (const auto& [caso, crea] : casos) {
    SCOPED_TRACE(caso);
    fs::remove(ruta);
    crea();
    // Started before the first load. is_fifo follows links, so a link to the FIFO is watched
    // through its own path; the other cases get the spare FIFO, which nobody reads.
    Desatasco desatasco(fs::is_fifo(ruta) ? ruta : fifo);
    const EstadoPrimos Primos = CargaPrimos(servicios.carpeta);
    EXPECT_FALSE(mesa.Primos->DelArchivo);
    EXPECT_EQ(Primos.Tabla, CribaPrimos());
    EXPECT_EQ(Respuestas(), esperadas);
    // Joins the helper first, so the flag read next is final.
    desatasco.Termina();
    EXPECT_FALSE(desatasco.desatascado) << "the load waited on the FIFO";
  }
  // A link to the right table is the table.
  fs::remove(ruta);
  // The link must be followed and judged by its target; refusing every link would also pass the
  // cases above.
  fs::create_symlink(ARCHIVO_PRIMOS_FUENTE, ruta);
  const EstadoPrimos Primos = CargaPrimos(servicios.carpeta);
  EXPECT_TRUE(Primos.DelArchivo);
}

TEST_F(PrimosHostiles, AFolderNamedLikeTheFileIsNotRead) {
  const auto esperadas = Respuestas();  // no file at all: the sieve
  // The inner folder makes this one non-empty, and Contenido lists both, so removing or replacing
  // either would show in the comparison.
  fs::create_directories(carpeta / ArchivoPrimos / "dentro");
  const auto antes = Contenido();
  EXPECT_EQ(Respuestas(), esperadas);
  EXPECT_FALSE(mesa.Primos->DelArchivo);
  EXPECT_EQ(Contenido(), antes);
}

}  // namespace
}  // namespace dorvalis
