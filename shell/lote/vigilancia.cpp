/*
 * Lets a signal or a time limit cancel the operation running on the current thread, and shows its
 * progress meanwhile. The constructor resets the shared flags, publishes its control to the signal
 * handler and may start a thread that wakes to check the deadline and redraw the line; the
 * destructor stops that thread and puts the old handlers back. The handler reaches only file-level
 * atomics, so one watch may exist at a time. Estado and Motivo mean something only once
 * Interrumpida is true.
 */
#include "shell/lote/vigilancia.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>

#include "platform/consola/linea_avance.h"

namespace dorvalis {

namespace {

// What the signal handler may touch: lock-free atomics only.
std::atomic<ControlOperacion*> vigilado{nullptr};
std::atomic<int> senalRecibida{0};
std::atomic<bool> limiteCumplido{false};
static_assert(std::atomic<ControlOperacion*>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

extern "C" void AlRecibirSenal(int senal) {
  int ninguna = 0;
  // Only the first signal is kept: SIGINT followed by SIGTERM still reports SIGINT.
  senalRecibida.compare_exchange_strong(ninguna, senal);
  if (ControlOperacion* c = vigilado.load()) c->PideCancelar();
}

struct sigaction anteriorInt, anteriorTerm;

void InstalaSenales() {
  struct sigaction accion {};
  accion.sa_handler = AlRecibirSenal;
  sigemptyset(&accion.sa_mask);
  accion.sa_flags = SA_RESTART;
  sigaction(SIGINT, &accion, &anteriorInt);
  sigaction(SIGTERM, &accion, &anteriorTerm);
}

void RestauraSenales() {
  sigaction(SIGINT, &anteriorInt, nullptr);
  sigaction(SIGTERM, &anteriorTerm, nullptr);
}

// The progress line waits a second: scripted runs of quick operations never see it.
constexpr auto EsperaLinea = std::chrono::seconds(1);
constexpr auto Intervalo = std::chrono::milliseconds(100);

using Reloj = std::chrono::steady_clock;

// When the limit ends, from the start. A limit beyond what the clock can hold (some three
// centuries of nanoseconds; half of it, so that no rounding reaches the end) is no limit.
Reloj::time_point Plazo(Reloj::time_point inicio, const std::optional<LimiteLote>& limite) {
  if (!limite) return Reloj::time_point::max();
  const double cabe = std::chrono::duration<double>(Reloj::time_point::max() - inicio).count() / 2;
  // Negated so that NaN also counts as no limit; with a nanosecond clock near its zero, 1e10 s is
  // past the half, about 4.6e9 s.
  if (!(limite->segundos < cabe)) return Reloj::time_point::max();
  return inicio + std::chrono::duration_cast<Reloj::duration>(std::chrono::duration<double>(limite->segundos));
}

}  // namespace

VigilanciaLote::VigilanciaLote(const std::string& operacion, const std::optional<LimiteLote>& limite)
    : enHilo_(control_), operacion_(operacion), limite_(limite), terminal_(::isatty(STDERR_FILENO) == 1) {
  // The flags of an earlier watch are cleared, and the control published, before the handlers go
  // in, so an early signal is neither erased nor left without a control.
  senalRecibida.store(0);
  limiteCumplido.store(false);
  vigilado.store(&control_);
  InstalaSenales();
  // With neither limit nor terminal there is nothing to poll: the handler alone cancels.
  if (limite_ || terminal_) vigia_ = std::thread([this] { Vigila(); });
}

VigilanciaLote::~VigilanciaLote() {
  {
    const std::lock_guard<std::mutex> reserva(cerrojo_);
    fin_ = true;
  }
  aviso_.notify_all();
  // Joined before the line is erased, or the thread could draw it again afterwards.
  if (vigia_.joinable()) vigia_.join();
  RestauraSenales();
  vigilado.store(nullptr);
  if (terminal_) BorraLineaAvance();
}

void VigilanciaLote::Vigila() {
  const auto inicio = Reloj::now();
  const auto plazo = Plazo(inicio, limite_);
  std::unique_lock<std::mutex> reserva(cerrojo_);
  while (!fin_) {
    auto siguiente = Reloj::now() + Intervalo;
    if (plazo < siguiente) siguiente = plazo;
    aviso_.wait_until(reserva, siguiente, [this] { return fin_; });
    if (fin_) break;
    const auto ahora = Reloj::now();
    if (ahora >= plazo && !limiteCumplido.load()) {
      limiteCumplido.store(true);
      control_.PideCancelar();
    }
    if (terminal_ && ahora - inicio >= EsperaLinea && !control_.CancelacionPedida()) {
      const auto segundos = std::chrono::duration_cast<std::chrono::seconds>(ahora - inicio).count();
      std::string linea = operacion_ + "… " + std::to_string(segundos) + " s";
      const double fraccion = control_.Fraccion();
      // A negative fraction leaves the percentage out; rounding down shows .999 as 99 %.
      if (fraccion >= 0) linea += ", " + std::to_string(static_cast<int>(std::floor(fraccion * 100))) + " %";
      linea += " (Ctrl+C para detener)";
      DibujaLineaAvance(linea);
    }
  }
}

bool VigilanciaLote::Interrumpida() const { return senalRecibida.load() != 0 || limiteCumplido.load(); }

int VigilanciaLote::Estado() const {
  const int senal = senalRecibida.load();
  // A signal outranks the limit when both occurred: SIGINT (2) gives 130, SIGTERM (15) gives 143,
  // the limit alone 3.
  if (senal != 0) return 128 + senal;
  return 3;
}

std::string VigilanciaLote::Motivo() const {
  const int senal = senalRecibida.load();
  if (senal == SIGINT) return "error: la operación se interrumpió (SIGINT)";
  if (senal == SIGTERM) return "error: la operación se interrumpió (SIGTERM)";
  return "error: la operación superó el límite de " + (limite_ ? limite_->texto : std::string("0")) + " s";
}

}  // namespace dorvalis
