#!/bin/bash
# Checks an installed Dorvalis, the way a user gets it:
#
#   comprueba.sh instala BUILD SCRATCH VERSION CORREDOR FIXTURE SHIM PROGRAMAS...
#     installs BUILD with DESTDIR=SCRATCH/destdir and prefix /usr/local, then checks that tree;
#   comprueba.sh paquete BUILD SCRATCH VERSION CORREDOR FIXTURE SHIM PROGRAMAS...
#     builds the Debian package of BUILD into SCRATCH, unpacks it with dpkg-deb -x and checks
#     the tree under usr/.
#
# PROGRAMAS are the programs expected in bin/, nothing else. FIXTURE is a golden case that needs
# the primes table; it is run through the installed dorvalis-lote with SHIM preloaded, which
# records the files the program opens.
set -u

modo=$1 build=$2 scratch=$3 version=$4 corredor=$5 fixture=$6 shim=$7
shift 7
programas=("$@")

fallos=0
falla() {
  echo "FALLO: $*"
  fallos=$((fallos + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch"

case $modo in
  instala)
    DESTDIR="$scratch/destdir" cmake --install "$build" --prefix /usr/local > "$scratch/instala.log" 2>&1 ||
      { cat "$scratch/instala.log"; echo "FALLO: cmake --install"; exit 1; }
    raiz=$scratch/destdir/usr/local
    ;;
  paquete)
    arquitectura=$(dpkg --print-architecture)
    deb=$scratch/dorvalis_${version}_${arquitectura}.deb
    (cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch") > "$scratch/cpack.log" 2>&1 ||
      { cat "$scratch/cpack.log"; echo "FALLO: cpack"; exit 1; }
    [ -f "$deb" ] || { ls "$scratch"; echo "FALLO: no se creó $deb"; exit 1; }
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
    ;;
  *)
    echo "modo desconocido: $modo"
    exit 2
    ;;
esac

# Nothing in bin/ but the programs.
esperados=$(printf '%s\n' "${programas[@]}" | sort)
hallados=$(ls -1 "$raiz/bin" 2>/dev/null | sort)
[ "$hallados" = "$esperados" ] || falla "bin/ tiene '$(echo $hallados)', se esperaba '$(echo $esperados)'"

for archivo in share/dorvalis/Primos.Dvs share/applications/dorvalis.desktop \
    share/metainfo/dorvalis.metainfo.xml share/icons/hicolor/scalable/apps/dorvalis.svg \
    share/man/man1/dorvalis.1.gz share/man/man1/dorvalis-lote.1.gz \
    share/doc/dorvalis/copyright share/doc/dorvalis/changelog.gz; do
  [ -f "$raiz/$archivo" ] || falla "falta $archivo"
done
cmp -s "$raiz/share/dorvalis/Primos.Dvs" "$(dirname "$0")/../../data/Primos.Dvs" ||
  falla "share/dorvalis/Primos.Dvs no es la tabla de data/"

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

salida=$("$lote" --version)
[ "$salida" = "dorvalis-lote $version" ] || falla "dorvalis-lote --version dice '$salida'"
if [ -x "$raiz/bin/dorvalis" ]; then
  salida=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$raiz/bin/dorvalis" --version)
  [ "$salida" = "dorvalis $version" ] || falla "dorvalis --version dice '$salida'"
fi

# --help answers on standard output with status 0, the desktop program without a display too.
ayuda=$("$lote" --help) && [ "${ayuda%%:*}" = Uso ] || falla "dorvalis-lote --help"
if [ -x "$raiz/bin/dorvalis" ]; then
  ayuda=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$raiz/bin/dorvalis" --help) &&
    [ "${ayuda%%:*}" = Uso ] || falla "dorvalis --help"
fi

# The manual lists the operations that --operaciones prints, in its order.
manual=$(gzip -dc "$raiz/share/man/man1/dorvalis-lote.1.gz" |
  sed -n '/^\.\\" operaciones:$/,/^\.\\" fin de las operaciones$/p' | sed -n 's/^\.B //p')
if [ "$manual" != "$("$lote" --operaciones)" ]; then
  falla "las operaciones de dorvalis-lote(1) no son las de --operaciones"
  diff <(echo "$manual") <("$lote" --operaciones)
fi
for pagina in dorvalis dorvalis-lote; do
  grep -q "Dorvalis $version" <(gzip -dc "$raiz/share/man/man1/$pagina.1.gz") ||
    falla "$pagina(1) no es de la versión $version"
done

# The newest release of the metadata is this version.
release=$(grep -o -m1 '<release version="[^"]*"' "$raiz/share/metainfo/dorvalis.metainfo.xml" | cut -d'"' -f2)
[ "$release" = "$version" ] || falla "la última versión de dorvalis.metainfo.xml es '$release', no $version"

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

[ "$fallos" = 0 ] || exit 1
echo "bien: $modo en $raiz"
