#!/usr/bin/env bash
# Where a running game's resident memory goes, from /proc/PID/smaps after some seconds of
# steady frames under a private Xvfb: the C library's heap, other anonymous memory (SDL's and
# the drivers' buffers, thread stacks), the MIT-SHM window surface, and each shared library's
# pages (code and data), largest first.
# Usage: tools/memory-breakdown.sh [BINARY [SECONDS [ARGUMENTS...]]]
set -euo pipefail
bin=${1:-build/examples/balle}
secs=${2:-5}
shift 2 || shift $#
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
until [ -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

"$bin" "$@" >/dev/null 2>&1 &
pid=$!
sleep "$secs"
awk -v pid="$pid" '
  /^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anonymous]"; next }
  /^Rss:/ { rss[name] += $2; total += $2 }
  END {
    for (n in rss) {
      k = n
      if (n ~ /^\/SYSV/) k = "[MIT-SHM window surface]"
      else if (n ~ /\.so/) { sub(/.*\//, "", k); sub(/\.so.*/, "", k) }
      else if (n !~ /^\[/) { sub(/.*\//, "", k) }
      sum[k] += rss[n]
    }
    printf "%s: resident %d KiB\n", pid, total
    for (k in sum) if (sum[k] > 0) printf "%8d KiB  %s\n", sum[k], k | "sort -rn"
  }' "/proc/$pid/smaps"
