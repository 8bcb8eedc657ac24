#!/usr/bin/env bash
# Ends the X server under a windowed game at a random moment, again and
# again: by SIGTERM (a logout) and by SIGKILL (a crash); every other run
# while the game starts (its window, its first frame's renderer), the others
# at the title. A run at the title must end through the game's own way out
# for a lost display: status 1, the reason on standard error and in
# Error.log, the settings written. One during the start must end with
# status 1 and say why, never by a signal: the lost display (the settings
# are written only once they were read), or a named start-up failure when
# the display went before the window system answered.
# Usage: display-loss-loop.sh RUN_FOLDER [RUNS_PER_SIGNAL]   (default 60)
# Prints one line per run that went wrong and a count per signal at the end;
# exits 1 when any run went wrong. Needs Xvfb.
set -u
run_folder=$(cd "$1" && pwd)
runs=${2:-60}
. "$(dirname "$0")/../tests/support/game-folder.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run; prints what went wrong, nothing when it ended as it must.
one_run() {
  local signal=$1 delay=$2 starting=$3
  make_game_folder "$run_folder"
  cd "$GAME_FOLDER" || return
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  local display=":$(head -n1 "$work/display")"
  : >"$work/display"
  env -u VELMORA_HEADLESS DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    VELMORA_DUMP_FRAMES=30 ./Velmora 2>"$work/errors" &
  game=$!
  if [ "$starting" = yes ]; then
    sleep "$delay"
  else
    for _ in $(seq 600); do
      [ -f FrameDumps/frame00030.png ] && break
      sleep 0.1
    done
    if [ ! -f FrameDumps/frame00030.png ]; then
      echo "the game ran no frames: $(cat "$work/errors")"
    else
      sleep "$delay"
    fi
  fi
  kill -"$signal" "$xvfb"
  wait "$xvfb" 2>/dev/null
  # A game that outlives its display by 60 s is stuck.
  local status
  for _ in $(seq 600); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game" 2>/dev/null; then
    kill -KILL "$game"
    wait "$game" 2>/dev/null
    echo "still running 60 s after its display went"
  else
    wait "$game"
    status=$?
    local reason="the connection to the X display $display is broken"
    if [ "$status" -gt 128 ]; then
      echo "died of signal $((status - 128)); it said: $(tail -n 3 "$work/errors")"
    elif [ "$status" -ne 1 ]; then
      echo "exit status $status"
    elif [ "$starting" = yes ] && grep -qF "Velmora: start-up failed: " "$work/errors"; then
      :
    elif ! grep -qF "Velmora: $reason; the game ends" "$work/errors"; then
      echo "the reason is not on standard error: $(cat "$work/errors")"
    elif ! grep -qF "$reason" Error.log 2>/dev/null; then
      echo "the reason is not in Error.log"
    elif [ "$starting" != yes ] && [ ! -f SaveData/Config.cfg ]; then
      echo "the settings were not written"
    fi
  fi
  cd / && rm -rf "$GAME_FOLDER"
}

failed=0
for signal in TERM KILL; do
  bad=0
  for i in $(seq "$runs"); do
    # Anywhere in the two seconds after the start or after frame 30, the
    # later second less often.
    delay=$(printf '0.%03d' $((RANDOM % 1000)))
    [ $((RANDOM % 3)) -eq 0 ] && delay=1.${delay#0.}
    starting=no when="after frame 30"
    [ $((i % 2)) -eq 1 ] && starting=yes when="into the start"
    problem=$(one_run "$signal" "$delay" "$starting")
    if [ -n "$problem" ]; then
      echo "SIG$signal run $i (${delay} s $when): $problem"
      bad=$((bad + 1))
    fi
  done
  echo "SIG$signal: $bad of $runs runs went wrong"
  failed=$((failed + bad))
done
[ "$failed" -eq 0 ]
