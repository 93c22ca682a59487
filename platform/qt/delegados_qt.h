// What an operation on a worker thread sees of the window: a text box and services whose calls
// run on the window's thread while the worker waits. So the order of messages, selections and
// text is the one of a single thread, and message boxes are modal over the window as always.
#pragma once

#include <exception>
#include <string>
#include <type_traits>

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include "platform/servicios.h"

namespace dorvalis {

// Runs acción on the thread of contexto and waits for it; on that thread itself it just runs it.
// An exception goes back to the caller instead of through Qt's event loop.
template <class F>
auto EnHiloDe(QObject* contexto, F accion) -> decltype(accion()) {
  using R = decltype(accion());
  if (QThread::currentThread() == contexto->thread()) return accion();
  std::exception_ptr fallo;
  if constexpr (std::is_void_v<R>) {
    QMetaObject::invokeMethod(
        contexto, [&] {
          try {
            accion();
          } catch (...) {
            fallo = std::current_exception();
          }
        },
        Qt::BlockingQueuedConnection);
    if (fallo) std::rethrow_exception(fallo);
  } else {
    R resultado{};
    QMetaObject::invokeMethod(
        contexto, [&] {
          try {
            resultado = accion();
          } catch (...) {
            fallo = std::current_exception();
          }
        },
        Qt::BlockingQueuedConnection);
    if (fallo) std::rethrow_exception(fallo);
    return resultado;
  }
}

class CajaDelegada : public CajaTexto {
 public:
  CajaDelegada(CajaTexto& caja, QObject* contexto) : caja_(caja), contexto_(contexto) {}
  std::string Texto() const override;
  void PonTexto(const std::string& texto) override;
  int InicioSeleccion() const override;
  int LongitudSeleccion() const override;
  void Selecciona(int inicio, int longitud) override;
  void Enfoca() override;
  bool Bloqueada() const override;
  void PonBloqueada(bool bloqueada) override;

 private:
  CajaTexto& caja_;
  QObject* contexto_;
};

// The worker's services. The settings an operation reads (decimal separator, program folder and
// the random generator) are copies taken when it starts; DevuelveGenerador hands the generator
// back once it has finished, so the next operation draws on from there as on a single thread.
class ServiciosDelegados : public Servicios {
 public:
  ServiciosDelegados(Servicios& ventana, QObject* contexto);
  Respuesta Muestra(ClaseMensaje clase, const std::string& texto) override;
  void Pitido() override;
  // Sleeps on the worker, awake to a cancellation.
  void Espera(double segundos) override;
  std::string CarpetaPrograma() override { return carpeta_; }
  std::string SeparadorDecimal() override { return separador_; }
  void DevuelveGenerador() { ventana_.Generador() = Generador(); }

 private:
  Servicios& ventana_;
  QObject* contexto_;
  std::string carpeta_;
  std::string separador_;
};

}  // namespace dorvalis
