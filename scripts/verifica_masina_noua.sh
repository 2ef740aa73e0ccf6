#!/usr/bin/env bash
# The fresh-machine check, run before handing work in: the README's test command
# (scripts/teste.sh) in a fresh clone of this repository's HEAD, as root, inside a clean
# Debian 12 chroot where nothing was installed by hand, so that a step missing from the install
# script (scripts/dependinte.sh) shows here rather than on CI. Only committed work is checked.
#
# The chroot's base is a minimal Debian 12 made by debootstrap from the Debian registry that
# this machine's apt uses, made once and kept as a tarball in ~/.cache/ostrel/ (under
# $XDG_CACHE_HOME when set), so later runs only unpack it. Each run unpacks it anew into a
# folder under /var/tmp, gives it this machine's apt sources and name servers, mounts /proc,
# /sys and /dev (with /dev/pts and /dev/shm) into it, runs the command with a plain
# environment, and unmounts and removes it all at the end. The package files apt downloads
# there are kept in ~/.cache/ostrel/apt-arhive/ for the next run. The build starts from nothing (no
# compiler cache), so a run takes as long as CI's.
#
#   scripts/verifica_masina_noua.sh [--refa] [--pastreaza] [-- COMMAND...]
#
# --refa       makes the base again (after a Debian point release, say)
# --pastreaza  leaves the chroot in place afterwards, for a look (its folder is printed)
# COMMAND      run in the clone instead of scripts/teste.sh (for example scripts/dependinte.sh)
#
# Needs root (runs itself again through sudo otherwise), and debootstrap and zstd, which it
# installs when missing. Runs on the cores it was given (taskset -c ... works as usual).
set -euo pipefail
radacina_repo=$(cd "$(dirname "$0")/.." && pwd)

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=XDG_CACHE_HOME "$0" "$@"
fi

refa=0
pastreaza=0
comanda=(scripts/teste.sh)
while [ $# -gt 0 ]; do
  case "$1" in
    --refa) refa=1 ;;
    --pastreaza) pastreaza=1 ;;
    --) shift; comanda=("$@"); break ;;
    *) echo "folosire: $0 [--refa] [--pastreaza] [-- COMANDĂ...]" >&2; exit 2 ;;
  esac
  shift
done

lipsa=()
command -v debootstrap >/dev/null || lipsa+=(debootstrap)
command -v zstd >/dev/null || lipsa+=(zstd)
if [ ${#lipsa[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${lipsa[@]}"
fi

cache=${XDG_CACHE_HOME:-$HOME/.cache}/ostrel
baza=$cache/debian12-minbase.tar.zst
mkdir -p "$cache"

# The base: debootstrap's minimal variant of bookworm, from the archive this machine's apt
# reads bookworm from.
if [ "$refa" -eq 1 ] || [ ! -s "$baza" ]; then
  arhiva=$(apt-get indextargets --format '$(SITE) $(RELEASE)' | awk '$2 == "bookworm" { print $1; exit }')
  [ -n "$arhiva" ] || { echo "apt nu citește bookworm din nicio arhivă" >&2; exit 1; }
  lucru=$(mktemp -d /var/tmp/ostrel-baza.XXXXXX)
  trap 'rm -rf "$lucru"' EXIT
  echo "== Making the Debian 12 base (once; kept in $baza)"
  debootstrap --variant=minbase bookworm "$lucru/rad" "$arhiva" >"$lucru/debootstrap.log" 2>&1 || {
    tail -n 30 "$lucru/debootstrap.log" >&2
    exit 1
  }
  apt-get -o RootDir="$lucru/rad" clean 2>/dev/null || rm -rf "$lucru/rad/var/cache/apt/archives/"*.deb
  tar -C "$lucru/rad" --numeric-owner -cf - . | zstd -q -T0 -o "$baza.nou"
  mv "$baza.nou" "$baza"
  rm -rf "$lucru"
  trap - EXIT
fi

rad=$(mktemp -d /var/tmp/ostrel-masina-noua.XXXXXX)
montate=()
curata() {
  local i
  for ((i = ${#montate[@]} - 1; i >= 0; i--)); do
    umount -R -l "${montate[$i]}" 2>/dev/null || true
  done
  if [ "$pastreaza" -eq 1 ]; then
    echo "The chroot stays in $rad (remove it with: rm -rf --one-file-system $rad)"
  else
    rm -rf --one-file-system "$rad"
  fi
}
trap curata EXIT

echo "== Unpacking the base into $rad"
zstd -q -d -c "$baza" | tar -C "$rad" --numeric-owner -xf -

# This machine's apt sources and name servers: the chroot reaches the same registry.
rm -f "$rad/etc/apt/sources.list"
mkdir -p "$rad/etc/apt/sources.list.d"
[ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$rad/etc/apt/"
find /etc/apt/sources.list.d -maxdepth 1 \( -name '*.list' -o -name '*.sources' \) -exec cp {} "$rad/etc/apt/sources.list.d/" \;
cp -L /etc/resolv.conf "$rad/etc/resolv.conf"

echo "== Cloning $(git -C "$radacina_repo" rev-parse --short HEAD) into the chroot"
git clone -q --no-hardlinks "$radacina_repo" "$rad/root/ostrel"
git -C "$rad/root/ostrel" checkout -q --detach "$(git -C "$radacina_repo" rev-parse HEAD)"

mount -t proc proc "$rad/proc"; montate+=("$rad/proc")
mount -t sysfs sys "$rad/sys"; montate+=("$rad/sys")
mount --rbind /dev "$rad/dev"; montate+=("$rad/dev")
mount --make-rslave "$rad/dev"
# A /dev/shm of its own, as on a machine of its own.
mount -t tmpfs -o mode=1777,nosuid,nodev shm "$rad/dev/shm"; montate+=("$rad/dev/shm")
# The package files apt downloads are kept between runs (only the download is saved: every
# package is still installed by the install step).
mkdir -p "$cache/apt-arhive/partial"
mount --bind "$cache/apt-arhive" "$rad/var/cache/apt/archives"; montate+=("$rad/var/cache/apt/archives")

echo "== Running ${comanda[*]} in the chroot"
set +e
chroot "$rad" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -c 'cd /root/ostrel && exec "$@"' bash "${comanda[@]}"
rc=$?
set -e
if [ "$rc" -eq 0 ]; then
  echo "== The fresh machine passed: ${comanda[*]}"
else
  echo "== The fresh machine failed: ${comanda[*]} ended with exit code $rc"
fi
exit "$rc"
