// The texts of dorvalis-lote --help and --version.
#pragma once

#include <string>

namespace dorvalis {

// The usage, in Spanish, as --help and -h print it.
std::string TextoAyudaLote();
// "dorvalis-lote " and the project version, then the licence.
std::string TextoVersionLote();

}  // namespace dorvalis
