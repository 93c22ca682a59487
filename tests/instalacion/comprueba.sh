#!/bin/bash
# Checks an installed Dorvalis, the way a user gets it:
#
#   comprueba.sh instala BUILD SCRATCH VERSION CORREDOR FIXTURE SHIM ENDURECIDO PROGRAMAS...
#     installs BUILD as `make install` does (paquete/instala.sh, DESTDIR=SCRATCH/destdir, prefix
#     /usr/local), checks that tree, then uninstalls it as `make uninstall` does;
#   comprueba.sh paquete BUILD SCRATCH VERSION CORREDOR FIXTURE SHIM ENDURECIDO PROGRAMAS...
#     builds the Debian package with debian/ from the programs already built in BUILD
#     (dpkg-buildpackage with the build step done), unpacks it with dpkg-deb -x and checks the
#     tree under usr/, and lintian on it.
#
# PROGRAMAS are the programs expected in bin/, nothing else. FIXTURE is a golden case that needs
# the primes table; it is run through the installed dorvalis-lote with SHIM preloaded, which
# records the files the program opens. ENDURECIDO is ON when BUILD took Debian's hardening
# flags, which hardening-check then finds in the installed programs.
set -u

modo=$1 build=$2 scratch=$3 version=$4 corredor=$5 fixture=$6 shim=$7 endurecido=$8
shift 8
programas=("$@")
fuente=$(cd "$(dirname "$0")/../.." && pwd)

fallos=0
falla() {
  echo "FALLO: $*"
  fallos=$((fallos + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch"

case $modo in
  instala)
    # /usr/local/share/man/man1 is there before, as on Debian: it must stay.
    # Twice, as after a rebuild: the second install still owns the folders the first created.
    mkdir -p "$scratch/destdir/usr/local/share/man/man1"
    for vez in 1 2; do
      DESTDIR="$scratch/destdir" "$fuente/paquete/instala.sh" instala "$build" /usr/local "$scratch/registro" \
        > "$scratch/instala.log" 2>&1 ||
        { cat "$scratch/instala.log"; echo "FALLO: instala.sh instala"; exit 1; }
    done
    raiz=$scratch/destdir/usr/local
    [ -f "$raiz/share/doc/dorvalis/LICENSE" ] || falla "falta share/doc/dorvalis/LICENSE"
    cmp -s "$raiz/share/doc/dorvalis/LICENSE" "$fuente/LICENSE" || falla "share/doc/dorvalis/LICENSE no es LICENSE"
    ;;
  paquete)
    arquitectura=$(dpkg --print-architecture)
    deb=$scratch/dorvalis_${version}_${arquitectura}.deb
    dbgsym=$scratch/dorvalis-dbgsym_${version}_${arquitectura}.deb
    # A source tree whose build is done: debian/, the build folder where debhelper looks for it,
    # and the stamp that says the build step ran.
    mkdir -p "$scratch/dorvalis"
    cp -a "$fuente/debian" "$scratch/dorvalis/"
    ln -s "$(cd "$build" && pwd)" "$scratch/dorvalis/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)"
    echo dorvalis > "$scratch/dorvalis/debian/debhelper-build-stamp"
    (cd "$scratch/dorvalis" && dpkg-buildpackage -us -uc -b -nc) > "$scratch/dpkg-buildpackage.log" 2>&1 ||
      { cat "$scratch/dpkg-buildpackage.log"; echo "FALLO: dpkg-buildpackage"; exit 1; }
    [ -f "$deb" ] || { ls "$scratch"; echo "FALLO: no se creó $deb"; exit 1; }
    [ -f "$dbgsym" ] || falla "no se creó $(basename "$dbgsym")"
    dpkg-deb -x "$deb" "$scratch/raiz" || { echo "FALLO: dpkg-deb -x"; exit 1; }
    raiz=$scratch/raiz/usr
    [ "$(dpkg-deb -f "$deb" Package)" = dorvalis ] || falla "el paquete no se llama dorvalis"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || falla "la versión del paquete no es $version"
    # shlibdeps must have found the C++ runtime (and Qt, with the desktop program).
    depende=$(dpkg-deb -f "$deb" Depends)
    case $depende in *libstdc++6*) ;; *) falla "Depends sin libstdc++6: '$depende'" ;; esac
    if [[ " ${programas[*]} " == *" dorvalis "* ]]; then
      case $depende in *libqt6widgets6*) ;; *) falla "Depends sin libqt6widgets6: '$depende'" ;; esac
    fi
    # Every file lies under /usr.
    fuera=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v -E '^\./(usr/.*)?$' || true)
    [ -z "$fuera" ] || falla "archivos fuera de /usr: $fuera"
    # The licence is named in the copyright file, its text is common-licenses'.
    [ ! -e "$raiz/share/doc/dorvalis/LICENSE" ] || falla "el paquete lleva share/doc/dorvalis/LICENSE"
    # bash-completion's own folder, where it looks for a command's completion.
    if completados=$(pkg-config --variable=completionsdir bash-completion 2> /dev/null); then
      [ -f "$scratch/raiz$completados/dorvalis-lote" ] || falla "la completación no está en $completados"
    fi
    if command -v lintian > /dev/null; then
      lintian --fail-on error,warning --info "$scratch"/dorvalis_*.changes > "$scratch/lintian.log" 2>&1 ||
        { cat "$scratch/lintian.log"; falla "lintian"; }
    else
      echo "lintian no está instalado: el paquete no se revisa"
    fi
    ;;
  *)
    echo "modo desconocido: $modo"
    exit 2
    ;;
esac

# Nothing in bin/ but the programs, stripped and, with Debian's flags, hardened.
esperados=$(printf '%s\n' "${programas[@]}" | sort)
hallados=$(ls -1 "$raiz/bin" 2>/dev/null | sort)
[ "$hallados" = "$esperados" ] || falla "bin/ tiene '$(echo $hallados)', se esperaba '$(echo $esperados)'"
for programa in "${programas[@]}"; do
  case $(file -b "$raiz/bin/$programa") in
    *", stripped"*) ;;
    *) falla "bin/$programa no está despojado de símbolos: $(file -b "$raiz/bin/$programa")" ;;
  esac
done
if [ "$endurecido" = ON ]; then
  if command -v hardening-check > /dev/null; then
    # A program is marked for control flow protection (IBT, SHSTK) only when every object linked
    # into it is, the C library's start files too; where they are not, as on Debian 12, no
    # program can be, whatever its flags.
    sin_marca=()
    readelf -n "$(g++ -print-file-name=Scrt1.o)" 2> /dev/null | grep -q 'IBT, SHSTK' || sin_marca=(--nocfprotection)
    for programa in "${programas[@]}"; do
      # The desktop program makes no call whose buffer size the compiler knows, so fortify has
      # nothing to replace there and hardening-check cannot see it; dorvalis-lote shows it.
      sin_fortify=()
      [ "$programa" = dorvalis ] && sin_fortify=(--nofortify)
      hardening-check "${sin_marca[@]}" "${sin_fortify[@]}" "$raiz/bin/$programa" > "$scratch/endurecido.log" 2>&1 ||
        { cat "$scratch/endurecido.log"; falla "hardening-check bin/$programa"; }
    done
  else
    echo "hardening-check no está instalado: las protecciones de los programas no se comprueban"
  fi
fi

for archivo in share/dorvalis/Primos.Dvs share/applications/dorvalis.desktop \
    share/metainfo/dorvalis.metainfo.xml share/icons/hicolor/scalable/apps/dorvalis.svg \
    share/bash-completion/completions/dorvalis-lote \
    share/doc/dorvalis/copyright share/doc/dorvalis/changelog.gz; do
  [ -f "$raiz/$archivo" ] || falla "falta $archivo"
done
cmp -s "$raiz/share/dorvalis/Primos.Dvs" "$fuente/data/Primos.Dvs" ||
  falla "share/dorvalis/Primos.Dvs no es la tabla de data/"
cmp -s "$raiz/share/doc/dorvalis/copyright" "$fuente/debian/copyright" ||
  falla "share/doc/dorvalis/copyright no es debian/copyright"
grep -q '^License: GPL-3+$' "$raiz/share/doc/dorvalis/copyright" || falla "copyright no nombra la GPL-3+"

# Each PNG is as large as its folder says (the width and height of the PNG header).
for lado in 16 32 48 64 128 256; do
  png=$raiz/share/icons/hicolor/${lado}x${lado}/apps/dorvalis.png
  if [ -f "$png" ]; then
    medidas=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$medidas" = "${lado}x${lado}" ] || falla "$png mide $medidas"
  else
    falla "falta el icono de $lado px"
  fi
done

lote=$raiz/bin/dorvalis-lote

# A golden case through the installed program, which must open the table under share/ and no
# other.
registro=$scratch/aperturas.log
DORVALIS_REGISTRO_APERTURAS=$registro LD_PRELOAD=$shim "$corredor" "$lote" "$fixture" ||
  falla "el caso $(basename "$fixture") no da lo esperado con el programa instalado"
tablas=$(grep 'Primos\.Dvs$' "$registro" 2>/dev/null | sort -u)
[ "$tablas" = "$(cd "$raiz/bin" && pwd -P)/../share/dorvalis/Primos.Dvs" ] ||
  falla "el programa instalado abrió '$(echo $tablas)' en vez de share/dorvalis/Primos.Dvs"

# --version: the version, then the licence; --help names the licence too, and answers on
# standard output with status 0, the desktop program without a display too.
for programa in "${programas[@]}"; do
  sin_pantalla=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
  salida=$("${sin_pantalla[@]}" "$raiz/bin/$programa" --version)
  [ "${salida%%$'\n'*}" = "$programa $version" ] || falla "$programa --version empieza por '${salida%%$'\n'*}'"
  case $salida in *GPL-3.0-or-later*) ;; *) falla "$programa --version no nombra la licencia" ;; esac
  ayuda=$("${sin_pantalla[@]}" "$raiz/bin/$programa" --help) && [ "${ayuda%%:*}" = Uso ] || falla "$programa --help"
  case $ayuda in *GPL-3.0-or-later*) ;; *) falla "$programa --help no nombra la licencia" ;; esac
done

# The manual pages: the English ones in man1, the Spanish ones in es/man1, each of this version,
# listing the operations that --operaciones prints, in its order, and rendered by man without a
# warning.
for carpeta in man1 es/man1; do
  for pagina in "${programas[@]}"; do
    comprimida=$raiz/share/man/$carpeta/$pagina.1.gz
    if [ ! -f "$comprimida" ]; then
      falla "falta share/man/$carpeta/$pagina.1.gz"
      continue
    fi
    grep -q "Dorvalis $version" <(gzip -dc "$comprimida") || falla "$carpeta/$pagina.1 no es de la versión $version"
    if command -v man > /dev/null; then
      avisos=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$comprimida" 2>&1 > /dev/null)
      [ -z "$avisos" ] || falla "man avisa en $carpeta/$pagina.1: $avisos"
    fi
  done
  manual=$(gzip -dc "$raiz/share/man/$carpeta/dorvalis-lote.1.gz" |
    sed -n '/^\.\\" operaciones:$/,/^\.\\" fin de las operaciones$/p' | sed -n 's/^\.B //p')
  if [ "$manual" != "$("$lote" --operaciones)" ]; then
    falla "las operaciones de $carpeta/dorvalis-lote.1 no son las de --operaciones"
    diff <(echo "$manual") <("$lote" --operaciones)
  fi
done
command -v man > /dev/null || echo "man no está instalado: las páginas de manual no se muestran"

# The bash completion, as bash-completion loads it, answers for the installed program: the
# options that --help names, those of --grafica after it, the operation names that
# --operaciones gives (typed with or without escaped spaces) and nothing where a value goes.
completa() {
  bash -c 'source "$1" && shift && programa=$1 && shift && COMP_WORDS=("$programa" "$@") &&
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) &&
    _dorvalis_lote "$programa" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" &&
    printf "%s\n" "${COMPREPLY[@]}"' _ "$raiz/share/bash-completion/completions/dorvalis-lote" "$lote" "$@"
}
# Each case: the words after the program, split at ";", the last the one being completed (as
# typed: a backslash escapes a space), and after "|" the answers, split at "|".
operaciones=$("$lote" --operaciones)
while IFS='|' read -r palabras esperado; do
  IFS=';' read -r -a argumentos <<< "$palabras;"
  obtenido=$(completa "${argumentos[@]}" | paste -sd '|')
  [ "$obtenido" = "$esperado" ] || falla "la completación de '$palabras' da '$obtenido', se esperaba '$esperado'"
done << EOF
--c|--cifras
--cifras;3;--l|--limite
|$(echo "$operaciones" | paste -sd '|')
Hallar\\ m|$(echo "$operaciones" | grep '^Hallar m' | paste -sd '|')
--semilla;7;Desarrollo\\ c|Desarrollo completo|Desarrollo completo multivariable
--;Hallar\\ f|Hallar factores primos
--grafica;x.svg;--p|--pasos|--puntos
--grafica;x.svg;--pasos;9;--v|--ventana
--cifras;|
--sintaxis;X|
EOF
opciones_ayuda=$("$lote" --help | grep -o -- '--[a-zñ]\+' | sort -u)
opciones_completadas=$( (completa -; completa --grafica x.svg -) | grep -v -x -- -- | sort -u)
[ "$opciones_ayuda" = "$opciones_completadas" ] ||
  falla "la completación ofrece '$(echo $opciones_completadas)', --help nombra '$(echo $opciones_ayuda)'"

# The newest release of the metadata is this version, and it names the licence.
release=$(grep -o -m1 '<release version="[^"]*"' "$raiz/share/metainfo/dorvalis.metainfo.xml" | cut -d'"' -f2)
[ "$release" = "$version" ] || falla "la última versión de dorvalis.metainfo.xml es '$release', no $version"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$raiz/share/metainfo/dorvalis.metainfo.xml" ||
  falla "dorvalis.metainfo.xml no nombra la licencia"

# So does the newest entry of the changelog.
entrada=$(gzip -dc "$raiz/share/doc/dorvalis/changelog.gz" | sed -n '1s/^dorvalis (\([^)]*\)).*/\1/p')
[ "$entrada" = "$version" ] || falla "la última versión del changelog es '$entrada', no $version"

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$raiz/share/applications/dorvalis.desktop" || falla "desktop-file-validate"
else
  echo "desktop-file-validate no está instalado: la entrada de escritorio no se valida"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$raiz/share/metainfo/dorvalis.metainfo.xml" || falla "appstreamcli validate"
else
  echo "appstreamcli no está instalado: los metadatos no se validan"
fi

# make uninstall takes away everything make install put down, and only that: the folder that
# was there before stays, empty.
if [ "$modo" = instala ]; then
  "$fuente/paquete/instala.sh" desinstala "$scratch/registro" > "$scratch/desinstala.log" 2>&1 ||
    { cat "$scratch/desinstala.log"; falla "instala.sh desinstala"; }
  quedan=$(cd "$scratch/destdir" && find . -mindepth 1 | sort | paste -sd ' ')
  [ "$quedan" = "./usr ./usr/local ./usr/local/share ./usr/local/share/man ./usr/local/share/man/man1" ] ||
    falla "tras desinstalar quedan: $quedan"
  [ ! -e "$scratch/registro" ] || falla "desinstalar deja el registro"
fi

[ "$fallos" = 0 ] || exit 1
echo "bien: $modo en $raiz"
