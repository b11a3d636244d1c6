// The game needs no session bus: where none runs, a window never has one launched for it (libdbus,
// reached through SDL, would start dbus-launch from PATH).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SdlTestSupport.h"

// Runs the game as a child process with a fake dbus-launch first on its PATH, which leaves a
// marker file if anything starts it. Taking away the bus address and pointing the runtime folder
// at an empty one hides a bus that the machine running the test may have.
TEST(SessionBus, AWindowWithNoSessionBusLaunchesNone) {
    if (!sdltest::DisplayAvailable()) GTEST_SKIP() << "no display";
    const auto dir = sdltest::TempFile("session-bus");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "bin");
    std::filesystem::create_directories(dir / "runtime");
    const auto marker = dir / "launched";
    std::ofstream(dir / "bin" / "dbus-launch") << "#!/bin/sh\ntouch '" << marker.string() << "'\nexit 1\n";
    // Without the execute permission the fake could not be started, and the marker would be
    // missing whatever the game did.
    std::filesystem::permissions(dir / "bin" / "dbus-launch", std::filesystem::perms::owner_all);
    const std::string command = "env -u DBUS_SESSION_BUS_ADDRESS PATH='" + (dir / "bin").string() + ":/usr/bin:/bin' XDG_RUNTIME_DIR='" +
                                (dir / "runtime").string() + "' SDL_AUDIODRIVER=dummy GRANDSET_ASSETS='" + sdltest::AssetsDir().string() +
                                "' '" + GRANDSET_EXE + "' --scene Gallery --mute --frames 2 --screenshot '" + (dir / "shot.png").string() +
                                "' > '" + (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(dir / "out.txt").rdbuf();
    // Proves that the game got as far as drawing; otherwise a missing marker would say nothing.
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    EXPECT_FALSE(std::filesystem::exists(marker)) << "dbus-launch was started";
    std::filesystem::remove_all(dir);
}
