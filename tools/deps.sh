#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when
# they are all there.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev libqt6opengl6-dev
  libgl-dev libgl1-mesa-dev libglu1-mesa-dev
  libzip-dev libdevil-dev libjpeg-dev libssl-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev
  xvfb xauth openbox xdotool xclip libsm-dev libice-dev
  python3-ezdxf qpdf poppler-utils zbar-tools
  dpkg-dev file lintian appstream
  shared-mime-info desktop-file-utils libglib2.0-bin xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "tools/deps.sh: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=sudo; else
    echo "tools/deps.sh: run as root to install: ${missing[*]}" >&2; exit 1; fi
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
