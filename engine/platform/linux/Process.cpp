/*
 * Starts helper programs, finds executables in fixed folders and collects ended children.
 * KeepSessionBusFromAutolaunching and Spawn share busKeptAway: once the first has put the
 * placeholder address into this process's environment, the second leaves that entry out of a
 * child's. The ids Spawn returns are what ReapEnded expects in its list.
 */
#include "engine/platform/linux/Process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace engine::os {

namespace {

constexpr const char* kBusVariable = "DBUS_SESSION_BUS_ADDRESS";
// An address of no transport libdbus knows: connecting fails at once, and nothing is launched.
constexpr const char* kNoBus = "disabled:";
bool busKeptAway = false;

}  // namespace

int Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
#ifdef __EMSCRIPTEN__
    return -1;  // a page starts no programs
#endif
    // posix_spawnp takes writable char pointers, so args points into these copies, which must stay
    // alive and unchanged until the call returns.
    std::vector<std::string> copies = argv;
    std::vector<char*> args;
    for (std::string& a : copies) args.push_back(a.data());
    args.push_back(nullptr);
    // A browser started through the opener finds the session bus the way it would have.
    const std::string ours = std::string(kBusVariable) + "=" + kNoBus;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (!busKeptAway || ours != *e) env.push_back(*e);
    env.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns an error number instead of setting errno, so anything but 0 is a
    // failure.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), env.data()) != 0) return -1;
    return static_cast<int>(pid);
}

std::string SystemProgram(const std::string& name) {
    // A slash could lead out of the folders below, for example "../../tmp/x".
    if (name.empty() || name.find('/') != std::string::npos) return {};
    for (const char* folder : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
        const std::string path = folder + name;
        struct stat st {};
        // stat follows links, so a link to a regular file counts; a folder, which can also pass
        // the X_OK test, does not.
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

void KeepSessionBusFromAutolaunching() {
    if (const char* address = std::getenv(kBusVariable); address && *address) return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        struct stat st {};
        const std::string bus = std::string(runtime) + "/bus";
        if (::stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return;  // libdbus finds this one itself
    }
    // Overwriting is needed because the variable may exist but be empty.
    busKeptAway = ::setenv(kBusVariable, kNoBus, 1) == 0;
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
    // Both calls share ec: success here clears the first error, so the last line tests whichever
    // ran last.
    if (ec && argv0 && *argv0) exe = std::filesystem::absolute(argv0, ec);
    return ec ? std::filesystem::path() : exe;
}

}  // namespace engine::os
