# The web build's libraries, made for WebAssembly by scripts/build-web-deps into
# GRANDSET_WEB_PREFIX, under the names the desktop build gets from pkg-config. Each is linked by
# its full path: emscripten reads a name like -lSDL2_mixer as a request for its own port, which
# downloads sources from outside Debian.
if(NOT GRANDSET_WEB_PREFIX)
  message(FATAL_ERROR "GRANDSET_WEB_PREFIX is not set: build the web version with scripts/build-web (make web)")
endif()

function(grandset_web_library target)
  set(paths "")
  foreach(lib IN LISTS ARGN)
    set(path ${GRANDSET_WEB_PREFIX}/lib/lib${lib}.a)
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "${path} is missing: rebuild the web libraries (scripts/build-web-deps)")
    endif()
    list(APPEND paths ${path})
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${paths}"
    INTERFACE_INCLUDE_DIRECTORIES "${GRANDSET_WEB_PREFIX}/include;${GRANDSET_WEB_PREFIX}/include/SDL2")
endfunction()

grandset_web_library(PkgConfig::ESPEAK_NG espeak-ng)
grandset_web_library(PkgConfig::EBUR128 ebur128)
grandset_web_library(PkgConfig::THEORA theoradec ogg)
grandset_web_library(PkgConfig::SDL2 SDL2_image SDL2_ttf harfbuzz freetype SDL2)
# The desktop build opens SDL_mixer when sound starts; a page has no dlopen, so it links it.
grandset_web_library(GrandsetWeb::SDL2_mixer SDL2_mixer)
set(SDL2_MIXER_INCLUDE_DIRS ${GRANDSET_WEB_PREFIX}/include/SDL2)
