#!/usr/bin/env bash
# A headless soak of the sanitizer build: a new game, then random presses of
# the assigned keys for many frames.
#   bash scripts/soak.sh [FRAMES] [SEED]     (default 20000 frames, seed 1)
# Passes when the game plays all FRAMES frames and ends cleanly with no
# sanitizer report (whatever its exit status) and no Error.log, and when its
# memory does not keep growing. Every CHECK frames a game run prints the bytes
# its heap holds; the checkpoints count on across the player's quits, as one
# series over the whole soak. The game's caches fill as the random player
# first meets its places and battles, so the heap is judged only after a
# warm-up of WARMUP_FRAMES. A scene's own memory comes and goes by hundreds
# of kB, and within a scene the heap stays put or wavers by a few kB, so from
# one later checkpoint to the next it most often does not move or moves
# either way: the middle (median) of those steps is 0 unless every step
# leaks, and a median of GROWTH_BYTES or more fails. A leak that comes in
# lumps leaves most steps at 0, but lumps at least every third checkpoint
# lift most stretches of LUMP_CHECKS steps: a median growth of LUMP_BYTES or
# more over those fails. Larger lumps further apart lift the floor (the
# lowest heap over FLOOR_CHECKS checkpoints, below any scene's memory). A
# bounded cache lifts it too, a picture at a time as the random player meets
# new enemies, over hundreds of thousands of frames, but never by more than
# it holds: so a floor that rises by SPAN_BYTES or more within any SPAN_CHECKS
# checkpoints (quicker than a filling cache), or whose last lies CACHES_BYTES
# or more above its first (more than the caches hold), fails. As a coarse
# guard against a large leak, the peak resident memory over the whole soak
# stays within a quarter of its peak over a soak of a quarter of the frames.
# Each of the two soaks starts from a fresh copy of the game folder, so no
# save or setting carries over.
# Random presses can choose a quit row: then the game is started again in the
# same folder for the frames still to play. A headless run says on standard
# output why it ended; a run that ends early for any reason but the player's
# quit, or quits before playing a whole stretch of CHECK frames, fails the
# soak. A game run has its own process group. Its time limit is in CPU time,
# so that a loaded machine slows it without stopping it: it may use one CPU
# second for every SOAK_FRAMES_PER_CPU_SECOND frames it has to play (and as
# many for STARTUP_FRAMES more to start). A run over its limit, one that has
# used no CPU for SOAK_STALL_SECONDS, or one that has printed no new
# checkpoint for SOAK_PROGRESS_SECONDS of wall time (hung, though it may still
# wake now and then and use a little CPU), is stopped and fails the soak: its
# whole process group is asked to end, and what is still there after
# SOAK_GRACE_SECONDS is killed.
# Expects build-asan/ from scripts/run-tests.sh, or builds it. SOAK_GAME_DIR
# names another game folder to copy (its program is "Velmora").
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-20000}
seed=${2:-1}
readonly CHECK=500 # frames between two counted frames of a game run
# The frames before the heap is judged: by then the sample game has filled
# most of its caches, whatever the random player does.
readonly WARMUP_FRAMES=8000
# The median step at which the heap counts as growing (256 bytes each 500
# frames is about 2 kB a minute). The median growth over stretches of
# LUMP_CHECKS steps at which it counts as growing in lumps (the caches still
# add a few kB over such a stretch now and then). The checkpoints a floor is
# the lowest of. The rise of its floor within SPAN_CHECKS checkpoints at which
# it counts as growing (a late first visit can still cache a few hundred kB,
# and the enemy pictures' cache takes a new picture of a few hundred kB now
# and then); and its rise in all at which it counts as growing, above all
# that the caches can still take after the warm-up (twelve enemy pictures,
# about 1.8 MB, and the first visits' few hundred kB). How many checkpoints
# after the warm-up the heap needs to be judged: enough that one lump of a
# late first visit lies in fewer than half the stretches.
readonly GROWTH_BYTES=256 LUMP_CHECKS=3 LUMP_BYTES=16384 FLOOR_CHECKS=4
readonly SPAN_CHECKS=24 SPAN_BYTES=1048576 CACHES_BYTES=2621440 MIN_LATER=10
# A game run's CPU time: frames a CPU second at the least, and the frames its
# start counts as.
frames_per_cpu_second=${SOAK_FRAMES_PER_CPU_SECOND:-20}
readonly STARTUP_FRAMES=2400
# Wall seconds without any CPU used after which a game run counts as hung;
# wall seconds without a new checkpoint after which it counts as hung even
# though it still uses a little CPU (a poll that never succeeds), where a
# healthy game prints one every few seconds; and those that a stopped run's
# processes have to end before they are killed.
stall_seconds=${SOAK_STALL_SECONDS:-60}
progress_seconds=${SOAK_PROGRESS_SECONDS:-300}
grace_seconds=${SOAK_GRACE_SECONDS:-10}
# What a headless run prints when the player quit.
readonly PLAYER_QUIT="the player quit"
# A report of any of the sanitizers, on either stream.
readonly SANITIZER_REPORT='ERROR: [A-Za-z]+Sanitizer|WARNING: [A-Za-z]+Sanitizer|SUMMARY: [A-Za-z]+Sanitizer|runtime error:'

game_dir=${SOAK_GAME_DIR:-build-asan/run}
if [ -z "${SOAK_GAME_DIR:-}" ] && [ ! -x build-asan/run/Velmora ]; then
  bash scripts/configure-sanitizer.sh
  cmake --build build-asan -j "$(nproc)" --target Velmora Zeph velmora_sample_data
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Key numbers of the settings file: the default assignment (confirm, cancel,
# menu and the other buttons, then the four directions).
keys=(44 45 46 47 30 31 32 33 16 17 57 200 208 203 205)
write_input() { # frames seed file
  awk -v frames="$1" -v seed="$2" -v keylist="${keys[*]}" '
  BEGIN {
    srand(seed)
    n = split(keylist, keys, " ")
    # Through the opening to the title menu, then its first row.
    print "240 key 44 down"; print "242 key 44 up"
    for (f = 400; f < frames - 10; f += 2 + int(rand() * 12)) {
      k = keys[1 + int(rand() * n)]
      hold = 1 + int(rand() * (k >= 200 ? 40 : 3))
      print f " key " k " down"
      print f + hold " key " k " up"
    }
  }' | sort -n -s -k1,1 > "$3"
}

export VELMORA_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_odr_violation=0:quarantine_size_mb=16"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cat tests/lsan/*.supp > "$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0"

fail() { # message (and the run's output and Error.log when there are any)
  echo "soak: $1 (seed $seed)" >&2
  if [ -n "${2:-}" ] && [ -s "$2" ]; then
    echo "soak: the game's messages:" >&2
    tail -60 "$2" >&2
  fi
  if [ -n "${3:-}" ] && [ -f "$3" ]; then
    echo "soak: its Error.log:" >&2
    cat "$3" >&2
  fi
  exit 1
}

# The frames run of one game run, as the highest frame it dumped (0 for none).
frames_dumped() { # dump folder
  local last
  last=$(find "$1" -name 'frame*.png' 2>/dev/null | sed 's/.*frame0*\([0-9][0-9]*\)\.png$/\1/' | sort -n | tail -1)
  echo "${last:-0}"
}

# What the game prints at each checkpoint, before the frame and the bytes.
readonly HEAP_LINE="Velmora: heap in use after frame"

# The heap lines of a game run's messages as "run bytes" lines.
heap_lines() { # run log
  sed -n 's/^'"$HEAP_LINE"' [0-9]*: \([0-9]*\) bytes$/'"$1"' \1/p' "$2"
}

# The checkpoints a game run has printed so far, and the frame of its last
# (0 for none), as "count frame".
checkpoints_printed() { # log
  sed -n 's/^'"$HEAP_LINE"' \([0-9]*\): .*/\1/p' "$1" | awk '{ last = $1 } END { print NR, last + 0 }'
}

# How the heap moved after the warm-up, over the checkpoints of all game
# runs in order, as "step steps stretch rise first last span from to": the
# median growth from one checkpoint to the next and how many steps it is of,
# the median growth over stretches of LUMP_CHECKS steps (each a median's
# lower middle), how much the last floor lies above the first, and the
# largest rise of the floor within SPAN_CHECKS checkpoints (or all there
# are) with the floors it rose between (steps 0 when there are too few
# checkpoints to judge).
heap_growth() { # heap file
  awk -v skip=$((WARMUP_FRAMES / CHECK)) -v lump_checks="$LUMP_CHECKS" -v floor_checks="$FLOOR_CHECKS" \
    -v span_checks="$SPAN_CHECKS" -v min_later="$MIN_LATER" '
    NR > skip { bytes[++n] = $2 }
    function median_growth(span,   count, growth, i, j, held) {
      for (i = 1; i + span <= n; i++) growth[++count] = bytes[i + span] - bytes[i]
      for (i = 2; i <= count; i++) {
        held = growth[i]
        for (j = i - 1; j >= 1 && growth[j] > held; j--) growth[j + 1] = growth[j]
        growth[j + 1] = held
      }
      return growth[int((count + 1) / 2)]
    }
    function floor_from(start, count,   i, low) {
      low = bytes[start]
      for (i = start; i < start + count; i++) if (bytes[i] < low) low = bytes[i]
      return low
    }
    # The rise of the floor between the first and the last checkpoints of
    # spans of that many, as "rise from to" for the span where it is largest.
    function largest_rise(span,   start, low, high, best, from, to) {
      if (span > n) span = n
      for (start = 1; start + span - 1 <= n; start++) {
        low = floor_from(start, floor_checks)
        high = floor_from(start + span - floor_checks, floor_checks)
        if (start == 1 || high - low > best) { best = high - low; from = low; to = high }
      }
      return best " " from " " to
    }
    END {
      if (n < min_later) { print 0, 0, 0, 0, 0, 0, 0, 0, 0; exit }
      first = floor_from(1, floor_checks)
      last = floor_from(n - floor_checks + 1, floor_checks)
      print median_growth(1), n - 1, median_growth(lump_checks), last - first, first, last, largest_rise(span_checks)
    }' "$1"
}

# The processes of a game run's process group, and its first process while
# it is still joining it (the group takes its number), as "number state
# cpu-ticks" lines (the ticks with those of the children each waited for).
group_processes() { # group
  { cat /proc/[0-9]*/stat 2>/dev/null || true; } | awk -v group="$1" '
    { pid = $1; sub(/^.*\) /, "") } # then: state ppid pgrp ... utime stime cutime cstime
    $3 == group || pid == group { print pid, $1, $12 + $13 + $14 + $15 }'
}

# As "live ticks": the CPU clock ticks the group has used, and whether its
# first process (that ends when the game does) is still running.
group_usage() { # group
  group_processes "$1" |
    awk -v group="$1" '$1 == group && $2 != "Z" { live = 1 } { ticks += $3 } END { print live + 0, ticks + 0 }'
}

# Whether any process of the group has not yet ended (a zombie has).
group_alive() { # group
  group_processes "$1" | awk '$2 != "Z" { found = 1 } END { exit !found }'
}

# Ends every process of a game run's group: asks them to end, and kills what
# is still there after the grace. Sets killed when it had to.
killed=""
end_group() { # group
  local waited=0
  killed=""
  group_alive "$1" || return 0
  kill -TERM -- "-$1" 2>/dev/null || true
  while group_alive "$1"; do
    if [ "$waited" -ge $((grace_seconds * 10)) ]; then
      killed=yes
      kill -KILL -- "-$1" 2>/dev/null || true
      while group_alive "$1"; do sleep 0.05; done
      return 0
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
}

# Wall time in microseconds.
now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

# Plays one game run in a process group of its own until it ends or is
# stopped; sets run_status to its exit status and stopped to why it was
# stopped (empty when it ended by itself). Its peak resident kilobytes go to
# the rss file.
running_group=""
play_run() { # folder frames rss-file log
  local clock_ticks limit_ticks limit_seconds live ticks used=-1 idle_since pause=0.01
  local checkpoints last_frame seen=0 progress_since
  clock_ticks=$(getconf CLK_TCK)
  limit_ticks=$((($2 + STARTUP_FRAMES) * clock_ticks / frames_per_cpu_second))
  limit_seconds=$(awk -v frames=$(($2 + STARTUP_FRAMES)) -v rate="$frames_per_cpu_second" 'BEGIN { print frames / rate }')
  stopped="" run_status=0
  # setsid gives the run a process group of its own (its number is the
  # run's first process), so that all it starts can be ended together.
  setsid /usr/bin/time -f '%M' -o "$3" "$1/Velmora" > "$4" 2>&1 &
  running_group=$!
  idle_since=$(now_us) progress_since=$idle_since
  while read -r live ticks < <(group_usage "$running_group") && [ "$live" = 1 ]; do
    if [ "$ticks" -gt "$limit_ticks" ]; then
      stopped="the game had not played its $2 frames within $limit_seconds s of CPU (at least $frames_per_cpu_second frames a CPU second, after its start) and was stopped"
      break
    fi
    if [ "$ticks" != "$used" ]; then
      used=$ticks idle_since=$(now_us)
    elif [ $(($(now_us) - idle_since)) -ge $((stall_seconds * 1000000)) ]; then
      stopped="the game used no CPU for $stall_seconds s and was stopped"
      break
    fi
    read -r checkpoints last_frame < <(checkpoints_printed "$4")
    if [ "$checkpoints" != "$seen" ]; then
      seen=$checkpoints progress_since=$(now_us)
    elif [ $(($(now_us) - progress_since)) -ge $((progress_seconds * 1000000)) ]; then
      stopped="the game printed no new checkpoint for $progress_seconds s ($([ "$last_frame" = 0 ] &&
        echo "none since its start" || echo "its last after frame $last_frame")) and was stopped"
      break
    fi
    sleep "$pause"
    # Short runs end soon after they do; long ones are looked at once a second.
    case $pause in 0.01) pause=0.02 ;; 0.02) pause=0.05 ;; 0.05) pause=0.1 ;; 0.1) pause=0.2 ;; 0.2) pause=0.5 ;; 0.5) pause=1 ;; esac
  done
  end_group "$running_group"
  if [ -n "$stopped" ] && [ -n "$killed" ]; then
    stopped="$stopped; it ignored SIGTERM and was killed after $grace_seconds s"
  fi
  wait "$running_group" || run_status=$?
  running_group=""
}

# Plays the frames in a fresh copy of the game folder; prints the peak
# resident kilobytes over all its game runs. Its heap lines go to heap in the
# folder.
soak() { # frames name
  local folder="$work/$2" left=$1 peak=0 run=0
  # A soak stopped part way ends the game run it was playing.
  trap '[ -z "$running_group" ] || end_group "$running_group"' EXIT
  trap 'exit 1' INT TERM HUP
  mkdir "$folder"
  cp -r "$game_dir/." "$folder/"
  # The game finds its files next to its own executable.
  rm -rf "$folder/Error.log" "$folder/FrameDumps"
  while [ "$left" -gt 0 ]; do
    run=$((run + 1))
    local dumps="$folder/dumps$run" log="$folder/out$run.log" counted
    mkdir "$dumps"
    write_input "$left" "$((seed * 100 + run))" "$folder/input$run.txt"
    # A dump every CHECK frames counts the frames of a run that quits early.
    local list
    list=$(seq -s, "$CHECK" "$CHECK" "$left")
    list=${list:+$list,}$left
    VELMORA_FRAME_LIMIT=$left VELMORA_INPUT_SCRIPT="$folder/input$run.txt" VELMORA_DUMP_FRAMES=$list \
      VELMORA_MEMORY_EVERY=$CHECK VELMORA_DUMP_DIR="$dumps" play_run "$folder" "$left" "$folder/rss" "$log"
    if [ -n "$stopped" ]; then
      fail "$stopped ($2 soak, game run $run)" "$log" "$folder/Error.log"
    fi
    if grep -qE "$SANITIZER_REPORT" "$log"; then
      fail "the game printed a sanitizer report (exit status $run_status; $2 soak, game run $run)" "$log"
    fi
    if [ "$run_status" != 0 ]; then
      fail "the game failed within $left frames ($2 soak, game run $run)" "$log" "$folder/Error.log"
    fi
    if [ -f "$folder/Error.log" ]; then
      fail "the game wrote Error.log ($2 soak, game run $run)" "$log" "$folder/Error.log"
    fi
    heap_lines "$run" "$log" >> "$folder/heap"
    local rss
    rss=$(tail -1 "$folder/rss")
    [ "$rss" -gt "$peak" ] && peak=$rss
    counted=$(frames_dumped "$dumps")
    if [ "$counted" -ge "$left" ]; then
      break
    fi
    if [ "$counted" -eq 0 ]; then
      fail "the game ended after fewer than $CHECK of its $left frames ($2 soak, game run $run)" "$log"
    fi
    if ! grep -q "$PLAYER_QUIT" "$log"; then
      fail "the game ended after about $counted of its $left frames, and not by the player's quit ($2 soak, game run $run)" "$log"
    fi
    echo "soak: the player quit after about $counted of $left frames; the game starts again ($2 soak)" >&2
    left=$((left - counted))
  done
  echo "$peak"
}

early=$(soak $((frames / 4)) quarter)
whole=$(soak "$frames" whole)
echo "soak: $frames frames (seed $seed): peak ${early} kB over a quarter, ${whole} kB in all"
if [ "$whole" -gt $((early + early / 4)) ]; then
  echo "soak: memory keeps growing" >&2
  exit 1
fi
if [ ! -s "$work/whole/heap" ]; then
  echo "soak: the game printed no heap lines, so its memory could not be followed" >&2
  exit 1
fi
read -r step steps stretch rise first last span from to < <(heap_growth "$work/whole/heap")
if [ "$steps" = 0 ]; then
  echo "soak: too few checkpoints after the warm-up of $WARMUP_FRAMES frames to judge the heap"
  exit 0
fi
echo "soak: after the warm-up the heap moved by a median $step bytes over $steps checkpoint steps and $stretch bytes over $LUMP_CHECKS, and its floor by $rise bytes (from $first to $last bytes), by at most $span bytes within $SPAN_CHECKS checkpoints"
if [ "$step" -ge "$GROWTH_BYTES" ]; then
  echo "soak: the heap keeps growing: by a median $step bytes from one checkpoint to the next after the warm-up" >&2
  exit 1
fi
if [ "$stretch" -ge "$LUMP_BYTES" ]; then
  echo "soak: the heap keeps growing in lumps: by a median $stretch bytes over $LUMP_CHECKS checkpoint steps after the warm-up" >&2
  exit 1
fi
if [ "$span" -ge "$SPAN_BYTES" ]; then
  echo "soak: the heap keeps growing: its floor rose by $span bytes within $SPAN_CHECKS checkpoints after the warm-up (from $from to $to bytes)" >&2
  exit 1
fi
if [ "$rise" -ge "$CACHES_BYTES" ]; then
  echo "soak: the heap keeps growing: its floor rose by $rise bytes after the warm-up (from $first to $last bytes), more than the caches hold" >&2
  exit 1
fi
