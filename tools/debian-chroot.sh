#!/usr/bin/env bash
# Runs a command on this tree inside a chroot of a Debian suite (sid, where SDL 2 is SDL 3's
# SDL 2 layer, sdl2-compat; trixie, SDL 2.32): the chroot is made under DIR with
# debootstrap the first time and kept; the tree (tracked and new files, no build
# folders) is copied into it afresh.
# Mounts live only in a private mount namespace, so none is left behind when the command
# ends or fails, and nothing here deletes a folder that could hold one.
# Usage: tools/debian-chroot.sh SUITE DIR COMMAND...
set -euo pipefail
suite=${1:?usage: $0 SUITE DIR COMMAND...}
root=$(realpath -m "${2:?usage: $0 SUITE DIR COMMAND...}")
shift 2
src=$(cd "$(dirname "$0")/.." && pwd)
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ ! -x "$root/usr/bin/apt-get" ]; then
  rm -rf --one-file-system "$root.new"
  debootstrap --variant=minbase "$suite" "$root.new" "$mirror"
  mv "$root.new" "$root"
fi
# Inside the chroot only: an archive snapshot may serve a Release past its validity date.
echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99tamsel"
cp /etc/resolv.conf "$root/etc/resolv.conf"
rm -rf --one-file-system "$root/tamsel"
mkdir -p "$root/tamsel"
(cd "$src" && git ls-files -co --exclude-standard -z | tar --null -T - -cf -) | tar -xf - -C "$root/tamsel"

# shellcheck disable=SC2016 # expanded by the inner shell
unshare -m --propagation private bash -euo pipefail -c '
  root=$1
  shift
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount -t sysfs sysfs "$root/sys"
  mount -t tmpfs tmpfs "$root/tmp"
  exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 CI="${CI:-}" \
    bash -euo pipefail -c "cd /tamsel && command -v make >/dev/null ||
      { apt-get -o DPkg::Lock::Timeout=600 update -qq &&
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends make; } &&
      \"\$@\"" bash "$@"
' bash "$root" "$@"
