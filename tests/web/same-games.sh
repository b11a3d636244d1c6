#!/usr/bin/env bash
# The WebAssembly build under node plays the same headless games as the desktop build, trace for
# trace: same seeds, same outcomes, turns, money, frames, events and event fingerprints.
# Usage: same-games.sh DESKTOP_PROGRAM NODE_SCRIPT [GAMES] [FIRST_SEED]
set -euo pipefail
desktop=$1
wasm=$2
games=${3:-4}
seed=${4:-1}
# espeak-ng's data where Debian put it, for the node build (the desktop one has it compiled in).
data=$(dpkg -L espeak-ng-data | awk '/\/espeak-ng-data$/ && !found { print; found = 1 }')
export LANG=C.UTF-8 LC_ALL=C.UTF-8 ESPEAK_DATA_PATH=${data%/espeak-ng-data}
# Everything a game line says but its wall time, which is the machine's.
games_of() { { grep '^autoplay seed' || true; } | sed 's/ wall [0-9]* ms//'; }
want=$("$desktop" --headless --autoplay "$games" --seed "$seed" 2>/dev/null | games_of)
got=$(node --no-experimental-fetch "$wasm" --headless --autoplay "$games" --seed "$seed" 2>/dev/null | games_of)
if [ "$(echo "$want" | grep -c .)" -ne "$games" ]; then
  echo "same-games: the desktop build did not play $games games" >&2
  exit 1
fi
if [ "$want" != "$got" ]; then
  echo "same-games: the web build played other games than the desktop build" >&2
  diff <(echo "$want") <(echo "$got") >&2 || true
  exit 1
fi
echo "same-games: $games games from seed $seed, the same on both builds"
