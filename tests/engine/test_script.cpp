/*
 * Runs play scripts against the fixture's world and checks the exit status and both output
 * streams: 0 when every expectation held, 1 when one failed, 2 when a line was refused. The
 * remaining tests need no world and cover command-line parsing, locale and link rules, seeded
 * random draws, stored preferences and the child process that opens a link. The link tests write
 * small shell scripts to a temporary directory and start them as real processes, so they must wait
 * for those children before reading what they wrote or deleting the directory.
 */
#include <signal.h>
#include <sys/wait.h>

#include <climits>
#include <sstream>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/headless/ScriptRunner.h"
#include "app/CommandLine.h"
#include "engine/platform/linux/Process.h"
#include "tests/support/EndlessInput.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// The label sits on Caption, a child of Panel, so a text expectation naming Panel passes only if
// the lookup reaches into children.
const char* kPanelScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "rect": {"size": [400, 200]}, "components": [{"type": "Image"}], "children": [
        {"name": "Caption", "components": [{"type": "Label", "text": "Roll the die!"}]},
        {"name": "OkButton", "rect": {"size": [100, 60], "pos": [0, -60]},
         "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})";

struct ScriptResult {
    int status;
    std::string out, err;
};

}  // namespace

class ScriptFixture : public EngineFixture {
protected:
    // Each call makes a new runner on the same world, so a second script starts in whatever state
    // the first one left. "play.txt" is only the name used in messages; the script itself comes
    // from the string.
    ScriptResult Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        ScriptRunner runner(*world_, *driver_);
        const int status = runner.Run(in, "play.txt", out, err);
        return {status, out.str(), err.str()};
    }
};

TEST_F(ScriptFixture, ExpectationsPassOrFailAndSetTheExitStatus) {
    WriteAsset("Scenes/Panel.json", kPanelScene);
    // The cast to a reference throws std::bad_cast if the fixture's platform has some other audio,
    // so the test cannot go on with the wrong one.
    auto& audio = dynamic_cast<RecordingAudio&>(platform_.GetAudio());
    audio.SetFakeLength("Sound/SFX/UISelect", 0.5f);
    world_->LoadScene("Panel");
    world_->Find("OkButton")->GetComponent<Button>()->AddListener([&] {
        world_->Find("Panel")->SetActive(false);
        audio.Play("Sound/SFX/UISelect");
    });

    // The comment on the first line still counts as a line, which is why the first expectation is
    // reported as play.txt:2. An object that does not exist counts as hidden.
    auto r = Run("# the child reads the prompt\nexpect text Panel \"Roll the die!\"\n"
                 "click OkButton\nwait 0.5\nexpect hidden Panel\nexpect hidden NoSuchObject\nsounds\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("PASS play.txt:2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Sound/SFX/UISelect 0.50"), std::string::npos) << r.out;

    r = Run("scene Panel\nexpect hidden Panel\nexpect text Caption \"Bye\"\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("FAIL play.txt:2"), std::string::npos);
    EXPECT_NE(r.out.find("(is \"Roll the die!\")"), std::string::npos) << r.out;
}

TEST_F(ScriptFixture, AMalformedScriptNamesTheLineAndRunsNothing) {
    WriteAsset("Scenes/Panel.json", kPanelScene);
    for (const char* bad : {"wait soon", "fly Panel", "drag Panel 10", "expect text Panel", "clock noon",
                            "expect text Panel \"unclosed", "expect maybe Panel", "wait -1"}) {
        const auto r = Run(std::string("scene Panel\n") + bad + "\n");
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("play.txt:2:"), std::string::npos) << bad << " -> " << r.err;
        EXPECT_EQ(world_->SceneName(), "") << "nothing runs before the whole script is read";
    }
}

// A line is read only so far: a script without line ends (or /dev/zero behind a pipe) is
// refused after a few KiB, and a streaming script skips the line and plays on.
TEST_F(ScriptFixture, ALineWithoutAnEndIsRefusedAfterAFewKiB) {
    // The second line is "wait " followed by zeros, a valid number at any length, so only the
    // length cap can refuse it.
    testing_support::EndlessInput endless("wait 0\nwait ", '0', size_t{64} << 20);
    std::istream in(&endless);
    std::ostringstream out, err;
    ScriptRunner runner(*world_, *driver_);
    EXPECT_EQ(runner.Run(in, "play.txt", out, err), 2);
    EXPECT_NE(err.str().find("play.txt:2: a line longer than 4096 bytes"), std::string::npos) << err.str();
    // The bound of 1 MiB leaves room for buffering above the 4096-byte cap, yet is far below the
    // 64 MiB the input is given.
    EXPECT_LT(endless.Served(), size_t{1} << 20) << "read on past the line's cap";

    testing_support::EndlessInput stream("wait 0\n" + std::string(9000, 'x') + "\nwait 0\n", ' ', 9000 + 16);
    std::istream streamed(&stream);
    std::ostringstream out2, err2;
    EXPECT_EQ(runner.RunStreaming(streamed, "stdin", out2, err2), 2);
    EXPECT_NE(err2.str().find("stdin:2: a line longer than 4096 bytes"), std::string::npos) << err2.str();
    EXPECT_EQ(err2.str().find("stdin:3"), std::string::npos) << "the line after it runs: " << err2.str();
}

TEST(CommandLine, BadLinesAreRefusedWithAReason) {
    struct Case { std::vector<std::string> args; bool ok; };
    // Some refusals depend on the combination: --script is accepted with --headless and refused
    // without it, while --screenshot is refused alongside --headless.
    const Case cases[] = {
        {{"--scene", "Main", "--lang", "fr", "--size", "2048x1536", "--mute"}, true},
        {{"--headless", "--script", "play.txt", "--seed", "42"}, true},
        {{"--lang", "it"}, false},
        {{"--size", "big"}, false},
        {{"--scene"}, false},
        {{"--scene", "../etc/passwd"}, false},
        {{"--script", "play.txt"}, false},
        {{"--headless", "--screenshot", "x.png"}, false},
        {{"--frames", "0"}, false},
        {{"--bogus"}, false},
    };
    for (const Case& c : cases) {
        const auto r = App::ParseCommandLine(c.args);
        EXPECT_EQ(r.error.empty(), c.ok) << (c.args.empty() ? "" : c.args[0]) << ": " << r.error;
    }
    EXPECT_EQ(App::ParseCommandLine({"--size", "2048x1536"}).options.width, 2048);
    EXPECT_NE(App::Usage("grandset").find("--scene NAME"), std::string::npos);
}

TEST(Platform, LanguageComesFromTheLocaleAndUrlsMustBeHttps) {
    EXPECT_EQ(LanguageFromLocale("fr_FR.UTF-8"), "fr");
    EXPECT_EQ(LanguageFromLocale("pt_BR"), "pt");
    EXPECT_EQ(LanguageFromLocale("C"), "en");
    EXPECT_TRUE(UrlOpener::IsAllowed("https://example.org/help"));
    EXPECT_FALSE(UrlOpener::IsAllowed("http://example.org"));
    // The https prefix alone is not enough: this address has it and is still refused.
    EXPECT_FALSE(UrlOpener::IsAllowed("https://example.org/\"; rm -rf ~"));
    EXPECT_FALSE(UrlOpener::IsAllowed("file:///etc/passwd"));
    Random a(7), b(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 200; ++i) {
        const int v = a.Range(1, 6);
        EXPECT_EQ(v, b.Range(1, 6));
        sawLow |= v == 1;
        sawHigh |= v == 6;
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both ends of an integer range are included";
}

// Each group of draws has its own generator, because every draw moves the sequence on and the
// expected values hold only from a fresh seed.
TEST(Platform, ASeedDrawsTheSameNumbersOnEveryBuild) {
    // The generator's words are the same everywhere and the mapping to ranges is the engine's, so
    // these are seed 1's and seed 42's draws with any compiler and standard library (and the
    // ones GCC's own distributions draw, which the desktop build used before).
    Random dice(1), unit(1), whole(42), small(42), swapped(42);
    std::vector<int> throws;
    for (int i = 0; i < 10; ++i) throws.push_back(dice.Range(1, 6));
    EXPECT_EQ(throws, (std::vector<int>{3, 6, 5, 6, 1, 1, 2, 6, 1, 2}));
    for (float want : {0.41702199f, 0.997184813f, 0.720324516f, 0.932557344f}) EXPECT_FLOAT_EQ(unit.Range(0.0f, 1.0f), want);
    // This range holds 2^32 values, one more than a 32-bit count can express, so a width computed
    // as high - low + 1 in 32 bits would wrap to 0.
    for (int want : {-538846106, 1273642419, 1935803228, -1359637234}) EXPECT_EQ(whole.Range(INT_MIN, INT_MAX), want);
    for (int want : {-1, 2, 3, -2, 2}) {
        EXPECT_EQ(small.Range(-3, 3), want);
        // Both generators start from 42 and step together, so equal results show the ends are put
        // in order first. Merely mirroring the range would turn the first draw, -1, into 1.
        EXPECT_EQ(swapped.Range(3, -3), want) << "the ends may come in either order";
    }
    EXPECT_EQ(dice.Range(5, 5), 5);
    EXPECT_EQ(unit.Range(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 1000; ++i) {
        const float v = unit.Range(-3.5f, 12.25f);
        EXPECT_TRUE(v >= -3.5f && v <= 12.25f) << v;
    }
}

TEST(Platform, PreferencesSurviveARestartAndStayOneLineEach) {
    const auto file = std::filesystem::temp_directory_path() / ("grandset-prefs-" + std::to_string(::getpid()));
    {
        Preferences p(file);
        EXPECT_FALSE(p.HasKey("TutorialPlayed"));
        p.Set("TutorialPlayed", "1");
        // The line break comes back as a space, which keeps the entry on one line of the file.
        p.Set("Note", "two\nlines");
    }
    Preferences again(file);
    EXPECT_TRUE(again.HasKey("TutorialPlayed"));
    EXPECT_EQ(again.Get("Note"), "two lines");
    std::filesystem::remove(file);
}

TEST(Platform, OpeningALinkDoesNotWaitForTheOpener) {
    // An opener that takes its time, like a browser starting: Open returns while it still runs.
    const auto dir = std::filesystem::temp_directory_path() / ("grandset-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto opener = dir / "slow-opener";
    // The temporary stream closes at the end of the statement; Linux refuses to execute a file
    // still open for writing. With exec, sleep takes over the shell's pid, so killing that pid
    // leaves no sleep behind.
    std::ofstream(opener) << "#!/bin/sh\nexec sleep 60\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    {
        SystemUrlOpener open(opener.string());
        EXPECT_FALSE(open.Open("http://example.org")) << "only https addresses are opened";
        EXPECT_TRUE(open.Children().empty());
        ASSERT_TRUE(open.Open("https://example.org/help"));
        ASSERT_EQ(open.Children().size(), 1u);
        const pid_t child = open.Children()[0];
        // Signal 0 delivers nothing and only asks whether the process exists.
        EXPECT_EQ(::kill(child, 0), 0) << "the opener still runs after Open returned";
        EXPECT_TRUE(open.StillOpening("https://example.org/help"));
        EXPECT_FALSE(open.StillOpening("https://example.org/more"));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The test has already reaped this child, so a pid that can no longer be waited for must
        // count as ended.
        EXPECT_FALSE(open.StillOpening("https://example.org/help"));
        EXPECT_TRUE(open.Open("https://example.org/more"));
        EXPECT_EQ(open.Children().size(), 1u) << "the ended opener was reaped, the new one is kept";
        ::kill(open.Children()[0], SIGKILL);
        ::waitpid(open.Children()[0], nullptr, 0);
    }
    std::filesystem::remove_all(dir);
}

// xdg-open is the system's own, whatever PATH says; so is the session bus a browser finds.
TEST(Platform, TheLinkOpenerIsNotFoundThroughPathAndGetsTheEnvironmentAsItWas) {
    const auto dir = std::filesystem::temp_directory_path() / ("grandset-path-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto marker = dir / "ran";
    // The shell's ${NAME-unset} gives "unset" only when the variable is missing; one set to an
    // empty string would write an empty line.
    std::ofstream(dir / "xdg-open") << "#!/bin/sh\necho \"${DBUS_SESSION_BUS_ADDRESS-unset}\" > '" << marker.string() << "'\n";
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    ::setenv("PATH", (dir.string() + ":/usr/bin:/bin").c_str(), 1);
    ::setenv("BROWSER", "true", 1);  // the real xdg-open, if installed, opens nothing
    ::unsetenv("DISPLAY");
    {
        SystemUrlOpener open;
        // Waiting for the children matters here: checked too early, the marker could be missing
        // merely because the script had not written it yet.
        if (open.Open("https://example.org/help"))
            for (int pid : open.Children()) ::waitpid(pid, nullptr, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the xdg-open first on PATH was started";

    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);  // no bus there
    os::KeepSessionBusFromAutolaunching();
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "nothing keeps libdbus from launching a bus";
    {
        // The same script is now named by its full path, so this time it does run and records its
        // environment.
        SystemUrlOpener open((dir / "xdg-open").string());
        ASSERT_TRUE(open.Open("https://example.org/help"));
        for (int pid : open.Children()) ::waitpid(pid, nullptr, 0);
    }
    std::ifstream in(marker);
    std::string seen;
    std::getline(in, seen);
    // The variable is set in this process, as asserted above, yet the child must not see it.
    EXPECT_EQ(seen, "unset") << "the opener saw the address set for the game's own libraries";
    std::filesystem::remove_all(dir);
}
