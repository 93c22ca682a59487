# bash completion of dorvalis-lote: its options, the options of --grafica, the operation names
# that the program itself lists with --operaciones, and file names where a file goes.

# The word being completed without the backslashes that escape its characters (Hallar\ m is
# Hallar m); an opening quote is not part of it.
_dorvalis_lote_sin_escapes() {
  local palabra=$1 limpia=""
  while [[ -n $palabra ]]; do
    if [[ ${palabra:0:1} == '\' && ${#palabra} -gt 1 ]]; then
      limpia+=${palabra:1:1}
      palabra=${palabra:2}
    else
      limpia+=${palabra:0:1}
      palabra=${palabra:1}
    fi
  done
  printf '%s' "$limpia"
}

_dorvalis_lote() {
  local programa=$1 actual anterior=$3
  actual=$(_dorvalis_lote_sin_escapes "$2")
  COMPREPLY=()

  # A value follows these options: nothing to offer, but a file name after --grafica.
  case $anterior in
    --cifras | --separador | --semilla | --limite | --pasos | --ventana | --tamaño | --evalua | --deriva | --sintaxis)
      return 0
      ;;
    --grafica)
      compopt -o filenames 2> /dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$actual")
      return 0
      ;;
  esac

  # What the words before this one have decided: the command form, or the operation's name.
  local i forma="" operacion=""
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --grafica | --sintaxis | --evalua | --deriva | --operaciones | --help | -h | --version)
        forma=${COMP_WORDS[i]}
        break
        ;;
      --cifras | --separador | --semilla | --limite)
        ((i++))
        ;;
      --)
        ((i + 1 < COMP_CWORD)) && operacion=1
        break
        ;;
      -*) ;;
      *)
        operacion=1
        break
        ;;
    esac
  done

  case $forma in
    --grafica)
      [[ $actual == -* ]] && mapfile -t COMPREPLY < <(compgen -W '--pasos --puntos --cuadricula --ventana --tamaño' -- "$actual")
      return 0
      ;;
    ?*)
      return 0
      ;;
  esac
  if [[ -n $operacion ]]; then
    # After the operation's name, the file that holds the workbench text.
    compopt -o filenames 2> /dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$actual")
    return 0
  fi
  if [[ $actual == -* && ${COMP_WORDS[COMP_CWORD - 1]} != -- ]]; then
    mapfile -t COMPREPLY < <(compgen -W '--cifras --separador --semilla --limite --sintaxis --evalua
      --deriva --grafica --operaciones --help --version --' -- "$actual")
    return 0
  fi
  # The names hold spaces and accents: readline quotes them as it quotes file names.
  local nombre
  while IFS= read -r nombre; do
    [[ $nombre == "$actual"* ]] && COMPREPLY+=("$nombre")
  done < <("$programa" --operaciones 2> /dev/null)
  compopt -o filenames 2> /dev/null
  return 0
}

complete -F _dorvalis_lote dorvalis-lote
