#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. tools/sh/setup.sh
ashroad_check_packages
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(ashroad_jobs)"
ctest --preset asan -j "$(ashroad_jobs)" "$@"
