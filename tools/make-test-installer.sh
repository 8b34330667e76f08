#!/usr/bin/env bash
# Makes the dev service's signed stand-in for the update installer:
#   tools/devservice/files/download/QorvexDL.exe                the installer: a shell script that only
#                                                              notes, in the data folder, that it ran
#   tools/devservice/files/download/QorvexDL.exe.manifest      its version, file name and SHA-256
#   tools/devservice/files/download/QorvexDL.exe.manifest.sig  the manifest's Ed25519 signature
#   tools/devservice/installer.pub                            the public key, which ./dev run hands the program
# Each run signs with a fresh key that is thrown away afterwards, so no secret key is ever kept.
# The version must be newer than the program's own for the program to run the installer.
#
#   tools/make-test-installer.sh [VERSION]    (default 2021.1.1.0; needs build/tools/ravossa-signtool: ./dev build)
set -euo pipefail

version="${1:-2021.1.1.0}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tool="$here/build/tools/ravossa-signtool"
[ -x "$tool" ] || { echo "make-test-installer: no $tool (run ./dev build)" >&2; exit 2; }
out="$here/tools/devservice/files/download"
mkdir -p "$out"
rm -f "$out/QorvexDL.exe.sig"   # the old signature of the bare file, which nothing reads any more

cat > "$out/QorvexDL.exe" <<'SCRIPT'
#!/bin/sh
# The dev service's stand-in for the update installer. A real one installs the new version silently
# when started with "-s"; this one only notes that it ran, when, and with what, in QorvexDL.ran in the
# data folder (the program starts a checked copy from a private folder inside it).
# The program runs it only after its manifest's signature, version and SHA-256 have passed.
echo "$(date '+%Y-%m-%d %H:%M:%S') QorvexDL.exe ran with: $*" >> "$(dirname "$0")/../QorvexDL.ran"
SCRIPT

keys="$(mktemp -d)"
trap 'rm -rf "$keys"' EXIT
"$tool" keygen "$keys/secret.key" > "$here/tools/devservice/installer.pub"
"$tool" sign "$keys/secret.key" "$out/QorvexDL.exe" "$version"
echo "signed $out/QorvexDL.exe as version $version with the key $(cat "$here/tools/devservice/installer.pub")"
