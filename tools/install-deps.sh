#!/usr/bin/env bash
# Installs, on Debian or Ubuntu, the packages that building and running the program
# ("run"), also testing and benchmarking it ("test"), or, beside those, cross-building it
# for Windows and checking it under wine ("windows") need, when any is missing.
set -euo pipefail

# libdecor's cairo plugin draws the window's title bar and close button on Wayland.
run=(build-essential cmake libsdl2-dev libgl1 libgl1-mesa-dri libegl1 libegl-mesa0 libdecor-0-plugin-1-cairo)
test=("${run[@]}" libgtest-dev libbenchmark-dev xvfb libx11-dev libxtst-dev libxext-dev libxdamage-dev coreutils weston
  clang clang-format clang-tidy)
windows=(g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev)

case "${1:-}" in
  run) wanted=("${run[@]}") ;;
  test) wanted=("${test[@]}") ;;
  windows) wanted=("${windows[@]}") ;;
  *) echo "usage: $0 run|test|windows" >&2; exit 2 ;;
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
