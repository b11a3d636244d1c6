#!/bin/bash
# Makes assets/Video/Tutorial.ogv, the menu's how-to-play video: it records the game itself in a
# virtual window while a pointer plays it (the menu, the narrated tutorial pages on
# the whole game, then a character, the opening panel, the plane drop, a throw of the die and the
# token's hops with the narrator counting, the purchase paid bill by bill onto the bank, and the
# property's dress-up screen), with the game's own sound, and encodes it with Debian's ffmpeg as
# Ogg Theora (pictures, assets/Video/Tutorial.ogv) and Vorbis (the sound,
# assets/Video/TutorialSound.ogg), the formats the engine and the mixer decode. The pointer itself
# is not recorded: a child watching sees the game, not a cursor.
#
# The die is thrown for real, so the first throw from GO lands where it lands: faces 1, 2, 4 and 5
# reach a one-dollar property, which the turn buys and decorates. A take whose throw lands on a
# chance space (3) or the jail (6) shows no payment, so it is thrown away and taken again.
#
# Usage: tools/video/make_tutorial_video.sh [DISPLAY_NUMBER]   (default 113)
# Needs: a Release build in build/, Xvfb, xdotool, ffmpeg (scripts/install-deps installs them).
set -euo pipefail
cd "$(dirname "$0")/../.."
display=":${1:-113}"
out=assets/Video/Tutorial.ogv
seconds=95
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb "$display" -screen 0 1334x750x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1
export DISPLAY=$display

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
# Drags from (x, y) by (dx, dy) in a few steps over about a tenth of a second: a flick.
flick() {
  xdotool mousemove "$1" "$2" mousedown 1
  for i in 1 2 3 4 5 6; do xdotool mousemove "$(( $1 + $3 * i / 6 ))" "$(( $2 + $4 * i / 6 ))"; sleep 0.02; done
  xdotool mouseup 1
}
# Drags from (x, y) to (x2, y2) at a child's pace, over about half a second.
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove "$(( $1 + ($3 - $1) * i / 10 ))" "$(( $2 + ($4 - $2) * i / 10 ))"; sleep 0.05; done
  xdotool mouseup 1
  sleep "${5:-1}"
}
# Whether the buy panel is up: the bank's gold roof where the panel draws it.
buy_panel_shown() {
  local gold
  gold=$(ffmpeg -loglevel error -f x11grab -video_size 20x16 -grab_x 1030 -grab_y 568 -i "$display" -frames:v 1 \
    -f rawvideo -pix_fmt rgb24 - | od -An -v -tu1 -w3 | awk '$1 > 200 && $2 > 140 && $3 < 120' | wc -l)
  [ "$gold" -gt 150 ]
}

# One take: the game from the menu to a bought and decorated property. Fails when the throw
# lands on no property.
take() {
  rm -rf "$work/sound.raw" "$work/pictures.mkv" "$work/config"  # a newcomer's game every take
  # SDL's disk driver writes what the game plays (44.1 kHz, 16-bit, stereo) to a file in real time.
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" XDG_CONFIG_HOME="$work/config" \
    ./build/app/grandset --scene MainMenu --windowed --size 1334x750 --lang en >/dev/null 2>&1 &
  game=$!
  sleep 2
  ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -framerate 15 -video_size 1334x750 -i "$display" -t "$seconds" \
    -c:v ffv1 "$work/pictures.mkv" &
  capture=$!
  # Screen positions of the 1334 x 750 layout (y down from the top).
  sleep 1
  click 837 525 4       # Step by step: Mr. Grandset's pages on the whole game, each for its line
  for wait in 2.5 4 5.5 3.5 3.5 4.5 5; do click 1147 575 "$wait"; done
  click 1147 575 1.5    # the last page closes the tutorial
  click 667 385 1.5     # Start
  click 275 578 2       # the dog, and its name
  click 1234 420 4      # go: the board, and Mr. Grandset's greeting
  click 792 520 4       # OK: the roll request
  click 792 520 4.5     # OK: the plane drops the die
  flick 497 510 90 -45  # throw the die; the die lands, the token hops, the narrator counts
  sleep 8.5             # the buy panel opens and lays out its bill
  if ! buy_panel_shown; then
    kill "$capture" "$game" 2>/dev/null || true
    wait "$capture" "$game" 2>/dev/null || true
    return 1
  fi
  drag 195 590 1065 640 6  # the bill onto the bank: counted, summed, bought; the dress-up screen opens
  # Points that fall on a tab and an option on each of the four one-dollar screens.
  click 1200 300 2.5    # the first tab's second option
  click 140 394 1       # another tab
  click 1002 300 2.5    # and its first option
  click 1100 703 3      # confirm: the decorated building on the board, then the friends' turns
  wait "$capture"
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
}

for attempt in 1 2 3 4 5 6 7 8; do
  take && break
  echo "take $attempt: the throw landed on no property; again" >&2
  [ "$attempt" -lt 8 ] || { echo "no take landed on a property" >&2; exit 1; }
done

mkdir -p "$(dirname "$out")"
# The pictures as Theora, the sound as a Vorbis clip of its own beside them: the video surface
# plays it from wherever the video is, so a pause and a resume stay together.
ffmpeg -loglevel error -y -i "$work/pictures.mkv" -vf "scale=854:480:flags=lanczos,format=yuv420p" \
  -fps_mode cfr -r 15 -c:v libtheora -q:v 4 -g 30 -t "$seconds" "$out"
ffmpeg -loglevel error -y -f s16le -ar 44100 -ac 2 -i "$work/sound.raw" -c:a libvorbis -q:a 3 -ac 1 -ar 22050 \
  -t "$seconds" "${out%.ogv}Sound.ogg"
ls -l "$out" "${out%.ogv}Sound.ogg"
