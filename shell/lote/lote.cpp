#include "shell/lote/lote.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/expression/expresion.h"
#include "engine/integers/primos.h"
#include "platform/consola/caja_memoria.h"
#include "platform/consola/servicios_consola.h"
#include "shell/lote/ayuda.h"
#include "shell/lote/opciones.h"
#include "shell/lote/ordenes.h"
#include "shell/lote/vigilancia.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

constexpr int SalidaUso = 2;
constexpr int SalidaNoEscrita = 1;
// The largest input read; one byte more is refused before any operation runs.
constexpr std::size_t MaximoEntrada = std::size_t{16} << 20;
constexpr const char* MarcaOrden = "\xEF\xBB\xBF";  // UTF-8 byte-order mark

struct Ajustes {
  std::optional<int> cifras;
  std::optional<std::string> separador;
  std::optional<std::uint64_t> semilla;
  std::optional<LimiteLote> limite;
};

template <typename Entero>
bool LeeEntero(const std::string& texto, Entero& valor) {
  auto [p, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  return !texto.empty() && error == std::errc() && p == texto.data() + texto.size();
}

// Exactly one valid UTF-8 character.
bool UnCaracter(const std::string& texto) { return !texto.empty() && BytesCaracter(texto, 0) == texto.size(); }

// A decimal separator must not read as part of a number, a sign, a comment, a line end or a
// blank: punctuation only, and of the non-ASCII characters the Arabic decimal separator.
bool SeparadorAdmitido(const std::string& c) {
  if (c == "\xD9\xAB") return true;  // U+066B
  if (c.size() != 1) return false;
  const unsigned char b = static_cast<unsigned char>(c[0]);
  return b > 0x20 && b < 0x7F && !std::isalnum(b) && b != '+' && b != '-' && b != '\'';
}

// A character as a message quotes it; a control character by its code, "U+000A".
std::string CitaCaracter(const std::string& c) {
  char32_t codigo = static_cast<unsigned char>(c[0]);
  if (c.size() == 2) codigo = ((codigo & 0x1F) << 6) | (static_cast<unsigned char>(c[1]) & 0x3F);
  if (c.size() > 2 || (codigo >= 0x20 && codigo != 0x7F && (codigo < 0x80 || codigo >= 0xA0))) return "'" + c + "'";
  char texto[8];
  std::snprintf(texto, sizeof texto, "U+%04X", static_cast<unsigned>(codigo));
  return texto;
}

enum class Lectura { Leida, Ilegible, Excesiva };

// The whole content of a file, or of standard input for "-" or no name, up to MáximoEntrada.
Lectura LeeEntrada(const std::optional<std::string>& archivo, std::string& contenido) {
  int fd = 0;
  if (archivo && *archivo != "-") {
    fd = ::open(archivo->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Lectura::Ilegible;
  }
  Lectura lectura = Lectura::Leida;
  std::vector<char> bloque(65536);
  for (;;) {
    // One byte past the limit tells an oversized input without reading the rest of it.
    const std::size_t falta = MaximoEntrada + 1 - contenido.size();
    ssize_t n = ::read(fd, bloque.data(), std::min(bloque.size(), falta));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) lectura = Lectura::Ilegible;  // a folder, for instance
    if (n <= 0) break;
    contenido.append(bloque.data(), static_cast<std::size_t>(n));
    if (contenido.size() > MaximoEntrada) {
      lectura = Lectura::Excesiva;
      break;
    }
  }
  if (archivo && *archivo != "-") ::close(fd);
  if (contenido.compare(0, 3, MarcaOrden) == 0) contenido.erase(0, 3);
  return lectura;
}

// Flushes standard output; false when anything written to it was lost.
bool SalidaEscrita() {
  std::cout.flush();
  return !std::cout.fail();
}

// Failures of the expression commands get the workbench's report and exit status 1.
int ConTrampa(int (*ejecuta)(Calculo&, const std::vector<std::string>&), int cifras,
              const std::vector<std::string>& argumentos) {
  Calculo cal = CalculoConCifras(cifras);
  int estado = 1;
  try {
    estado = ejecuta(cal, argumentos);
  } catch (...) {
    const FalloTraducido fallo = TraduceFalloActual();
    MensajeErrorGeneral(fallo.codigo, fallo.descripcion);
  }
  return estado;
}

int EjecutaOperacion(TablaOperaciones operaciones, const std::string& nombre, int cifras,
                     const std::optional<std::string>& archivo, const std::optional<LimiteLote>& limite) {
  if (!BuscaOperacion(operaciones, nombre)) {
    ErrorLote("operación desconocida: " + nombre);
    return SalidaUso;
  }
  std::string contenido;
  switch (LeeEntrada(archivo, contenido)) {
    case Lectura::Leida: break;
    case Lectura::Ilegible:
      ErrorLote("no se puede leer el archivo " + archivo.value_or("-"));
      return SalidaUso;
    case Lectura::Excesiva:
      ErrorLote((archivo && *archivo != "-" ? "el archivo " + *archivo : std::string("la entrada estándar")) +
                " pasa de 16 MB, el máximo que se lee");
      return SalidaUso;
  }
  CajaMemoria caja(&std::cerr);
  caja.PonTexto(TextoDeEntrada(contenido));
  Mesa mesa;
  mesa.txtSalida = &caja;
  mesa.cal.CifrasRedondeo = static_cast<std::int16_t>(cifras);
  mesa.Primos = std::make_shared<const EstadoPrimos>(CargaPrimos(ServiciosActivos().CarpetaPrograma()));
  int estado = 0;
  std::string motivo;
  {
    VigilanciaLote vigilancia(nombre, limite);
    const bool cancelada = EjecutaInstrucciones(mesa, operaciones, nombre) == FinOperacion::Cancelada;
    if (cancelada || vigilancia.Interrumpida()) {
      estado = vigilancia.Estado();
      motivo = vigilancia.Motivo();
      // A stopped operation leaves no answer, not even one it finished before noticing.
      caja.PonTexto(TextoDeEntrada(contenido));
    }
  }
  std::cout << TextoDeSalida(caja.Texto()) << std::flush;
  if (estado != 0) std::cerr << motivo << '\n' << std::flush;
  return estado;
}

}  // namespace

// A quoted argument may hold line ends: the message stays on one line.
void ErrorLote(const std::string& texto) { std::cerr << "dorvalis-lote: " << EnUnaLinea(texto) << '\n' << std::flush; }

std::string TextoDeEntrada(const std::string& contenido) {
  std::string texto;
  std::string::size_type inicio = 0;
  while (inicio < contenido.size()) {
    auto p = contenido.find('\n', inicio);
    auto fin = p == std::string::npos ? contenido.size() : p;
    auto linea = contenido.substr(inicio, fin - inicio);
    if (p != std::string::npos && !linea.empty() && linea.back() == '\r') linea.pop_back();
    if (inicio > 0) texto += CRLF;
    texto += linea;
    if (p == std::string::npos) break;
    inicio = p + 1;
  }
  return texto;
}

std::string TextoDeSalida(const std::string& texto) {
  std::string salida;
  std::string::size_type inicio = 0;
  for (;;) {
    auto p = texto.find(CRLF, inicio);
    salida += texto.substr(inicio, p == std::string::npos ? std::string::npos : p - inicio);
    // A line that ends in CR ends with CR LF, so that reading it back keeps that CR.
    if (!salida.empty() && salida.back() == '\r') salida += '\r';
    salida += '\n';
    if (p == std::string::npos) break;
    inicio = p + 2;
  }
  return salida;
}

namespace {

int EjecutaOrdenes(const std::vector<std::string>& argumentos, TablaOperaciones operaciones) {
  ServiciosConsola servicios;
  FijaServicios(&servicios);
  struct Restaura {
    ~Restaura() { FijaServicios(nullptr); }
  } restaura;

  Ajustes ajustes;
  std::size_t i = 0;
  const OrdenLote* orden = nullptr;
  bool listar = false, ayuda = false;
  const auto muestra = [&ayuda](const std::string& texto) {
    std::cout << texto << std::flush;
    ayuda = true;
    return true;
  };
  std::vector<OpcionLote> opciones = {
      {"--help", false, [&](const std::string&) { return muestra(TextoAyudaLote()); }, true},
      {"-h", false, [&](const std::string&) { return muestra(TextoAyudaLote()); }, true},
      {"--version", false, [&](const std::string&) { return muestra(TextoVersionLote()); }, true},
      {"--operaciones", false, [&](const std::string&) { return listar = true; }, true},
      {"--cifras", true,
       [&](const std::string& valor) {
         int cifras = 0;
         if (!LeeEntero(valor, cifras) || cifras < 0 || cifras > 15) {
           ErrorLote("--cifras espera un número entero de 0 a 15: " + valor);
           return false;
         }
         ajustes.cifras = cifras;
         return true;
       }},
      {"--separador", true,
       [&](const std::string& valor) {
         if (!UnCaracter(valor)) {
           ErrorLote("--separador espera un carácter: " + valor);
           return false;
         }
         if (!SeparadorAdmitido(valor)) {
           ErrorLote("--separador espera un signo de puntuación que no sea +, - ni el apóstrofo: " +
                     CitaCaracter(valor));
           return false;
         }
         ajustes.separador = valor;
         return true;
       }},
      {"--limite", true,
       [&](const std::string& valor) {
         double segundos = 0;
         const auto [p, error] = std::from_chars(valor.data(), valor.data() + valor.size(), segundos);
         if (valor.empty() || error != std::errc() || p != valor.data() + valor.size() || !(segundos > 0) ||
             !std::isfinite(segundos)) {
           ErrorLote("--limite espera un número de segundos mayor que cero: " + valor);
           return false;
         }
         ajustes.limite = LimiteLote{segundos, valor};
         return true;
       }},
      {"--semilla", true,
       [&](const std::string& valor) {
         std::uint64_t semilla = 0;
         if (!LeeEntero(valor, semilla)) {
           ErrorLote("--semilla espera un número entero no negativo: " + valor);
           return false;
         }
         ajustes.semilla = semilla;
         return true;
       }},
  };
  // The other forms: each takes the arguments after it.
  for (const auto& o : OrdenesLote())
    opciones.push_back({o.opcion, false, [&orden, &o](const std::string&) { return orden = &o, true; }, true});
  if (!LeeOpciones(argumentos, i, opciones)) return SalidaUso;
  if (ayuda) return 0;
  std::vector<std::string> resto(argumentos.begin() + static_cast<std::ptrdiff_t>(i), argumentos.end());

  const int cifras = ajustes.cifras.value_or(8);
  if (ajustes.separador) servicios.FijaSeparador(*ajustes.separador);
  if (ajustes.semilla) servicios.Siembra(*ajustes.semilla);

  if (listar) {
    if (!resto.empty()) {
      ErrorLote("sobran argumentos: " + resto[0]);
      return SalidaUso;
    }
    for (const auto& fila : operaciones) std::cout << fila.nombre << '\n';
    return 0;
  }
  if (orden) {
    const int n = static_cast<int>(resto.size());
    if (n < orden->minimo) {
      ErrorLote(std::string("faltan argumentos de ") + orden->opcion);
      return SalidaUso;
    }
    if (orden->maximo >= 0 && n > orden->maximo) {
      ErrorLote("sobran argumentos: " + resto[static_cast<std::size_t>(orden->maximo)]);
      return SalidaUso;
    }
    return ConTrampa(orden->ejecuta, cifras, resto);
  }

  if (resto.empty()) {
    ErrorLote("falta el nombre de la operación");
    return SalidaUso;
  }
  if (resto.size() > 2) {
    ErrorLote("sobran argumentos: " + resto[2]);
    return SalidaUso;
  }
  std::optional<std::string> archivo;
  if (resto.size() == 2) archivo = resto[1];
  return EjecutaOperacion(operaciones, resto[0], cifras, archivo, ajustes.limite);
}

}  // namespace

int EjecutaLote(const std::vector<std::string>& argumentos, TablaOperaciones operaciones) {
  // Output that nobody reads any more (a pipe closed early) is output that could not be written:
  // status 1 and its line, instead of an end by SIGPIPE without a word.
  ::signal(SIGPIPE, SIG_IGN);
  const int estado = EjecutaOrdenes(argumentos, operaciones);
  if (SalidaEscrita()) return estado;
  ErrorLote("no se pudo escribir la salida estándar");
  return SalidaNoEscrita;
}

}  // namespace dorvalis
