#!/usr/bin/env bash
# Checks the packages made in BUILD: the tree `cmake --install` lays out, the desktop
# entry, a game built outside the tree against that tree (through find_package and
# through pkg-config) and its kit test, and the .debs installed with apt-get on a fresh
# Debian 12 (a chroot made under ROOT with debootstrap the first time, and kept), where
# the game is built again from the -dev package and the program is started from its
# desktop entry's Exec and must show its white window and close with status 0. Mounts
# live only in private mount namespaces, so none outlives the command that needs it.
# Usage: tools/test-package.sh BUILD ROOT   (the test build's package_tests in build/)
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD ROOT}")
root=$(realpath -m "${2:?usage: $0 BUILD ROOT}")
here=$(cd "$(dirname "$0")/.." && pwd)
tests=${TAMSEL_TESTS_BUILD:-$here/build}/tests
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

# The installed tree.
tree=$(mktemp -d)
jeu=$(mktemp -d)
trap 'rm -rf "$tree" "$jeu"' EXIT
DESTDIR="$tree" cmake --install "$build" >/dev/null
for f in usr/bin/tamsel usr/share/applications/tamsel.desktop usr/share/doc/tamsel/{README.md,copyright,changelog.gz} \
  usr/share/man/man1/tamsel.1.gz usr/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/tamsel.png \
  usr/share/doc/libtamsel-dev/{copyright,changelog.gz} usr/include/tamsel/fenetre.h; do
  [ -f "$tree/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
desktop-file-validate "$tree/usr/share/applications/tamsel.desktop"
echo "installed tree: complete; desktop entry: valid"

# lintian, pedantic, on every .deb: no error and no warning (information is shown).
lintian --pedantic -I "$build"/*.deb | tee "$jeu/lintian.txt"
if grep -q '^[EW]:' "$jeu/lintian.txt"; then
  echo "lintian reports errors or warnings on the packages" >&2
  exit 1
fi
echo "lintian: no error, no warning"

# A game of its own: the ball example and its kit test, in a folder outside the tree.
mkdir "$jeu/src" "$jeu/pc"
cp "$here"/examples/balle.{h,cpp} "$here"/tests/package/{CMakeLists.txt,test_balle.cpp} "$jeu/src"
cmake -S "$jeu/src" -B "$jeu/cmake" -DCMAKE_PREFIX_PATH="$tree/usr" >/dev/null
cmake --build "$jeu/cmake" >/dev/null
(cd "$jeu/cmake" && ./test_balle)
if cmake -S "$jeu/src" -B "$jeu/refus" -DCMAKE_PREFIX_PATH="$tree/usr" -DTAMSEL_VERSION=0.3 >/dev/null 2>&1; then
  echo "find_package(tamsel 0.3) found version $(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")/\1/p' \
    "$(find "$tree" -name tamselConfigVersion.cmake)")" >&2
  exit 1
fi
PKG_CONFIG_PATH=$(dirname "$(find "$tree" -name tamsel.pc)")
export PKG_CONFIG_PATH
# shellcheck disable=SC2046 # pkg-config's flags are words
c++ -std=c++17 -o "$jeu/pc/balle" "$jeu/src/balle.cpp" $(pkg-config --cflags --libs tamsel)
# shellcheck disable=SC2046
c++ -std=c++17 -o "$jeu/pc/test_balle" "$jeu/src/test_balle.cpp" $(pkg-config --cflags --libs tamsel-essai)
(cd "$jeu/pc" && ./test_balle)
unset PKG_CONFIG_PATH
echo "a game built against the installed tree with find_package and with pkg-config; tamsel 0.3 refused"

# The .debs on a fresh Debian 12, and the game built there from the -dev package.
deb=$(ls "$build"/tamsel_*_amd64.deb)
dev=$(ls "$build"/libtamsel-dev_*_amd64.deb)
if [ ! -x "$root/usr/bin/apt-get" ]; then
  rm -rf --one-file-system "$root.new"
  debootstrap --variant=minbase bookworm "$root.new" "$mirror"
  mv "$root.new" "$root"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/tamsel.deb"
cp "$dev" "$root/tmp/libtamsel-dev.deb"
rm -rf "$root/tmp/jeu" && cp -r "$jeu/src" "$root/tmp/jeu"
# shellcheck disable=SC2016 # expanded by the inner shell
unshare -m --propagation private sh -euc '
  mount -t proc proc "$1/proc"
  mount --rbind /dev "$1/dev"
  chroot "$1" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin sh -euc "
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
      /tmp/tamsel.deb /tmp/libtamsel-dev.deb g++ cmake make >/dev/null
    # A chroot kept from an earlier run may hold packages of the same version: these replace them.
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
      --reinstall /tmp/tamsel.deb /tmp/libtamsel-dev.deb >/dev/null
    cmake -S /tmp/jeu -B /tmp/jeu/build >/dev/null
    cmake --build /tmp/jeu/build >/dev/null
    cd /tmp/jeu/build && ./test_balle"
' sh "$root"
echo "the .debs installed on Debian 12, a game built there from the -dev package"

# The desktop entry's Exec in that system, on the tests' X server (reached through its
# abstract socket, which the chroot shares).
commande=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/tamsel.desktop")
lanceur="$root.lance"
cat >"$lanceur" <<SCRIPT
#!/bin/sh
exec unshare -m --propagation private sh -euc 'mount -t proc proc "$root/proc"; mount --rbind /dev "$root/dev";
  exec chroot "$root" env -i PATH=/usr/bin:/bin DISPLAY="\$DISPLAY" $commande'
SCRIPT
chmod +x "$lanceur"

# The same, as on a machine without the X11 development package: libX11.so (the link only
# -dev packages install) hidden by an overlay in the launch's own mount namespace, only
# libX11.so.6 left; the X server said to offer DRI3 and GL unable to load its driver, so
# that GLX refuses a context with an X error, which the program must survive.
cp "$tests/libdri3_factice.so" "$root/tmp/"
cache="$root.sans-dev"
mkdir -p "$cache/haut" "$cache/travail"
[ -c "$cache/haut/libX11.so" ] || mknod "$cache/haut/libX11.so" c 0 0 # the overlay's mark for a file gone
lanceur_sans_dev="$root.lance-sans-dev"
cat >"$lanceur_sans_dev" <<SCRIPT
#!/bin/sh
exec unshare -m --propagation private sh -euc 'mount -t proc proc "$root/proc"; mount --rbind /dev "$root/dev";
  lib="$root/usr/lib/x86_64-linux-gnu"
  mount -t overlay overlay -o lowerdir="\$lib",upperdir="$cache/haut",workdir="$cache/travail" "\$lib"
  exec chroot "$root" env -i PATH=/usr/bin:/bin DISPLAY="\$DISPLAY" LD_PRELOAD=/tmp/libdri3_factice.so \
    LIBGL_DRIVERS_PATH=/nonexistent SDL_RENDER_DRIVER=opengles2 $commande'
SCRIPT
chmod +x "$lanceur_sans_dev"
TAMSEL_PACKAGE_RUN="$lanceur" TAMSEL_PACKAGE_RUN_SANS_DEV="$lanceur_sans_dev" TAMSEL_PACKAGE_JEU="$jeu/cmake/balle" \
  "$tests/package_tests"
