#!/usr/bin/env bash
# Installs the Debian packages the suite needs, checking each first: a second run costs nothing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-translations-l10n libqt6sql6-sqlite
  libsqlite3-dev libxlsxwriter-dev zlib1g-dev
  mdbtools-dev libshp-dev libsodium-dev
  fonts-wqy-microhei fonts-wqy-zenhei xvfb xauth poppler-utils unzip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
