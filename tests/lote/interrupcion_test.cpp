// dorvalis-lote stopped from outside: --limite, SIGINT and SIGTERM end the operation soon, with
// the input text unchanged on standard output and one line on standard error; a terminal sees
// a progress line meanwhile, a pipe never does.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

// The test copy of the program runs this operation until it is cancelled; it makes the file its
// text names once it runs.
const char* const OperacionEspera = "Prueba espera";

// A file name of this test's own for the operation to make.
std::string Senal() {
  static int n = 0;
  return "/tmp/dorvalis-interrupcion-" + std::to_string(::getpid()) + "-" + std::to_string(++n);
}

bool Existe(const std::string& ruta) {
  struct stat datos;
  return ::stat(ruta.c_str(), &datos) == 0;
}

struct Salida {
  int estado = -1;
  std::string salida, error;
  double segundos = 0;       // from the start
  double trasLaSenal = 0;    // from the signal to the end
};

std::string LeeTodo(int fd) {
  std::string r;
  char bloque[4096];
  for (ssize_t n; (n = ::read(fd, bloque, sizeof bloque)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;  // a pty whose other end closed reads EIO
    }
    r.append(bloque, static_cast<std::size_t>(n));
  }
  return r;
}

// Runs the program with the text on standard input. With a signal, it is sent as soon as
// listo(standard error so far) answers true. With enTerminal, standard error is a
// pseudo-terminal.
Salida Ejecuta(const char* programa, const std::vector<std::string>& argumentos, const std::string& texto,
               int senal = 0, const std::function<bool(const std::string&)>& listo = {}, bool enTerminal = false) {
  int entrada[2], salida[2], error[2];
  EXPECT_EQ(::pipe(entrada), 0);
  EXPECT_EQ(::pipe(salida), 0);
  int maestro = -1;
  if (enTerminal) {
    int esclavo = -1;
    EXPECT_EQ(::openpty(&maestro, &esclavo, nullptr, nullptr, nullptr), 0);
    error[0] = maestro;
    error[1] = esclavo;
  } else {
    EXPECT_EQ(::pipe(error), 0);
  }
  const auto inicio = Reloj::now();
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    ::dup2(entrada[0], 0);
    ::dup2(salida[1], 1);
    ::dup2(error[1], 2);
    for (int fd : {entrada[0], entrada[1], salida[0], salida[1], error[0], error[1]}) ::close(fd);
    std::vector<char*> argv{const_cast<char*>(programa)};
    for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(programa, argv.data());
    ::_exit(127);
  }
  ::close(entrada[0]);
  ::close(salida[1]);
  ::close(error[1]);
  // A program that refuses its options exits without reading its input: the write may then meet
  // a closed pipe, which must not end the test with SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  if (::write(entrada[1], texto.data(), texto.size()) < 0) {
    EXPECT_EQ(errno, EPIPE);
  }
  ::close(entrada[1]);
  Salida r;
  std::mutex cierre;
  std::thread lectorSalida([&] { r.salida = LeeTodo(salida[0]); });
  std::thread lectorError([&] {
    char bloque[4096];
    for (ssize_t n; (n = ::read(error[0], bloque, sizeof bloque)) != 0;) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;  // a pty whose other end closed reads EIO
      }
      const std::lock_guard<std::mutex> c(cierre);
      r.error.append(bloque, static_cast<std::size_t>(n));
    }
  });
  Reloj::time_point enviada = inicio;
  if (senal) {
    // Waits for the event the test names, never for long: a program that never gets there
    // still gets its signal.
    const auto limite = Reloj::now() + std::chrono::seconds(30);
    for (;;) {
      {
        const std::lock_guard<std::mutex> c(cierre);
        if (listo(r.error)) break;
      }
      if (Reloj::now() > limite) {
        ADD_FAILURE() << "the program never got ready for the signal";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    enviada = Reloj::now();
    ::kill(hijo, senal);
  }
  // A program that does not end (a fault this suite guards against) is killed, and the test fails,
  // instead of hanging the suite.
  int estado = 0;
  const auto tope = Reloj::now() + std::chrono::seconds(60);
  while (::waitpid(hijo, &estado, WNOHANG) == 0) {
    if (Reloj::now() > tope) {
      ADD_FAILURE() << "the program did not end";
      ::kill(hijo, SIGKILL);
      ::waitpid(hijo, &estado, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto fin = Reloj::now();
  lectorSalida.join();
  lectorError.join();
  ::close(salida[0]);
  ::close(error[0]);
  r.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : 1000 + WTERMSIG(estado);
  r.segundos = std::chrono::duration<double>(fin - inicio).count();
  r.trasLaSenal = std::chrono::duration<double>(fin - enviada).count();
  return r;
}

Salida Ejecuta(const std::vector<std::string>& argumentos, const std::string& texto) {
  return Ejecuta(PROGRAMA_LOTE, argumentos, texto);
}

// The waiting operation, signalled once it runs (and, when that is given, once standard error
// holds that text).
Salida Espera(const std::vector<std::string>& opciones, int senal = 0, const std::string& enError = "",
              bool enTerminal = false) {
  const std::string archivo = Senal();
  std::vector<std::string> argumentos = opciones;
  argumentos.push_back(OperacionEspera);
  const Salida r = Ejecuta(
      PROGRAMA_LOTE_PRUEBA, argumentos, archivo + "\n", senal,
      [&](const std::string& error) { return Existe(archivo) && error.find(enError) != std::string::npos; },
      enTerminal);
  std::remove(archivo.c_str());
  return r;
}

TEST(Interrupcion, ElLimiteCancelaConEstado3YElTextoIntacto) {
  const std::string texto = Senal() + "\n";
  const Salida r = Ejecuta(PROGRAMA_LOTE_PRUEBA, {"--limite", "0.3", OperacionEspera}, texto);
  EXPECT_EQ(r.estado, 3);
  EXPECT_EQ(r.salida, texto);
  EXPECT_EQ(r.error, "error: la operación superó el límite de 0.3 s\n");
  EXPECT_LT(r.segundos, 0.3 + 0.5);  // process start and the stop itself
  std::remove(texto.substr(0, texto.size() - 1).c_str());
}

TEST(Interrupcion, UnLimiteQueNoSeAlcanzaNoCambiaNada) {
  const Salida r = Ejecuta({"--limite", "30", "Hallar divisores"}, "12\n");
  const Salida sin = Ejecuta({"Hallar divisores"}, "12\n");
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.salida, sin.salida);
  EXPECT_EQ(r.error, "");
}

// Regression: a limit beyond the clock's range overflowed into a deadline in the past, and the
// watcher spun holding its lock, so that neither the operation's end nor SIGINT ended the program.
TEST(Interrupcion, UnLimiteMasAllaDelRelojEsComoNinguno) {
  for (const char* valor : {"1e10", "1e308", "9223372036854775808"}) {
    SCOPED_TRACE(valor);
    const Salida parada = Espera({"--limite", valor}, SIGINT);
    EXPECT_EQ(parada.estado, 130);
    EXPECT_EQ(parada.error, "error: la operación se interrumpió (SIGINT)\n");
    const Salida r = Ejecuta({"--limite", valor, "Hallar divisores"}, "12\n");
    const Salida sin = Ejecuta({"Hallar divisores"}, "12\n");
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.salida, sin.salida);
    EXPECT_EQ(r.error, "");
  }
}

TEST(Interrupcion, LimitesNoValidos) {
  for (const char* valor : {"0", "-1", "abc", "1,5", "inf", "nan", ""}) {
    const Salida r = Ejecuta({"--limite", valor, "Hallar divisores"}, "12\n");
    EXPECT_EQ(r.estado, 2) << valor;
    EXPECT_EQ(r.salida, "") << valor;
    EXPECT_EQ(r.error, std::string("dorvalis-lote: --limite espera un número de segundos mayor que cero: ") + valor + "\n");
  }
}

TEST(Interrupcion, SigintYSigtermParanEnMenosDe200ms) {
  const struct {
    int senal;
    int estado;
    const char* mensaje;
  } casos[] = {
      {SIGINT, 130, "error: la operación se interrumpió (SIGINT)\n"},
      {SIGTERM, 143, "error: la operación se interrumpió (SIGTERM)\n"},
  };
  for (const auto& c : casos) {
    const Salida r = Espera({}, c.senal);
    EXPECT_EQ(r.estado, c.estado);
    EXPECT_EQ(r.salida.rfind("/tmp/dorvalis-interrupcion-", 0), 0u) << r.salida;
    EXPECT_EQ(r.error, c.mensaje);
    EXPECT_LT(r.trasLaSenal, 0.2);
  }
}

TEST(Interrupcion, LaLineaDeAvanceSoloEnUnTerminal) {
  // A pipe: standard error holds the one message and nothing else, also after the second from
  // which a terminal shows the line (the signal comes once the program has seen that second go
  // by, told by the line on the terminal of the second run).
  const Salida terminal = Espera({}, SIGINT, std::string(OperacionEspera) + "… 1 s", true);
  EXPECT_EQ(terminal.estado, 130);
  EXPECT_NE(terminal.error.find(std::string(OperacionEspera) + "… 1 s"), std::string::npos) << terminal.error;
  const std::size_t borrado = terminal.error.rfind("\r\x1b[K");
  ASSERT_NE(borrado, std::string::npos);
  // The terminal writes LF as CR LF.
  EXPECT_EQ(terminal.error.substr(borrado + 4), "error: la operación se interrumpió (SIGINT)\r\n");

  const Salida tuberia = Espera({"--limite", "1.5"});
  EXPECT_EQ(tuberia.estado, 3);
  EXPECT_EQ(tuberia.error, "error: la operación superó el límite de 1.5 s\n");
}

// Regression: a signal while --grafica wrote left its new file (NAME.XXXXXX) beside the target.
// Now the signal removes it and ends the program as before; the old target stays whole.
TEST(Interrupcion, UnaSenalDuranteLaEscrituraNoDejaArchivos) {
  for (int senal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(senal);
    char plantilla[] = "/tmp/dorvalis-escritura-XXXXXX";
    ASSERT_NE(::mkdtemp(plantilla), nullptr);
    const std::string carpeta = plantilla, destino = carpeta + "/g.svg", marca = Senal();
    { std::ofstream(destino) << "antes"; }
    ::setenv("DORVALIS_PRUEBA_ESCRITURA", marca.c_str(), 1);
    const Salida r = Ejecuta(PROGRAMA_LOTE_PRUEBA, {"--grafica", destino, "X"}, "", senal,
                             [&](const std::string&) { return Existe(marca); });
    ::unsetenv("DORVALIS_PRUEBA_ESCRITURA");
    EXPECT_EQ(r.estado, 1000 + senal);
    std::ifstream leido(destino);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(leido), {}), "antes");
    int entradas = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(carpeta)) ++entradas;
    EXPECT_EQ(entradas, 1);
    std::filesystem::remove_all(carpeta);
    std::remove(marca.c_str());
  }
}

// Regression: a standard output whose reader had gone (a pipe closed early) ended the program by
// SIGPIPE, status 141 and no word, where the documented answer is status 1 and its line.
TEST(Interrupcion, UnaSalidaCerradaEsEstado1ConSuMensaje) {
  int salida[2], error[2], entrada[2];
  ASSERT_EQ(::pipe(salida), 0);
  ASSERT_EQ(::pipe(error), 0);
  ASSERT_EQ(::pipe(entrada), 0);
  ::close(salida[0]);  // nobody will ever read the output
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    ::dup2(entrada[0], 0);
    ::dup2(salida[1], 1);
    ::dup2(error[1], 2);
    for (int fd : {entrada[0], entrada[1], salida[1], error[0], error[1]}) ::close(fd);
    ::signal(SIGPIPE, SIG_DFL);
    ::execl(PROGRAMA_LOTE, PROGRAMA_LOTE, "Hallar divisores", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(entrada[0]);
  ::close(salida[1]);
  ::close(error[1]);
  ASSERT_EQ(::write(entrada[1], "12\n", 3), 3);
  ::close(entrada[1]);
  const std::string mensajes = LeeTodo(error[0]);
  ::close(error[0]);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  ASSERT_TRUE(WIFEXITED(estado)) << "signal " << WTERMSIG(estado);
  EXPECT_EQ(WEXITSTATUS(estado), 1);
  EXPECT_EQ(mensajes, "dorvalis-lote: no se pudo escribir la salida estándar\n");
}

}  // namespace
