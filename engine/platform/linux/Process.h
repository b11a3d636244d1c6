// What the engine needs from Linux itself: starting a helper program and finding the running
// executable. Nothing else in the engine calls the process API directly.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::os {

// Starts `argv[0]` (looked up on PATH) with the given arguments, without a shell and without
// waiting for it. Returns its process id, or -1 when it could not be started.
int Spawn(const std::vector<std::string>& argv);

// Reaps the children in `pids` that have ended, without waiting for the others; ended ones are
// removed from the list.
void ReapEnded(std::vector<int>& pids);

// The running program's file (from /proc/self/exe, else argv[0] made absolute); empty if unknown.
std::filesystem::path ExecutablePath(const char* argv0);

}  // namespace engine::os
