// The program itself, run as a user would: bad command lines and scripts exit 2 with a reason.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

struct ProgramRun {
    int status;
    std::string output;
};

// The command goes through a shell, so `args` is spliced in unquoted on purpose: "--lang it" must
// reach the program as two words. A caller with a path in it adds its own quotes.
ProgramRun RunProgram(const std::string& args) {
    const std::string cmd = std::string("GRANDSET_ASSETS=") + GRANDSET_SOURCE_DIR + "/assets SDL_AUDIODRIVER=dummy '" +
                            GRANDSET_EXE + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    // The status stays -1 when no process could be started, and is -1 again when it died by a
    // signal; an exit status lies in 0 to 255, so neither passes for one.
    ProgramRun r{-1, {}};
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace

TEST(Program, ABadCommandLinePrintsUsageAndExitsTwo) {
    for (const char* bad : {"--bogus", "--lang it", "--size 10", "--script x.txt"}) {
        const ProgramRun r = RunProgram(bad);
        EXPECT_EQ(r.status, 2) << bad << ": " << r.output;
        EXPECT_NE(r.output.find("usage: grandset"), std::string::npos) << bad;
    }
    EXPECT_EQ(RunProgram("--version").status, 0);
}

TEST(Program, AMalformedScriptExitsTwoNamingItsLine) {
    const auto script = std::filesystem::temp_directory_path() / ("grandset-bad-" + std::to_string(::getpid()) + ".txt");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program starts. The bad command is the second line, hence the ":2:" expected below.
    std::ofstream(script) << "wait 1\nexplode now\n";
    const ProgramRun r = RunProgram("--headless --script '" + script.string() + "'");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(":2: unknown command \"explode\""), std::string::npos) << r.output;
    std::filesystem::remove(script);
}
