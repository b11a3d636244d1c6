// `cmake --install` with a DESTDIR gives a program that runs from its install prefix without the
// source tree, with a valid desktop entry, icon, AppStream metadata and manual page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "tests/install/InstallSupport.h"

namespace fs = std::filesystem;

namespace {

using installtest::Outcome;
using installtest::Read;
using installtest::RunIn;

class Install : public ::testing::Test {
protected:
    void SetUp() override {
        stage_ = fs::temp_directory_path() / ("grandset-install-" + std::to_string(::getpid()));
        fs::remove_all(stage_);
        fs::create_directories(stage_);
    }
    void TearDown() override { fs::remove_all(stage_); }
    fs::path stage_;
};

}  // namespace

TEST_F(Install, TheInstalledGameRunsFromItsPrefixWithValidDesktopFiles) {
    const Outcome install =
        RunIn({GRANDSET_CMAKE, "--install", GRANDSET_BINARY_DIR, "--prefix", "/opt/grandset"}, stage_, {"DESTDIR=" + stage_.string()});
    ASSERT_EQ(install.status, 0) << install.out;
    const fs::path prefix = stage_ / "opt" / "grandset";
    const fs::path program = prefix / "bin" / "grandset";
    const fs::path desktop = prefix / "share/applications/org.grandsetjunior.grandset.desktop";
    const fs::path metainfo = prefix / "share/metainfo/org.grandsetjunior.grandset.metainfo.xml";
    const fs::path manual = prefix / "share/man/man6/grandset.6";
    for (const fs::path& f : {program, prefix / "share/grandset/Scenes/Main.json", desktop, metainfo, manual,
                              prefix / "share/icons/hicolor/scalable/apps/org.grandsetjunior.grandset.svg"})
        EXPECT_TRUE(fs::is_regular_file(f)) << f << " was not installed";

    const Outcome appstream = RunIn({"appstreamcli", "validate", "--no-net", metainfo.string()}, stage_);
    EXPECT_EQ(appstream.status, 0) << appstream.out;
    const Outcome entry = RunIn({"desktop-file-validate", desktop.string()}, stage_);
    EXPECT_EQ(entry.status, 0) << entry.out;
    EXPECT_EQ(Read(metainfo).find("@PROJECT_VERSION@"), std::string::npos) << "the version is filled in";

    // The manual lists every option the program takes.
    const std::string man = Read(manual);
    for (const auto& o : App::CommandLineOptions()) {
        std::string escaped;
        for (char c : std::string(o.name)) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(man.find(escaped), std::string::npos) << "the manual does not describe " << o.name;
    }

    // Run from the install prefix, away from the source tree: it plays the board from its own data.
    const Outcome run = RunIn({program.string(), "--headless", "--scene", "Main", "--frames", "5", "--verbose"}, stage_);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("assets from " + (prefix / "share" / "grandset").string()), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("grandset: " GRANDSET_SOURCE_DIR), std::string::npos) << run.out;
}
