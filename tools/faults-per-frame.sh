#!/usr/bin/env bash
# Minor page faults per frame and resident memory of a running shell, measured from
# /proc over its steady frames, in several runs side by side under a private Xvfb.
# Usage: tools/faults-per-frame.sh [BINARY] [RUNS] [SECONDS]
set -euo pipefail
bin=${1:-build/tamsel}
runs=${2:-4}
secs=${3:-10}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
until [ -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

frames() { grep -o Bp4 "$1" | wc -l; }
minflt() { awk '{ sub(/.*\) /, ""); print $8 }' "/proc/$1/stat"; }
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }

for r in $(seq "$runs"); do
  stdbuf -o0 "$bin" >"$work/out$r" &
  pids[$r]=$!
done
sleep 3 # past start-up
for r in $(seq "$runs"); do
  f0[$r]=$(frames "$work/out$r"); m0[$r]=$(minflt "${pids[$r]}"); k0[$r]=$(rss "${pids[$r]}")
done
sleep "$secs"
for r in $(seq "$runs"); do
  f1=$(frames "$work/out$r"); m1=$(minflt "${pids[$r]}"); k1=$(rss "${pids[$r]}")
  awk -v r="$r" -v f=$((f1 - f0[r])) -v m=$((m1 - m0[r])) -v k0="${k0[r]}" -v k1="$k1" \
    'BEGIN { printf "run %d: %d frames, %d minor faults, %.1f per frame; resident %d -> %d KiB\n", r, f, m, m / f, k0, k1 }'
  kill "${pids[$r]}"
done
