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
#include "bench/support/TimedRun.h"

extern char** environ;

namespace {

std::string FindExe(const char* argv0) {
    if (const char* e = std::getenv("GRANDSET_EXE")) return e;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto dir = ec ? std::filesystem::path(argv0).parent_path() : self.parent_path();
    return (dir.parent_path() / "app" / "grandset").string();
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
    const std::vector<std::string> args{exe, "--scene", "Gallery", "--frames", "1", "--mute", "--verbose"};
    bench::RunTimed(args);  // warm the file cache
    for (int i = 0; i < runs; ++i) {
        const bench::TimedRun r = bench::RunTimed(args);
        if (r.status != 0 || r.firstFrameMs < 0) {
            std::fprintf(stderr, "%s", r.output.c_str());
            std::fprintf(stderr, "gallery_startup_bench: run %d failed (status %d)\n", i, r.status);
            if (xvfb) kill(xvfb, SIGTERM);
            return 1;
        }
        first.push_back(r.firstFrameMs);
        total.push_back(r.exitMs);
        rss.push_back(static_cast<double>(r.maxRssKb));
    }
    std::printf("exec to first presented frame of Gallery: median %.1f ms, min %.1f ms, max %.1f ms (%d runs)\n",
                bench::Median(first), *std::min_element(first.begin(), first.end()), *std::max_element(first.begin(), first.end()), runs);
    std::printf("exec to exit after that frame: median %.1f ms\n", bench::Median(total));
    std::printf("peak resident memory of those runs: median %.1f MiB\n", bench::Median(rss) / 1024.0);
    if (xvfb) kill(xvfb, SIGTERM);
    return 0;
}
