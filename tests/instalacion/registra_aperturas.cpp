// Preloaded into an installed program by the install checks: appends the path of every file
// the program opens successfully, one a line, to the file named by DORVALIS_REGISTRO_APERTURAS.
// That is how the checks see which primes table the program found.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Appends one path to the log. It must reach the next open through dlsym: calling the wrapper
// defined below would log the opening of the log itself and recurse without end.
void Registra(const char* ruta) {
  const char* registro = std::getenv("DORVALIS_REGISTRO_APERTURAS");
  // With no log named, the wrappers still forward their calls and record nothing.
  if (!registro || !ruta) return;
  using Abre = int (*)(const char*, int, ...);
  static Abre abre = reinterpret_cast<Abre>(dlsym(RTLD_NEXT, "open"));
  if (!abre) return;
  // O_APPEND puts the write at the current end of the log even when other processes add to it, and
  // O_CLOEXEC keeps the descriptor from leaking into programs started by exec.
  const int fd = abre(registro, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::size_t largo = std::strlen(ruta);
  // One write per line, so lines of several processes never mix.
  char* linea = static_cast<char*>(std::malloc(largo + 1));
  if (linea) {
    std::memcpy(linea, ruta, largo);
    // The newline takes the place of the terminator, so the buffer is not a C string and is
    // written by length: "/a" gives 3 bytes.
    linea[largo] = '\n';
    // The empty branch consumes the result: a failed write loses the log line but does not change
    // what the wrapped call returns.
    if (::write(fd, linea, largo + 1) < 0) {}
    std::free(linea);
  }
  ::close(fd);
}

// RTLD_NEXT finds the definition after this library in the search order, which is the one the
// program would have used. The cast is unchecked, so F must match the real signature of the named
// function.
template <class F>
F Siguiente(const char* nombre) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, nombre));
}

// The mode argument exists only when the flags can create a file, and reading it otherwise is
// undefined. O_TMPFILE shares bits with O_DIRECTORY, so all its bits are compared; O_DIRECTORY
// alone must not count.
int Modo(int banderas, va_list& resto) {
  return (banderas & O_CREAT) || (banderas & O_TMPFILE) == O_TMPFILE ? va_arg(resto, int) : 0;
}

}  // namespace

// Defines a wrapper that forwards to the next function of the same name, looked up once and kept.
// The path is logged only after success, and the result is passed on unchanged; if the lookup
// finds nothing, the call returns -1.
#define DORVALIS_OPEN(nombre)                                                        \
  extern "C" int nombre(const char* ruta, int banderas, ...) {                       \
    va_list resto;                                                                   \
    va_start(resto, banderas);                                                       \
    const int modo = Modo(banderas, resto);                                          \
    va_end(resto);                                                                   \
    static auto real = Siguiente<int (*)(const char*, int, ...)>(#nombre);           \
    const int fd = real ? real(ruta, banderas, modo) : -1;                           \
    if (fd >= 0) Registra(ruta);                                                     \
    return fd;                                                                       \
  }

// The path is logged as given, so one relative to carpeta appears in the log without its folder.
#define DORVALIS_OPENAT(nombre)                                                      \
  extern "C" int nombre(int carpeta, const char* ruta, int banderas, ...) {          \
    va_list resto;                                                                   \
    va_start(resto, banderas);                                                       \
    const int modo = Modo(banderas, resto);                                          \
    va_end(resto);                                                                   \
    static auto real = Siguiente<int (*)(int, const char*, int, ...)>(#nombre);      \
    const int fd = real ? real(carpeta, ruta, banderas, modo) : -1;                  \
    if (fd >= 0) Registra(ruta);                                                     \
    return fd;                                                                       \
  }

// Streams need their own wrapper because the C library may open their files internally, without
// passing through the exported open.
#define DORVALIS_FOPEN(nombre)                                                       \
  extern "C" FILE* nombre(const char* ruta, const char* modo) {                      \
    static auto real = Siguiente<FILE* (*)(const char*, const char*)>(#nombre);      \
    FILE* f = real ? real(ruta, modo) : nullptr;                                     \
    if (f) Registra(ruta);                                                           \
    return f;                                                                        \
  }

DORVALIS_OPEN(open)
DORVALIS_OPEN(open64)
DORVALIS_OPENAT(openat)
DORVALIS_OPENAT(openat64)
extern "C" int __open_2(const char* ruta, int banderas) { return open(ruta, banderas); }
// Callers built with _FORTIFY_SOURCE can use these two-argument entry points when they pass no
// mode. Both go through the open wrapper above, which does the logging.
extern "C" int __open64_2(const char* ruta, int banderas) { return open(ruta, banderas); }
DORVALIS_FOPEN(fopen)
DORVALIS_FOPEN(fopen64)
