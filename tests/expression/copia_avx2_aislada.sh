#!/bin/sh
# Prints every function the AVX2 copy's object defines for other files; fails when there is one,
# or when the object does not define the copy itself. Data it shares (the sanitizer's type
# descriptions) holds no code.
nm="$1"
objeto="$2"
simbolos=$("$nm" --defined-only --extern-only --demangle "$objeto") || exit 2
printf '%s\n' "$simbolos" | grep -q ' D dorvalis::pasos::CopiaAvx2$' || { echo "sin CopiaAvx2"; exit 1; }
funciones=$(printf '%s\n' "$simbolos" | awk '$2 ~ /^[TWi]$/')
[ -z "$funciones" ] || { printf '%s\n' "$funciones"; exit 1; }
