// Inputs that a careless engine would answer with a crash: every operation meets them and must
// end with its own answer or message, the text only appended to.
#include <gtest/gtest.h>
#include <pthread.h>

#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "operaciones/registro.h"
#include "platform/consola/caja_memoria.h"
#include "platform/prueba/servicios_grabados.h"
#include "workbench/mesa.h"

namespace dorvalis {
namespace {

std::string Anida(int n, const std::string& abre, const std::string& centro) {
  std::string s;
  for (int i = 0; i < n; ++i) s += abre;
  s += centro;
  return s + std::string(n, ')');
}

// Runs f on a thread with a stack of its own size, so that a recursion per level of nesting
// overflows it long before the text limit.
template <typename F>
void ConPilaPequena(std::size_t bytes, F f) {
  pthread_attr_t atributos;
  pthread_attr_init(&atributos);
  pthread_attr_setstacksize(&atributos, bytes);
  pthread_t hilo;
  auto ejecuta = [](void* g) -> void* {
    (*static_cast<F*>(g))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&hilo, &atributos, ejecuta, &f), 0);
  pthread_join(hilo, nullptr);
  pthread_attr_destroy(&atributos);
}

void OperacionesSobre(const std::vector<std::string>& textos) {
  Mesa mesa;
  ServiciosGrabados servicios;
  CajaMemoria caja;
  mesa.txtSalida = &caja;
  for (const auto& fila : Operaciones()) {
    const std::string operacion(fila.nombre);
    for (const auto& texto : textos) {
      SCOPED_TRACE(operacion + " on " + texto.substr(0, 12));
      caja.PonTexto(texto);
      EjecutaInstrucciones(mesa, operacion);
      EXPECT_EQ(caja.Texto().compare(0, texto.size(), texto), 0);
    }
  }
  mesa.txtSalida = nullptr;
}

// Nesting as deep as the text limit allows: no engine may recurse once per level.
TEST(EntradasHostiles, DeepNestingReachesEveryOperationWithoutRecursion) {
  const std::vector<std::string> textos = {
      Anida(12000, "(", "X"),
      Anida(10000, "(", "X") + ",1,2",
      Anida(6000, "SIN(", "X"),
      Anida(2500, "(X+", "1"),
  };
  ConPilaPequena(256 << 10, [&] { OperacionesSobre(textos); });
}

}  // namespace
}  // namespace dorvalis
