#!/usr/bin/env bash
# Builds the Debian package into a folder of its own and checks what a user installs: the file list,
# the dependencies (libcurl4 included, which is opened at run time and cannot be computed), the
# maintainer script's mode, and that the desktop entry validates.
#   check-package.sh BUILD_DIR VERSION
set -euo pipefail

build="$1"
version="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb="$tmp/out/ravossa_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$tmp/out")"

files="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $6 }' | sort)"
expected="$(printf '%s\n' \
  '-rw-r--r-- ./lib/udev/rules.d/70-ravossa-box.rules' \
  '-rw-r--r-- ./usr/share/applications/ravossa.desktop' \
  '-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/ravossa.svg' \
  '-rwxr-xr-x ./usr/bin/ravossa' | sort)"
[ "$files" = "$expected" ] || fail "unexpected file list:"$'\n'"$files"$'\n'"expected:"$'\n'"$expected"

depends="$(dpkg-deb -f "$deb" Depends)"
for d in libcurl4 libqt6widgets6 libqt6svg6 libhidapi-hidraw0 libsodium23; do
  grep -qE "(^|, )$d( |,|$)" <<<"$depends" || fail "Depends lacks $d: $depends"
done

dpkg-deb -e "$deb" "$tmp/control"
[ "$(stat -c %a "$tmp/control/postinst")" = 755 ] || fail "postinst is not 0755"

dpkg-deb -x "$deb" "$tmp/root"
desktop-file-validate "$tmp/root/usr/share/applications/ravossa.desktop" || fail "the desktop entry does not validate"
grep -q '^Exec=ravossa$' "$tmp/root/usr/share/applications/ravossa.desktop" || fail "the desktop entry does not start the program"
echo "check-package: $(basename "$deb") holds the expected files; Depends: $depends"
