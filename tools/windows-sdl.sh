#!/usr/bin/env bash
# Cross-builds SDL 2, libpng (static, over MinGW's zlib from Debian), libogg and libvorbis
# (static) for 64-bit Windows with MinGW-w64 from Debian's own source packages (those this
# machine builds against), and installs them under PREFIX, with xxHash's header. The static
# libraries go into the program and the games, which then need only SDL2.dll beside them.
# Apt's source entries are derived from the machine's own package entries into a private apt
# state, so the system's apt configuration is left as it is. Does nothing if PREFIX has it.
# Usage: tools/windows-sdl.sh PREFIX
set -euo pipefail
prefix=$(realpath -m "${1:?usage: $0 PREFIX}")
# The test kit's hash, XXH3, is header-only when inlined: the machine's own header serves.
mkdir -p "$prefix/include"
cp /usr/include/xxhash.h "$prefix/include/"
[ -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ] && [ -f "$prefix/lib/libpng.a" ] && [ -f "$prefix/lib/libvorbisfile.a" ] &&
  exit 0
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
telecharge_source libogg
telecharge_source libvorbis
(cd "$work/src" && dpkg-source --no-check -x libsdl2_*.dsc sdl >/dev/null &&
  dpkg-source --no-check -x libpng1.6_*.dsc png >/dev/null && dpkg-source --no-check -x libogg_*.dsc ogg >/dev/null &&
  dpkg-source --no-check -x libvorbis_*.dsc vorbis >/dev/null)

# Ninja: SDL's few hundred configure checks and its build go quicker than with Makefiles.
# Optimised as Debian optimises its own SDL (-O2, where SDL's Release would take -O3).
if [ ! -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ]; then
  cmake -G Ninja -S "$work/src/sdl" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF >"$work/configure.log"
  cmake --build "$work/build" -j "$(nproc)" >"$work/build.log"
  cmake --install "$work/build" >/dev/null
fi
# construit NAME OPTION...: the CMake project unpacked as $work/src/NAME configured for MinGW-w64
# with OPTIONs, finding what PREFIX has already, then built and installed into PREFIX.
construit() {
  local nom=$1
  shift
  cmake -G Ninja -S "$work/src/$nom" -B "$work/$nom" -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" \
    >"$work/$nom-configure.log"
  cmake --build "$work/$nom" -j "$(nproc)" >"$work/$nom-build.log"
  cmake --install "$work/$nom" >/dev/null
}
construit png -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
# libvorbis finds the libogg installed just before it.
construit ogg -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
construit vorbis -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF
rm -rf "$work"
