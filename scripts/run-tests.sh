#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: a plain g++ build,
# then a clang build under AddressSanitizer and UndefinedBehaviorSanitizer;
# then a short headless soak of the sanitizer build and a brief run of every
# fuzz target, linked from the sanitizer build's objects. Each stage prints
# its wall time, and the total comes last.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
started=$SECONDS
stage_times=()
# stage NAME COMMAND...: runs one stage and notes how long it took.
stage() {
  local name=$1 begun=$SECONDS
  shift
  echo "== $name"
  "$@"
  stage_times+=("$(printf '%-34s %5d s' "$name" $((SECONDS - begun)))")
  echo "== $name took $((SECONDS - begun)) s"
}

stage "install" bash scripts/install-deps.sh

# The plain test build carries no debug information: it compiles a quarter
# faster, and the sanitizer build below keeps it for the reports. It runs
# every case in a process of its own, but on two cores or fewer each program
# as one test, as the sanitizer tree does: two thousand process starts would
# take a quarter of the suite's time there. The whole-game runs and the golden
# replays still run case by case.
whole_programs=OFF
if [ "$jobs" -le 2 ]; then whole_programs=ON; fi
stage "plain build" bash -c "cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO='-O2 -DNDEBUG' -DCMAKE_C_FLAGS_RELWITHDEBINFO='-O2 -DNDEBUG' \
  -DVELMORA_WHOLE_TEST_PROGRAMS=$whole_programs && cmake --build build -j $jobs"
# A test that mostly waits (on a display far away or silent, a server it
# ends, a stand-in that sleeps) keeps no core busy: each suite runs as many
# of them beside the tests that take the cores as there are cores
# (tests/CMakeLists.txt names which take what).
resources=$(mktemp /tmp/velmora-resources-XXXXXX)
trap 'rm -f "$resources"' EXIT
cat > "$resources" <<RESOURCES
{"version": {"major": 1, "minor": 0},
 "local": [{"cores": [{"id": "0", "slots": $jobs}], "waits": [{"id": "0", "slots": $jobs}]}]}
RESOURCES
suite() { # tree timeout [ctest arguments...]
  ctest --test-dir "$1" -j $((2 * jobs)) --resource-spec-file "$resources" --output-on-failure --timeout "$2" "${@:3}"
}
stage "plain suite" suite build 300

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_odr_violation=0"
mkdir -p build-asan
# The suppressions go where every user may read them: a test runs the
# settings program as another user, and the checkout may lie in a private
# folder (a clone made in mktemp -d), where the sanitizer could not read them.
lsan_supp=$(mktemp /tmp/velmora-lsan-XXXXXX)
trap 'rm -f "$lsan_supp" "$resources"' EXIT
cat tests/lsan/*.supp > "$lsan_supp"
chmod 644 "$lsan_supp"
export LSAN_OPTIONS="suppressions=$lsan_supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The sanitizer tree leaves out the checks of sources and scripts, which a
# sanitizer adds nothing to. The whole-game runs take most of the sanitizer
# suite's time: a two-core machine neither builds nor runs them there, to stay
# within 25 minutes; the plain suite runs them. The golden replays (label
# golden-replay) run in both suites; on two cores the sanitizer stage plays
# the shorter ones and leaves the longest (the doors, the lost retry, the
# transfer and the watchers' hall's three battles) to the plain suite.
left_out="source-only"
sanitizer_leave_out=()
if [ "$jobs" -le 2 ]; then
  left_out="source-only;whole-game"
  sanitizer_leave_out=(-E 'GoldenReplayTest.*/(doors|retry_lost|transfer_and_settings|watchers|watchers_lines|watchers_reach) ')
fi
stage "sanitizer build (clang)" bash -c "bash scripts/configure-sanitizer.sh -DVELMORA_LEAVE_OUT_LABELS='$left_out' \
  && cmake --build build-asan -j $jobs"
stage "sanitizer suite" suite build-asan 600 "${sanitizer_leave_out[@]}"

stage "soak (headless random presses)" bash scripts/soak.sh "${SOAK_FRAMES:-1200}"

# Each target runs on one core at a time: a shorter run on a small machine.
if [ "$jobs" -le 2 ]; then : "${FUZZ_SECONDS:=4}"; fi
stage "fuzz targets, ${FUZZ_SECONDS:=20} s each" env FUZZ_SECONDS="$FUZZ_SECONDS" bash scripts/fuzz.sh

echo "== wall time per stage"
printf '%s\n' "${stage_times[@]}"
echo "total: $((SECONDS - started)) s"
