#!/bin/bash
# Follows a newcomer from the logo to the board with a real pointer; one screenshot per screen.
# Usage: DISPLAY=:NN tools/frontend/walkthrough.sh [OUTDIR]   (a 1334x750 Xvfb; needs xdotool and ffmpeg)
set -eu
out=${1:-/tmp/grandset-walkthrough}; mkdir -p "$out"; rm -f "$out"/*.png
shot() { ffmpeg -loglevel error -y -f x11grab -video_size 1334x750 -i "$DISPLAY" -frames:v 1 "$out/$1.png"; }
click() { xdotool mousemove $1 $2 click 1; sleep ${3:-0.6}; }
cd "$(dirname "$0")/../.."
# A fresh preferences folder: the walk is a newcomer's.
cfg=$(mktemp -d)
XDG_CONFIG_HOME=$cfg ./build/app/grandset --windowed --size 1334x750 &
pid=$!
sleep 2.5; shot 01_logo
sleep 4; shot 02_intro
sleep 5.5; shot 03_menu
# Screen centre is (667,375); layout y is up, screen y is down.
click 667 385 1; shot 04_select
click 275 578 0.6; click 795 578 1.2; shot 05_picked_penguin
click 80 80 0.8          # back to the front page
click 497 525 3; shot 06_video_playing
click 667 693 0.8; shot 07_video_paused
click 1187 75 0.8        # close the video
click 837 525 1.2; shot 08_tutorial_1
click 1147 575 1; shot 09_tutorial_2
click 1147 575 1; shot 10_tutorial_3
click 1207 135 0.8       # close the tutorial
click 517 645 4; shot 11_credits
click 1127 75 0.8        # close the credits
click 817 645 1; shot 12_gate
click 757 300 0.3; click 1017 510 0.3; click 887 510 0.3; click 887 405 0.3; shot 13_gate_typed
click 1017 615 1.2; shot 14_settings
click 897 375 1; shot 15_more_apps
kill $pid
rm -rf "$cfg"
