// The check of a workbench line while it is typed: what every reading of a data line has in
// common, without running an operation and without showing anything.
#pragma once

#include <optional>
#include <string>

#include "platform/servicios.h"

namespace dorvalis {

// The first fault of the line's data, with Posicion the offending character counted from 1 in
// the line; none for a line that is no data line (blank, a comment), for a line that some
// operation could read, and for what only one operation checks (ranges, counts, linearity).
// A line with "=" is read as a linear equation; otherwise each piece between commas as a
// function, of X or of several letters (the reading that gets further gives the fault). Empty
// pieces are left alone: a list of numbers reads them as 0.
std::optional<Diagnostico> RevisaLineaDatos(int cifras, const std::string& linea);

}  // namespace dorvalis
