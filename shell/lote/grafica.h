// dorvalis-lote --grafica: up to four functions drawn as the window draws them, into an SVG file.
#pragma once

#include <string>
#include <vector>

#include "engine/expression/calculo.h"

namespace dorvalis {

// --grafica SALIDA [--pasos N] [--puntos] [--ventana XMIN,XMAX,YMIN,YMAX] [--tamaño ANCHOxALTO]
// F0 [F1 [F2 [F3]]]. Answers the exit status: 0 written, 1 a function refused or the file not
// written, 2 a bad option.
int OrdenGrafica(Calculo& cal, const std::vector<std::string>& argumentos);

// Writes a whole file or nothing: the content goes to a new file beside it, which then takes
// the name. On failure the old file is untouched, no file is left behind and `error` says why.
// SIGINT, SIGTERM or SIGHUP during the write remove the new file before they end the program as
// they would have.
bool EscribeArchivoAtomico(const std::string& ruta, const std::string& contenido, std::string& error);

// For the tests: called once the new file is written, before it takes the name.
inline void (*AlEscribirTemporal)() = nullptr;

}  // namespace dorvalis
