// Automatic play from the command line, as the soak runs and a developer use it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The status is the exit code of the command, or -1 when no process could be started or it did not
// exit normally.
struct ProgramRun {
    int status;
    std::string output;
};

// Runs the program through the shell. The arguments are pasted in unquoted so that the shell
// splits them into words, while the two paths stand in single quotes and so may hold spaces. Error
// output is folded into standard output, so a test finds usage lines, failures and summaries in
// one string.
ProgramRun RunProgram(const std::string& args, const std::string& assets = GRANDSET_SOURCE_DIR "/assets") {
    const std::string cmd = "GRANDSET_ASSETS='" + assets + "' SDL_AUDIODRIVER=dummy '" + GRANDSET_EXE + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ProgramRun r{-1, {}};
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    // The output has been read to its end by now, so the program cannot be stuck on a full pipe
    // while this waits for it.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(AutoplayProgram, ABadAutomaticPlayLineExitsTwo) {
    // Each line breaks one rule: automatic play without --headless, zero games, a count that is no
    // number, and two ways of playing at once.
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

TEST(AutoplayProgram, GamesPrintALineEachAndASummary) {
    // Two short games from the board: seeds 17 and 18 run out of money within fifteen turns.
    const ProgramRun r = RunProgram("--headless --lang en --autoplay 2 --seed 17 --scene Main");
    // The seed goes up by one for each game, so two games from seed 17 play 17 and 18.
    for (const char* seed : {"autoplay seed 17 loss turns ", "autoplay seed 18 loss turns "})
        EXPECT_NE(r.output.find(seed), std::string::npos) << r.output;
    // A lost game is a finished game: two losses and no failure still give status 0.
    EXPECT_NE(r.output.find("autoplay: 2 games from seed 17: 0 victories, 2 losses, 0 failed"), std::string::npos) << r.output;
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(AutoplayProgram, AFailedGameExitsOneAndLeavesAReplayThatReproducesIt) {
    // A scene whose one button closes its panel, leaving the child nothing to tap.
    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("grandset-autoplay-program-" + std::to_string(getpid()));
    // The process id in the directory name keeps runs side by side out of each other's files.
    std::filesystem::create_directories(assets / "Scenes");
    std::ofstream(assets / "Scenes" / "Closing.json")
        << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "rect": {"size": [400, 300]}, "components": [{"type": "Image"}], "children": [
                {"name": "CloseButton", "rect": {"size": [120, 80]},
                 "components": [{"type": "Image"}, {"type": "Button"}, {"type": "ActiveToggle", "target": "Panel"}]}]}]}]})";
    const ProgramRun r = RunProgram("--headless --autoplay 1 --seed 8 --scene Closing", assets.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("autoplay seed 8: soft-lock: nothing to tap or drag"), std::string::npos) << r.output;
    std::smatch m;
    // The path is taken from the line the program prints, up to the next blank.
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(replay: grandset --headless --replay (\S+))"))) << r.output;
    // The replay needs the same assets, because the Closing scene exists only there.
    const ProgramRun again = RunProgram("--headless --replay " + m[1].str(), assets.string());
    EXPECT_NE(again.output.find("replay: the same ending as recorded (soft-lock turns 0"), std::string::npos) << again.output;
    EXPECT_EQ(again.status, 1) << "the failure happens again";
    std::filesystem::remove(m[1].str());
    std::filesystem::remove_all(assets);
}

}  // namespace
