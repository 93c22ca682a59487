/*
 * Hands the text box calls, messages and beeps to the window's thread through EnHiloDe, which
 * blocks the worker until the result is back. Espera instead sleeps on the calling thread. The
 * window's thread must keep its event loop running meanwhile: if it blocked waiting for the
 * worker, neither would go on.
 */
#include "platform/qt/delegados_qt.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace dorvalis {

std::string CajaDelegada::Texto() const {
  return EnHiloDe(contexto_, [this] { return caja_.Texto(); });
}
void CajaDelegada::PonTexto(const std::string& texto) {
  EnHiloDe(contexto_, [&] { caja_.PonTexto(texto); });
}
int CajaDelegada::InicioSeleccion() const {
  return EnHiloDe(contexto_, [this] { return caja_.InicioSeleccion(); });
}
int CajaDelegada::LongitudSeleccion() const {
  return EnHiloDe(contexto_, [this] { return caja_.LongitudSeleccion(); });
}
void CajaDelegada::Selecciona(int inicio, int longitud) {
  EnHiloDe(contexto_, [&] { caja_.Selecciona(inicio, longitud); });
}
void CajaDelegada::Enfoca() {
  EnHiloDe(contexto_, [this] { caja_.Enfoca(); });
}
bool CajaDelegada::Bloqueada() const {
  return EnHiloDe(contexto_, [this] { return caja_.Bloqueada(); });
}
void CajaDelegada::PonBloqueada(bool bloqueada) {
  EnHiloDe(contexto_, [&] { caja_.PonBloqueada(bloqueada); });
}

ServiciosDelegados::ServiciosDelegados(Servicios& ventana, QObject* contexto)
    : ventana_(ventana),
      contexto_(contexto),
      carpeta_(ventana.CarpetaPrograma()),
      separador_(ventana.SeparadorDecimal()) {
  // Read directly, not through EnHiloDe, like the folder and separator above, so construction
  // belongs on the window's thread.
  Generador() = ventana.Generador();
}

Respuesta ServiciosDelegados::Muestra(ClaseMensaje clase, const std::string& texto) {
  return EnHiloDe(contexto_, [&] { return ventana_.Muestra(clase, texto); });
}

void ServiciosDelegados::Pitido() {
  EnHiloDe(contexto_, [this] { ventana_.Pitido(); });
}

void ServiciosDelegados::Espera(double segundos) {
  using namespace std::chrono;
  const auto fin = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(std::max(segundos, 0.0)));
  // Sleeps of at most 20 ms let a cancellation be noticed soon: 0.05 s becomes about 20, 20 and 10
  // ms. A negative time, raised to 0, ends at once.
  while (steady_clock::now() < fin && !CancelacionPedida())
    std::this_thread::sleep_for(std::min<steady_clock::duration>(milliseconds(20), fin - steady_clock::now()));
}

}  // namespace dorvalis
