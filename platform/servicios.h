// What Dorvalis needs from the platform, as plain C++ interfaces.
//
// The engine, the workbench and the graph logic call only these; the desktop program plugs in
// the Qt adapters, dorvalis-lote the console ones and the tests a recording fake.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/avance.h"

namespace dorvalis {

// The four message boxes. Every box is modal and titled with the application's title.
enum class ClaseMensaje {
  Aviso,       // exclamation icon, OK: data that does not fit
  Error,       // critical-stop icon, OK: failure reports
  Mensaje,     // no icon, OK
  Reintentar,  // critical-stop icon, Retry and Cancel: printing failures
};

enum class Respuesta { Aceptar, Reintentar, Cancelar };

inline constexpr const char* TituloAplicacion = "Dorvalis";

// A text box as the program sees it. Positions and lengths count characters (not bytes),
// the selection start counts from 0, and multi-line boxes separate lines with CR LF.
class CajaTexto {
 public:
  virtual ~CajaTexto() = default;
  virtual std::string Texto() const = 0;
  virtual void PonTexto(const std::string& texto) = 0;
  virtual int InicioSeleccion() const = 0;
  virtual int LongitudSeleccion() const = 0;
  virtual void Selecciona(int inicio, int longitud) = 0;
  virtual void Enfoca() = 0;
  virtual bool Bloqueada() const = 0;
  virtual void PonBloqueada(bool bloqueada) = 0;
};

// A scroll bar as the graph sees it. Setting a different value raises the bar's change
// notification, as a user's move does.
class BarraDesplazamiento {
 public:
  virtual ~BarraDesplazamiento() = default;
  virtual int Valor() const = 0;
  virtual void PonValor(int valor) = 0;
};

// Uniform pseudo-random numbers on [0, 1), seeded once.
class GeneradorUniforme {
 public:
  explicit GeneradorUniforme(std::uint64_t semilla = 1) : motor_(semilla) {}
  void Siembra(std::uint64_t semilla) { motor_.seed(semilla); }
  double Siguiente() {
    // 53 random bits scaled by 2^-53: never 1.0, unlike generate_canonical on some libraries.
    return static_cast<double>(motor_() >> 11) * 0x1.0p-53;
  }

 private:
  std::mt19937_64 motor_;
};

// A colour as red, green, blue.
struct Color {
  std::uint8_t Rojo = 0, Verde = 0, Azul = 0;
  bool operator==(const Color&) const = default;
};

// The line shapes of the screen surface: the two axes and the point cursor.
enum class Forma { EjeX, EjeY, Cursor };

// The scale under the curves: light lines at round values, numbered beside the axes. Positions
// are logical; the numbers come written as the user reads them (empty: a line without number).
struct MarcaCuadricula {
  double posicion = 0;
  std::string texto;
};
// A text whose top left corner is at a logical point.
struct TextoEn {
  double x = 0, y = 0;
  std::string texto;
};
struct Cuadricula {
  std::vector<MarcaCuadricula> verticales;    // at x, numbered along the X axis
  std::vector<MarcaCuadricula> horizontales;  // at y, numbered along the Y axis
  // Logical y of the X axis and x of the Y axis, brought inside the frame when out of view.
  double ejeX = 0, ejeY = 0;
  // What else is written on the graph, which the numbers keep clear of: the caption at the
  // middle of each edge, by Borde (the screen and the pictures), and texts at logical points (the
  // printed page).
  std::array<std::string, 4> rotulos;
  std::vector<TextoEn> textos;
  bool Vacia() const { return verticales.empty() && horizontales.empty(); }
};
// The edges of the graph, where the screen shows its captions "-X", "+X", "+Y", "-Y".
enum class Borde { Izquierdo, Derecho, Superior, Inferior };
// The pen of the curves: the functions' own, a thinner one (the function a result is about),
// dashed (first derivatives and a derivative found) or dotted (second derivatives).
enum class Pluma { Normal, Fina, Discontinua, Punteada };
// A logical point of an outline.
struct PuntoLogico {
  double x = 0, y = 0;
};

// Where the graph is drawn: the screen viewer or a printer page. Coordinates are logical
// (-10..10 on the screen, y upwards); mapping them to pixels is the surface's own business.
class SuperficieDibujo {
 public:
  virtual ~SuperficieDibujo() = default;
  // Clears what was drawn; the line shapes stay. A printer page ignores it.
  virtual void Borra() = 0;
  // One pixel at (x, y); the pen moves there.
  virtual void PonPunto(double x, double y, Color color) = 0;
  // A line from the pen position to (x, y); the pen moves there.
  virtual void LineaHasta(double x, double y, Color color) = 0;
  // A line between two points; the pen ends at the second.
  virtual void Linea(double x1, double y1, double x2, double y2, Color color) {
    PonPunto(x1, y1, color);
    LineaHasta(x2, y2, color);
  }
  // Places a line shape by its two end points; surfaces without shapes ignore it.
  virtual void MueveForma(Forma, double, double, double, double) {}
  // The scale under what is drawn; an empty one removes it. Surfaces without a scale ignore it.
  virtual void PonCuadricula(const Cuadricula&) {}
  // A caption in black on white at the middle of an edge, as the screen shows them; surfaces
  // without captions ignore it.
  virtual void RotuloBorde(Borde, const std::string&) {}
  // The pen of the dots and lines from the pen position that follow, until the next change.
  // Surfaces with one pen ignore it.
  virtual void PonPluma(Pluma) {}
  // A region in a light, see-through tint of the colour, bounded by the outline; surfaces that
  // cannot fill ignore it.
  virtual void Sombrea(const std::vector<PuntoLogico>&, Color) {}
  // A point a result names: a small ring at (x, y) and its caption beside it. A plain dot where
  // the surface has neither.
  virtual void MarcaPunto(double x, double y, const std::string&, Color color) { PonPunto(x, y, color); }
};

// The system printer: its print dialog, then one document drawn in a user scale. A printer
// that fails throws the program's run-time failure with a description for the user.
class Impresora : public SuperficieDibujo {
 public:
  // The print dialog, without selection or page numbers, with printing to a file. False: cancelled.
  virtual bool MuestraDialogo() = 0;
  // Logical frame of the page: left edge, top edge, width and height (negative: y upwards).
  // Without one, the page counts in device units from its top left corner.
  virtual void PonEscala(double izquierda, double arriba, double ancho, double alto) = 0;
  virtual void PonFuente(const std::string& nombre, int puntos) = 0;
  virtual void PonColorTexto(Color color) = 0;
  // Where the top left corner of the next printed line goes.
  virtual void PonPosicionTexto(double x, double y) = 0;
  // Writes one line at the text position, then moves it to the left edge one line lower
  // (onto a new page when the line would not fit).
  virtual void ImprimeLinea(const std::string& texto) = 0;
  // Sends the document to the printer; an empty document is still one page.
  virtual void TerminaDocumento() = 0;
  // Drops a document left half done by a failure; nothing of it is printed.
  virtual void AbandonaDocumento() = 0;
  // Width of a line in the current font, as a share of the printable width (1: edge to edge).
  virtual double AnchoTexto(const std::string&) { return 0; }
  // Drawing (not text) is kept inside the rectangle from (x1, y1) to (x2, y2) of the current
  // scale until QuitaRecorte.
  virtual void Recorta(double, double, double, double) {}
  virtual void QuitaRecorte() {}
  // A printed page is never cleared.
  void Borra() override {}
};

class Servicios {
 public:
  virtual ~Servicios() = default;

  // Shows a modal box and waits until it is closed; the text may hold CR LF line breaks.
  virtual Respuesta Muestra(ClaseMensaje clase, const std::string& texto) = 0;
  virtual void Pitido() = 0;

  // Waits without spinning, the calling thread blocked.
  virtual void Espera(double segundos);
  // Calls luego once that many seconds have passed: here, after Espera. The desktop adapter
  // returns at once and calls it from the window's event loop, which goes on meanwhile.
  virtual void Tras(double segundos, std::function<void()> luego);
  // Folder of the running program, without the final slash.
  virtual std::string CarpetaPrograma();
  // The regional decimal separator (UTF-8), "." where the platform offers none.
  virtual std::string SeparadorDecimal();

  double Aleatorio() { return generador_.Siguiente(); }
  void Siembra(std::uint64_t semilla) { generador_.Siembra(semilla); }
  // The generator itself, for a worker that draws from a copy and hands the copy back.
  GeneradorUniforme& Generador() { return generador_; }
  // A seed from the clock, for programs started without one.
  static std::uint64_t SemillaDelReloj();

 private:
  GeneradorUniforme generador_{SemillaDelReloj()};
};

// The services in use. Until a program installs its own, a silent set answers (messages are
// dropped and answered Cancel), so the engine never calls through a null pointer.
Servicios& ServiciosActivos();
void FijaServicios(Servicios* servicios);
// Services for the calling thread only (an operation's worker); null gives it back the common ones.
void FijaServiciosDelHilo(Servicios* servicios);

// What a check of user data found wrong: the messages to show, in order, each with its kind.
// The engine's checks return them and show nothing; the loaders, the graph and dorvalis-lote
// show them (and select the data line they are about).
struct Diagnostico {
  ClaseMensaje Clase = ClaseMensaje::Aviso;
  std::string Texto;
  // The character the message is about, counted from 1 in the text as the caller handed it in
  // (before any rewriting of the check); 0 when it is about no one character.
  int Posicion = 0;
  bool operator==(const Diagnostico&) const = default;
};
using Diagnosticos = std::vector<Diagnostico>;
inline void MuestraDiagnosticos(const Diagnosticos& diagnosticos) {
  for (const Diagnostico& d : diagnosticos) ServiciosActivos().Muestra(d.Clase, d.Texto);
}

// Short forms for the boxes the program shows.
inline void Aviso(const std::string& texto) { ServiciosActivos().Muestra(ClaseMensaje::Aviso, texto); }
inline void MensajeError(const std::string& texto) { ServiciosActivos().Muestra(ClaseMensaje::Error, texto); }
inline void MensajeSimple(const std::string& texto) { ServiciosActivos().Muestra(ClaseMensaje::Mensaje, texto); }
inline Respuesta PreguntaReintentar(const std::string& texto) {
  return ServiciosActivos().Muestra(ClaseMensaje::Reintentar, texto);
}

}  // namespace dorvalis
