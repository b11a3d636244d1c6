// The leak check can fail: leaks planted in our own code are reported with the project's
// suppressions in force, including one made through SDL (a forgotten SDL_FreeSurface).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int status = -1;
    std::string err;
};

// Runs the planted-leak program with the project's suppressions and returns its status and stderr.
Outcome RunPlanted(const std::string& mode) {
    const auto dir = std::filesystem::temp_directory_path() / ("grandset-leak-" + std::to_string(::getpid()) + mode);
    std::filesystem::create_directories(dir);
    const std::string errFile = (dir / "stderr").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("LSAN_OPTIONS=", 0) != 0 && v.rfind("ASAN_OPTIONS=", 0) != 0) env.push_back(v);
    }
    env.push_back("ASAN_OPTIONS=detect_leaks=1");
    env.push_back("LSAN_OPTIONS=suppressions=" GRANDSET_SOURCE_DIR "/scripts/lsan.supp:print_suppressions=0");
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = GRANDSET_PLANTED_LEAK, arg = mode;
    char* argv[] = {program.data(), arg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Outcome o;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::stringstream s;
    s << std::ifstream(errFile).rdbuf();
    o.err = s.str();
    std::filesystem::remove_all(dir);
    return o;
}

}  // namespace

TEST(LeakCheck, LeaksInOurOwnCodeAreReported) {
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "built without the address sanitizer: no leak check to test";
#else
    const Outcome surface = RunPlanted("surface");
    EXPECT_NE(surface.status, 0) << surface.err;
    EXPECT_NE(surface.err.find("detected memory leaks"), std::string::npos) << surface.err;
    // The pixels of the 1500 x 1000 picture: allocated inside SDL, whose frames the quick unwinder
    // cannot see past, so the report names SDL alone. A suppression of SDL would hide it.
    EXPECT_NE(surface.err.find("leak of 6000"), std::string::npos) << surface.err;

    const Outcome plain = RunPlanted("plain");
    EXPECT_NE(plain.status, 0) << plain.err;
    EXPECT_NE(plain.err.find("PlantedPlainLeak"), std::string::npos) << plain.err;
#endif
}
