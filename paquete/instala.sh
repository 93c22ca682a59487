#!/bin/bash
# `make install` and `make uninstall`:
#
#   instala.sh instala BUILD PREFIX REGISTRO
#     installs BUILD into $DESTDIR$PREFIX with stripped programs (cmake --install --strip) and
#     writes to REGISTRO what it put down: the destination ("destino PATH"), every file of
#     CMake's install manifest ("archivo PATH", with DESTDIR in front, which the manifest leaves
#     out) and every folder that did not exist before ("carpeta PATH");
#   instala.sh desinstala REGISTRO
#     removes those files, then those folders that are left empty, deepest first, and REGISTRO.
#
# A folder that was there before the install stays, even if it ends up empty; nothing outside
# the destination is touched.
set -u

instala() {
  local build=$1 prefijo=$2 registro=$3
  local destino=${DESTDIR:-}$prefijo
  # The folders under the destination before the install; above it, the nearest one that exists.
  local -A habia=()
  local carpeta base=$destino
  while [ ! -d "$base" ]; do base=$(dirname "$base"); done
  if [ -d "$destino" ]; then
    while IFS= read -r -d '' carpeta; do habia[$carpeta]=1; done < <(find "$destino" -type d -print0)
  fi
  carpeta=$base
  while :; do
    habia[$carpeta]=1
    [ "$carpeta" = / ] && break
    carpeta=$(dirname "$carpeta")
  done

  cmake --install "$build" --prefix "$prefijo" --strip || return 1

  local archivo nuevo=$registro.nuevo
  local -A anotada=()
  echo "destino $destino" > "$nuevo" || return 1
  # The folders that an earlier install into the same place created are still this install's.
  if [ -f "$registro" ] && [ "$(sed -n '1s/^destino //p' "$registro")" = "$destino" ]; then
    while IFS= read -r carpeta; do
      if [ -d "$carpeta" ] && [ -z "${anotada[$carpeta]:-}" ]; then
        anotada[$carpeta]=1
        echo "carpeta $carpeta" >> "$nuevo"
      fi
    done < <(sed -n 's/^carpeta //p' "$registro")
  fi
  while IFS= read -r archivo || [ -n "$archivo" ]; do
    [ -n "$archivo" ] || continue
    archivo=${DESTDIR:-}$archivo
    echo "archivo $archivo" >> "$nuevo"
    carpeta=$(dirname "$archivo")
    while [ -z "${habia[$carpeta]:-}" ] && [ -z "${anotada[$carpeta]:-}" ]; do
      anotada[$carpeta]=1
      echo "carpeta $carpeta" >> "$nuevo"
      carpeta=$(dirname "$carpeta")
    done
  done < "$build/install_manifest.txt"
  mv "$nuevo" "$registro"
}

desinstala() {
  local registro=$1 linea archivos=0 carpetas=0
  if [ ! -f "$registro" ]; then
    echo "instala.sh: no hay nada que quitar: falta $registro, que escribe make install" >&2
    return 1
  fi
  local destino
  destino=$(sed -n '1s/^destino //p' "$registro")
  if [ -z "$destino" ]; then
    echo "instala.sh: $registro no dice dónde se instaló" >&2
    return 1
  fi
  # The folders that install created above the destination (a new DESTDIR) count as inside it.
  local -a dentro=("$destino/")
  while IFS= read -r linea; do
    [[ $destino/ == "$linea"/* ]] && dentro+=("$linea/")
  done < <(sed -n 's/^carpeta //p' "$registro")
  es_de_la_instalacion() {
    local prefijo
    for prefijo in "${dentro[@]}"; do [[ $1/ == "$prefijo"* ]] && return 0; done
    return 1
  }
  while IFS= read -r linea; do
    case $linea in
      "archivo "*)
        linea=${linea#archivo }
        es_de_la_instalacion "$linea" || continue
        if [ -f "$linea" ] || [ -L "$linea" ]; then
          rm -f -- "$linea" || return 1
          archivos=$((archivos + 1))
        fi
        ;;
    esac
  done < "$registro"
  # A folder sorts before the folders inside it, so the reverse order empties the deepest first.
  while IFS= read -r linea; do
    es_de_la_instalacion "$linea" || continue
    if [ -d "$linea" ] && rmdir -- "$linea" 2> /dev/null; then carpetas=$((carpetas + 1)); fi
  done < <(sed -n 's/^carpeta //p' "$registro" | LC_ALL=C sort -r)
  rm -f -- "$registro"
  echo "Quitados $archivos archivos y $carpetas carpetas."
}

uso() {
  echo "uso: instala.sh instala BUILD PREFIX REGISTRO | desinstala REGISTRO" >&2
  exit 2
}

case ${1:-} in
  instala)
    [ $# = 4 ] || uso
    instala "$2" "$3" "$4"
    ;;
  desinstala)
    [ $# = 2 ] || uso
    desinstala "$2"
    ;;
  *) uso ;;
esac
