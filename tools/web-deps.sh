#!/usr/bin/env bash
# Builds SDL 2, zlib, libpng, libogg and libvorbis for the browser (wasm32, static, with
# Debian's emscripten) from Debian's own source packages (those this machine builds against),
# and installs them under PREFIX, with xxHash's header. Emscripten's own SDL 2, libpng, libogg
# and libvorbis ports would download their sources at build time; these are built once
# instead, and each is left as it is where PREFIX has it, so that a second run builds nothing.
# Apt's source entries are derived from the machine's own package entries into a private apt
# state, so the system's apt configuration is left as it is.
# Usage: tools/web-deps.sh PREFIX
set -euo pipefail
prefix=$(realpath -m "${1:?usage: $0 PREFIX}")
# The test kit's hash, XXH3, is header-only when inlined: the machine's own header serves.
mkdir -p "$prefix/include"
cp -u /usr/include/xxhash.h "$prefix/include/"
[ -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ] && [ -f "$prefix/include/zlib.h" ] && [ -f "$prefix/lib/libpng.a" ] &&
  [ -f "$prefix/lib/libogg.a" ] && [ -f "$prefix/lib/libvorbis.a" ] && [ -f "$prefix/lib/libvorbisfile.a" ] && exit 0
# Emscripten's optimising link step runs JavaScript tools that need Debian's acorn.
export NODE_PATH=/usr/share/nodejs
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
jobs=$(nproc)

# zlib: its CMake step wants a Windows resource file Debian's tarball leaves out; its own
# configure script, static, works under emconfigure.
if [ ! -f "$prefix/lib/libz.a" ] || [ ! -f "$prefix/include/zlib.h" ]; then
  telecharge_source zlib
  (cd "$work/src" && dpkg-source --no-check -x zlib_*.dsc zlib >/dev/null)
  (cd "$work/src/zlib" && CFLAGS="-O2" emconfigure ./configure --static --prefix="$prefix" >"$work/zlib.log" &&
    emmake make -j "$jobs" libz.a >>"$work/zlib.log" && emmake make install >>"$work/zlib.log" 2>&1 ||
    { cat "$work/zlib.log" >&2; exit 1; })
fi

# archive NAME DIR "FLAGS" FILE...: the C files named (in DIR, without their .c) compiled with
# emcc all at once, with FLAGS (their include folders), and archived as PREFIX/lib/NAME.a.
archive() {
  local nom=$1 dossier=$2 options c p
  read -r -a options <<<"$3"
  shift 3
  local objets=() compilations=()
  mkdir -p "$work/$nom" "$prefix/lib"
  for c in "$@"; do
    emcc -O2 -DNDEBUG "${options[@]}" -c "$dossier/$c.c" -o "$work/$nom/$c.o" &
    compilations+=($!)
    objets+=("$work/$nom/$c.o")
  done
  for p in "${compilations[@]}"; do wait "$p"; done
  emar rcs "$prefix/lib/$nom.a" "${objets[@]}"
}

# libpng: its CMake step does not see the zlib above; its library sources are compiled
# directly, with the configuration it ships prebuilt.
if [ ! -f "$prefix/lib/libpng.a" ]; then
  telecharge_source libpng1.6
  (cd "$work/src" && dpkg-source --no-check -x libpng1.6_*.dsc png >/dev/null)
  png="$work/src/png"
  cp "$png/scripts/pnglibconf.h.prebuilt" "$png/pnglibconf.h"
  archive libpng "$png" "-I$png -I$prefix/include" png pngerror pngget pngmem pngpread pngread pngrio pngrtran \
    pngrutil pngset pngtrans pngwio pngwrite pngwtran pngwutil
  cp "$png/png.h" "$png/pngconf.h" "$png/pnglibconf.h" "$prefix/include/"
fi

# libogg and libvorbis (its decoder and libvorbisfile, not its encoder): their configure
# scripts do not cross-build for emscripten, and their sources need no configuration but
# libogg's integer types, taken here from <stdint.h>.
if [ ! -f "$prefix/lib/libogg.a" ]; then
  telecharge_source libogg
  (cd "$work/src" && dpkg-source --no-check -x libogg_*.dsc ogg >/dev/null)
  ogg="$work/src/ogg/include/ogg"
  sed -e 's/@INCLUDE_INTTYPES_H@/0/; s/@INCLUDE_STDINT_H@/1/; s/@INCLUDE_SYS_TYPES_H@/0/' \
    -e 's/@SIZE\([0-9]*\)@/int\1_t/; s/@USIZE\([0-9]*\)@/uint\1_t/' "$ogg/config_types.h.in" >"$ogg/config_types.h"
  archive libogg "$work/src/ogg/src" "-I$work/src/ogg/include" bitwise framing
  mkdir -p "$prefix/include/ogg"
  cp "$ogg/ogg.h" "$ogg/os_types.h" "$ogg/config_types.h" "$prefix/include/ogg/"
fi
if [ ! -f "$prefix/lib/libvorbis.a" ] || [ ! -f "$prefix/lib/libvorbisfile.a" ]; then
  telecharge_source libvorbis
  (cd "$work/src" && dpkg-source --no-check -x libvorbis_*.dsc vorbis >/dev/null)
  vorbis="$work/src/vorbis"
  archive libvorbis "$vorbis/lib" "-I$vorbis/include -I$vorbis/lib -I$prefix/include" mdct smallft block envelope \
    window lsp lpc analysis synthesis psy info floor1 floor0 res0 mapping0 registry codebook sharedbook lookup bitrate
  archive libvorbisfile "$vorbis/lib" "-I$vorbis/include -I$prefix/include" vorbisfile
  mkdir -p "$prefix/include/vorbis"
  cp "$vorbis/include/vorbis/codec.h" "$vorbis/include/vorbis/vorbisfile.h" "$prefix/include/vorbis/"
fi

# SDL 2 with its emscripten video driver, and the offscreen one for the test kit under node.
# Ninja: SDL's few hundred configure checks and its build go quicker than with Makefiles.
# Optimised as Debian optimises its own SDL (-O2, where SDL's Release would take -O3).
if [ ! -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ]; then
  telecharge_source libsdl2
  (cd "$work/src" && dpkg-source --no-check -x libsdl2_*.dsc sdl >/dev/null)
  emcmake cmake -G Ninja -S "$work/src/sdl" -B "$work/sdl" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL_OFFSCREEN=ON >"$work/sdl-configure.log" || { cat "$work/sdl-configure.log" >&2; exit 1; }
  cmake --build "$work/sdl" -j "$jobs" >"$work/sdl-build.log" || { tail -50 "$work/sdl-build.log" >&2; exit 1; }
  cmake --install "$work/sdl" >/dev/null
fi
rm -rf "$work"
