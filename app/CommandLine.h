// The program's command line. One table of options, `CommandLineOptions()`, serves parsing and
// the usage text; to add an option, add a field to Options and a row to the table (the README's
// synopsis is checked against it).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace App {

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

struct CommandLineOption {
    const char* name;      // "--scene"
    const char* argument;  // "NAME"; null: a switch
    const char* help;
    // Stores the value (empty for a switch) in the options; returns the reason when it is bad.
    std::string (*apply)(Options& options, const std::string& value);
};

std::span<const CommandLineOption> CommandLineOptions();
ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The usage text, headed by the program's name.
std::string Usage(const std::string& program);

}  // namespace App
