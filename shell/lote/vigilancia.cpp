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
std::atomic<ControlOperación*> vigilado{nullptr};
std::atomic<int> señalRecibida{0};
std::atomic<bool> límiteCumplido{false};
static_assert(std::atomic<ControlOperación*>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

extern "C" void AlRecibirSeñal(int señal) {
  int ninguna = 0;
  señalRecibida.compare_exchange_strong(ninguna, señal);
  if (ControlOperación* c = vigilado.load()) c->PideCancelar();
}

struct sigaction anteriorInt, anteriorTerm;

void InstalaSeñales() {
  struct sigaction acción {};
  acción.sa_handler = AlRecibirSeñal;
  sigemptyset(&acción.sa_mask);
  acción.sa_flags = SA_RESTART;
  sigaction(SIGINT, &acción, &anteriorInt);
  sigaction(SIGTERM, &acción, &anteriorTerm);
}

void RestauraSeñales() {
  sigaction(SIGINT, &anteriorInt, nullptr);
  sigaction(SIGTERM, &anteriorTerm, nullptr);
}

// The progress line waits a second: scripted runs of quick operations never see it.
constexpr auto EsperaLínea = std::chrono::seconds(1);
constexpr auto Intervalo = std::chrono::milliseconds(100);

}  // namespace

VigilanciaLote::VigilanciaLote(const std::string& operación, const std::optional<LímiteLote>& límite)
    : enHilo_(control_), operación_(operación), límite_(límite), terminal_(::isatty(STDERR_FILENO) == 1) {
  señalRecibida.store(0);
  límiteCumplido.store(false);
  vigilado.store(&control_);
  InstalaSeñales();
  if (límite_ || terminal_) vigía_ = std::thread([this] { Vigila(); });
}

VigilanciaLote::~VigilanciaLote() {
  {
    const std::lock_guard<std::mutex> reserva(cerrojo_);
    fin_ = true;
  }
  aviso_.notify_all();
  if (vigía_.joinable()) vigía_.join();
  RestauraSeñales();
  vigilado.store(nullptr);
  if (terminal_) BorraLíneaAvance();
}

void VigilanciaLote::Vigila() {
  using Reloj = std::chrono::steady_clock;
  const auto inicio = Reloj::now();
  const auto plazo = límite_ ? inicio + std::chrono::duration_cast<Reloj::duration>(
                                            std::chrono::duration<double>(límite_->segundos))
                             : Reloj::time_point::max();
  std::unique_lock<std::mutex> reserva(cerrojo_);
  while (!fin_) {
    auto siguiente = Reloj::now() + Intervalo;
    if (plazo < siguiente) siguiente = plazo;
    aviso_.wait_until(reserva, siguiente, [this] { return fin_; });
    if (fin_) break;
    const auto ahora = Reloj::now();
    if (ahora >= plazo && !límiteCumplido.load()) {
      límiteCumplido.store(true);
      control_.PideCancelar();
    }
    if (terminal_ && ahora - inicio >= EsperaLínea && !control_.CancelaciónPedida()) {
      const auto segundos = std::chrono::duration_cast<std::chrono::seconds>(ahora - inicio).count();
      std::string línea = operación_ + "… " + std::to_string(segundos) + " s";
      const double fracción = control_.Fracción();
      if (fracción >= 0) línea += ", " + std::to_string(static_cast<int>(std::floor(fracción * 100))) + " %";
      línea += " (Ctrl+C para detener)";
      DibujaLíneaAvance(línea);
    }
  }
}

bool VigilanciaLote::Interrumpida() const { return señalRecibida.load() != 0 || límiteCumplido.load(); }

int VigilanciaLote::Estado() const {
  const int señal = señalRecibida.load();
  if (señal != 0) return 128 + señal;
  return 3;
}

std::string VigilanciaLote::Motivo() const {
  const int señal = señalRecibida.load();
  if (señal == SIGINT) return "error: la operación se interrumpió (SIGINT)";
  if (señal == SIGTERM) return "error: la operación se interrumpió (SIGTERM)";
  return "error: la operación superó el límite de " + (límite_ ? límite_->texto : std::string("0")) + " s";
}

}  // namespace dorvalis
