#!/usr/bin/env bash
# Installs what the client, its tests and its local demo need from Debian 12's packages.
# Quick when everything is already there: apt runs only for what is missing.
set -euo pipefail

pachete=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev lld curl
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev qcoro-qt6-dev libqt6sql6-sqlite
  libmpv-dev libavutil-dev libssl-dev openssl libsecret-1-dev libpam0g-dev libcurl4-openssl-dev
  dbus dbus-daemon xvfb xauth x11-utils xdotool python3-xlib python3-pil
  gnome-keyring libpam-wrapper python3-dbusmock
  ffmpeg mkvtoolnix mpv tzdata
  # GeodSolve: the reference for the vehicle route's distances on the ellipsoid in the tests.
  geographiclib-tools
  # DejaVu Sans Mono: the fixed-width face the program falls back to where fontconfig ranks a
  # face first for "monospace" that is not fixed-pitch (Noto Sans Mono, which other packages
  # bring along); see app/ui/font_fix.h.
  fonts-dejavu-core
  # Emoji in texts (the program's own, as a request card's place and photos, and whatever names
  # the backend sends) drawn as pictures, not as empty boxes.
  fonts-noto-color-emoji
  # libqrencode: the QR code of a single-use share code; zbarimg reads it back in the tests.
  libqrencode-dev zbar-tools
  qt6-multimedia-dev libwebrtc-audio-processing-dev libpulse-dev pulseaudio pulseaudio-utils sox
  # The webcam's still through Qt Multimedia: its GStreamer back end reads video inputs through
  # v4l2src (plugins-good) and converts frames with the base plugins.
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
)

lipsa=()
for p in "${pachete[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    lipsa+=("$p")
  fi
done

if [ ${#lipsa[@]} -gt 0 ]; then
  echo "Se instalează: ${lipsa[*]}"
  sudo_=""
  [ "$(id -u)" -ne 0 ] && sudo_="sudo"
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${lipsa[@]}"
fi
