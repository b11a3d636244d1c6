// The window's life: windows opened one after another in one process, pictures much larger than
// the screen (SDL's software triangle filler overflowed on the big board's table in the board
// view and read outside the picture, which crashed the third board window of a test program),
// and a window destroyed from outside while the game runs.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "SdlTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/WorldSprite.h"
#include "tests/support/WindowBoard.h"

namespace {

using sdltest::Near;
using sdltest::Rgb;

// Four coloured quarters: a picture whose every part can be told apart on screen.
constexpr const char* kQuarters = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<rect x="0" y="0" width="100" height="100" fill="#ff0000"/><rect x="100" y="0" width="100" height="100" fill="#00ff00"/>
<rect x="0" y="100" width="100" height="100" fill="#0000ff"/><rect x="100" y="100" width="100" height="100" fill="#ffff00"/>
</svg>)";

TEST(WindowLifetime, AWorldPictureFarLargerThanTheScreenShowsItsOwnPixels) {
    if (!sdltest::HaveDisplay()) GTEST_SKIP() << "no display";
    const auto root = sdltest::TempFile("quarters-assets");
    std::filesystem::create_directories(root / "Sprites");
    std::ofstream(root / "Sprites" / "Quarters.svg") << kQuarters;
    engine::Platform platform;
    engine::Resources resources(root);
    engine::WindowOptions o;
    o.width = 1334;
    o.height = 750;
    o.mute = true;
    std::string error;
    auto backend = engine::CreateSdlBackend(platform, resources, o, error);
    if (!backend) GTEST_SKIP() << error;
    engine::World world(platform, resources);
    engine::SceneObject& cam = world.CreateObject("BoardCamera");
    cam.SetUi(false);
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.projection = engine::Camera::Projection::Isometric;
    camera.zoom = 50;
    engine::SceneObject& table = world.CreateObject("Table");
    table.SetUi(false);
    auto& sprite = table.AddComponent<engine::WorldSprite>();
    sprite.sprite = "Sprites/Quarters";
    sprite.flat = true;
    // About 7,000 pixels a side on screen: far beyond what the filler's 32 bits hold at once.
    for (float size : {4.0f, 100.0f}) {
        SCOPED_TRACE("size " + std::to_string(size));
        sprite.size = {size, size};
        world.Frame(engine::HeadlessDriver::kFrameSeconds);
        backend->Present(world, true);
        const auto file = sdltest::TempFile("quarters.png");
        ASSERT_TRUE(backend->Screenshot(file.string()));
        sdltest::Shot shot;
        ASSERT_TRUE(engine::LoadPng(file.string(), shot.image));
        // The picture's top edge lies towards +z: each quarter shows near the centre, where it is.
        const struct { float x, z; Rgb colour; const char* quarter; } cases[] = {
            {-0.5f, 0.5f, {255, 0, 0}, "top left"},
            {0.5f, 0.5f, {0, 255, 0}, "top right"},
            {-0.5f, -0.5f, {0, 0, 255}, "bottom left"},
            {0.5f, -0.5f, {255, 255, 0}, "bottom right"},
        };
        for (const auto& c : cases) {
            const engine::Vec2 at = camera.WorldToScreen({c.x, 0, c.z});
            const Rgb seen = shot.At(at.x, at.y);
            EXPECT_TRUE(Near(seen, c.colour, 40)) << c.quarter << " at (" << at.x << ", " << at.y << ") is " << seen.r << ","
                                                 << seen.g << "," << seen.b;
        }
    }
}

class ThreeBoards : public ::testing::Test, protected WindowBoard {};

TEST_F(ThreeBoards, OpenAndCloseOneAfterAnotherWithTheBoardViewShown) {
    for (int window = 1; window <= 3; ++window) {
        SCOPED_TRACE("window " + std::to_string(window));
        if (const std::string why = OpenBoard(1334, 750); !why.empty()) GTEST_SKIP() << why;
        driver_->Wait(0.5f);
        ASSERT_TRUE(driver_->Click("BoardViewButton"));
        driver_->Wait(1.0f);
        const engine::RgbaImage shot = ShootBoard("sdl-look", "three-boards-" + std::to_string(window));
        EXPECT_EQ(shot.width, 1334);
        CloseBoard();
    }
}

// Starts a program with its output in `out`; the child's pid, or -1 when it cannot start.
pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& out, const std::vector<std::string>& extraEnv = {}) {
    std::vector<std::string> all = args;
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText(extraEnv);
    for (char** e = environ; *e; ++e) envText.push_back(*e);
    std::vector<char*> env;
    for (auto& e : envText) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&files);
    return failed ? -1 : pid;
}

// Waits for the child at most `seconds`; its exit status, 128 + signal, or -1 when it had to be
// stopped.
int Finish(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the board in its own program and takes its window away from outside, each way a desktop
// can: the program must end with status 0, say no X error, and keep its preferences.
TEST(WindowLifetime, AWindowClosedOrDestroyedFromOutsideEndsTheGameCleanlyWithItsPreferencesKept) {
    if (!sdltest::HaveDisplay()) GTEST_SKIP() << "no display";
    const std::string closer = GRANDSET_SOURCE_DIR "/tests/sdl/programs/close_window.py";
    const struct { const char* way; std::vector<std::string> command; } ways[] = {
        {"destroyed by another program", {"xdotool", "windowclose"}},
        {"closed by the window manager", {"python3", closer}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        const auto home = sdltest::TempFile("closed-from-outside");
        std::filesystem::create_directories(home / "grandset");
        std::ofstream(home / "grandset" / "preferences") << "TutorialPlayed=1\n";
        const auto log = sdltest::TempFile("closed-from-outside.log");
        const pid_t game = Start({GRANDSET_EXE, "--scene", "Main", "--mute"}, log, {"XDG_CONFIG_HOME=" + home.string()});
        ASSERT_GT(game, 0);
        // Its own window, found by the process that made it: other tests may have windows open.
        const auto found = sdltest::TempFile("closed-from-outside.window");
        // Waits for them. xdotool gives up on a whole search when any window on the display goes
        // away while it reads it, as windows of tests running beside this one do: searched again.
        auto windows = [&] {
            const std::vector<std::string> args{"xdotool", "search", "--onlyvisible", "--pid", std::to_string(game)};
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            std::vector<std::string> ids;
            do {
                const pid_t search = Start(args, found);
                if (search < 0) return std::optional<std::vector<std::string>>();
                if (Finish(search, 60) == 0) {
                    std::istringstream lines(Read(found));
                    for (std::string id; std::getline(lines, id);)
                        if (!id.empty()) ids.push_back(id);
                }
                if (!ids.empty()) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            } while (std::chrono::steady_clock::now() < end);
            return std::optional<std::vector<std::string>>(ids);
        };
        const auto shown = windows();
        if (!shown) {
            Finish(game, 0);
            GTEST_SKIP() << "no xdotool";
        }
        if (shown->empty()) {
            Finish(game, 0);
            FAIL() << "the game's window never showed; the game said: " << Read(log);
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));  // the board is up and playing
        const auto said = sdltest::TempFile("closed-from-outside.closer");
        int closed = 0;
        for (const std::string& id : windows().value_or(std::vector<std::string>{})) {
            std::vector<std::string> command = way.command;
            command.push_back(id);
            if (Finish(Start(command, said), 30) == 0) ++closed;
        }
        EXPECT_GT(closed, 0) << Read(said);
        EXPECT_EQ(Finish(game, 60), 0) << Read(log);
        EXPECT_EQ(Read(log).find("X Error"), std::string::npos) << Read(log);
        EXPECT_EQ(Read(home / "grandset" / "preferences"), "TutorialPlayed=1\n");
    }
}

}  // namespace
