// Runs a program as a user's shell would, with standard input from a file and standard output to
// a file, to /dev/full or closed, and kills it when it outlives its time (a hang is a failure).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace dorvalis::prueba {

enum class Salida { Archivo, Llena, Cerrada };

struct Resultado {
  int estado = -1;  // exit status, 128 + signal, or -1 when it had to be killed
  std::string salida, errores;
};

inline std::string LeeTodo(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// entrada: the path read as standard input ("/dev/null" for none). entorno: NAME=VALUE pairs that
// replace the environment when given.
inline Resultado EjecutaPrograma(const std::vector<std::string>& argumentos, const std::string& entrada,
                                 Salida salida = Salida::Archivo, int segundos = 30,
                                 const std::vector<std::string>* entorno = nullptr) {
  const auto carpeta = std::filesystem::temp_directory_path();
  const std::string marca = std::to_string(::getpid()) + "-" +
                            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  const auto fSalida = carpeta / ("dorvalis-prueba-salida-" + marca);
  const auto fErrores = carpeta / ("dorvalis-prueba-errores-" + marca);
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    const int e = ::open(entrada.c_str(), O_RDONLY);
    const int r = ::open(fErrores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int s = -1;
    if (salida == Salida::Archivo) s = ::open(fSalida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (salida == Salida::Llena) s = ::open("/dev/full", O_WRONLY);
    if (e < 0 || r < 0 || (salida != Salida::Cerrada && s < 0)) ::_exit(125);
    ::dup2(e, 0);
    ::dup2(r, 2);
    if (salida == Salida::Cerrada) ::close(1);
    else ::dup2(s, 1);
    if (e > 2) ::close(e);
    if (r > 2) ::close(r);
    if (s > 2) ::close(s);
    std::vector<char*> argv, envp;
    for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (entorno) {
      for (const auto& v : *entorno) envp.push_back(const_cast<char*>(v.c_str()));
      envp.push_back(nullptr);
      ::execve(argv[0], argv.data(), envp.data());
    } else {
      ::execv(argv[0], argv.data());
    }
    ::_exit(127);
  }
  Resultado r;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
  int estado = 0;
  for (;;) {
    const pid_t p = ::waitpid(hijo, &estado, WNOHANG);
    if (p == hijo) {
      r.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
      break;
    }
    if (p < 0 || std::chrono::steady_clock::now() > limite) {
      ::kill(hijo, SIGKILL);
      ::waitpid(hijo, &estado, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  r.salida = LeeTodo(fSalida);
  r.errores = LeeTodo(fErrores);
  std::error_code e;
  std::filesystem::remove(fSalida, e);
  std::filesystem::remove(fErrores, e);
  return r;
}

}  // namespace dorvalis::prueba
