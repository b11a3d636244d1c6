#include "engine/platform/linux/Process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace engine::os {

int Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
#ifdef __EMSCRIPTEN__
    return -1;  // a page starts no programs
#endif
    std::vector<std::string> copies = argv;
    std::vector<char*> args;
    for (std::string& a : copies) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    return static_cast<int>(pid);
}

void ReapEnded(std::vector<int>& pids) {
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [](int pid) {
                                  int status = 0;
                                  const pid_t r = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
                                  return r != 0;  // ended (reaped), or no longer our child
                              }),
               pids.end());
}

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argv0 && *argv0) exe = std::filesystem::absolute(argv0, ec);
    return ec ? std::filesystem::path() : exe;
}

}  // namespace engine::os
