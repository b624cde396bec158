#!/usr/bin/env bash
# Builds the simulated ads network's tests with ThreadSanitizer and runs them; any race fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"
cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$out.configure.log" 2>&1 || { cat "$out.configure.log"; exit 1; }
cmake --build "$out" -j "$(nproc)" > "$out.build.log" 2>&1 || { tail -50 "$out.build.log"; exit 1; }
TSAN_OPTIONS="halt_on_error=1 exitcode=66" "$out/tsan_simulated_ads" --gtest_repeat=3
