#include "engine/integers/primos.h"

#include <string>

#include "platform/archivo.h"

namespace dorvalis {

std::vector<std::int32_t> CribaPrimos() {
  constexpr int limite = MayorPrimo + 4;  // 46341
  std::vector<bool> compuesto(limite, false);
  std::vector<std::int32_t> tabla{0};
  tabla.reserve(CantidadPrimos + 1);
  for (int n = 2; n < limite; ++n) {
    if (compuesto[n]) continue;
    tabla.push_back(n);
    for (long long m = static_cast<long long>(n) * n; m < limite; m += n) compuesto[m] = true;
  }
  return tabla;
}

namespace {

// The records of the file, or an empty table when it is not a regular file of 4792 records: a
// FIFO, a device or a huge file in its place must neither block the start nor be read whole.
std::vector<std::int32_t> LeeArchivoPrimos(const std::string& ruta) {
  std::string bytes;
  if (!LeeArchivoDeTamano(ruta, 4u * CantidadPrimos, bytes)) return {};
  std::vector<std::int32_t> tabla{0};
  tabla.reserve(CantidadPrimos + 1);
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(bytes[i + b]);
    tabla.push_back(static_cast<std::int32_t>(v));
  }
  return tabla;
}

}  // namespace

EstadoPrimos CargaPrimos(const std::string& carpetaPrograma) {
  const std::vector<std::int32_t>& criba = PrimosDeCriba();
  std::vector<std::int32_t> leida;
  for (const auto& ruta : RutasPrimos(carpetaPrograma)) {
    leida = LeeArchivoPrimos(ruta);
    if (leida == criba) break;
  }
  // Only the exact table will do: any other record would make trial division wrong or divide by 0.
  EstadoPrimos primos;
  primos.DelArchivo = leida == criba;
  primos.Tabla = primos.DelArchivo ? std::move(leida) : criba;
  return primos;
}

const std::vector<std::int32_t>& PrimosDeCriba() {
  static const std::vector<std::int32_t> tabla = CribaPrimos();
  return tabla;
}

std::vector<std::string> RutasPrimos(const std::string& carpetaPrograma) {
  return {carpetaPrograma + "/" + ArchivoPrimos, carpetaPrograma + "/../share/dorvalis/" + ArchivoPrimos};
}

}  // namespace dorvalis
