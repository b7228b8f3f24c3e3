#!/usr/bin/env bash
# Runs one fuzz target for a few seconds on a scratch copy of its seed corpus. Inputs may grow to
# 1 MB (FUZZ_MAX_LEN): deep nesting and huge tables only show in long inputs.
set -euo pipefail
target=$1 corpus=$2 work=$3 seconds=$4
rm -rf "$work" && mkdir -p "$work/corpus" "$work/artifacts"
if [ -d "$corpus" ]; then cp -r "$corpus/." "$work/corpus/"; fi
exec "$target" -max_total_time="$seconds" -max_len="${FUZZ_MAX_LEN:-1048576}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="$work/artifacts/" "$work/corpus"
