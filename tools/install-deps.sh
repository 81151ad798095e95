#!/usr/bin/env bash
# Makes sure that what a task needs is here: building and running the program ("run");
# also testing and benchmarking it ("test"); clang++, clang-format and clang-tidy
# ("check"); cross-building it for Windows and checking it under wine ("windows");
# making its packages ("package"); the SDL 3 chroot ("sdl3"); building games' pages for the
# browser with emscripten and testing them in headless chromium and under node ("web").
# What is missing is found by looking for it (commands, pkg-config modules, files), not
# by asking a package manager. With apt-get, what is missing is installed (through sudo
# when not root), waiting for another apt or dpkg to let go of its lock; without root or
# sudo, and elsewhere, the command to run (as root, or the system's own package manager's)
# is printed, and the task stops; on an unknown system, the packages are named as Debian
# names them.
# Usage: tools/install-deps.sh run|test|check|windows|package|sdl3|web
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
  "module libxxhash|libxxhash-dev|xxhash-devel|xxhash|xxhash-devel|xxhash"
  "module libpng|libpng-dev|libpng-devel|libpng|libpng16-devel|libpng"
  "module vorbisfile|libvorbis-dev|libvorbis-devel|libvorbis|libvorbis-devel|libvorbis"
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
  "have xtrace|xtrace|-|-|-|-"
  "have dbus-daemon|dbus-daemon|dbus-daemon|dbus|dbus-1|-"
  "have dbus-monitor|dbus-bin|dbus-tools|dbus|dbus-1-tools|-"
)
check=(
  "have clang++|clang|clang|clang|clang|llvm"
  "have clang-format|clang-format|clang-tools-extra|clang|clang-tools|llvm"
  "have clang-tidy|clang-tidy|clang-tools-extra|clang|clang-tools|llvm"
  "compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.asan-x86_64.a' >/dev/null|libclang-rt-dev|compiler-rt|compiler-rt|clang|-"
)
windows=(
  "have x86_64-w64-mingw32-g++-posix|g++-mingw-w64-x86-64-posix|-|-|-|-"
  "have wine|wine wine64|-|-|-|-"
  "have dpkg-source|dpkg-dev|-|-|-|-"
  "[ -f /usr/x86_64-w64-mingw32/include/zlib.h ]|libz-mingw-w64-dev|-|-|-|-"
  "have ninja|ninja-build|-|-|-|-"
)
package=(
  "have dpkg-shlibdeps|dpkg-dev|-|-|-|-"
  "have file|file|file|file|file|-"
  "have desktop-file-validate|desktop-file-utils|desktop-file-utils|desktop-file-utils|desktop-file-utils|desktop-file-utils"
  "have debootstrap|debootstrap|debootstrap|debootstrap|debootstrap|-"
  "have lintian|lintian|-|-|-|-"
)
web=(
  "have make|make|make|make|make|make"
  "have cmake|cmake|cmake|cmake|cmake|cmake"
  "have ninja|ninja-build|ninja-build|ninja|ninja|ninja"
  "have emcc|emscripten|emscripten|emscripten|emscripten|emscripten"
  "[ -d /usr/share/nodejs/acorn ]|node-acorn|-|-|-|-"
  "have node|nodejs|nodejs|nodejs|nodejs|node"
  "have npm|npm|npm|npm|npm|-"
  "have chromium|chromium|chromium|chromium|chromium|chromium"
  "have dpkg-source|dpkg-dev|-|-|-|-"
  "have gzip|gzip|gzip|gzip|gzip|-"
  "[ -f /usr/include/xxhash.h ]|libxxhash-dev|xxhash-devel|xxhash|xxhash-devel|xxhash"
  "[ -f /usr/src/googletest/googletest/CMakeLists.txt ]|googletest|-|-|-|-"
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
  web) wanted=("${web[@]}") ;;
  *) echo "usage: $0 run|test|check|windows|package|sdl3|web" >&2; exit 2 ;;
esac

if have apt-get; then column=1
elif have dnf; then column=2; manager=(dnf install)
elif have pacman; then column=3; manager=(pacman -S --needed)
elif have zypper; then column=4; manager=(zypper install)
elif have brew; then column=5; manager=(brew install)
else column=0
fi

# Run as root, or through sudo where there is one; with neither, the command to run as root is printed.
root=()
if [ "$(id -u)" -ne 0 ] && have sudo; then root=(sudo); fi

missing=()
what=()
for need in "${wanted[@]}"; do
  IFS='|' read -r -a fields <<<"$need"
  # What macOS does not have (GL and Mesa are the system's there, Xvfb and the like do not exist) is not looked for.
  [ "$column" -eq 5 ] && [ "${fields[5]}" = "-" ] && continue
  eval "${fields[0]}" && continue
  what+=("${fields[0]#* }")
  # Elsewhere than the systems named, Debian's package names say what is meant.
  names_column=$column
  [ "$column" -eq 0 ] && names_column=1
  if [ "${fields[$names_column]}" != "-" ]; then
    read -r -a names <<<"${fields[$names_column]}"
    missing+=("${names[@]}")
  fi
done
[ ${#what[@]} -eq 0 ] && exit 0
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)

if [ "$column" -eq 0 ]; then
  echo "missing: ${what[*]}" >&2
  echo "install these with your system's package manager (Debian's names for them): ${missing[*]}" >&2
  exit 1
fi
if [ "$column" -ne 1 ]; then
  echo "missing: ${what[*]}" >&2
  if [ ${#missing[@]} -eq 0 ]; then
    echo "install them with your system's package manager" >&2
  elif [ "$column" -eq 5 ]; then
    echo "install them with: brew install ${missing[*]}" >&2 # Homebrew refuses to run as root
  else
    echo "install them with: ${root[*]}${root[*]:+ }${manager[*]} ${missing[*]}" >&2
  fi
  exit 1
fi

# Another apt or dpkg (unattended upgrades, say) may hold the lock for a while: wait for it.
lock=(-o DPkg::Lock::Timeout=600)
if [ "$(id -u)" -ne 0 ] && [ ${#root[@]} -eq 0 ]; then
  echo "missing: ${what[*]}" >&2
  echo "installing them needs root, and there is no sudo here; as root, run:" >&2
  echo "  apt-get ${lock[*]} update && DEBIAN_FRONTEND=noninteractive apt-get ${lock[*]} install -y --no-install-recommends ${missing[*]}" >&2
  echo "then run this command again." >&2
  exit 1
fi
echo "missing: ${what[*]}; installing: ${missing[*]}"
"${root[@]}" apt-get "${lock[@]}" update
"${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y --no-install-recommends "${missing[@]}"
