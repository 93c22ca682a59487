// Runs one golden fixture through a dorvalis-lote program and compares what it writes.
//
//   corredor_golden PROGRAM FIXTURE
//
// The fixture format is described in README.md of this folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lineas = std::vector<std::string>;

// A line opens a section only when it is "# " followed by exactly one of these names; any other
// line, even one that starts with "# ", is content. A name added here therefore changes how
// fixtures already holding such a line are read.
const std::set<std::string> Secciones = {"operación", "opciones", "argumentos", "texto", "resultado",
                                         "mensajes", "estado", "previo", "archivo"};

// The argument text that stands for an output file of the program, in a folder of its own.
const std::string MarcaSalida = "{salida}";

// Presence and content are separate: a section with a heading and no lines makes Tiene true and
// Seccion empty. An empty "previo" thus still means a file of zero bytes before the run.
struct Fijacion {
  std::map<std::string, Lineas> secciones;
  bool Tiene(const std::string& s) const { return secciones.count(s) > 0; }
  const Lineas& Seccion(const std::string& s) const {
    // One shared empty list lets a missing section be returned by reference, so callers can loop
    // over it or join it without asking Tiene first.
    static const Lineas vacia;
    auto i = secciones.find(s);
    return i == secciones.end() ? vacia : i->second;
  }
};

// Bytes are kept as they are, and contenido keeps its old value when the file can't be opened.
bool Lee(const std::string& ruta, std::string& contenido) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  contenido = s.str();
  return true;
}

// Lines of a file; its final line end adds no empty line.
Lineas Divide(const std::string& contenido) {
  Lineas lineas;
  std::string::size_type inicio = 0;
  while (inicio < contenido.size()) {
    auto p = contenido.find('\n', inicio);
    // Text after the last line end still counts as a line, so "a" and "a\n" both give one line,
    // while "a\n\nb" gives three.
    if (p == std::string::npos) {
      lineas.push_back(contenido.substr(inicio));
      break;
    }
    lineas.push_back(contenido.substr(inicio, p - inicio));
    inicio = p + 1;
  }
  return lineas;
}

// Every line gets a line end, the last one too, so a fixture can't describe output that lacks the
// final one. No lines give "", one empty line gives "\n".
std::string Junta(const Lineas& lineas) {
  std::string r;
  for (const auto& l : lineas) r += l + "\n";
  return r;
}

bool LeeFijacion(const std::string& ruta, Fijacion& fijacion, std::string& error) {
  std::string contenido;
  if (!Lee(ruta, contenido)) {
    error = "no se puede leer " + ruta;
    return false;
  }
  Lineas* actual = nullptr;  // lines before the first section describe the case
  for (const auto& linea : Divide(contenido)) {
    if (linea.rfind("# ", 0) == 0 && Secciones.count(linea.substr(2))) {
      const std::string nombre = linea.substr(2);
      if (fijacion.Tiene(nombre)) {
        error = "sección repetida: " + linea;
        return false;
      }
      // The heading creates the entry even if no line follows. The pointer stays good while later
      // sections are added, because a map doesn't move its elements.
      actual = &fijacion.secciones[nombre];
      continue;
    }
    if (actual) actual->push_back(linea);
  }
  // main takes element 0 of this section without looking at its size.
  if (fijacion.Tiene("operación") && fijacion.Seccion("operación").size() != 1) {
    error = "# operación lleva exactamente una línea";
    return false;
  }
  return true;
}

// mkstemp creates the file and writes the real name over the X's in plantilla; the caller removes
// the file. Failures end with 2, the status main uses for a case it can't run.
std::string ArchivoTemporal(const std::string& contenido) {
  const char* tmp = std::getenv("TMPDIR");
  std::string plantilla = std::string(tmp && *tmp ? tmp : "/tmp") + "/dorvalis-golden-XXXXXX";
  int fd = ::mkstemp(plantilla.data());
  if (fd < 0) {
    std::perror("mkstemp");
    std::exit(2);
  }
  std::size_t hecho = 0;
  // write may take fewer bytes than asked, so it continues from what is done.
  while (hecho < contenido.size()) {
    ssize_t n = ::write(fd, contenido.data() + hecho, contenido.size() - hecho);
    if (n <= 0) {
      std::perror("write");
      std::exit(2);
    }
    hecho += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return plantilla;
}

// The search resumes after the inserted text, so a replacement that contains de isn't replaced
// again. de must not be empty, since an empty text is found at every position.
void Reemplaza(std::string& texto, const std::string& de, const std::string& a) {
  for (auto p = texto.find(de); p != std::string::npos; p = texto.find(de, p + a.size())) texto.replace(p, de.size(), a);
}

bool Escribe(const std::string& ruta, const std::string& contenido) {
  std::ofstream f(ruta, std::ios::binary);
  f << contenido;
  return static_cast<bool>(f);
}

// The names in a folder, "." and ".." left out.
std::set<std::string> Nombres(const std::string& carpeta) {
  std::set<std::string> nombres;
  if (DIR* d = ::opendir(carpeta.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") nombres.insert(n);
    }
    ::closedir(d);
  }
  return nombres;
}

// Runs the program with the given standard input; collects its output, errors and status.
int Ejecuta(const std::vector<std::string>& argumentos, const std::string& entrada, std::string& salida,
            std::string& errores) {
  // Files instead of pipes let the program write any amount before it is read, with no risk of
  // both sides waiting on a full pipe. They exist before the fork, so the child opens them without
  // O_CREAT.
  const std::string fEntrada = ArchivoTemporal(entrada), fSalida = ArchivoTemporal(""),
                    fErrores = ArchivoTemporal("");
  pid_t hijo = ::fork();
  if (hijo < 0) {
    std::perror("fork");
    std::exit(2);
  }
  if (hijo == 0) {
    int e = ::open(fEntrada.c_str(), O_RDONLY), s = ::open(fSalida.c_str(), O_WRONLY | O_TRUNC),
        r = ::open(fErrores.c_str(), O_WRONLY | O_TRUNC);
    // _exit skips the buffers and exit handlers copied from the parent. A failed execv below gives
    // the same 127.
    if (e < 0 || s < 0 || r < 0) ::_exit(127);
    ::dup2(e, 0);
    ::dup2(s, 1);
    ::dup2(r, 2);
    std::vector<char*> argv;
    for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int estado = 0;
  // A wait interrupted by a signal returns -1 and is repeated; the output files are complete only
  // once the child has ended.
  while (::waitpid(hijo, &estado, 0) < 0) {
  }
  Lee(fSalida, salida);
  Lee(fErrores, errores);
  for (const auto& f : {fEntrada, fSalida, fErrores}) ::unlink(f.c_str());
  if (WIFEXITED(estado)) return WEXITSTATUS(estado);
  // A death by signal 11 becomes 139, which a fixture can expect under "# estado".
  return 128 + (WIFSIGNALED(estado) ? WTERMSIG(estado) : 0);
}

// Each line between bars, so that spaces and empty lines show.
void Muestra(const char* titulo, const std::string& texto) {
  std::cout << titulo << ":\n";
  for (const auto& l : Divide(texto)) std::cout << "  |" << l << "|\n";
  // Divide hides a missing final line end, so without this note two texts differing only there
  // would look the same.
  if (!texto.empty() && texto.back() != '\n') std::cout << "  (sin salto de línea final)\n";
}

}  // namespace

// Returns 0 when everything matches, 1 on a difference and 2 when the case can't be set up.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "uso: corredor_golden PROGRAMA FIJACIÓN\n";
    return 2;
  }
  Fijacion fijacion;
  std::string error;
  if (!LeeFijacion(argv[2], fijacion, error)) {
    std::cerr << argv[2] << ": " << error << "\n";
    return 2;
  }

  // A fixed seed and separator unless the fixture gives its own (later options win).
  std::vector<std::string> argumentos = {argv[1], "--semilla", "1", "--separador", "."};
  // Options are split at spaces, while each line of "argumentos" below stays one argument: "a b"
  // gives two here and one there.
  for (const auto& l : fijacion.Seccion("opciones")) {
    std::istringstream palabras(l);
    std::string p;
    while (palabras >> p) argumentos.push_back(p);
  }
  for (const auto& l : fijacion.Seccion("argumentos")) argumentos.push_back(l);
  if (fijacion.Tiene("operación")) argumentos.push_back(fijacion.Seccion("operación")[0]);

  // An output file lives alone in a new folder, so that anything else the program leaves there shows.
  std::string carpeta, salidaArchivo;
  const bool conArchivo = fijacion.Tiene("archivo") || fijacion.Tiene("previo");
  bool usaMarca = false;
  // The marker alone is enough to create the folder: with neither "archivo" nor "previo", the run
  // must then leave no file.
  for (const auto& a : argumentos) usaMarca = usaMarca || a.find(MarcaSalida) != std::string::npos;
  if (usaMarca || conArchivo) {
    const char* tmp = std::getenv("TMPDIR");
    carpeta = std::string(tmp && *tmp ? tmp : "/tmp") + "/dorvalis-golden-XXXXXX";
    if (!::mkdtemp(carpeta.data())) {
      std::perror("mkdtemp");
      return 2;
    }
    salidaArchivo = carpeta + "/salida.svg";
    for (auto& a : argumentos) Reemplaza(a, MarcaSalida, salidaArchivo);
    if (fijacion.Tiene("previo") && !Escribe(salidaArchivo, Junta(fijacion.Seccion("previo")))) {
      std::cerr << "no se puede escribir " << salidaArchivo << "\n";
      return 2;
    }
  }
  std::string archivoEsperado;
  if (fijacion.Tiene("archivo")) {
    const auto& a = fijacion.Seccion("archivo");
    std::string ruta = argv[2];
    // Keeps the fixture's folder: "casos/uno" gives "casos/". Without a slash, npos + 1 wraps to 0
    // and the name is taken from the current folder.
    ruta = ruta.substr(0, ruta.find_last_of('/') + 1) + (a.empty() ? "" : a[0]);
    if (a.size() != 1 || !Lee(ruta, archivoEsperado)) {
      std::cerr << argv[2] << ": # archivo lleva el nombre de un archivo junto a la fijación\n";
      return 2;
    }
  }

  int esperado = 0;
  if (fijacion.Tiene("estado")) {
    const auto& e = fijacion.Seccion("estado");
    // The size is tested first because e[0] needs a line. Allowing digits alone keeps out signs
    // and spaces.
    if (e.size() != 1 || e[0].empty() || e[0].find_first_not_of("0123456789") != std::string::npos) {
      std::cerr << argv[2] << ": # estado lleva un número\n";
      return 2;
    }
    esperado = std::atoi(e[0].c_str());
  }

  std::string salida, errores;
  const int estado = Ejecuta(argumentos, Junta(fijacion.Seccion("texto")), salida, errores);
  // The folder's name changes on each run, so messages get the marker back before they are
  // compared with the fixture.
  if (!salidaArchivo.empty()) Reemplaza(errores, salidaArchivo, MarcaSalida);
  // A missing "resultado" or "mensajes" section demands an empty stream, not an unchecked one.
  const std::string salidaEsperada = Junta(fijacion.Seccion("resultado"));
  const std::string erroresEsperados = Junta(fijacion.Seccion("mensajes"));

  // Differences are collected instead of ending the run, so all are shown and the folder is still
  // cleaned up below.
  bool bien = true;
  if (salida != salidaEsperada) {
    bien = false;
    Muestra("resultado esperado", salidaEsperada);
    Muestra("resultado obtenido", salida);
  }
  if (errores != erroresEsperados) {
    bien = false;
    Muestra("mensajes esperados", erroresEsperados);
    Muestra("mensajes obtenidos", errores);
  }
  if (estado != esperado) {
    bien = false;
    std::cout << "estado esperado " << esperado << ", obtenido " << estado << "\n";
  }
  if (!carpeta.empty()) {
    // The expected file, else the previous one untouched, else none at all.
    std::string obtenido;
    const bool existe = Lee(salidaArchivo, obtenido);
    if (fijacion.Tiene("archivo") || fijacion.Tiene("previo")) {
      const std::string esperadoArchivo =
          fijacion.Tiene("archivo") ? archivoEsperado : Junta(fijacion.Seccion("previo"));
      // existe is tested on its own because a missing file leaves obtenido empty, which would
      // match an expected empty file.
      if (!existe || obtenido != esperadoArchivo) {
        bien = false;
        Muestra("archivo esperado", esperadoArchivo);
        Muestra(existe ? "archivo obtenido" : "archivo obtenido (no existe)", obtenido);
      }
    } else if (existe) {
      bien = false;
      Muestra("no se esperaba archivo; obtenido", obtenido);
    }
    auto quedan = Nombres(carpeta);
    // This must be the same name as in salidaArchivo, or the output itself would be reported as
    // left over.
    quedan.erase("salida.svg");
    for (const auto& n : quedan) {
      bien = false;
      std::cout << "archivo de más en la carpeta de salida: " << n << "\n";
      ::unlink((carpeta + "/" + n).c_str());
    }
    ::unlink(salidaArchivo.c_str());
    ::rmdir(carpeta.c_str());
  }
  if (!bien) {
    std::cout << "orden:";
    for (const auto& a : argumentos) std::cout << " '" << a << "'";
    std::cout << "\n";
  }
  return bien ? 0 : 1;
}
