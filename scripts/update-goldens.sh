#!/usr/bin/env bash
# Plays every golden replay (tests/e2e/replays/) and writes its golden
# (tests/e2e/golden/<name>.txt) from the run. Before committing a changed
# golden, look at its frames: the changed ones, new and old, are under
# build/tests/e2e/pictures/golden-diff/<name>/, every frame of the run under
# build/tests/e2e/pictures/golden/<name>/.
#   bash scripts/update-goldens.sh [replay-name-pattern]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake --build "$build" -j 2 -t golden_replay_tests
VELMORA_UPDATE_GOLDENS=1 ctest --test-dir "$build" -R "GoldenReplayTest.*/${1:-}" -j 2 --output-on-failure
changed=$(git status --porcelain -- tests/e2e/golden)
if [ -z "$changed" ]; then
  echo "No golden changed."
  exit 0
fi
echo "Goldens changed:"
echo "$changed"
for folder in "$build"/tests/e2e/pictures/golden-diff/*/; do
  [ -d "$folder" ] && echo "  look at: $folder ($(ls "$folder" | wc -l) pictures)"
done
