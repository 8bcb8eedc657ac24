#!/usr/bin/env bash
# The settings program in a real window on a private X display: a termination
# (a logout's SIGTERM), Ctrl+C (SIGINT) and a closed terminal (SIGHUP) each
# end it at once, whatever window is open, as closing that window and then
# the dialog would: it exits with 0 and leaves the settings folder as it was,
# byte for byte. The windows: the dialog alone, the context menu of a key
# field and of a joystick field (closed, then the dialog as Cancel), and the
# message that the settings file could not be saved (after 決定, with a folder
# standing in the file's place).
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
settings='XPos     120\r\nYPos     80\r\nKeyboard 1\r\nJoystick 1\r\nAP_BGM   0\r\nAP_Sound 1\r\n'
settings+='Window   0\r\nShowWarn 0\r\nBGMVol   4\r\nSoundVol 7\r\n'
for slot in 0 1 2 3 4 5 6 7 8 9 10; do
  settings+="Key$slot $((16 + slot))\r\n"
done
settings+='KeyU     200\r\nKeyD     208\r\nKeyL     203\r\nKeyR     205\r\n'
for slot in 0 1 2 3 4 5 6 7 8 9 10; do
  settings+="Joy$slot $((10 - slot))\r\n"
done

# A settings file, or (for the failed save) a folder the write cannot replace.
make_save_data() {
  rm -rf "$folder/SaveData" "$folder/before"
  mkdir "$folder/SaveData"
  if [ "$1" = save-failed ]; then
    mkdir "$folder/SaveData/Config.cfg"
    printf 'kept\n' >"$folder/SaveData/Config.cfg/inside.txt"
  else
    printf "$settings" >"$folder/SaveData/Config.cfg"
  fi
  cp -a "$folder/SaveData" "$folder/before"
}

# The program's visible windows other than `$1`, one a line.
other_windows() {
  xdotool search --onlyvisible --pid "$program" 2>/dev/null | grep -vx "$1"
}

# Waits for a visible window of the program other than the dialog `$1`.
wait_for_other_window() {
  for _ in $(seq 600); do
    [ -n "$(other_windows "$1")" ] && return 0
    kill -0 "$program" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Opens the window of case `$1` over the dialog `$2`, which has the focus.
open_window() {
  case $1 in
  dialog) return 0 ;;
  # Ctrl+Tab turns to the next page and takes the focus to its first field;
  # the Menu key opens the focused field's context menu.
  key-menu) xdotool key ctrl+Tab Menu ;;
  joystick-menu) xdotool key ctrl+Tab ctrl+Tab Menu ;;
  # From the first check box, Shift+Tab goes to the tabs, then to デフォルト,
  # キャンセル and 決定, which Space presses.
  save-failed) xdotool key shift+Tab shift+Tab shift+Tab shift+Tab space ;;
  esac
  wait_for_other_window "$2" || fail "$1: the window did not open"
}

for window in dialog key-menu joystick-menu save-failed; do
  for signal in TERM INT HUP; do
    make_save_data "$window"
    # A script's background job starts with SIGINT ignored; the player's
    # program does not.
    QT_QPA_PLATFORM=xcb env --default-signal=HUP,INT,TERM "$folder/VelmoraConfig" 2>"$folder/stderr.txt" &
    program=$!
    dialog=$(timeout 60 xdotool search --sync --onlyvisible --pid "$program" | head -n1)
    [ -n "$dialog" ] || fail "$window: the settings window did not appear"
    xdotool windowfocus --sync "$dialog" || fail "$window: the settings window took no focus"
    open_window "$window" "$dialog"
    kill -"$signal" "$program"
    # A generous bound: only a program that ignores the signal reaches it.
    for _ in $(seq 600); do
      kill -0 "$program" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$program" 2>/dev/null && fail "$window: still running a minute after SIG$signal"
    wait "$program"
    status=$?
    program=
    [ "$status" -eq 0 ] || fail "$window, SIG$signal: exit status $status"
    diff -r "$folder/before" "$folder/SaveData" >/dev/null || fail "$window: SIG$signal changed the settings folder"
  done
done
echo "PASS: SIGTERM, SIGINT and SIGHUP end the settings program over each window, the file unchanged"
