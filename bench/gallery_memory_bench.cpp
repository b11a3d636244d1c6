// Peak memory of the Gallery: the real program runs the scene for ten seconds of game time
// (600 frames, the animation, the scrolling texture and every picture and label cached), and
// its peak resident size comes from getrusage of the finished child. Needs a display (Xvfb).
//   gallery_memory_bench [--frames N] [--exe PATH]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
    std::string exe;
    if (const char* e = std::getenv("GRANDSET_EXE")) exe = e;
    else {
        std::error_code ec;
        exe = (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "grandset").string();
    }
    std::string frames = "600";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = argv[++i];
        else if (a == "--exe" && i + 1 < argc) exe = argv[++i];
    }
    if (const char* d = std::getenv("DISPLAY"); !d || !*d) {
        std::printf("gallery_memory_bench: skipped, no display (run under Xvfb)\n");
        return 0;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (const bool software : {false, true}) {
        if (software) setenv("SDL_RENDER_DRIVER", "software", 1);
        std::vector<std::string> args{exe, "--scene", "Gallery", "--frames", frames, "--mute"};
        std::vector<char*> cargv;
        for (auto& a : args) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, cargv.data(), environ) != 0) {
            std::fprintf(stderr, "gallery_memory_bench: cannot start %s\n", exe.c_str());
            return 1;
        }
        int status = 0;
        rusage ru{};
        wait4(pid, &status, 0, &ru);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "gallery_memory_bench: grandset failed (status %d)\n", status);
            return 1;
        }
        std::printf("Gallery, %s frames, %s renderer: peak resident memory %.1f MiB\n", frames.c_str(),
                    software ? "software" : "default", static_cast<double>(ru.ru_maxrss) / 1024.0);
    }
    return 0;
}
