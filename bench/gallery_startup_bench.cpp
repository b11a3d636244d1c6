// Time from exec to the first presented frame of the Gallery: starts the real program (with
// --verbose it says when its first frame is on screen) and times each run from just before the
// spawn to that line. Needs a display; starts its own Xvfb when DISPLAY is unset.
//   gallery_startup_bench [--runs N] [--exe PATH]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Display.h"

extern char** environ;

namespace {

std::string FindExe(const char* argv0) {
    if (const char* e = std::getenv("GRANDSET_EXE")) return e;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto dir = ec ? std::filesystem::path(argv0).parent_path() : self.parent_path();
    return (dir.parent_path() / "app" / "grandset").string();
}


struct Run {
    double firstFrameMs = -1, exitMs = -1;
    long maxRssKb = 0;
    int status = -1;
};

Run RunOnce(const std::string& exe) {
    Run r;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipeFd[1], 2);
    posix_spawn_file_actions_addclose(&fa, pipeFd[0]);
    std::vector<std::string> args{exe, "--scene", "Gallery", "--frames", "1", "--mute", "--verbose"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(pipeFd[1]);
    if (spawned != 0) { close(pipeFd[0]); return r; }
    std::string out;
    char buf[512];
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) {
        out.append(buf, static_cast<size_t>(n));
        if (r.firstFrameMs < 0 && out.find("first frame presented") != std::string::npos)
            r.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    close(pipeFd[0]);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    r.exitMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.maxRssKb = ru.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r.firstFrameMs < 0) std::fprintf(stderr, "%s", out.c_str());
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 10;
    std::string exe = FindExe(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--exe" && i + 1 < argc) exe = argv[++i];
        // Options meant for Google Benchmark programs (scripts/run-benchmarks) are ignored.
    }
    const pid_t xvfb = bench::EnsureDisplay();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<double> first, total;
    std::vector<double> rss;
    RunOnce(exe);  // warm the file cache
    for (int i = 0; i < runs; ++i) {
        const Run r = RunOnce(exe);
        if (r.status != 0 || r.firstFrameMs < 0) {
            std::fprintf(stderr, "gallery_startup_bench: run %d failed (status %d)\n", i, r.status);
            if (xvfb) kill(xvfb, SIGTERM);
            return 1;
        }
        first.push_back(r.firstFrameMs);
        total.push_back(r.exitMs);
        rss.push_back(static_cast<double>(r.maxRssKb));
    }
    std::printf("exec to first presented frame of Gallery: median %.1f ms, min %.1f ms, max %.1f ms (%d runs)\n",
                Median(first), *std::min_element(first.begin(), first.end()), *std::max_element(first.begin(), first.end()), runs);
    std::printf("exec to exit after that frame: median %.1f ms\n", Median(total));
    std::printf("peak resident memory of those runs: median %.1f MiB\n", Median(rss) / 1024.0);
    if (xvfb) kill(xvfb, SIGTERM);
    return 0;
}
