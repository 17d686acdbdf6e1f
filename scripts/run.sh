#!/usr/bin/env bash
# Installs what is missing, builds, creates the delivered databases beside the programs when
# they are absent (never overwriting them) and starts the launcher.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QORVA_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
bin="$build/bin"
"$bin/qorva-initdb" "$bin"

if [ ! -x "$bin/manage" ]; then
  echo "The databases are ready in $bin/data; the launcher is not built yet."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Start the launcher on a virtual screen with:"
  echo "  xvfb-run -a \"$bin/manage\""
  exit 0
fi
cd "$bin"
exec "$bin/manage"
