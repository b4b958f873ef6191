#!/usr/bin/env bash
# Plays the three titles at once in windows on $DISPLAY through a private PulseAudio server whose only output
# (a null sink) is taken away and put back again and again, as unplugged speakers or a headset do. After every
# tenth flicker it tells which titles play on the output again and how loud it is (sox), then checks that each
# title still runs and ends on SIGTERM with exit 0 and no sanitizer report. By hand, on a display of your own
# (Xvfb will do):
#   scripts/flicker-sound-output.sh [BUILD_FOLDER] [FLICKERS]     (defaults: build/asan, 80)
# The demo discs are made into the run's own folder. Needs pulseaudio, pactl, parec, sox and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
flickers=${2:-80}
bin=$build/bin
if [ -z "${DISPLAY:-}" ]; then
  echo "flicker-sound-output.sh: no DISPLAY: run it on a display (e.g. Xvfb)." >&2
  exit 2
fi
for tool in pulseaudio pactl parec sox xdotool; do
  command -v "$tool" >/dev/null || { echo "flicker-sound-output.sh: $tool is not installed." >&2; exit 2; }
done

run=$(mktemp -d)
server_pid=
title_pids=()
titles=(lumora pebbrin vorrit)
finish() {
  for pid in "${title_pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$run"
}
trap finish EXIT

# The server: its own home and runtime folders, anonymous access on a socket of its own.
mkdir -p "$run/home" "$run/runtime"
chmod 700 "$run/runtime"
HOME=$run/home XDG_RUNTIME_DIR=$run/runtime PULSE_RUNTIME_PATH=$run/runtime/pulse \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$run/native" >"$run/server.log" 2>&1 &
server_pid=$!
export PULSE_SERVER=unix:$run/native
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl load-module module-null-sink sink_name=speaker >/dev/null

export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TITLES_INSTANCE_SCOPE=flicker-$$
for title in lumora pebbrin vorrit; do
  "$bin/make_demo_$title" "$run/demo/$title" >/dev/null
  data=$run/demo/$title/disc
  [ "$title" = lumora ] && data=$run/demo/$title/data
  "$bin/$title" --disc "$run/demo/$title/disc" --data "$data" --config-dir "$run/demo/$title/config" \
    >"$run/$title.log" 2>&1 &
  title_pids+=($!)
done
sleep 5

# Which titles have a stream on the output now.
playing_on_output() {
  local list
  list=$(pactl list sink-inputs 2>/dev/null | sed -n 's/.*application.process.id = "\([0-9]*\)".*/\1/p')
  for n in 0 1 2; do
    if grep -qx "${title_pids[$n]}" <<<"$list"; then printf '%s ' "${titles[$n]}"; fi
  done
}

# sox's loudness of what the output played into $run/heard.raw.
loudness() {
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$run/heard.raw" -n stat 2>&1 |
    awk '/Maximum amplitude/ { max = $3 } /RMS +amplitude/ { rms = $3 } END { printf "maximum %s, RMS %s", max, rms }'
}

# What the output plays for 3 s, a second after it is back, with the preschool title's window in front: its
# ball bounces, with a sound, while it is the active window, until the child there puts it away (about a
# minute on), so the later listens hear silence while the titles' streams are back on the output.
listen() {
  xdotool search --onlyvisible --pid "${title_pids[1]}" 2>/dev/null | while read -r window; do
    xdotool windowactivate "$window" 2>/dev/null || true
  done
  sleep 1
  timeout 3 parec -d speaker.monitor --raw --format=s16le --rate=44100 --channels=2 >"$run/heard.raw" || true
  echo "streams of $(playing_on_output)on the output; it plays $(loudness)"
}

# The output away for 0.3-1.2 s, back for 0.02-0.4 s; after every tenth, back for four seconds and listened to.
for i in $(seq "$flickers"); do
  pactl unload-module module-null-sink
  sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.2f", 0.3 + 0.9 * r / 32767 }')"
  pactl load-module module-null-sink sink_name=speaker >/dev/null
  sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.2f", 0.02 + 0.38 * r / 32767 }')"
  if [ $((i % 10)) -eq 0 ]; then echo "after $i flickers: $(listen)"; fi
done

failed=0
for n in 0 1 2; do
  if ! kill -0 "${title_pids[$n]}" 2>/dev/null; then
    echo "${titles[$n]} ended during the flickers:"
    tail -20 "$run/${titles[$n]}.log"
    failed=1
  fi
done

for n in 0 1 2; do
  kill -TERM "${title_pids[$n]}" 2>/dev/null || continue
  code=0
  wait "${title_pids[$n]}" || code=$?
  if [ "$code" -ne 0 ] || grep -q -E 'Sanitizer|runtime error' "$run/${titles[$n]}.log"; then
    echo "${titles[$n]} ended with $code:"
    tail -30 "$run/${titles[$n]}.log"
    failed=1
  else
    echo "${titles[$n]} ran through the flickers and ended with 0"
  fi
done
title_pids=()
exit "$failed"
