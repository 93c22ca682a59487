// The batch program: command line, workbench text in and out, messages on standard error.
#pragma once

#include <string>
#include <vector>

#include "workbench/mesa.h"

namespace dorvalis {

// Runs dorvalis-lote with the arguments after the program name on the given operations (the
// registry, or the registry with test rows); answers the exit status.
int EjecutaLote(const std::vector<std::string>& argumentos, TablaOperaciones operaciones);

// One line on standard error, "dorvalis-lote: " + the text, for the errors of exit status 2.
void ErrorLote(const std::string& texto);

// The reading and writing of workbench text: each LF or CR LF of the input ends a line and a
// final line end adds none; on output each CR LF becomes one LF.
std::string TextoDeEntrada(const std::string& contenido);
std::string TextoDeSalida(const std::string& texto);

}  // namespace dorvalis
