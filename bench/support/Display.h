// Benchmarks that open a window run under Xvfb when no display is set: one is started on the
// first free display number from 150 and DISPLAY is pointed at it.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {

// Returns the Xvfb's pid, or 0 when a display was already set (or none could be started).
inline pid_t EnsureDisplay() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) return 0;
    for (int n = 150; n < 200; ++n) {
        if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
        const std::string disp = ":" + std::to_string(n);
        // -noreset: a resetting Xvfb drops a window that connects while the last client leaves.
        std::vector<std::string> args{"Xvfb", disp, "-screen", "0", "1334x750x24", "-nolisten", "tcp", "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&pid, "Xvfb", &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (spawned != 0) return 0;
        for (int i = 0; i < 50 && !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        setenv("DISPLAY", disp.c_str(), 1);
        return pid;
    }
    return 0;
}

}  // namespace bench
