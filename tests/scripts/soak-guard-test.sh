#!/usr/bin/env bash
# The soak's guard, run on a stand-in program instead of the game: a game
# that quits early, ends early for another reason, fails, hangs (idle, or
# waking now and then but printing no new checkpoint), ignores the request to
# end or prints a sanitizer report makes the soak fail and say why, with the
# game's messages and Error.log; a stopped game is ended with
# everything it started; each soak starts in a fresh folder; a player who
# quits part way is started again until every frame is played. A slow game
# that keeps playing is not stopped. A heap that grows after the warm-up
# fails the soak, whether by a few kB at every checkpoint, in small lumps
# often, large ones seldom or large ones very seldom over a long soak, or
# across the player's quits, while one that grows only while warming up,
# changes with the scenes and wavers, or rises a few times by a bounded
# amount over a long soak (a cache filling), passes. The cases are
# independent and spend most of their time waiting on their stand-ins: they
# run side by side, each in a folder of its own.
#   bash soak-guard-test.sh PROJECT_FOLDER
set -uo pipefail
project=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in, in the case's folder (dir): BEHAVIOUR says what it does; it
# dumps the frames the soak asks for as the game would, up to the frame it
# stops at.
make_game() { # behaviour
  mkdir -p "$dir/game"
  cat > "$dir/game/Velmora" <<STANDIN
#!/usr/bin/env bash
here=\$(dirname "\$0")
stop=\$VELMORA_FRAME_LIMIT
starts=\$(cat "\$here/starts" 2>/dev/null || echo 0)
echo \$((starts + 1)) > "\$here/starts"
case $1 in
  quits-at-once) exit 0 ;;
  fails) echo "stand-in: the device went away"; printf 'File : Stand.cpp\r\nLine : 7\r\nboom\r\n' > "\$here/Error.log"; exit 1 ;;
  logs) printf 'File : Stand.cpp\r\nLine : 9\r\nwarned\r\n' > "\$here/Error.log" ;;
  quits-once) [ -e "\$here/quit-before" ] || { touch "\$here/quit-before"; stop=700; echo "Velmora: the run ended after frame 700: the player quit"; } ;;
  quits-every-600) [ "\$stop" -gt 600 ] && { stop=600; echo "Velmora: the run ended after frame 600: the player quit"; } ;;
  ends-at-600) stop=600 ;;
  reports) echo "==1==ERROR: AddressSanitizer: heap-use-after-free" >&2 ;;
  hangs) echo "stand-in: waiting for the player thread"; sleep 300 & echo \$! > "$dir/helper-pid"; wait; exit 0 ;;
  ignores-sigterm)
    trap '' TERM
    echo \$\$ > "$dir/game-pid"
    sleep 300 & echo \$! > "$dir/helper-pid"
    echo "stand-in: spinning"; while :; do :; done ;;
  polls-after-500)
    trap '' TERM
    echo \$\$ > "$dir/game-pid"
    echo "Velmora: heap in use after frame 500: 27000000 bytes"
    echo "stand-in: polling for a device that never answers"
    while :; do sleep 1; for ((i = 0; i < 1000; i++)); do :; done; done ;;
esac
# The heap at each checkpoint. A playing game: a scene between frames 1500
# and 2000 holds 250 kB more, and every other checkpoint finds 1 kB more in
# use. A leaking game keeps 3 kB more at every checkpoint; a leak in lumps
# adds 40 kB at every third checkpoint, one in rare lumps 600 kB at every
# eighth, one that starts late the same from frame 24000 on, a slow one
# 700 kB at every 26th; a game whose cache fills takes 400 kB more at frames
# 10500, 23500, 36500 and 49500 (new large pictures) and then stays put; a
# game warming up takes 1152 bytes more at each checkpoint up to frame 7500
# and then stays put; a game that quits every 600 frames holds 3 kB more for
# every start before (as from a save that grows with every quit). A slow
# game pauses at every checkpoint.
for ((f = VELMORA_MEMORY_EVERY; f <= stop; f += VELMORA_MEMORY_EVERY)); do
  n=\$((f / VELMORA_MEMORY_EVERY))
  case $1 in
    leaks-in-lumps) bytes=\$((27000000 + n / 3 * 40000)) ;;
    leaks-in-rare-lumps) bytes=\$((27000000 + n / 8 * 600000)) ;;
    warms-up) bytes=\$((27000000 + (f <= 7500 ? n : 7500 / VELMORA_MEMORY_EVERY) * 1152)) ;;
    quits-every-600) bytes=\$((27000000 + starts * 3000)) ;;
    *) bytes=\$((27000000 + (f >= 1500 && f <= 2000 ? 250000 : 0) + n % 2 * 1000)) ;;
  esac
  [ $1 = leaks ] && bytes=\$((bytes + n * 3000))
  [ $1 = leaks-late-in-rare-lumps ] && bytes=\$((bytes + (f > 24000 ? (n - 47) / 8 * 600000 : 0)))
  [ $1 = leaks-slowly ] && bytes=\$((bytes + (n + 13) / 26 * 700000))
  [ $1 = fills-a-cache ] && bytes=\$((bytes + (f < 10500 ? 0 : f < 49500 ? (f - 10500) / 13000 + 1 : 4) * 400000))
  [ $1 = plays-slowly ] && { sleep 0.3; for ((i = 0; i < 20000; i++)); do :; done; }
  echo "Velmora: heap in use after frame \$f: \$bytes bytes"
done
# A fresh folder has no save yet.
[ -e "\$here/SaveData/mark" ] && { echo "stand-in: a save of an earlier soak is here"; exit 3; }
for f in \${VELMORA_DUMP_FRAMES//,/ }; do
  [ "\$f" -le "\$stop" ] && printf '' > "\$VELMORA_DUMP_DIR/\$(printf 'frame%05d.png' "\$f")"
done
case $1 in quits-once | quits-every-600 | ends-at-600) ;; *) mkdir -p "\$here/SaveData"; touch "\$here/SaveData/mark" ;; esac
exit 0
STANDIN
  chmod +x "$dir/game/Velmora"
}

# Runs the soak of FRAMES frames on the stand-in; the soak's limits are short
# so that a stopped stand-in is stopped within seconds, and far above what a
# healthy stand-in needs on a loaded machine. A case may set stall (seconds
# without CPU) longer, to show that another check stops its stand-in, or
# progress (seconds without a new checkpoint) shorter, where its stand-in
# never prints another.
expect() { # behaviour frames wanted-status text-in-output...
  local behaviour=$1 frames=$2 wanted=$3 status=0 missing=""
  shift 3
  rm -rf "$dir/game"
  make_game "$behaviour"
  SOAK_GAME_DIR="$dir/game" SOAK_FRAMES_PER_CPU_SECOND=2000 SOAK_STALL_SECONDS=${stall:-2} SOAK_GRACE_SECONDS=1 \
    SOAK_PROGRESS_SECONDS=${progress:-20} bash "$project/scripts/soak.sh" "$frames" 5 > "$dir/out" 2>&1 || status=$?
  for text in "$@"; do
    grep -q -- "$text" "$dir/out" || missing=yes
  done
  if [ "$wanted" = 0 ] && [ "$status" != 0 ] || [ "$wanted" != 0 ] && [ "$status" = 0 ] || [ -n "$missing" ]; then
    echo "FAILED: a stand-in that $behaviour: status $status, output:"
    cat "$dir/out"
    failures=$((failures + 1))
  fi
}

# Every process a stopped stand-in left behind (named by the files) has
# ended; one ended but not yet reaped (a zombie) counts as ended.
expect_ended() { # behaviour pid-file...
  local behaviour=$1 file pid state
  shift
  for file in "$@"; do
    pid=$(cat "$file")
    state=$(ps -o stat= -p "$pid" || true)
    if [ -n "$state" ] && [ "${state:0:1}" != Z ]; then
      echo "FAILED: a process of the stand-in that $behaviour was left running"
      kill -KILL "$pid"
      failures=$((failures + 1))
    fi
  done
  rm -f "$@"
}

# Runs a case (a command) in the background in a folder of its own, at most
# side_by_side at a time; its report and its count of failures stay there.
readonly side_by_side=6
cases=()
run_case() { # name command...
  local name=$1
  shift
  while [ "$(jobs -rp | wc -l)" -ge "$side_by_side" ]; do wait -n; done
  mkdir "$work/$name"
  (
    dir="$work/$name" failures=0
    "$@"
    echo "$failures" > "$dir/failures"
  ) > "$work/$name/report" 2>&1 &
  cases+=("$name")
}

hangs_and_ends() {
  expect hangs 4000 1 "the game used no CPU for 2 s and was stopped" "waiting for the player thread"
  expect_ended hangs "$dir/helper-pid"
}
ignores_sigterm_and_ends() {
  expect ignores-sigterm 4000 1 "had not played its 1000 frames within 1.7 s of CPU" \
    "it ignored SIGTERM and was killed after 1 s" "stand-in: spinning"
  expect_ended "ignores SIGTERM" "$dir/game-pid" "$dir/helper-pid"
}
# A hung game that still wakes every second (a poll that never succeeds) uses
# a little CPU: too much to count as idle, far too little to reach its limit.
polls_and_ends() {
  stall=60 progress=5 expect polls-after-500 4000 1 \
    "the game printed no new checkpoint for 5 s (its last after frame 500) and was stopped" \
    "it ignored SIGTERM and was killed after 1 s" "polling for a device that never answers"
  expect_ended "polls" "$dir/game-pid"
}

# The longest first.
run_case polls polls_and_ends
run_case quits-every-600 expect quits-every-600 14000 1 \
  "the heap keeps growing: by a median 3000 bytes from one checkpoint to the next"
run_case ignores-sigterm ignores_sigterm_and_ends
run_case hangs hangs_and_ends
run_case plays-slowly expect plays-slowly 4000 0 "soak: 4000 frames (seed 5)"
run_case quits-once expect quits-once 4000 0 "the player quit after about 500 of 1000 frames"
run_case quits-at-once expect quits-at-once 4000 1 "ended after fewer than 500 of its 1000 frames"
run_case fails expect fails 4000 1 "the device went away" "boom"
run_case logs expect logs 4000 1 "the game wrote Error.log" "warned"
run_case ends-at-600 expect ends-at-600 4000 1 \
  "ended after about 500 of its 1000 frames, and not by the player's quit"
run_case reports expect reports 4000 1 "printed a sanitizer report (exit status 0"
run_case plays expect plays 20000 0 "soak: 20000 frames (seed 5)" \
  "after the warm-up the heap moved by a median -1000 bytes over 23 checkpoint steps and -1000 bytes over 3, and its floor by 0 bytes"
run_case warms-up expect warms-up 14000 0 "after the warm-up the heap moved by a median 0 bytes over 11 checkpoint steps"
run_case leaks expect leaks 20000 1 "the heap keeps growing: by a median 2000 bytes from one checkpoint to the next"
run_case leaks-in-lumps expect leaks-in-lumps 20000 1 \
  "the heap keeps growing in lumps: by a median 40000 bytes over 3 checkpoint steps"
run_case leaks-in-rare-lumps expect leaks-in-rare-lumps 20000 1 \
  "the heap keeps growing: its floor rose by 1200000 bytes within 24 checkpoints"
run_case leaks-late-in-rare-lumps expect leaks-late-in-rare-lumps 40000 1 \
  "the heap keeps growing: its floor rose by 1800000 bytes within 24 checkpoints"
run_case leaks-slowly expect leaks-slowly 60000 1 "the heap keeps growing: its floor rose by 2800000 bytes after the warm-up" \
  "more than the caches hold"
# A cache that fills over a long soak lifts the floor by a bounded amount,
# a few pictures at a time, and then holds it.
run_case fills-a-cache expect fills-a-cache 60000 0 "soak: 60000 frames (seed 5)" \
  "and its floor by 1600000 bytes (from 27000000 to 28600000 bytes), by at most 400000 bytes within 24 checkpoints"
wait

# Each case's report in order; a case that left no count failed.
failures=0
for name in "${cases[@]}"; do
  cat "$work/$name/report"
  failures=$((failures + $(cat "$work/$name/failures" 2>/dev/null || echo 1)))
done

[ "$failures" = 0 ] && echo "soak guard: all cases passed"
exit "$failures"
