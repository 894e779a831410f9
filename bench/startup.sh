#!/usr/bin/env bash
# Start-up beside its floor: the game and bench/bare_window (a window, the font, the sound
# device and one presented frame, nothing else) launched in turn, PAIRS times, on one virtual
# display. Each prints the time from its process's start to its first presented frame; the
# last line is the game's median over the bare program's median.
#
#   bench/startup.sh [PAIRS]      (scripts/bench startup [PAIRS]; default 15 pairs)
#
# STARTUP_FACET and STARTUP_BARE name other builds of the two programs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pairs=${1:-15}
game=${STARTUP_FACET:-$root/build/release/facet}
bare=${STARTUP_BARE:-$root/build/release/bench/bare_window}
if ! [[ $pairs =~ ^[1-9][0-9]*$ ]]; then
  echo "startup: PAIRS must be a positive whole number, not '$pairs'" >&2
  exit 2
fi
for p in "$game" "$bare"; do
  [ -x "$p" ] || { echo "startup: $p is not built (scripts/bench builds it)" >&2; exit 1; }
done

# One X server for every launch of both, so neither pays for a fresh one.
if [ -z "${STARTUP_XVFB:-}" ]; then
  STARTUP_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game's data and settings in a folder of their own: the window opens at its first size,
# the bare program's, and the player's own files are left alone. The first launch of each
# (not counted) makes the game's data and brings both programs and the font into memory.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

# Runs one program and prints its "first frame after N ms".
first_frame() {
  local name=$1; shift
  if ! "$@" >"$work/out" 2>&1; then
    echo "startup: $name failed:" >&2
    cat "$work/out" >&2
    exit 1
  fi
  local ms
  ms=$(sed -n 's/.*first frame after \([0-9.]*\) ms.*/\1/p' "$work/out" | tail -n 1)
  if [ -z "$ms" ]; then
    echo "startup: $name printed no first frame time:" >&2
    cat "$work/out" >&2
    exit 1
  fi
  echo "$ms"
}
run_game() { first_frame facet "$game" --frames 1 --frame-stats; }
run_bare() { first_frame bare_window "$bare"; }

run_game >/dev/null
run_bare >/dev/null
games=() bares=()
for ((i = 1; i <= pairs; i++)); do
  g=$(run_game)
  b=$(run_bare)
  games+=("$g") bares+=("$b")
  printf 'pair %2d: game %4s ms, bare window %4s ms\n' "$i" "$g" "$b"
done

# min, median and max of the numbers given, one a line.
stats() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {
  m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "%s %s %s\n", v[1], m, v[NR] }'; }
read -r gmin gmed gmax < <(stats "${games[@]}")
read -r bmin bmed bmax < <(stats "${bares[@]}")
echo "startup/game first frame (ms): min $gmin, median $gmed, max $gmax"
echo "startup/bare-window first frame (ms): min $bmin, median $bmed, max $bmax"
awk -v g="$gmed" -v b="$bmed" 'BEGIN { printf "startup/bare-window ratio: %.2f\n", g / b }'
