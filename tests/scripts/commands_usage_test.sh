#!/usr/bin/env bash
# The two commands say what they do: `scripts/play.sh --help` and `scripts/test.sh --help` print their usage and
# start nothing, and a headless play announces the end that an --until among its options gives (the program
# gets that one alone). They run in a copy of the checkout's scripts whose installer, build tools and program
# are stand-ins that record what they were asked.
# Argument: the source folder.
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

mkdir -p "$scratch/scripts" "$scratch/tools" "$scratch/build/release/bin"
cp "$source/scripts/play.sh" "$source/scripts/test.sh" "$scratch/scripts/"
# Whatever would install, build or test notes that it was started.
for stand_in in scripts/install-deps.sh tools/cmake tools/ctest; do
  printf '#!/bin/sh\necho "%s" >> "%s/started"\n' "$stand_in" "$scratch" > "$scratch/$stand_in"
  chmod +x "$scratch/$stand_in"
done
# The program writes down its arguments, one a line.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/arguments"\n' "$scratch" > "$scratch/build/release/bin/lumora"
chmod +x "$scratch/build/release/bin/lumora"
run() {
  (cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$scratch/tools:$PATH" "$@" 2>&1)
}

for command in play test; do
  rm -f "$scratch/started"
  if said=$(run "scripts/$command.sh" --help); then
    case "$said" in
      "Usage: scripts/$command.sh"*) ;;
      *) fail "$command.sh --help printed no usage first: $said" ;;
    esac
  else
    fail "$command.sh --help failed: $said"
  fi
  [ ! -e "$scratch/started" ] || fail "$command.sh --help started $(tr '\n' ' ' < "$scratch/started")"
done

# The announced end, the program's --until and the last screenshot, for the options given.
while IFS='|' read -r options announced until last_shot; do
  rm -f "$scratch/arguments"
  # shellcheck disable=SC2086 # the options are words
  said=$(run scripts/play.sh lumora $options) || fail "play.sh lumora $options failed: $said"
  case "$said" in
    *"playing headless for $announced,"*) ;;
    *) fail "play.sh lumora $options did not announce $announced: $said" ;;
  esac
  given=$(grep -c -x -e '--until' -e '--until=.*' "$scratch/arguments" || true)
  [ "$given" = 1 ] || fail "play.sh lumora $options gave the program --until $given times"
  grep -q -x -e "$until" -e "--until=$until" "$scratch/arguments" ||
    fail "play.sh lumora $options did not end the run at $until: $(tr '\n' ' ' < "$scratch/arguments")"
  shot=$(tail -n 1 "$scratch/build/screenshots/lumora/play.script")
  [ "$shot" = "$last_shot" ] || fail "play.sh lumora $options: the last screenshot is '$shot', not '$last_shot'"
done << 'EOF'
|20 virtual seconds|20000|19000 screenshot at-19s
--until 5000|5 virtual seconds|5000|4000 screenshot at-04s
--until=2500|2.500 virtual seconds|2500|2000 screenshot at-02s
EOF

if [ "$failed" = 0 ]; then echo "The commands' usage and announcements hold"; fi
exit "$failed"
