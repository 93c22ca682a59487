// Writes Primos.Dvs: every prime below 46341 (the first integer whose square exceeds 2147483647),
// each as a little-endian signed 32-bit record, no header.
//
//   genera_primos FILE
#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: genera_primos ARCHIVO\n");
    return 2;
  }
  constexpr int limite = 46341;
  std::vector<bool> compuesto(limite, false);
  std::vector<unsigned char> bytes;
  for (int n = 2; n < limite; ++n) {
    if (compuesto[n]) continue;
    for (long long m = static_cast<long long>(n) * n; m < limite; m += n) compuesto[m] = true;
    const auto v = static_cast<std::uint32_t>(n);
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<unsigned char>(v >> (8 * b)));
  }
  std::FILE* archivo = std::fopen(argv[1], "wb");
  if (!archivo) {
    std::perror(argv[1]);
    return 1;
  }
  const bool bien = std::fwrite(bytes.data(), 1, bytes.size(), archivo) == bytes.size();
  if (std::fclose(archivo) != 0 || !bien) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
