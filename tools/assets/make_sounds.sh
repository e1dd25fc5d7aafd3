#!/usr/bin/env bash
# Synthesises the game's sounds with sox into resources/Sounds/android/ (Ogg Vorbis,
# 22050 Hz mono): short tones for effects, a looping tune for the background music.
set -euo pipefail
out="${1:-$(cd "$(dirname "$0")/../.." && pwd)/resources}/Sounds/android"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tone() {  # tone FILE SECONDS WAVE FREQ[-FREQ] [extra sox effects...]
  local file=$1 seconds=$2 wave=$3 freq=$4
  shift 4
  sox -n -r 22050 -c 1 "$file" synth "$seconds" "$wave" "$freq" fade 0.005 "$seconds" 0.04 "$@"
}

# A sequence of notes (NAME:SECONDS ...) with one wave form.
melody() {  # melody OUT WAVE VOLUME NOTE:SECONDS...
  local out=$1 wave=$2 volume=$3
  shift 3
  local parts=() i=0
  for note in "$@"; do
    local name=${note%%:*} seconds=${note##*:}
    local part="$work/note-$i.wav"
    if [ "$name" = rest ]; then
      sox -n -r 22050 -c 1 "$part" trim 0 "$seconds"
    else
      tone "$part" "$seconds" "$wave" "$name" vol "$volume"
    fi
    parts+=("$part")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$out"
}

tone "$out/button.ogg" 0.08 square 660 vol 0.35
tone "$out/touch.ogg" 0.06 sine 1200 vol 0.5
tone "$out/combo1.ogg" 0.18 triangle 523-784 vol 0.5
tone "$out/combo2.ogg" 0.20 triangle 659-988 vol 0.5
tone "$out/combo3.ogg" 0.22 triangle 784-1319 vol 0.5
melody "$out/logo.ogg" sine 0.5 C5:0.12 E5:0.12 G5:0.12 C6:0.4
melody "$out/win.ogg" square 0.3 G4:0.12 C5:0.12 E5:0.12 G5:0.18 rest:0.05 E5:0.1 G5:0.45
# Eight bars of a plucked tune; the player loops it.
bars=(C4 E4 G4 E4 A3 C4 E4 C4 F3 A3 C4 A3 G3 B3 D4 G4)
notes=()
for n in "${bars[@]}" "${bars[@]}"; do notes+=("$n:0.25"); done
melody "$out/bgm.ogg" pluck 0.4 "${notes[@]}"
ls -l "$out"
