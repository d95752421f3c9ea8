#!/bin/sh
# Installs the Debian packages that building, running and testing Dietix need, when missing.
set -eu

packages="g++ cmake make pkg-config libgtest-dev libncurses-dev libpng-dev zlib1g-dev libsixel-dev
libcups2-dev hershey-fonts-data tmux python3 clang cups-daemon cups-client
xvfb xterm kitty xdotool imagemagick xfonts-base"

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "install-deps: please install as root:$missing" >&2
  exit 1
fi
echo "Installing:$missing"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
