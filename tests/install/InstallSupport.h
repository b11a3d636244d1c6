// What the install and package tests share: running a program (found on PATH) in a folder with
// its output caught, and reading a file whole.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace installtest {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
};

inline std::string Read(const fs::path& file) {
    std::stringstream s;
    s << std::ifstream(file, std::ios::binary).rdbuf();
    return s.str();
}

// Runs a program in `cwd` with extra environment, without GRANDSET_ASSETS (an installed game
// finds its data itself); returns its status and what it wrote on stdout and stderr.
inline Outcome RunIn(std::vector<std::string> args, const fs::path& cwd, const std::vector<std::string>& extraEnv = {}) {
    const fs::path outFile = fs::temp_directory_path() / ("grandset-run-" + std::to_string(::getpid()) + ".txt");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("GRANDSET_ASSETS=", 0) != 0) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp, argv;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    Outcome o;
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    o.out = Read(outFile);
    fs::remove(outFile);
    return o;
}

}  // namespace installtest
