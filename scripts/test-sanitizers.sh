#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own and runs every
# test there: a memory fault or undefined behaviour fails its test. The benchmarks are left out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QORVA_SANITIZE_BUILD_DIR:-$root/build-asan}"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVA_SANITIZE=ON -DQORVA_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
