#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; fast and silent
# when everything is already there.
set -euo pipefail
PACKAGES=(cmake ninja-build g++ ccache qt6-base-dev qt6-pdf-dev libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2
          libxml2-utils iso-codes qt6-translations-l10n
          libpoppler-qt6-dev libpoppler-cpp-dev pkg-config
          libnss-wrapper)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
