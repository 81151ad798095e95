#!/usr/bin/env bash
# Checks the packages made in BUILD: the tree `cmake --install` lays out, the desktop
# entry, and the .deb installed with apt-get on a fresh Debian 12 (a chroot made under
# ROOT with debootstrap the first time, and kept), where the program is started from its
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
trap 'rm -rf "$tree"' EXIT
DESTDIR="$tree" cmake --install "$build" >/dev/null
for f in usr/bin/tamsel usr/share/applications/tamsel.desktop usr/share/doc/tamsel/README.md \
  usr/share/doc/tamsel/LICENSE usr/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/tamsel.png; do
  [ -f "$tree/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
desktop-file-validate "$tree/usr/share/applications/tamsel.desktop"
echo "installed tree: complete; desktop entry: valid"

# The .deb on a fresh Debian 12.
deb=$(ls "$build"/tamsel_*_amd64.deb)
if [ ! -x "$root/usr/bin/apt-get" ]; then
  rm -rf --one-file-system "$root.new"
  debootstrap --variant=minbase bookworm "$root.new" "$mirror"
  mv "$root.new" "$root"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/tamsel.deb"
# shellcheck disable=SC2016 # expanded by the inner shell
unshare -m --propagation private sh -euc '
  mount -t proc proc "$1/proc"
  mount --rbind /dev "$1/dev"
  chroot "$1" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin sh -euc "
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq /tmp/tamsel.deb >/dev/null"
' sh "$root"
echo "the .deb installed on Debian 12"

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
TAMSEL_PACKAGE_RUN="$lanceur" "$tests/package_tests"
