// The program's command line. One table of options serves parsing and the usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Options {
    std::string scene;  // empty: the first scene of the app
    std::string lang;   // empty: the system's language
    bool fullscreen = false;
    int width = 1334, height = 750;
    bool mute = false;
    bool headless = false;
    std::optional<uint32_t> seed;
    bool verbose = false;
    bool help = false;
    bool version = false;
    std::string script;      // headless script file
    std::string screenshot;  // PNG written after `frames` frames
    int frames = 0;          // 0: run until closed
    // Automatic play (headless): games by a child-like player or by a monkey, or a replay.
    int autoplay = 0;
    int monkey = 0;
    std::string replay;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace engine
