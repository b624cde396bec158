#!/usr/bin/env bash
# Builds the threaded parts' tests with ThreadSanitizer (see CMakeLists.txt here) and runs them;
# any race fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"
# The game build's resources: beside the build unless it names another folder (a build that reuses them).
resources="${2:-$(dirname "$out")/resources}"
cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVORIA_RESOURCES_DIR="$resources" > "$out.configure.log" 2>&1 || { cat "$out.configure.log"; exit 1; }
cmake --build "$out" -j "${JOBS:-$(nproc)}" > "$out.build.log" 2>&1 || { tail -50 "$out.build.log"; exit 1; }
export TSAN_OPTIONS="halt_on_error=1 exitcode=66"
"$out/tsan_simulated_ads" --gtest_repeat=3
"$out/tsan_asset_workers" --gtest_repeat=3
"$out/tsan_save_writer" --gtest_repeat=3
"$out/tsan_board_supply"
