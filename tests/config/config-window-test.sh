#!/usr/bin/env bash
# The settings program in a real window on a private X display: a termination
# (a logout's SIGTERM), Ctrl+C (SIGINT) and a closed terminal (SIGHUP) each
# close it as Cancel does: it exits with 0 and leaves the settings file as it
# was, byte for byte.
# Usage: config-window-test.sh PROGRAM (DISPLAY set by with-xvfb.sh)
set -u
folder=$(mktemp -d)
program=
trap '[ -n "$program" ] && kill -KILL "$program" 2>/dev/null; rm -rf "$folder"' EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$folder/stderr.txt" ] && sed 's/^/  program: /' "$folder/stderr.txt" >&2
  exit 1
}

# The program finds its files next to its own executable: a copy of its own.
cp "$1" "$folder/VelmoraConfig"
mkdir "$folder/SaveData"
settings='XPos     120\r\nYPos     80\r\nKeyboard 1\r\nJoystick 1\r\nAP_BGM   0\r\nAP_Sound 1\r\n'
settings+='Window   0\r\nShowWarn 0\r\nBGMVol   4\r\nSoundVol 7\r\n'
for slot in 0 1 2 3 4 5 6 7 8 9 10; do
  settings+="Key$slot $((16 + slot))\r\n"
done
settings+='KeyU     200\r\nKeyD     208\r\nKeyL     203\r\nKeyR     205\r\n'
for slot in 0 1 2 3 4 5 6 7 8 9 10; do
  settings+="Joy$slot $((10 - slot))\r\n"
done
printf "$settings" >"$folder/SaveData/Config.cfg"
cp "$folder/SaveData/Config.cfg" "$folder/before.cfg"

for signal in TERM INT HUP; do
  # A script's background job starts with SIGINT ignored; the player's
  # program does not.
  QT_QPA_PLATFORM=xcb env --default-signal=HUP,INT,TERM "$folder/VelmoraConfig" 2>"$folder/stderr.txt" &
  program=$!
  timeout 60 xdotool search --sync --onlyvisible --pid "$program" >/dev/null ||
    fail "the settings window did not appear"
  kill -"$signal" "$program"
  # A generous bound: only a program that ignores the signal reaches it.
  for _ in $(seq 600); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program" 2>/dev/null && fail "still running a minute after SIG$signal"
  wait "$program"
  status=$?
  program=
  [ "$status" -eq 0 ] || fail "SIG$signal: exit status $status"
  cmp -s "$folder/before.cfg" "$folder/SaveData/Config.cfg" || fail "SIG$signal changed the settings file"
done
echo "PASS: SIGTERM, SIGINT and SIGHUP close the settings window, the file unchanged"
