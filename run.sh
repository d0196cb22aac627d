#!/usr/bin/env bash
# Builds and starts Boedix2021: ./run.sh [return-file]
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Boedix2021 needs a graphical display (DISPLAY is not set): run it from a desktop session." >&2
  exit 1
fi
scripts/build.sh boedix2021
exec build/app/boedix2021 "$@"
