#include "shell/lote/grafica.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/expression/expresion.h"
#include "graph/grafica.h"
#include "platform/consola/caja_memoria.h"
#include "platform/svg/superficie_svg.h"
#include "shell/lote/lote.h"
#include "shell/lote/opciones.h"

namespace dorvalis {

namespace {

constexpr int SalidaUso = 2;
// The picture's size when none is given: a graph area of the window on a common screen.
constexpr int AnchoPorDefecto = 800, AltoPorDefecto = 600;
constexpr int LadoMaximo = 20000;

bool LeeEnteroPositivo(const std::string& texto, int maximo, int& valor) {
  auto [p, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  return !texto.empty() && error == std::errc() && p == texto.data() + texto.size() && valor >= 1 && valor <= maximo;
}

bool LeeDecimal(const std::string& texto, double& valor) {
  const char* inicio = texto.data();
  const char* fin = inicio + texto.size();
  if (inicio != fin && *inicio == '+') ++inicio;
  auto [p, error] = std::from_chars(inicio, fin, valor);
  return inicio != fin && error == std::errc() && p == fin && std::isfinite(valor);
}

bool LeeVentana(const std::string& texto, std::array<double, 4>& limites) {
  std::size_t inicio = 0;
  for (int k = 0; k < 4; ++k) {
    const std::size_t coma = texto.find(',', inicio);
    if ((k < 3) != (coma != std::string::npos)) return false;
    const std::string parte = texto.substr(inicio, coma == std::string::npos ? std::string::npos : coma - inicio);
    if (!LeeDecimal(parte, limites[static_cast<std::size_t>(k)])) return false;
    inicio = coma + 1;
  }
  return true;
}

bool LeeTamano(const std::string& texto, int& ancho, int& alto) {
  const std::size_t x = texto.find_first_of("xX");
  return x != std::string::npos && LeeEnteroPositivo(texto.substr(0, x), LadoMaximo, ancho) &&
         LeeEnteroPositivo(texto.substr(x + 1), LadoMaximo, alto);
}

bool AcabaEnSvg(const std::string& nombre) {
  if (nombre.size() < 4) return false;
  std::string final = nombre.substr(nombre.size() - 4);
  for (char& c : final) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return final == ".svg";
}

// The reason of a failed write in the user's words, not the C library's.
std::string RazonSistema(int numero) {
  switch (numero) {
    case EACCES:
    case EPERM: return "no tiene permiso para escribir ahí";
    case ENOENT:
    case ENOTDIR: return "la carpeta no existe";
    case EISDIR: return "hay una carpeta con ese nombre";
    case ENOSPC:
    case EDQUOT: return "no queda espacio en el disco";
    case EROFS: return "el disco es de solo lectura";
    case ENAMETOOLONG: return "el nombre es demasiado largo";
    default: return "error del sistema " + std::to_string(numero);
  }
}

// The new file of the write in progress, which a signal that ends the program removes first.
std::atomic<const char*> temporalEnCurso{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

extern "C" void QuitaTemporalYTermina(int senal) {
  if (const char* temporal = temporalEnCurso.load()) ::unlink(temporal);
  ::signal(senal, SIG_DFL);
  ::raise(senal);
}

// While it lives, the signals that end the program remove the new file first; the previous
// handlers come back afterwards.
class GuardaTemporal {
 public:
  explicit GuardaTemporal(std::string& temporal) {
    temporalEnCurso.store(temporal.data());
    struct sigaction accion {};
    accion.sa_handler = QuitaTemporalYTermina;
    sigemptyset(&accion.sa_mask);
    for (std::size_t k = 0; k < std::size(Senales); ++k) ::sigaction(Senales[k], &accion, &anteriores_[k]);
  }
  ~GuardaTemporal() {
    for (std::size_t k = 0; k < std::size(Senales); ++k) ::sigaction(Senales[k], &anteriores_[k], nullptr);
    temporalEnCurso.store(nullptr);
  }
  GuardaTemporal(const GuardaTemporal&) = delete;
  GuardaTemporal& operator=(const GuardaTemporal&) = delete;

 private:
  static constexpr int Senales[] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction anteriores_[std::size(Senales)] {};
};

}  // namespace

bool EscribeArchivoAtomico(const std::string& ruta, const std::string& contenido, std::string& error) {
  if (ruta.empty()) {
    error = "falta el nombre";
    return false;
  }
  struct stat datos{};
  const bool existe = ::stat(ruta.c_str(), &datos) == 0;
  if (existe && S_ISDIR(datos.st_mode)) {
    error = RazonSistema(EISDIR);
    return false;
  }
  // Only a plain file is replaced: a device or a pipe would be swapped for a file.
  if (existe && !S_ISREG(datos.st_mode)) {
    error = "no es un archivo normal";
    return false;
  }
  // Through a link the file it points to is replaced, and the link stays.
  std::string destino = ruta;
  if (existe) {
    if (char* real = ::realpath(ruta.c_str(), nullptr)) {
      destino = real;
      std::free(real);
    }
  }
  std::string temporal = destino + ".XXXXXX";
  // mkstemp writes the name into the template before it makes the file: from here a signal
  // finds it.
  const GuardaTemporal guarda(temporal);
  const int fd = ::mkstemp(temporal.data());
  if (fd < 0) {
    error = RazonSistema(errno);
    return false;
  }
  // The new file gets the old one's permissions, or those of any new file.
  mode_t modo = 0;
  if (existe) {
    modo = datos.st_mode & 07777;
  } else {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    modo = 0666 & ~mascara;
  }
  int fallo = ::fchmod(fd, modo) == 0 ? 0 : errno;
  for (std::size_t hecho = 0; fallo == 0 && hecho < contenido.size();) {
    const ssize_t n = ::write(fd, contenido.data() + hecho, contenido.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fallo = n < 0 ? errno : ENOSPC;
      break;
    }
    hecho += static_cast<std::size_t>(n);
  }
  if (fallo == 0 && ::fsync(fd) != 0) fallo = errno;
  if (::close(fd) != 0 && fallo == 0) fallo = errno;
  if (fallo == 0 && AlEscribirTemporal) AlEscribirTemporal();
  if (fallo == 0 && ::rename(temporal.c_str(), destino.c_str()) != 0) fallo = errno;
  if (fallo != 0) {
    ::unlink(temporal.c_str());
    error = RazonSistema(fallo);
    return false;
  }
  return true;
}

int OrdenGrafica(Calculo& cal, const std::vector<std::string>& argumentos) {
  const std::string& salida = argumentos[0];
  if (salida.empty() || salida.compare(0, 2, "--") == 0) {
    ErrorLote("--grafica espera primero el archivo de salida: " + salida);
    return SalidaUso;
  }
  // The drawing is SVG: a file named x.png would hold something else than its name says.
  if (salida != "-" && !AcabaEnSvg(salida)) {
    ErrorLote("--grafica escribe SVG: el nombre del archivo debe acabar en .svg: " + salida);
    return SalidaUso;
  }
  Grafica grafica;
  grafica.cal.CifrasRedondeo = cal.CifrasRedondeo;
  grafica.PonVistaPorDefecto();
  int ancho = AnchoPorDefecto, alto = AltoPorDefecto;
  std::size_t i = 1;
  const auto tamano = [&](const std::string& valor) {
    if (LeeTamano(valor, ancho, alto)) return true;
    ErrorLote("--tamaño espera ANCHOxALTO en píxeles, de 1 a " + std::to_string(LadoMaximo) + ": " + valor);
    return false;
  };
  const OpcionLote opciones[] = {
      {"--puntos", false, [&](const std::string&) { return grafica.DibujoPorPuntos = true; }},
      {"--cuadricula", false, [&](const std::string&) { return grafica.MostrarCuadricula = true; }},
      {"--pasos", true,
       [&](const std::string& valor) {
         int pasos = 0;
         // A point more than steps, and the point counter holds 32 767.
         if (!LeeEnteroPositivo(valor, 32766, pasos)) {
           ErrorLote("--pasos espera un número entero de 1 a 32766: " + valor);
           return false;
         }
         grafica.PuntosATrazar = static_cast<std::int16_t>(pasos);
         return true;
       }},
      {"--ventana", true,
       [&](const std::string& valor) {
         std::array<double, 4> limites{};
         bool bien = LeeVentana(valor, limites);
         // In order, and still refused: the window's size is what does not fit.
         const bool ordenada = bien && limites[0] < limites[1] && limites[2] < limites[3];
         if (bien) {
           grafica.MenosX = limites[0];
           grafica.MasX = limites[1];
           grafica.MenosY = limites[2];
           grafica.MasY = limites[3];
           // The cursor stays in the middle of the screen, as when the limits are set by hand.
           try {
             grafica.ActualizaUnidadEjesXY();
             grafica.PuntoX = grafica.DevXfisico(0);
             grafica.CompruebaVista();
           } catch (...) {
             bien = false;
           }
         }
         if (bien) return true;
         if (ordenada)
           ErrorLote("--ventana: el ancho o el alto de la ventana se sale del rango de los números: " + valor);
         else
           ErrorLote("--ventana espera XMIN,XMAX,YMIN,YMAX con XMIN < XMAX e YMIN < YMAX: " + valor);
         return false;
       }},
      {"--tamaño", true, tamano},
      {"--tamano", true, tamano},
  };
  if (!LeeOpciones(argumentos, i, opciones)) return SalidaUso;
  const std::size_t funciones = argumentos.size() - i;
  if (funciones == 0) {
    ErrorLote("faltan las funciones de --grafica");
    return SalidaUso;
  }
  if (funciones > static_cast<std::size_t>(NumeroFunciones)) {
    ErrorLote("sobran argumentos: " + argumentos[i + NumeroFunciones]);
    return SalidaUso;
  }

  // Every function passes the check before anything is drawn, so a refused one leaves no file.
  std::array<CajaMemoria, NumeroFunciones> cajas;
  for (std::size_t k = 0; k < funciones; ++k) {
    std::string texto = argumentos[i + k];
    if (Diagnosticos diagnosticos; !Sintaxis(grafica.cal, texto, diagnosticos)) {
      MuestraDiagnosticos(diagnosticos);
      return 1;
    }
    cajas[k].PonTexto(texto);
    grafica.txtfx[k] = &cajas[k];
    grafica.FuncionActivada[k] = true;
  }

  SuperficieSvg superficie(ancho, alto);
  try {
    grafica.DibujaVista(superficie);
  } catch (...) {
    const FalloTraducido fallo = TraduceFalloActual();
    InformaFalloDibujo(fallo.codigo, fallo.descripcion);
    return 1;
  }
  // "-" is standard output, as for any program; whether it could be written is told at the end.
  if (salida == "-") {
    std::cout << superficie.Documento();
    return 0;
  }
  std::string error;
  if (!EscribeArchivoAtomico(salida, superficie.Documento(), error)) {
    ErrorLote("no se puede escribir el archivo " + salida + ": " + error);
    return 1;
  }
  return 0;
}

}  // namespace dorvalis
