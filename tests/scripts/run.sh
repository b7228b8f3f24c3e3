#!/usr/bin/env bash
# Runs one script scenario headless in a fresh data folder, in Chinese (the scripts tap its
# layouts). Lines "#store KEY VALUE" of the script are written into the store before the game
# starts (integers), for scenarios that begin further along than a new player.
set -euo pipefail
bin=$1 script=$2 work=$3
rm -rf "$work" && mkdir -p "$work/data"
cd "$work"
# The run's own home: pictures and settings never reach the real user's folders.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
if grep -q '^#store ' "$script"; then
  python3 - "$script" "$work/data/UserDefault.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[2])
db.execute("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, type TEXT, text TEXT)")
for line in open(sys.argv[1], encoding="utf-8"):
    if line.startswith("#store "):
        _, key, value = line.split()
        db.execute("INSERT OR REPLACE INTO entries VALUES (?, 'int', ?)", (key, str(int(value))))
db.commit()
PY
fi
exec "$bin" --headless --fast --lang zh --data-dir "$work/data" --time 1766400000 --seed 7 --script "$script"
