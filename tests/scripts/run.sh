#!/usr/bin/env bash
# Runs one script scenario headless in a fresh data folder, in Chinese (the scripts tap its layouts).
set -euo pipefail
bin=$1 script=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
cd "$work"
exec "$bin" --headless --fast --lang zh --data-dir "$work/data" --time 1766400000 --seed 7 --script "$script"
