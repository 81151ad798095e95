#!/usr/bin/env bash
# Installs, on Debian or Ubuntu, the packages that building and running the program
# ("run") or also testing and benchmarking it ("test") need, when any is missing.
set -euo pipefail

run=(build-essential cmake libsdl2-dev libgl1 libgl1-mesa-dri libegl1 libegl-mesa0)
test=("${run[@]}" libgtest-dev libbenchmark-dev xvfb libx11-dev libxtst-dev coreutils)

case "${1:-}" in
  run) wanted=("${run[@]}") ;;
  test) wanted=("${test[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null; then
  echo "missing: ${missing[*]} (no apt-get here: install them by hand)" >&2
  exit 1
fi
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
