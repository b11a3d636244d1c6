// The program as a parent runs it: a whole headless game opens no socket; broken and oddly laid
// out assets are reported and played around, never the end of the game.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A status of -1 stands for a run that left no exit code, because popen failed or the process
// ended by a signal. It equals none of the statuses the tests expect, so such a run fails them.
struct ProgramRun {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs the command through the system shell, so the text may hold variable assignments and quoted
// paths. The redirection is appended at the end and so belongs to the last command of the line.
ProgramRun Shell(const std::string& cmd) {
    ProgramRun r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    // A line longer than 4095 characters arrives in several pieces, which the loop joins again in
    // order.
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    // The pipe has been read to its end by now, so the child cannot be stuck writing when pclose
    // waits for it. WEXITSTATUS means something only after WIFEXITED has said yes.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Single quotes keep spaces and dollar signs in a path from being read by the shell. The path must
// hold no single quote itself, which would end the quoting early.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Built from the source folder given at compile time, so the tests do not depend on the directory
// they are started in.
const fs::path kGameScript = fs::path(GRANDSET_SOURCE_DIR) / "tests/engine/data/whole_headless_game.txt";

// The game headless on that script, with the assets folder given; `prefix` goes before it (strace).
ProgramRun PlayHeadless(const fs::path& assets, const std::string& prefix = {}) {
    // The assignments come before the prefix, so the program named there gets them and hands them
    // on to the game. A prefix may begin with assignments of its own, as the strace run does with
    // PULSE_SERVER. Leak detection is off because the leak checker cannot work in a process that
    // is already being traced.
    return Shell("GRANDSET_ASSETS=" + Quote(assets) + " ASAN_OPTIONS=detect_leaks=0 " + prefix + " " +
                 Quote(GRANDSET_EXE) + " --headless --script " + Quote(kGameScript));
}

// The search resumes one character after the last hit, so overlapping hits count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t i = text.find(what); i != std::string::npos; i = text.find(what, i + 1)) ++n;
    return n;
}

// Gives each test a fresh folder of its own for scripts, links and traces, and clears it away
// afterwards.
class ProgramSafety : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's folders.
        dir_ = fs::temp_directory_path() / ("grandset-safety-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an earlier run is removed before
        // the new one is made.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code given, a failed removal is ignored instead of throwing. Links are
        // removed as links and not followed, so the real assets that a test has linked here stay
        // in place.
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

}  // namespace

TEST_F(ProgramSafety, AWholeHeadlessGameOpensNoSocket) {
    if (Shell("command -v strace").status != 0) GTEST_SKIP() << "strace is not installed";
    // Being installed is not enough, since a container may forbid ptrace. Tracing the harmless
    // command "true" finds that out, and the test is skipped instead of failing for a reason
    // outside the game.
    if (Shell("strace -f -o /dev/null true").status != 0) GTEST_SKIP() << "strace cannot trace here (ptrace forbidden?)";
    const fs::path trace = dir_ / "network.txt";
    // A sound server over TCP, as some desktops have: nothing may try to reach it either.
    const ProgramRun r = PlayHeadless(fs::path(GRANDSET_SOURCE_DIR) / "assets",
                               "PULSE_SERVER=tcp:127.0.0.1:4713 strace -f -e trace=network -o " + Quote(trace));
    // strace passes on the exit status of the program it traced, so 0 here is the game's own
    // result.
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Count(r.output, "PASS "), 2u) << r.output;
    EXPECT_EQ(Count(r.output, "Sound/SFX/DieRoll"), 2u) << "two throws: " << r.output;
    EXPECT_GT(Count(r.output, "Sound/VO/MrGrandset/Count/"), 3u) << "spoken: " << r.output;
    std::ifstream in(trace);
    std::stringstream calls;
    calls << in.rdbuf();
    // The searches below would succeed on an empty text. strace notes the end of a process even
    // when no network call was made, so an empty file means that nothing was traced.
    ASSERT_FALSE(calls.str().empty()) << "strace wrote nothing";
    // The opening bracket keeps the names apart: "socket(" does not match "socketpair(", which is
    // why both are listed. The -f option has strace follow threads and child processes as well.
    for (const char* call : {"socket(", "connect(", "bind(", "sendto(", "socketpair("})
        EXPECT_EQ(calls.str().find(call), std::string::npos) << call << " in:\n" << calls.str();
}

TEST_F(ProgramSafety, LinkedAssetFoldersWorkAndABrokenMarkerTemplateDuringPlayIsReportedOnce) {
    // An assets folder made of links to the real one, except the owner marker of a purchase,
    // which a friend's step needs in the middle of the game.
    const fs::path real = fs::path(GRANDSET_SOURCE_DIR) / "assets";
    const fs::path assets = dir_ / "assets";
    // Prefabs is a real folder and not a link, so that one file in it can differ. Through a linked
    // folder, the broken template would be written into the real assets.
    fs::create_directories(assets / "Prefabs");
    for (const auto& e : fs::directory_iterator(real))
        if (e.path().filename() != "Prefabs") fs::create_directory_symlink(e.path(), assets / e.path().filename());
    // OwnerTile.json must be left out here. If it were linked, opening it for writing below would
    // follow the link and overwrite the real template.
    for (const auto& e : fs::directory_iterator(real / "Prefabs"))
        if (e.path().filename() != "OwnerTile.json") fs::create_symlink(e.path(), assets / "Prefabs" / e.path().filename());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game starts.
    std::ofstream(assets / "Prefabs/OwnerTile.json") << R"({"name": "OwnerTile", "components": [{"type": "Nope"}]})";

    const ProgramRun r = PlayHeadless(assets);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Count(r.output, "PASS "), 2u) << "the child plays on: " << r.output;
    EXPECT_EQ(Count(r.output, "OwnerTile.json: / (OwnerTile)/components/0: unknown component type \"Nope\"; going on without it"), 1u)
        << r.output;
    EXPECT_EQ(r.output.find("no such clip"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Sound/SFX/Airplane 4.33"), std::string::npos) << "sounds found through the link: " << r.output;
}

TEST_F(ProgramSafety, OddScriptsAndDisplaysEachGetTheirOwnClearMessage) {
    const fs::path assets = fs::path(GRANDSET_SOURCE_DIR) / "assets";
    // Writes one script and returns its path, already quoted for the shell. The text is a
    // std::string written in binary mode, so bytes such as NUL reach the file unchanged.
    auto script = [&](const std::string& name, const std::string& text) {
        const fs::path f = dir_ / name;
        std::ofstream(f, std::ios::binary) << text;
        return Quote(f);
    };
    const std::string exe = "GRANDSET_ASSETS=" + Quote(assets) + " ASAN_OPTIONS=detect_leaks=0 " + Quote(GRANDSET_EXE);
    // What would block or read without end is stopped by the test itself if it is not refused.
    const std::string bounded = "GRANDSET_ASSETS=" + Quote(assets) + " ASAN_OPTIONS=detect_leaks=0 timeout 30 " + Quote(GRANDSET_EXE);
    // Nobody opens this FIFO for writing, so a program that simply opened it for reading would
    // wait without end.
    const fs::path fifo = dir_ / "commands";
    ::mkfifo(fifo.c_str(), 0600);
    struct Case {
        const char* title;
        std::string command;
        // In this table 2 goes with a refused script or replay, 1 with a window that cannot be
        // opened, and 0 with a script that plays through.
        int status;
        const char* says;
    };
    // The scripts are written while this table is built, before the first command runs, so each
    // needs its own file name. In the binary case the explicit length of 13 keeps the bytes after
    // the NUL, and "\x7f" stands in a literal of its own because the E that follows would be read
    // as another hex digit.
    const Case cases[] = {
        {"a folder as the script", exe + " --headless --script " + Quote(dir_), 2, "is a folder, not a file"},
        {"a wait of a billion seconds", exe + " --headless --script " + script("a.txt", "wait 1e9\n"), 2,
         ":1: bad arguments for \"wait\" (SECONDS must be 0 to 600)"},
        {"a wait of a year", exe + " --headless --script " + script("b.txt", "wait 30000000\n"), 2, "SECONDS must be 0 to 600"},
        {"a drag of a billion pixels", exe + " --headless --script " + script("c.txt", "drag Dice 1e9 0\n"), 2,
         "DX and DY must be -10000 to 10000 pixels"},
        {"a gesture of an hour", exe + " --headless --script " + script("d.txt", "dragto A B 3600\n"), 2,
         "SECONDS must be above 0 and at most 60"},
        {"the clock at its int64 limit", exe + " --headless --script " + script("e.txt", "clock 9223372036854775807\nwait 1\n"), 2,
         "TICKS must be a whole number from 0 (0001-01-01) to 3155378975999999999 (9999-12-31)"},
        {"the clock at its last day", exe + " --headless --script " + script("f.txt", "scene Gallery\nclock 3155378975999999999\nwait 1\n"),
         0, ""},
        {"a device as the script", bounded + " --headless --script /dev/zero", 2,
         "cannot open script /dev/zero (it is not a regular file)"},
        {"a FIFO as the script", bounded + " --headless --script " + Quote(fifo), 2, "(it is not a regular file)"},
        {"a device as the replay", bounded + " --headless --replay /dev/zero", 2,
         "cannot open replay /dev/zero (it is not a regular file)"},
        {"a script line without an end", bounded + " --headless --script " + script("h.txt", "wait 0\n" + std::string(200000, 'w')), 2,
         ":2: a line longer than 4096 bytes"},
        {"a replay of a hundred million frames",
         bounded + " --headless --replay " + script("i.replay", "grandset-replay 1\nscene Main\nframes 0.0166666675 100000000\n"), 2,
         ":3: more frames than a game holds"},
        {"a binary file as the script", exe + " --headless --script " + script("g.bin", std::string("\x7f" "ELF\x02\x01\x01\0\x1b[31m", 13)), 2,
         ":1: unknown command \"\\x7FELF\\x02\\x01\\x01\\x00\\x1B[31m\""},
#ifdef GRANDSET_HAS_SDL
        {"a display that is not there", "DISPLAY=:93131 WAYLAND_DISPLAY= " + exe + " --frames 1", 1,
         "cannot reach the display DISPLAY=:93131 (is it running?)"},
        {"no display at all", "env -u DISPLAY -u WAYLAND_DISPLAY " + exe + " --frames 1", 1, "no display is set"},
#else
        // A build without the window backend never looks for a display: it says what it lacks.
        {"a window from a build without one", "env -u DISPLAY -u WAYLAND_DISPLAY " + exe + " --frames 1", 1,
         "this build has no window backend; use --headless"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const ProgramRun r = Shell(c.command);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // The cast to unsigned matters: where char is signed, the bytes of UTF-8 text would be
        // negative and fail the comparison. A newline is the one control byte below 0x20 that
        // passes, so a tab or an escape sequence copied from a script fails.
        for (unsigned char ch : r.output) EXPECT_TRUE(ch >= 0x20 || ch == '\n') << "raw control byte in: " << r.output;
    }
}
