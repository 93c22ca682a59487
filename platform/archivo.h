// Reading a data file of the program without trusting what stands at its path.
#pragma once

#include <cstddef>
#include <string>

namespace dorvalis {

// The bytes of the file at ruta when it is a regular file of exactly `tamaño` bytes. Anything
// else (missing, a folder, a FIFO, a device, a link to one, another size) gives false without
// blocking and without reading more than `tamaño` + 1 bytes. Never creates or writes a file.
bool LeeArchivoDeTamano(const std::string& ruta, std::size_t tamano, std::string& bytes);

}  // namespace dorvalis
