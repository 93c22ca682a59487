#!/bin/sh
# Runs one fuzz target for a bounded time: corre.sh PROGRAM SEEDS WORKDIR SECONDS [more options]
# New inputs go to WORKDIR/corpus, never into the committed seeds; a crash, a report or an input
# slower than the timeout (a loop without progress) is saved in WORKDIR and fails the run.
set -eu
programa=$1 semillas=$2 trabajo=$3 segundos=$4
shift 4
mkdir -p "$trabajo/corpus"
exec "$programa" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$trabajo/" "$@" "$trabajo/corpus" "$semillas"
