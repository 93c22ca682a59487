// The licence as both programs state it: a line of --help, and the lines after the version.
#pragma once

namespace dorvalis {

inline constexpr char TextoLicenciaAyuda[] =
    "Dorvalis es software libre, con licencia GNU GPL, versión 3 o posterior (GPL-3.0-or-later).\n";

inline constexpr char TextoLicenciaVersion[] =
    "Licencia GPL-3.0-or-later: GNU GPL, versión 3 o posterior <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
    "Es software libre: se puede cambiar y redistribuir. No tiene NINGUNA GARANTÍA, en la medida\n"
    "en que lo permite la ley.\n";

}  // namespace dorvalis
