#!/usr/bin/env bash
# Makes the dev service's signed stand-in for the update installer:
#   tools/devservice/files/download/QorvexDL.exe      a shell script that only notes, beside itself, that it ran
#   tools/devservice/files/download/QorvexDL.exe.sig  its Ed25519 signature
#   tools/devservice/installer.pub                   the public key, which ./dev run hands the program
# Each run signs with a fresh key that is thrown away afterwards, so no secret key is ever kept.
#
#   tools/make-test-installer.sh      (needs build/tools/ravossa-signtool: ./dev build)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tool="$here/build/tools/ravossa-signtool"
[ -x "$tool" ] || { echo "make-test-installer: no $tool (run ./dev build)" >&2; exit 2; }
out="$here/tools/devservice/files/download"
mkdir -p "$out"

cat > "$out/QorvexDL.exe" <<'SCRIPT'
#!/bin/sh
# The dev service's stand-in for the update installer. A real one installs the new version silently
# when started with "-s"; this one only notes beside itself that it ran, when, and with what.
# The program runs it only after its signature (QorvexDL.exe.sig) has verified.
echo "$(date '+%Y-%m-%d %H:%M:%S') QorvexDL.exe ran with: $*" >> "$(dirname "$0")/QorvexDL.ran"
SCRIPT

keys="$(mktemp -d)"
trap 'rm -rf "$keys"' EXIT
"$tool" keygen "$keys/secret.key" > "$here/tools/devservice/installer.pub"
"$tool" sign "$keys/secret.key" "$out/QorvexDL.exe"
echo "signed $out/QorvexDL.exe with the key $(cat "$here/tools/devservice/installer.pub")"
