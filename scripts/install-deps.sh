#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need, and those the measuring scripts use (GNU
# time as /usr/bin/time, bc, python3), which minimal Debian images leave out. Safe to run again: it only installs
# what is missing, and touches no registry but Debian's.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libpulse-dev zlib1g-dev libpng-dev
  libfreetype-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev libicu-dev
  fonts-liberation fonts-dejavu-core fonts-droid-fallback fonts-noto-core
  imagemagick ccache
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libfluidsynth-dev timgm6mb-soundfont libcups2-dev cups-daemon
  espeak-ng sox pulseaudio pulseaudio-utils libasound2-plugins
  pipewire pipewire-pulse wireplumber dbus-daemon
  time bc python3
  fusefat dosfstools acl
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
