#!/bin/sh
# Runs one fuzz target for a bounded time: corre.sh PROGRAM SEEDS WORKDIR SECONDS [more options]
# New inputs go to WORKDIR/corpus, never into the committed seeds; a crash, a report or an input
# slower than the timeout (a loop without progress) is saved in WORKDIR and fails the run.
# With -ignore_timeouts=1 (fork mode) slow and out-of-memory inputs are saved without failing.
set -eu
programa=$1 semillas=$2 trabajo=$3 segundos=$4
shift 4
mkdir -p "$trabajo/corpus"
estado=0
"$programa" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$trabajo/" "$@" "$trabajo/corpus" "$semillas" || estado=$?
# Fork mode exits with the code of its last job, which may be an ignored timeout (70) or
# out-of-memory (71).
case " $* " in
  *" -ignore_timeouts=1 "*) if [ "$estado" -eq 70 ] || [ "$estado" -eq 71 ]; then estado=0; fi ;;
esac
exit "$estado"
