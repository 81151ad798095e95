#!/usr/bin/env bash
# Makes sure that what a task needs is here: building and running the program ("run");
# also testing and benchmarking it ("test"); clang++, clang-format and clang-tidy
# ("check"); cross-building it for Windows and checking it under wine ("windows");
# making its packages ("package"); the SDL 3 chroot ("sdl3").
# What is missing is found by looking for it (commands, pkg-config modules, files), not
# by asking a package manager. With apt-get, what is missing is installed (through sudo
# when not root), waiting for another apt or dpkg to let go of its lock; elsewhere the
# command for the system's own package manager is printed, and the task stops.
# Usage: tools/install-deps.sh run|test|check|windows|package|sdl3
set -euo pipefail

have() { command -v "$1" >/dev/null 2>&1; }
module() { have pkg-config && pkg-config --exists "$@"; }
library() { have ldconfig && ldconfig -p 2>/dev/null | grep -q "$1"; }
file_in_libdirs() { compgen -G "/usr/lib/*/$1" >/dev/null || compgen -G "/usr/lib/$1" >/dev/null || compgen -G "/usr/lib64/$1" >/dev/null; }

# One line for each need: its check, then its packages on Debian (apt), Fedora (dnf),
# Arch (pacman), openSUSE (zypper) and macOS (brew), "-" where that system needs none.
run=(
  "have c++|build-essential|gcc-c++|base-devel|gcc-c++|-"
  "have make|make|make|make|make|make"
  "have cmake|cmake|cmake|cmake|cmake|cmake"
  "have pkg-config|pkg-config|pkgconf|pkgconf|pkg-config|pkg-config"
  "module sdl2|libsdl2-dev|SDL2-devel|sdl2|SDL2-devel|sdl2"
  "library libGL.so.1|libgl1|mesa-libGL|mesa|Mesa-libGL1|-"
  "library libEGL.so.1|libegl1 libegl-mesa0|mesa-libEGL|mesa|Mesa-libEGL1|-"
  "file_in_libdirs dri/swrast_dri.so|libgl1-mesa-dri|mesa-dri-drivers|mesa|Mesa-dri|-"
  "file_in_libdirs libdecor/plugins-1/libdecor-cairo.so|libdecor-0-plugin-1-cairo|libdecor|libdecor|libdecor-0-0|-"
)
test=(
  "${run[@]}"
  "module gtest|libgtest-dev|gtest-devel|gtest|gtest|googletest"
  "module benchmark|libbenchmark-dev|google-benchmark-devel|benchmark|benchmark-devel|google-benchmark"
  "have Xvfb|xvfb|xorg-x11-server-Xvfb|xorg-server-xvfb|xvfb-run|-"
  "module x11 xtst xext xdamage|libx11-dev libxtst-dev libxext-dev libxdamage-dev|libX11-devel libXtst-devel libXext-devel libXdamage-devel|libx11 libxtst libxext libxdamage|libX11-devel libXtst-devel libXext-devel libXdamage-devel|-"
  "have stdbuf|coreutils|coreutils|coreutils|coreutils|coreutils"
  "have weston|weston|weston|weston|weston|-"
  "have openbox|openbox|openbox|openbox|openbox|-"
)
check=(
  "have clang++|clang|clang|clang|clang|llvm"
  "have clang-format|clang-format|clang-tools-extra|clang|clang-tools|llvm"
  "have clang-tidy|clang-tidy|clang-tools-extra|clang|clang-tools|llvm"
)
windows=(
  "have x86_64-w64-mingw32-g++-posix|g++-mingw-w64-x86-64-posix|-|-|-|-"
  "have wine|wine wine64|-|-|-|-"
  "have dpkg-source|dpkg-dev|-|-|-|-"
)
package=(
  "have dpkg-shlibdeps|dpkg-dev|-|-|-|-"
  "have file|file|file|file|file|-"
  "have desktop-file-validate|desktop-file-utils|desktop-file-utils|desktop-file-utils|desktop-file-utils|desktop-file-utils"
  "have debootstrap|debootstrap|debootstrap|debootstrap|debootstrap|-"
  "have lintian|lintian|-|-|-|-"
)
sdl3=(
  "have debootstrap|debootstrap|debootstrap|debootstrap|debootstrap|-"
  "have unshare|util-linux|util-linux|util-linux|util-linux|-"
)

case "${1:-}" in
  run) wanted=("${run[@]}") ;;
  test) wanted=("${test[@]}") ;;
  check) wanted=("${check[@]}") ;;
  windows) wanted=("${windows[@]}") ;;
  package) wanted=("${package[@]}") ;;
  sdl3) wanted=("${sdl3[@]}") ;;
  *) echo "usage: $0 run|test|check|windows|package|sdl3" >&2; exit 2 ;;
esac

if have apt-get; then column=1
elif have dnf; then column=2; manager=(dnf install)
elif have pacman; then column=3; manager=(pacman -S --needed)
elif have zypper; then column=4; manager=(zypper install)
elif have brew; then column=5; manager=(brew install)
else column=0
fi

missing=()
what=()
for need in "${wanted[@]}"; do
  IFS='|' read -r -a fields <<<"$need"
  eval "${fields[0]}" && continue
  what+=("${fields[0]#* }")
  if [ "$column" -gt 0 ] && [ "${fields[$column]}" != "-" ]; then
    read -r -a names <<<"${fields[$column]}"
    missing+=("${names[@]}")
  fi
done
[ ${#what[@]} -eq 0 ] && exit 0

if [ "$column" -ne 1 ]; then
  echo "missing: ${what[*]}" >&2
  if [ ${#missing[@]} -gt 0 ]; then
    mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
    echo "install them with: sudo ${manager[*]} ${missing[*]}" >&2
  else
    echo "install them with your system's package manager" >&2
  fi
  exit 1
fi

mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "missing: ${what[*]}; installing: ${missing[*]}"
# Another apt or dpkg (unattended upgrades, say) may hold the lock for a while: wait for it.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y --no-install-recommends "${missing[@]}"
