#!/bin/sh
# Each layer includes only from the layers below it. Any line printed here is an include that
# points upwards (or sideways where the mathematics does not need it).
cd "${1:-.}" || exit 2
fallos=0
# The folder, and what it may not include.
prohibe() {
  carpeta=$1
  shift
  patron=$1
  if grep -rnE "#include \"($patron)/" $carpeta; then fallos=1; fi
}
prohibe engine '(workbench|operaciones|graph|shell)'
prohibe workbench '(operaciones|graph|shell)'
prohibe operaciones '(graph|shell)'
prohibe graph '(workbench|operaciones|shell)'
# The engine's folders call each other only where the mathematics needs it, never in a cycle:
# expression is the base, symbolic works on it, polynomial on symbolic, integers and calculus.
prohibe engine/expression 'engine/(derivative|symbolic|polynomial|calculus|integers|linear)'
prohibe engine/derivative 'engine/(symbolic|polynomial|calculus|integers|linear)'
prohibe engine/symbolic 'engine/(derivative|polynomial|calculus|integers|linear)'
prohibe engine/integers 'engine/(derivative|symbolic|polynomial|calculus|linear)'
prohibe engine/calculus 'engine/(symbolic|polynomial|integers|linear)'
prohibe engine/linear 'engine/(derivative|polynomial|calculus|integers)'
prohibe engine/polynomial 'engine/(derivative|linear)'
# Below the engine, the platform's root (the service interfaces, progress and cancel, files)
# includes nothing of the program; above it, its adapters.
for f in platform/*.h platform/*.cpp; do
  prohibe "$f" '(engine|workbench|operaciones|graph|shell|platform/(qt|consola|svg|prueba))'
done
prohibe platform/svg '(engine|workbench|operaciones|graph|shell)'
# Nothing below the shell includes the adapters of one program.
prohibe engine 'platform/(qt|consola|svg)'
prohibe graph 'platform/(qt|consola)'
exit $fallos
