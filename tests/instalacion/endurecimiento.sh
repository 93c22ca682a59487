#!/bin/bash
# Which builds take Debian's hardening flags: an optimised one, unless the user gives flags of
# their own in the environment or in CMake's variables; never a Debug one; the sanitized one
# without fortify.
#
#   endurecimiento.sh SOURCE SCRATCH
set -u
fuente=$1 scratch=$2
fallos=0
rm -rf "$scratch"
mkdir -p "$scratch"

# Each case: its name, the environment, the CMake arguments (split at spaces), then what must
# come out: ON or OFF, and a flag that must be among the compiler's and one that must not.
caso=0
while IFS='|' read -r nombre entorno argumentos endurecido esta falta; do
  caso=$((caso + 1))
  carpeta=$scratch/$caso
  read -r -a entorno <<< "$entorno"
  read -r -a argumentos <<< "$argumentos"
  if ! env -u CFLAGS -u CPPFLAGS -u CXXFLAGS -u LDFLAGS "${entorno[@]}" \
      cmake -S "$fuente/tests/instalacion/endurecimiento" -B "$carpeta" -DDORVALIS_FUENTE="$fuente" \
      "${argumentos[@]}" > "$carpeta.log" 2>&1; then
    cat "$carpeta.log"
    echo "FALLO: $nombre: cmake"
    fallos=$((fallos + 1))
    continue
  fi
  { read -r obtenido; read -r cxx; read -r enlace; } < "$carpeta/resultado.txt"
  todas=" $cxx $enlace "
  if [ "$obtenido" != "$endurecido" ] || { [ -n "$esta" ] && [[ $todas != *" $esta "* ]]; } ||
      { [ -n "$falta" ] && [[ $todas == *" $falta "* ]]; }; then
    echo "FALLO: $nombre: $obtenido, '$cxx', '$enlace'; se esperaba $endurecido${esta:+, con $esta}${falta:+, sin $falta}"
    fallos=$((fallos + 1))
  fi
done << 'CASOS'
Release|env|-DCMAKE_BUILD_TYPE=Release|ON|-fstack-protector-strong|
Release: fortify|env|-DCMAKE_BUILD_TYPE=Release|ON|-D_FORTIFY_SOURCE=2|
Release: immediate binding|env|-DCMAKE_BUILD_TYPE=Release|ON|-Wl,-z,now|
Release: the type's optimisation comes last|env|-DCMAKE_BUILD_TYPE=Release|ON|-O3|
RelWithDebInfo|env|-DCMAKE_BUILD_TYPE=RelWithDebInfo|ON|-Wl,-z,relro|
Debug|env|-DCMAKE_BUILD_TYPE=Debug|OFF||-fstack-protector-strong
CXXFLAGS of the user|env CXXFLAGS=-O1|-DCMAKE_BUILD_TYPE=Release|OFF|-O1|-fstack-protector-strong
CPPFLAGS of the user|env CPPFLAGS=-DX|-DCMAKE_BUILD_TYPE=Release|OFF||-fstack-protector-strong
LDFLAGS of the user|env LDFLAGS=-Wl,-z,lazy|-DCMAKE_BUILD_TYPE=Release|OFF|-Wl,-z,lazy|-Wl,-z,now
CMAKE_CXX_FLAGS of the user|env|-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-O1|OFF|-O1|-fstack-protector-strong
CMAKE_EXE_LINKER_FLAGS of the user|env|-DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS=-s|OFF|-s|-Wl,-z,now
sanitized|env|-DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVALIS_FUZZ=ON|ON|-fstack-protector-strong|-D_FORTIFY_SOURCE=2
CASOS

[ "$fallos" = 0 ] || exit 1
echo "bien: $caso casos"
