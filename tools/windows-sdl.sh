#!/usr/bin/env bash
# Cross-builds SDL 2 and libpng (static, over MinGW's zlib from Debian) for 64-bit Windows
# with MinGW-w64 from Debian's own source packages (those this machine builds against), and
# installs them under PREFIX, with xxHash's header. Apt's source
# entries are derived from the machine's own package entries into a private apt state,
# so the system's apt configuration is left as it is. Does nothing if PREFIX has it.
# Usage: tools/windows-sdl.sh PREFIX
set -euo pipefail
prefix=$(realpath -m "${1:?usage: $0 PREFIX}")
# The test kit's hash, XXH3, is header-only when inlined: the machine's own header serves.
mkdir -p "$prefix/include"
cp /usr/include/xxhash.h "$prefix/include/"
[ -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ] && [ -f "$prefix/lib/libpng.a" ] && exit 0
here=$(cd "$(dirname "$0")" && pwd)
work="$prefix.work"
rm -rf "$work"
mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial" "$work/src"

# A deb-src twin of every package entry, one-line and deb822 alike.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$work/parts/twins.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*$/Types: deb-src/' "$f" >"$work/parts/$(basename "$f")"
done
apt_private=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$work/parts"
  -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o "APT::Sandbox::User=$(id -un)")
apt-get "${apt_private[@]}" update -qq
# A source package's newest version that the mirror serves (a security update's source may
# not be there yet).
telecharge_source() {
  local v
  for v in $(apt-cache "${apt_private[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -rVu); do
    (cd "$work/src" && apt-get "${apt_private[@]}" source --download-only -qq "$1=$v" 2>/dev/null) && return 0
  done
  echo "no source of $1 could be downloaded" >&2
  return 1
}
telecharge_source libsdl2
telecharge_source libpng1.6
(cd "$work/src" && dpkg-source --no-check -x libsdl2_*.dsc sdl >/dev/null &&
  dpkg-source --no-check -x libpng1.6_*.dsc png >/dev/null)

# Ninja: SDL's few hundred configure checks and its build go quicker than with Makefiles.
# Optimised as Debian optimises its own SDL (-O2, where SDL's Release would take -O3).
if [ ! -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ]; then
  cmake -G Ninja -S "$work/src/sdl" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF >"$work/configure.log"
  cmake --build "$work/build" -j "$(nproc)" >"$work/build.log"
  cmake --install "$work/build" >/dev/null
fi
cmake -G Ninja -S "$work/src/png" -B "$work/png" -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
  -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON >"$work/png-configure.log"
cmake --build "$work/png" -j "$(nproc)" >"$work/png-build.log"
cmake --install "$work/png" >/dev/null
rm -rf "$work"
