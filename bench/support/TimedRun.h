// Start-up benchmarks spawn the real program and time it from just before the spawn to the line
// it writes (with --verbose) once its first frame is on screen, and to its exit.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct TimedRun {
    double firstFrameMs = -1, exitMs = -1;  // -1: never reached
    long maxRssKb = 0;                      // the child's peak resident memory
    int status = -1;                        // its exit status, -1 when it did not exit
    std::string output;                     // its standard error
};

// Runs args[0] with args, its standard output thrown away and its standard error read here.
inline TimedRun RunTimed(std::vector<std::string> args) {
    TimedRun r;
    int pipeFd[2];
    if (args.empty() || pipe(pipeFd) != 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipeFd[1], 2);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&fa, pipeFd[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    auto elapsedMs = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(); };
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(pipeFd[1]);
    if (spawned != 0) {
        close(pipeFd[0]);
        return r;
    }
    char buf[512];
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) {
        r.output.append(buf, static_cast<size_t>(n));
        if (r.firstFrameMs < 0 && r.output.find("first frame presented") != std::string::npos) r.firstFrameMs = elapsedMs();
    }
    close(pipeFd[0]);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    r.exitMs = elapsedMs();
    r.maxRssKb = ru.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace bench
