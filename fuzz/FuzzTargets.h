// Fuzz targets: each takes any bytes as one input file of its kind (a scene or template, a
// sprite recipe, an SVG drawing, a WAV sound, a headless script, a preferences file, a replay,
// a kept picture or its first-frame list, an Ogg Theora video, a PNG picture, a font) and must
// neither crash nor trip a sanitizer; a bad file must come back as the loader's clear error.
// `make fuzz` runs each under libFuzzer; `make test` feeds every file of fuzz/corpus/<name>/ to
// its target built with the normal compiler, so every crash once found stays fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fuzz {

using Target = int (*)(const uint8_t* data, size_t size);
struct NamedTarget {
    const char* name;  // also the corpus folder
    Target run;
};
std::span<const NamedTarget> Targets();

int SceneLoader(const uint8_t* data, size_t size);
int SpriteRecipe(const uint8_t* data, size_t size);
int SvgReading(const uint8_t* data, size_t size);
int WavReading(const uint8_t* data, size_t size);
int ScriptParser(const uint8_t* data, size_t size);
int PreferencesFile(const uint8_t* data, size_t size);
int ReplayFile(const uint8_t* data, size_t size);
int PictureCacheFile(const uint8_t* data, size_t size);
int OggTheora(const uint8_t* data, size_t size);
int PngReading(const uint8_t* data, size_t size);
int FontReading(const uint8_t* data, size_t size);

}  // namespace fuzz
