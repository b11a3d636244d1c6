// Automatic play from the command line, as the soak runs and a developer use it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace {

struct ProgramRun {
    int status;
    std::string output;
};

ProgramRun RunProgram(const std::string& args) {
    const std::string cmd = std::string("GRANDSET_ASSETS=") + GRANDSET_SOURCE_DIR + "/assets SDL_AUDIODRIVER=dummy '" +
                            GRANDSET_EXE + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ProgramRun r{-1, {}};
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(AutoplayProgram, ABadAutomaticPlayLineExitsTwo) {
    for (const char* bad : {"--autoplay 3", "--headless --autoplay 0", "--headless --monkey x",
                            "--headless --autoplay 2 --monkey 2", "--headless --replay a --script b"}) {
        const ProgramRun r = RunProgram(bad);
        EXPECT_EQ(r.status, 2) << bad << ": " << r.output;
        EXPECT_NE(r.output.find("usage: grandset"), std::string::npos) << bad;
    }
    const ProgramRun missing = RunProgram("--headless --replay /nonexistent/game.replay");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("cannot open replay /nonexistent/game.replay"), std::string::npos) << missing.output;
}

TEST(AutoplayProgram, GamesPrintALineEachAndASummaryAndAFailedGameLeavesAReplayThatReproducesIt) {
    const ProgramRun r = RunProgram("--headless --autoplay 2 --seed 3 --scene Main");
    for (const char* seed : {"autoplay seed 3 ", "autoplay seed 4 "})
        EXPECT_NE(r.output.find(seed), std::string::npos) << r.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(autoplay: 2 games from seed 3: (\d+) victories, (\d+) losses, (\d+) failed)")))
        << r.output;
    const int failed = std::stoi(m[3]);
    EXPECT_EQ(std::stoi(m[1]) + std::stoi(m[2]) + failed, 2);
    EXPECT_EQ(r.status, failed > 0 ? 1 : 0) << r.output;
    if (failed == 0) return;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(replay: grandset --headless --replay (\S+))"))) << r.output;
    const ProgramRun again = RunProgram("--headless --replay " + m[1].str());
    EXPECT_NE(again.output.find("replay: the same ending as recorded"), std::string::npos) << again.output;
    EXPECT_EQ(again.status, 1) << "the failure happens again";
}

}  // namespace
