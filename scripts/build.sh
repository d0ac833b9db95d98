#!/usr/bin/env bash
# Installs what is missing, configures and builds everything into build/. Arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja "$@"
cmake --build build
