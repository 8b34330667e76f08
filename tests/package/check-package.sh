#!/usr/bin/env bash
# Builds the Debian package into a folder of its own and checks what a user installs: the file list,
# the dependencies (libcurl4 included, which is opened at run time and cannot be computed), the
# maintainer scripts' modes, the changelog's version, that the desktop entry and the AppStream
# metainfo validate, and lintian's verdict on the whole package where lintian is installed.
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
  '-rw-r--r-- ./usr/share/doc/ravossa/changelog.gz' \
  '-rw-r--r-- ./usr/share/doc/ravossa/copyright' \
  '-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/ravossa.svg' \
  '-rw-r--r-- ./usr/share/man/man1/ravossa.1.gz' \
  '-rw-r--r-- ./usr/share/metainfo/com.ravossa.Ravossa.metainfo.xml' \
  '-rwxr-xr-x ./usr/bin/ravossa' | sort)"
[ "$files" = "$expected" ] || fail "unexpected file list:"$'\n'"$files"$'\n'"expected:"$'\n'"$expected"

depends="$(dpkg-deb -f "$deb" Depends)"
for d in libcurl4 libqt6widgets6 libqt6svg6 libhidapi-hidraw0 libsodium23; do
  grep -qE "(^|, )$d( |,|$)" <<<"$depends" || fail "Depends lacks $d: $depends"
done

dpkg-deb -e "$deb" "$tmp/control"
for script in postinst postrm; do
  [ -f "$tmp/control/$script" ] || fail "no $script"
  [ "$(stat -c %a "$tmp/control/$script")" = 755 ] || fail "$script is not 0755"
done

dpkg-deb -x "$deb" "$tmp/root"
desktop-file-validate "$tmp/root/usr/share/applications/ravossa.desktop" || fail "the desktop entry does not validate"
grep -q '^Exec=ravossa$' "$tmp/root/usr/share/applications/ravossa.desktop" || fail "the desktop entry does not start the program"
changelog_head="$(gzip -dc "$tmp/root/usr/share/doc/ravossa/changelog.gz" | head -n 1)"
[[ "$changelog_head" == "ravossa ($version) "* ]] || fail "the changelog's first entry is not version $version: $changelog_head"

metainfo="$tmp/root/usr/share/metainfo/com.ravossa.Ravossa.metainfo.xml"
# Every box the udev rule opens is named in the metainfo, so a box plugged in can find the package.
boxes=0
while read -r vendor product; do
  alias="usb:v${vendor^^}p${product^^}d*"
  grep -qF "<modalias>$alias</modalias>" "$metainfo" || fail "the metainfo does not provide $alias"
  boxes=$((boxes + 1))
done < <(sed -n 's/.*ATTRS{idVendor}=="\([0-9a-fA-F]*\)".*ATTRS{idProduct}=="\([0-9a-fA-F]*\)".*/\1 \2/p' \
           "$tmp/root/lib/udev/rules.d/70-ravossa-box.rules")
[ "$boxes" -gt 0 ] || fail "no USB id found in the udev rule"
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" 2>&1 || { cat "$tmp/appstream.log" >&2; fail "the metainfo does not validate"; }
else
  echo "check-package: appstreamcli is not installed, the metainfo is not validated"
fi

if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log" >&2; fail "lintian finds errors or warnings"; }
  verdict="lintian finds no errors or warnings"
else
  verdict="lintian is not installed (./dev installs it), its verdict is skipped"
fi
echo "check-package: $(basename "$deb") holds the expected files; Depends: $depends; $verdict"
