#include "platform/archivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace dorvalis {

namespace {

bool EsDeTamano(const struct stat& datos, std::size_t tamano) {
  return S_ISREG(datos.st_mode) && datos.st_size >= 0 && static_cast<std::size_t>(datos.st_size) == tamano;
}

// Reads up to n bytes; fewer only at the end of the file or on an error.
std::size_t Lee(int fd, char* destino, std::size_t n) {
  std::size_t hecho = 0;
  while (hecho < n) {
    const ssize_t r = ::read(fd, destino + hecho, n - hecho);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    hecho += static_cast<std::size_t>(r);
  }
  return hecho;
}

}  // namespace

bool LeeArchivoDeTamano(const std::string& ruta, std::size_t tamano, std::string& bytes) {
  bytes.clear();
  // The path is looked at first so that a device is not even opened; the descriptor is looked
  // at again, since the path may change in between. Non-blocking: a FIFO would wait for a writer.
  struct stat datos {};
  if (::stat(ruta.c_str(), &datos) != 0 || !EsDeTamano(datos, tamano)) return false;
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool bien = ::fstat(fd, &datos) == 0 && EsDeTamano(datos, tamano);
  if (bien) {
    std::string leidos(tamano + 1, '\0');
    // One byte more than expected shows a file that grew since fstat.
    bien = Lee(fd, leidos.data(), leidos.size()) == tamano;
    if (bien) bytes.assign(leidos, 0, tamano);
  }
  ::close(fd);
  return bien;
}

}  // namespace dorvalis
