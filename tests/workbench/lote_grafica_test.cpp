// dorvalis-lote --grafica below its golden cases: the SVG surface's paths and the atomic write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/numeros_escala.h"
#include "platform/svg/superficie_svg.h"
#include "shell/lote/grafica.h"

using namespace dorvalis;

namespace {

constexpr Color Negro{0, 0, 0}, Rojo{255, 0, 0};

// The path and line elements of a document, one a line.
std::string Trazos(const SuperficieSvg& s) {
  std::istringstream d(s.Documento());
  std::string linea, r;
  while (std::getline(d, linea))
    if (linea.rfind("<path", 0) == 0 || linea.rfind("<line", 0) == 0) r += linea + "\n";
  return r;
}

std::string Lee(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Carpeta {
  std::string ruta;
  Carpeta() {
    ruta = "/tmp/dorvalis-lote-XXXXXX";
    if (!::mkdtemp(ruta.data())) ruta.clear();
  }
  ~Carpeta() {
    std::error_code e;
    std::filesystem::remove_all(ruta, e);
  }
  long Entradas() const {
    return std::distance(std::filesystem::directory_iterator(ruta), std::filesystem::directory_iterator());
  }
};

}  // namespace

// 20 by 20 pixels: a logical unit is one pixel, the logical origin is pixel (10, 10).
TEST(SuperficieSvg, UnCaminoPorColorConPuntosYLineas) {
  SuperficieSvg s(20, 20);
  s.PonPunto(-10, 10, Negro);  // a dot alone
  s.PonPunto(0, 0, Negro);     // the start of a line
  s.LineaHasta(5, 5, Negro);
  s.LineaHasta(5, -5, Negro);
  s.PonPunto(1, 1, Rojo);  // another colour, another path
  s.Linea(-10, 0, 10, 0, Negro);
  EXPECT_EQ(Trazos(s),
            "<path fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" d=\"M0 0.5h1M10 10L15 5L15 15\"/>\n"
            "<path fill=\"none\" stroke=\"#ff0000\" stroke-width=\"1\" d=\"M11 9.5h1\"/>\n"
            "<line x1=\"0\" y1=\"10\" x2=\"20\" y2=\"10\" stroke=\"#000000\" stroke-width=\"1\"/>\n");
  s.Borra();
  EXPECT_EQ(Trazos(s), "");
}

// The grid goes under what follows it; its numbers, even those at the picture's edges, stay
// inside it.
TEST(SuperficieSvg, CuadriculaConSusNumerosDentroDelDibujo) {
  SuperficieSvg s(200, 100);
  Cuadricula c;
  c.verticales = {{-10, "-10"}, {0, ""}, {10, "10"}};
  c.horizontales = {{-10, "-5"}, {10, "5"}};
  s.PonCuadricula(c);
  s.Linea(-10, 0, 10, 0, Negro);
  const std::string d = s.Documento();
  EXPECT_LT(d.find("<line x1=\"100\" y1=\"0\" x2=\"100\" y2=\"100\"/>"), d.find("stroke=\"#000000\""));
  int numeros = 0;
  std::istringstream lineas(d);
  std::string linea;
  while (std::getline(lineas, linea)) {
    if (linea.rfind("<text x=", 0) != 0 || linea.find("font-size") != std::string::npos) continue;
    ++numeros;
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(linea.c_str(), "<text x=\"%lf\" y=\"%lf\"", &x, &y), 2) << linea;
    const std::string texto = linea.substr(linea.find('>') + 1, linea.find("</") - linea.find('>') - 1);
    EXPECT_GE(x, 0) << linea;
    EXPECT_LE(x + 0.6 * 8 * static_cast<double>(texto.size()), 200.01) << linea;
    EXPECT_GE(y - 8, 0) << linea;  // the letters' height above their baseline
    EXPECT_LE(y, 100) << linea;
  }
  EXPECT_EQ(numeros, 4);
  SuperficieSvg vacia(20, 20);
  vacia.PonCuadricula({});
  EXPECT_EQ(vacia.Documento().find("<g"), std::string::npos);
}

TEST(EscribeArchivoAtomico, ReemplazaConservandoLosPermisos) {
  Carpeta c;
  const std::string ruta = c.ruta + "/g.svg";
  std::ofstream(ruta) << "viejo";
  ASSERT_EQ(::chmod(ruta.c_str(), 0640), 0);
  std::string error;
  ASSERT_TRUE(EscribeArchivoAtomico(ruta, "nuevo", error)) << error;
  EXPECT_EQ(Lee(ruta), "nuevo");
  struct stat datos{};
  ASSERT_EQ(::stat(ruta.c_str(), &datos), 0);
  EXPECT_EQ(datos.st_mode & 07777, 0640u);
  EXPECT_EQ(c.Entradas(), 1);  // no temporary file left
}

TEST(EscribeArchivoAtomico, UnEnlaceSigueSiendoEnlace) {
  Carpeta c;
  const std::string destino = c.ruta + "/real.svg", enlace = c.ruta + "/enlace.svg";
  std::ofstream(destino) << "viejo";
  ASSERT_EQ(::symlink(destino.c_str(), enlace.c_str()), 0);
  std::string error;
  ASSERT_TRUE(EscribeArchivoAtomico(enlace, "nuevo", error)) << error;
  EXPECT_EQ(Lee(destino), "nuevo");
  struct stat datos{};
  ASSERT_EQ(::lstat(enlace.c_str(), &datos), 0);
  EXPECT_TRUE(S_ISLNK(datos.st_mode));
}

// A write to a pipe or a device must never swap it for a file, not even as root.
TEST(EscribeArchivoAtomico, NoReemplazaLoQueNoEsUnArchivo) {
  Carpeta c;
  const std::string tuberia = c.ruta + "/tubo", carpeta = c.ruta + "/dentro";
  ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(EscribeArchivoAtomico(tuberia, "x", error));
  EXPECT_EQ(error, "no es un archivo normal");
  struct stat datos{};
  ASSERT_EQ(::lstat(tuberia.c_str(), &datos), 0);
  EXPECT_TRUE(S_ISFIFO(datos.st_mode));
  EXPECT_EQ(c.Entradas(), 1);
  ASSERT_EQ(::mkdir(carpeta.c_str(), 0700), 0);
  EXPECT_FALSE(EscribeArchivoAtomico(carpeta, "x", error));
  EXPECT_EQ(error, "hay una carpeta con ese nombre");
}

// Regression: 32 767 steps, which the help offered, need a point more than the 16-bit point
// counter holds and always failed with error 6. The largest count the option takes now draws.
TEST(OrdenGrafica, ElMayorNumeroDePasosDibuja) {
  Calculo cal;
  Carpeta carpeta;
  ASSERT_FALSE(carpeta.ruta.empty());
  const std::string salida = carpeta.ruta + "/g.svg";
  EXPECT_EQ(OrdenGrafica(cal, {salida, "--pasos", "32766", "X"}), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(salida));
  EXPECT_EQ(OrdenGrafica(cal, {carpeta.ruta + "/h.svg", "--pasos", "32767", "X"}), 2);
  EXPECT_EQ(carpeta.Entradas(), 1);
}

// --cuadricula draws the grid and its numbers as "Mostrar cuadrícula y escala" does; without it
// the drawing has neither.
TEST(OrdenGrafica, LaCuadriculaDibujaLaEscala) {
  Calculo cal;
  Carpeta carpeta;
  ASSERT_FALSE(carpeta.ruta.empty());
  const std::string con = carpeta.ruta + "/con.svg", sin = carpeta.ruta + "/sin.svg";
  ASSERT_EQ(OrdenGrafica(cal, {con, "--cuadricula", "X"}), 0);
  ASSERT_EQ(OrdenGrafica(cal, {sin, "X"}), 0);
  const std::string conCuadricula = Lee(con), sinCuadricula = Lee(sin);
  EXPECT_NE(conCuadricula.find("stroke=\"#dcdcdc\""), std::string::npos);
  EXPECT_NE(conCuadricula.find(">-8</text>"), std::string::npos);
  EXPECT_EQ(sinCuadricula.find("stroke=\"#dcdcdc\""), std::string::npos);
  EXPECT_EQ(sinCuadricula.find(">-8</text>"), std::string::npos);
}

// The numbers of an SVG with the grid keep inside the picture and clear of the captions and of
// each other, whatever the window and the size; with room every number is there, the ends of the
// axes included.
TEST(OrdenGrafica, LosNumerosDeLaEscalaNoTapanLosRotulosNiSalenDelDibujo) {
  struct Caso {
    const char* ventana;
    const char* tamano;
    std::size_t minimo;  // numbers at least
  };
  const Caso casos[] = {
      {"-10,10,-10,10", "420x320", 20}, {"-10,10,-10,10", "200x120", 20}, {"0,20,0,10", "420x320", 20},
      {"-30,-10,5,6", "420x320", 21},   {"999999,1000001,-0.001,0.001", "300x180", 14},
      {"-3,17,-1e-7,1e-7", "420x320", 18},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.ventana) + " " + caso.tamano);
    Calculo cal;
    Carpeta carpeta;
    ASSERT_FALSE(carpeta.ruta.empty());
    const std::string ruta = carpeta.ruta + "/g.svg";
    ASSERT_EQ(OrdenGrafica(cal, {ruta, "--cuadricula", "--ventana", caso.ventana, "--tamaño", caso.tamano, "X"}), 0);
    double ancho = 0, alto = 0;
    ASSERT_EQ(std::sscanf(caso.tamano, "%lfx%lf", &ancho, &alto), 2);
    std::vector<Rectangulo> rotulos;
    std::vector<std::pair<std::string, Rectangulo>> numeros;
    std::istringstream lineas(Lee(ruta));
    bool enNumeros = false;
    for (std::string linea; std::getline(lineas, linea);) {
      Rectangulo r;
      if (std::sscanf(linea.c_str(), "<rect x=\"%lf\" y=\"%lf\" width=\"%lf\" height=\"%lf\"", &r.x, &r.y, &r.ancho, &r.alto) == 4)
        rotulos.push_back(r);
      if (linea.rfind("<g font-family", 0) == 0) enNumeros = true;
      if (linea == "</g>") enNumeros = false;
      if (!enNumeros || std::sscanf(linea.c_str(), "<text x=\"%lf\" y=\"%lf\"", &r.x, &r.y) != 2) continue;
      const std::string texto = linea.substr(linea.find('>') + 1, linea.find("</") - linea.find('>') - 1);
      // Eight-pixel letters above the baseline in lines of 9.6, each 0.6 of the size wide.
      r.ancho = 4.8 * static_cast<double>(texto.size());
      r.y -= 8;
      r.alto = 9.6;
      numeros.emplace_back(texto, r);
    }
    EXPECT_EQ(rotulos.size(), 4u);
    EXPECT_GE(numeros.size(), caso.minimo);
    for (std::size_t i = 0; i < numeros.size(); ++i) {
      const auto& [texto, caja] = numeros[i];
      EXPECT_TRUE(caja.Dentro({0, 0, ancho, alto})) << texto;
      for (const Rectangulo& rotulo : rotulos) EXPECT_FALSE(caja.Corta(rotulo)) << texto;
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(caja.Corta(numeros[j].second)) << texto << " / " << numeros[j].first;
    }
  }
}

// A number in the way of a box moves along its line, to the nearer free side; one with no free
// place near its axis is left out; one past the frame's end is brought back inside, a gap from the
// edge; one over a number already placed takes the other side of the axis.
TEST(ColocaNumeros, SeApartanPorSuLinea) {
  const Rectangulo marco{0, 0, 200, 100};  // the X axis at y 50, the Y axis at x 100
  const auto ancho = [](const std::string& texto) { return 6.0 * static_cast<double>(texto.size()); };
  constexpr double alto = 10;  // a gap of 2.5 from the axis and the line
  struct Caso {
    const char* nombre;
    Cuadricula cuadricula;
    std::vector<Rectangulo> ocupadas;
    std::vector<Rectangulo> esperadas;
  };
  Cuadricula x5, y5, x10, juntos;
  x5.verticales = {{5, "5"}};
  y5.horizontales = {{5, "5"}};
  x10.verticales = {{10, "10"}};
  juntos.verticales = {{1, "123456"}, {2, "7"}};
  const Caso casos[] = {
      {"libre", x5, {}, {{152.5, 52.5, 6, 10}}},
      {"sobre una caja, al lado libre más cercano", x5, {{140, 45, 30, 25}}, {{152.5, 32.5, 6, 10}}},
      {"toda la columna ocupada", x5, {{140, 0, 30, 100}}, {}},
      {"libre pero lejos del eje", x5, {{140, 15, 30, 85}}, {}},
      {"número del eje Y junto a una caja", y5, {{95, 0, 20, 20}}, {{86.5, 12.5, 6, 10}}},
      {"en el extremo, a un hueco del borde", x10, {}, {{185.5, 52.5, 12, 10}}},
      {"sobre otro número", juntos, {}, {{112.5, 52.5, 36, 10}, {122.5, 37.5, 6, 10}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const std::vector<NumeroColocado> numeros = ColocaNumeros(caso.cuadricula, marco, ancho, alto, caso.ocupadas);
    ASSERT_EQ(numeros.size(), caso.esperadas.size());
    for (std::size_t k = 0; k < numeros.size(); ++k) {
      EXPECT_DOUBLE_EQ(numeros[k].caja.x, caso.esperadas[k].x);
      EXPECT_DOUBLE_EQ(numeros[k].caja.y, caso.esperadas[k].y);
      EXPECT_DOUBLE_EQ(numeros[k].caja.ancho, caso.esperadas[k].ancho);
    }
  }
}

// Marked points close together: each caption takes the first free side of its ring, and one with
// no free side is left out rather than drawn over another.
TEST(ColocaRotuloPunto, NoSeTapanEntreSi) {
  const Rectangulo limites{0, 0, 200, 100};
  std::vector<Rectangulo> ocupados;
  const struct {
    const char* nombre;
    double x, y;
    std::optional<Rectangulo> esperado;
  } casos[] = {
      {"arriba a la derecha", 50, 50, Rectangulo{56, 36, 40, 10}},
      {"junto al borde derecho: a la izquierda", 160, 50, Rectangulo{114, 36, 40, 10}},
      {"arriba sin sitio: debajo a la derecha", 80, 50, Rectangulo{86, 54, 40, 10}},
      {"otra vez: debajo a la izquierda", 80, 50, Rectangulo{34, 54, 40, 10}},
      {"sin ningún sitio libre: fuera", 80, 50, std::nullopt},
      {"junto al borde de arriba: debajo", 20, 5, Rectangulo{26, 9, 40, 10}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const auto sitio = ColocaRotuloPunto(caso.x, caso.y, 4, 40, 10, limites, ocupados);
    ASSERT_EQ(sitio.has_value(), caso.esperado.has_value());
    if (!sitio) continue;
    EXPECT_DOUBLE_EQ(sitio->x, caso.esperado->x);
    EXPECT_DOUBLE_EQ(sitio->y, caso.esperado->y);
  }
  for (std::size_t i = 0; i < ocupados.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(ocupados[i].Corta(ocupados[j]));
}
