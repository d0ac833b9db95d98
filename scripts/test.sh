#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test through CTest; then builds
# the same into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test again.
# Fails when the compiler warns, a test fails, a sanitizer reports, or no test ran.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)"

# -fno-sanitize-recover makes any undefined behaviour end the test program, and so fail its test. The
# benchmarks are left out: nothing runs them here.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/support/leak-suppressions.txt:print_suppressions=0"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_BUILD_BENCH=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize"
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$(nproc)"
