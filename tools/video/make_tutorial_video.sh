#!/bin/bash
# Makes the menu's how-to-play videos, one per language: assets/Video/Tutorial.ogv (English) and
# Tutorial_fr, _de, _es, _pt.ogv, each with its sound beside it (TutorialSound.ogg,
# TutorialSound_fr.ogg, ...); the menu plays the child's language's, English where none exists.
# Each records the game itself, in that language, in a
# virtual window while a pointer plays it (the menu, the narrated tutorial pages on
# the whole game, then a character, the opening panel, the plane drop, a throw of the die and the
# token's hops with the narrator counting, the purchase paid bill by bill onto the bank, and the
# property's dress-up screen), with the game's own sound, and encodes it with Debian's ffmpeg as
# Ogg Theora (pictures, assets/Video/Tutorial.ogv) and Vorbis (the sound,
# assets/Video/TutorialSound.ogg), the formats the engine and the mixer decode. The pointer itself
# is not recorded: a child watching sees the game, not a cursor. Nor are the game's own controls
# (the pages' close button, the sound switch, the board's pause and board-view buttons): the
# menu shows the video under a close button of its own, and a control in the picture would only
# be one more that does nothing. The game is run on a copy of the assets that draws them clear.
# Each narrated page is shown for as long as its line lasts in that language, measured headless.
#
# The die is thrown for real, so the first throw from GO lands where it lands: faces 1, 2, 4 and 5
# reach a one-dollar property, which the turn buys and decorates. A take whose throw lands on a
# chance space (3) or the jail (6) shows no payment, so it is thrown away and taken again.
#
# Usage: tools/video/make_tutorial_video.sh [DISPLAY_NUMBER [LANGUAGE...]]   (default 113, all five)
# Needs: a Release build in build/, Xvfb, xdotool, ffmpeg.
set -euo pipefail
cd "$(dirname "$0")/../.."
display=":${1:-113}"
shift || true
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(en fr de es pt)
seconds=95
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb "$display" -screen 0 1334x750x24 -nolisten tcp -noreset >/dev/null 2>&1 &
sleep 1
export DISPLAY=$display

# The assets with the game's own controls drawn fully transparent (symbolic links to the rest).
cp -rs "$PWD/assets" "$work/assets"
python3 - "$work/assets" <<'EOF_PY'
import json, os, sys
root = sys.argv[1]
controls = {"BackButton", "SFXButton", "PauseButton", "BoardViewButton"}
def clear(node):
    for c in node.get("components", []):
        if c.get("type") == "Image":
            c["alpha"] = 0
    for child in node.get("children", []):
        clear(child)
def walk(node):
    if isinstance(node, dict):
        if node.get("name") in controls:
            clear(node)
        for v in node.values():
            walk(v)
    elif isinstance(node, list):
        for v in node:
            walk(v)
for rel in ("Prefabs/Menu/Tutorial.json", "Scenes/MainMenu.json", "Prefabs/Screens/PauseButton.json",
            "Prefabs/Screens/BoardViewButton.json"):
    path = os.path.join(root, rel)
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    walk(doc)
    os.remove(path)  # a link into the real assets
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f)
EOF_PY
export GRANDSET_ASSETS="$work/assets"

# How long each narrated page's line lasts in a language, plus a breath: the game run headless
# through the eight pages prints every clip it starts with its length.
page_waits() {
  {
    printf 'scene MainMenu\nwait 1\nclick TutorialOpen\nwait 0.5\nsounds\n'
    for _ in 1 2 3 4 5 6 7; do printf 'click NextButton\nwait 0.3\nsounds\n'; done
  } >"$work/pages.txt"
  ./build/app/grandset --headless --lang "$1" --script "$work/pages.txt" 2>/dev/null |
    awk '$1 ~ /Tutorial\/Tutorial_/ { printf "%.1f ", $2 + 0.7 }'
}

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

# One take in language $lang: the game from the menu to a bought and decorated property. Fails
# when the throw lands on no property.
take() {
  rm -rf "$work/sound.raw" "$work/pictures.mkv" "$work/config"  # a newcomer's game every take
  # SDL's disk driver writes what the game plays (22.05 kHz, 16-bit, mono: the game's own format) to a file in real time.
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" XDG_CONFIG_HOME="$work/config" \
    ./build/app/grandset --scene MainMenu --windowed --size 1334x750 --lang "$lang" >/dev/null 2>&1 &
  game=$!
  sleep 2
  ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -framerate 15 -video_size 1334x750 -i "$display" -t "$seconds" \
    -c:v ffv1 "$work/pictures.mkv" &
  capture=$!
  # Screen positions of the 1334 x 750 layout (y down from the top).
  sleep 1
  # Step by step: Mr. Grandset's pages on the whole game, each for its line.
  read -r -a waits <<<"$(page_waits "$lang")"
  [ "${#waits[@]}" -eq 8 ] || { echo "$lang: the pages' lines could not be measured" >&2; exit 1; }
  click 837 525 "${waits[0]}"
  for wait in "${waits[@]:1}"; do click 1147 575 "$wait"; done
  click 1147 575 1.5    # the last page closes the tutorial
  click 667 385 1.5     # Start
  click 275 578 2.5     # the dog, and its name
  click 1141 578 5      # go, where the arrow rests: the board, and Mr. Grandset's greeting
  click 792 520 4.5     # OK: the roll request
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

for lang in "${languages[@]}"; do
  suffix=""
  [ "$lang" = en ] || suffix="_$lang"
  out=assets/Video/Tutorial$suffix.ogv
  sound=assets/Video/TutorialSound$suffix.ogg
  for attempt in 1 2 3 4 5 6 7 8; do
    take && break
    echo "$lang take $attempt: the throw landed on no property; again" >&2
    [ "$attempt" -lt 8 ] || { echo "$lang: no take landed on a property" >&2; exit 1; }
  done
  mkdir -p "$(dirname "$out")"
  # The pictures as Theora, the sound as a Vorbis clip of its own beside them: the video surface
  # plays it from wherever the video is, so a pause and a resume stay together. Both are made
  # small, as the browser build downloads every language's: the game's flat pictures keep well
  # at this quality, and speech over a tune needs little of Vorbis at 22 kHz mono.
  ffmpeg -loglevel error -y -i "$work/pictures.mkv" -vf "scale=854:480:flags=lanczos,format=yuv420p" \
    -fps_mode cfr -r 15 -c:v libtheora -q:v 3 -g 60 -t "$seconds" "$out"
  ffmpeg -loglevel error -y -f s16le -ar 22050 -ac 1 -i "$work/sound.raw" -c:a libvorbis -q:a 1 -ac 1 -ar 22050 \
    -t "$seconds" "$sound"
  ls -l "$out" "$sound"
done
