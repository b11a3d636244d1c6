#!/bin/bash
# Makes assets/Video/Tutorial.ogv, the menu's how-to-play video: it records the game itself in a
# virtual window while a pointer plays it (the menu, the narrated tutorial pages on
# the whole game, then a character, the opening panel, the plane drop, a throw of the die and the
# token's hops with the narrator counting), with the game's own sound, and encodes it with Debian's
# ffmpeg as Ogg Theora (pictures, assets/Video/Tutorial.ogv) and Vorbis (the sound,
# assets/Video/TutorialSound.ogg), the formats the engine and the mixer decode.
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
# SDL's disk driver writes what the game plays (44.1 kHz, 16-bit, stereo) to a file in real time.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" XDG_CONFIG_HOME="$work" \
  ./build/app/grandset --scene MainMenu --windowed --size 1334x750 --lang en >/dev/null 2>&1 &
sleep 2
ffmpeg -loglevel error -y -f x11grab -framerate 15 -video_size 1334x750 -i "$display" -t "$seconds" \
  -c:v ffv1 "$work/pictures.mkv" &
capture=$!

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
# Drags from (x, y) by (dx, dy) in a few steps over about a tenth of a second: a flick.
flick() {
  xdotool mousemove "$1" "$2" mousedown 1
  for i in 1 2 3 4 5 6; do xdotool mousemove "$(( $1 + $3 * i / 6 ))" "$(( $2 + $4 * i / 6 ))"; sleep 0.02; done
  xdotool mouseup 1
}
# Screen positions of the 1334 x 750 layout (y down from the top).
sleep 1
click 837 525 6       # Step by step: Mr. Grandset's pages on the whole game
for page in 2 3 4 5 6 7 8; do click 1147 575 5.5; done
click 1147 575 1.5    # the last page closes the tutorial
click 667 385 1.5     # Start
click 275 578 2       # the dog, and its name
click 1234 420 4      # go: the board, and Mr. Grandset's greeting
click 792 520 4       # OK: the roll request
click 792 520 4.5     # OK: the plane drops the die
flick 497 510 90 -45  # throw the die; the die lands, the token hops, the narrator counts
wait "$capture"

mkdir -p "$(dirname "$out")"
# The pictures as Theora, the sound as a Vorbis clip of its own beside them: the video surface
# plays it from wherever the video is, so a pause and a resume stay together.
ffmpeg -loglevel error -y -i "$work/pictures.mkv" -vf "scale=854:480:flags=lanczos,format=yuv420p" \
  -fps_mode cfr -r 15 -c:v libtheora -q:v 6 -g 30 -t "$seconds" "$out"
ffmpeg -loglevel error -y -f s16le -ar 44100 -ac 2 -i "$work/sound.raw" -c:a libvorbis -q:a 3 -ac 1 -ar 22050 \
  -t "$seconds" "${out%.ogv}Sound.ogg"
ls -l "$out" "${out%.ogv}Sound.ogg"
