#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest. Fails when a test fails or none ran.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)"
