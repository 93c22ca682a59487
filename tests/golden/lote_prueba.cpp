// dorvalis-lote with a few test operations beside the real ones, for the fixtures in prueba/.
// They exercise the loaders, the trap and the text handling through the real program.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/expression/expresion.h"
#include "engine/expression/fallo.h"
#include "operaciones/registro.h"
#include "shell/lote/grafica.h"
#include "shell/lote/lote.h"
#include "workbench/mesa.h"

namespace dorvalis {
namespace {

void PruebaIntervalo(Mesa& mesa) {
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 3)) return;
  AnadeRespuesta(mesa, std::string(CRLF) + CRLF + "'f(X)= " + datos[1] + CRLF + "'Desde " + datos[2] + " hasta " +
                 datos[3]);
}

void PruebaPunto(Mesa& mesa) {
  std::vector<std::string> datos{""};
  if (!CargaDatosFuncion(mesa, datos, 2)) return;
  AnadeRespuesta(mesa, std::string(CRLF) + CRLF + "'f(X)= " + datos[1] + CRLF + "'En " + datos[2]);
}

void PruebaPrimos(Mesa& mesa) {
  std::vector<double> numeros{0.0};
  if (!CargaNumeros(mesa, numeros, 3, 2)) return;
  std::string r = std::string(CRLF) + CRLF + "'Números:";
  for (std::size_t i = 1; i < numeros.size(); ++i) r += TextoEspaciado(numeros[i]);
  AnadeRespuesta(mesa, r);
}

void PruebaEco(Mesa&) {}

void PruebaFallo(Mesa& mesa) {
  AnadeRespuesta(mesa, std::string(CRLF) + CRLF + "'Antes del fallo");
  LanzaFallo(FalloDivisionCero);
}

// Runs until it is cancelled. The workbench text names a file, made once the operation runs:
// a test that sees it knows that a signal or a time limit now meets a running operation.
void PruebaEspera(Mesa& mesa) {
  std::string ruta = mesa.txtSalida->Texto();
  ruta = ruta.substr(0, ruta.find('\r'));
  std::ofstream(ruta).put('\n');
  for (;;) {
    CompruebaCancelacion();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// With DORVALIS_PRUEBA_ESCRITURA naming a file, --grafica makes that file once its new file is
// written and waits there for a signal: a test then knows that the signal meets the write.
std::string marcaEscritura;

void EsperaEnLaEscritura() {
  std::ofstream(marcaEscritura).put('\n');
  for (;;) ::pause();
}

}  // namespace
}  // namespace dorvalis

int main(int argc, char** argv) {
  using namespace dorvalis;
  if (const char* marca = std::getenv("DORVALIS_PRUEBA_ESCRITURA")) {
    marcaEscritura = marca;
    AlEscribirTemporal = EsperaEnLaEscritura;
  }
  std::vector<FilaOperacion> operaciones(Operaciones().begin(), Operaciones().end());
  operaciones.insert(operaciones.end(), {
                                            {"Prueba intervalo", PruebaIntervalo},
                                            {"Prueba punto", PruebaPunto},
                                            {"Prueba primos", PruebaPrimos},
                                            {"Prueba eco", PruebaEco},
                                            {"Prueba fallo", PruebaFallo},
                                            {"Prueba espera", PruebaEspera},
                                        });
  return EjecutaLote(std::vector<std::string>(argv + 1, argv + argc), operaciones);
}
