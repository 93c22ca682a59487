#!/bin/sh
# Runs one fuzz target: corre.sh PROGRAM SEEDS WORKDIR LIMIT [more options]
#
# LIMIT is either a number of seconds (a campaign of `make fuzz`, random, for as long as it is
# given) or runs=N (the check of `make test`): every committed regression input is replayed, then
# the seeds and the committed corpus (corpus/<target>/, when there is one) are run once each and
# N inputs are generated from a fixed seed on a fresh corpus, so that the check does the same work
# on every machine and passes or fails the same way every time. With runs=0 nothing is generated:
# the targets whose engines reach inputs that are slow by their algorithm only replay.
#
# New inputs go to WORKDIR/corpus, never into the committed seeds; a crash, a report or an input
# slower than the timeout (a loop without progress) is saved in WORKDIR and fails the run.
# With -ignore_timeouts=1 (fork mode) slow and out-of-memory inputs are saved without failing.
set -eu
programa=$1 semillas=$2 trabajo=$3 limite=$4
shift 4
regresiones=$(dirname "$semillas")/../regresiones/$(basename "$semillas")
guardado=$(dirname "$semillas")/../corpus/$(basename "$semillas")
[ -d "$guardado" ] || guardado=""
comunes="-rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 -artifact_prefix=$trabajo/"
estado=0
case "$limite" in
  runs=*)
    rm -rf "$trabajo"
    mkdir -p "$trabajo/corpus"
    if [ -d "$regresiones" ] && [ -n "$(ls "$regresiones")" ]; then
      echo "== regresiones: $regresiones"
      "$programa" -timeout=60 $comunes "$regresiones"/*
    fi
    # The time cap only guards against a machine far slower than expected; the work is fixed.
    # Comparison operands are not fed back into the mutations: they include addresses, which move
    # with the paths and the address layout, and would make the inputs differ from run to run.
    "$programa" -seed=1 -reload=0 -use_cmp=0 "-${limite}" -max_total_time=300 -timeout=60 $comunes "$@" \
      "$trabajo/corpus" "$semillas" ${guardado:+"$guardado"} || estado=$?
    ;;
  *)
    mkdir -p "$trabajo/corpus"
    "$programa" -max_total_time="$limite" -timeout=10 $comunes "$@" "$trabajo/corpus" "$semillas" \
      ${guardado:+"$guardado"} || estado=$?
    # Fork mode exits with the code of its last job, which may be an ignored timeout (70) or
    # out-of-memory (71).
    case " $* " in
      *" -ignore_timeouts=1 "*) if [ "$estado" -eq 70 ] || [ "$estado" -eq 71 ]; then estado=0; fi ;;
    esac
    ;;
esac
exit "$estado"
