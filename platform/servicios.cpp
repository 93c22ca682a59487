/*
 * Gives the default behaviour of Servicios and picks who answers: the calling thread's own
 * services if it has set them, otherwise the common ones. Only plain pointers are kept, so
 * installed services must outlive their use.
 */
#include "platform/servicios.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace dorvalis {

void Servicios::Espera(double segundos) {
  if (segundos > 0) std::this_thread::sleep_for(std::chrono::duration<double>(segundos));
}

void Servicios::Tras(double segundos, std::function<void()> luego) {
  Espera(segundos);
  if (luego) luego();
}

std::string Servicios::CarpetaPrograma() {
  std::error_code fallo;
  // The link names the running executable on Linux; with the error code a failed read gives "."
  // instead of throwing.
  auto ejecutable = std::filesystem::read_symlink("/proc/self/exe", fallo);
  if (fallo) return ".";
  return ejecutable.parent_path().string();
}

std::string Servicios::SeparadorDecimal() { return "."; }

std::uint64_t Servicios::SemillaDelReloj() {
  return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

namespace {

class ServiciosMudos final : public Servicios {
 public:
  Respuesta Muestra(ClaseMensaje, const std::string&) override { return Respuesta::Cancelar; }
  void Pitido() override {}
};

ServiciosMudos mudos;
Servicios* activos = &mudos;
thread_local Servicios* delHilo = nullptr;

}  // namespace

Servicios& ServiciosActivos() { return delHilo ? *delHilo : *activos; }
void FijaServiciosDelHilo(Servicios* servicios) { delHilo = servicios; }
// Null brings back the silent set, so `activos` is never null.
void FijaServicios(Servicios* servicios) { activos = servicios ? servicios : &mudos; }

}  // namespace dorvalis
