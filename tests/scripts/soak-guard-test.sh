#!/usr/bin/env bash
# The soak's guard, run on a stand-in program instead of the game: a game
# that quits early, ends early for another reason, fails, hangs or prints a
# sanitizer report makes the soak fail and say why, with the game's messages
# and Error.log; a hung game is ended with what it started; each soak starts
# in a fresh folder; a player who quits part way is started again until
# every frame is played. A heap that grows by a few kB at every checkpoint
# fails the soak, while one that only changes with the scenes and wavers
# passes.
#   bash soak-guard-test.sh PROJECT_FOLDER
set -uo pipefail
project=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The stand-in: BEHAVIOUR says what it does; it dumps the frames the soak asks
# for as the game would, up to the frame it stops at.
make_game() { # behaviour
  mkdir -p "$work/game"
  cat > "$work/game/Velmora" <<STANDIN
#!/usr/bin/env bash
here=\$(dirname "\$0")
stop=\$VELMORA_FRAME_LIMIT
case $1 in
  quits-at-once) exit 0 ;;
  fails) echo "stand-in: the device went away"; printf 'File : Stand.cpp\r\nLine : 7\r\nboom\r\n' > "\$here/Error.log"; exit 1 ;;
  logs) printf 'File : Stand.cpp\r\nLine : 9\r\nwarned\r\n' > "\$here/Error.log" ;;
  quits-once) [ -e "\$here/quit-before" ] || { touch "\$here/quit-before"; stop=700; echo "Velmora: the run ended after frame 700: the player quit"; } ;;
  ends-at-600) stop=600 ;;
  reports) echo "==1==ERROR: AddressSanitizer: heap-use-after-free" >&2 ;;
  hangs) echo "stand-in: waiting for the player thread"; sleep 300 & echo \$! > "$work/helper-pid"; wait; exit 0 ;;
esac
# The heap at each checkpoint: a scene between frames 1500 and 2000 holds
# 250 kB more, every other checkpoint finds 1 kB more in use, and a leaking
# game keeps 3 kB more at every checkpoint.
for ((f = VELMORA_MEMORY_EVERY; f <= stop; f += VELMORA_MEMORY_EVERY)); do
  bytes=\$((27000000 + (f >= 1500 && f <= 2000 ? 250000 : 0) + f / VELMORA_MEMORY_EVERY % 2 * 1000))
  [ $1 = leaks ] && bytes=\$((bytes + f / VELMORA_MEMORY_EVERY * 3000))
  echo "Velmora: heap in use after frame \$f: \$bytes bytes"
done
# A fresh folder has no save yet.
[ -e "\$here/SaveData/mark" ] && { echo "stand-in: a save of an earlier soak is here"; exit 3; }
for f in \${VELMORA_DUMP_FRAMES//,/ }; do
  [ "\$f" -le "\$stop" ] && printf '' > "\$VELMORA_DUMP_DIR/\$(printf 'frame%05d.png' "\$f")"
done
case $1 in quits-once | ends-at-600) ;; *) mkdir -p "\$here/SaveData"; touch "\$here/SaveData/mark" ;; esac
exit 0
STANDIN
  chmod +x "$work/game/Velmora"
}

expect() { # behaviour wanted-status text-in-output...
  local behaviour=$1 wanted=$2 status=0 missing=""
  shift 2
  rm -rf "$work/game"
  make_game "$behaviour"
  SOAK_GAME_DIR="$work/game" SOAK_RUN_SECONDS=2 bash "$project/scripts/soak.sh" 4000 5 > "$work/out" 2>&1 || status=$?
  for text in "$@"; do
    grep -q -- "$text" "$work/out" || missing=yes
  done
  if [ "$wanted" = 0 ] && [ "$status" != 0 ] || [ "$wanted" != 0 ] && [ "$status" = 0 ] || [ -n "$missing" ]; then
    echo "FAILED: a stand-in that $behaviour: status $status, output:"
    cat "$work/out"
    failures=$((failures + 1))
  fi
}

expect quits-at-once 1 "ended after fewer than 500 of its 1000 frames"
expect fails 1 "the device went away" "boom"
expect logs 1 "the game wrote Error.log" "warned"
expect ends-at-600 1 "ended after about 500 of its 1000 frames, and not by the player's quit"
expect reports 1 "printed a sanitizer report (exit status 0"
expect hangs 1 "had not ended after 2 s" "waiting for the player thread"
# Ended but not yet reaped (a zombie) counts as ended.
state=$(ps -o stat= -p "$(cat "$work/helper-pid")" || true)
if [ -n "$state" ] && [ "${state:0:1}" != Z ]; then
  echo "FAILED: a process the hung stand-in started was left running"
  kill "$(cat "$work/helper-pid")"
  failures=$((failures + 1))
fi
expect plays 0 "soak: 4000 frames (seed 5)" "the heap moved by a median -1000 bytes over 7 checkpoint steps"
expect leaks 1 "the heap keeps growing: by a median 2000 bytes from one checkpoint to the next (7 steps, from 27004000 to 27024000 bytes)"
expect quits-once 0 "the player quit after about 500 of 1000 frames"

[ "$failures" = 0 ] && echo "soak guard: all cases passed"
exit "$failures"
