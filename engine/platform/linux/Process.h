// What the engine needs from Linux itself: starting a helper program and finding the running
// executable. Nothing else in the engine calls the process API directly.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::os {

// Starts `argv[0]` (looked up on PATH unless it holds a '/') with the given arguments, without a
// shell and without waiting for it, in the environment the program was started with. Returns
// its process id, or -1 when it could not be started.
int Spawn(const std::vector<std::string>& argv);

// Where the system itself installs a program (/usr/bin, /bin, /usr/local/bin): an executable
// found there, never through PATH, so a folder early on PATH cannot stand in for it. Empty when
// none is.
std::string SystemProgram(const std::string& name);

// Libraries under the window (libdbus through SDL) start a session bus with dbus-launch when
// they find none. The game needs no session bus: with no address set and none at
// $XDG_RUNTIME_DIR/bus, the address is set to one that connects nowhere before they start.
// Programs the game starts get the environment as it was.
void KeepSessionBusFromAutolaunching();

// Reaps the children in `pids` that have ended, without waiting for the others; ended ones are
// removed from the list.
void ReapEnded(std::vector<int>& pids);

// The running program's file (from /proc/self/exe, else argv[0] made absolute); empty if unknown.
std::filesystem::path ExecutablePath(const char* argv0);

}  // namespace engine::os
