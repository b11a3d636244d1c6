# Sourced by the web build scripts: Debian's emscripten with a writable cache of its own.
# Debian ships emscripten's system-library cache frozen with only libc, libc++ and GL in it; a
# private configuration lets it build the rest (exceptions, the HTML5 and audio libraries) once.
web_cache=${XDG_CACHE_HOME:-$HOME/.cache}/grandset-web
mkdir -p "$web_cache"
if [ ! -f "$web_cache/emscripten/.ready" ]; then
  rm -rf "$web_cache/emscripten"
  mkdir -p "$web_cache/emscripten"
  cp -a /usr/share/emscripten/cache "$web_cache/emscripten/cache"
  sed -e 's/^FROZEN_CACHE = True/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten \
    >"$web_cache/emscripten/config"
  printf '\nCACHE = %s\n' "'$web_cache/emscripten/cache'" >>"$web_cache/emscripten/config"
  touch "$web_cache/emscripten/.ready"
fi
export EM_CONFIG=$web_cache/emscripten/config
# emscripten's JavaScript tools need acorn, which Debian keeps under its own node path.
export NODE_PATH=/usr/share/nodejs
# Node 20 refuses the thread flag emscripten's CMake run passes, and 3.1.6 fetch()es files.
WEB_NODE_EMULATOR="/usr/bin/node;--no-experimental-fetch"
