#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
. tools/sh/setup.sh
ashroad_check_packages
cmake --preset release >/dev/null
cmake --build --preset release -j "$(ashroad_jobs)" --target ashroad
exec ./build/release/app/ashroad "$@"
