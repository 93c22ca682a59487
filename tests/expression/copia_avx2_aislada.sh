#!/bin/sh
# Prints every symbol the AVX2 copy's object defines for other files besides the copy itself;
# fails when there is one.
nm="$1"
objeto="$2"
simbolos=$("$nm" --defined-only --extern-only --demangle "$objeto") || exit 2
otros=$(printf '%s\n' "$simbolos" | awk 'NF >= 3 { $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
        grep -v -x 'dorvalis::pasos::CopiaAvx2')
printf '%s\n' "$simbolos" | grep -q 'dorvalis::pasos::CopiaAvx2$' || { echo "sin CopiaAvx2"; exit 1; }
[ -z "$otros" ] || { printf '%s\n' "$otros"; exit 1; }
