#!/bin/sh
# Installs what is missing, builds Dietix and starts it through its launcher.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
exec build/dist/dietix
