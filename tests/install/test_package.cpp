// The Debian package: built as `make deb` builds it (scripts/build-deb, dpkg-buildpackage from a
// copy of the tree), checked by lintian, unpacked with dpkg-deb -x and played from the unpacked
// files; its dependencies, AppStream metadata and screenshots checked. And the credits screen
// and the package's copyright file name the same parts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/install/InstallSupport.h"

namespace fs = std::filesystem;

namespace {

using installtest::Outcome;
using installtest::Read;
using installtest::RunIn;

const fs::path kSource = GRANDSET_SOURCE_DIR;

// Whether some picture still draws an emoji, which needs the colour emoji font.
bool PicturesDrawEmoji() {
    for (const auto& e : fs::recursive_directory_iterator(kSource / "assets"))
        if (e.path().string().ends_with(".recipe.json") && Read(e.path()).find("\"emoji\"") != std::string::npos) return true;
    return false;
}

// Width and height from a PNG's header; zero when the file is no PNG.
std::pair<int, int> PngSize(const fs::path& file) {
    const std::string b = Read(file);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](size_t at) {
        return static_cast<int>(static_cast<unsigned char>(b[at]) << 24 | static_cast<unsigned char>(b[at + 1]) << 16 |
                                static_cast<unsigned char>(b[at + 2]) << 8 | static_cast<unsigned char>(b[at + 3]));
    };
    return {be(16), be(20)};
}

std::string Field(const fs::path& deb, const std::string& name) {
    const Outcome f = RunIn({"dpkg-deb", "-f", deb.string(), name}, kSource);
    std::string v = f.out;
    while (!v.empty() && v.back() == '\n') v.pop_back();
    return v;
}

std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> out;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

// Every whitespace run as one space, so a name wrapped across lines is still found.
std::string Flat(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t';
        if (space && (out.empty() || out.back() == ' ')) continue;
        out += space ? ' ' : c;
    }
    return out;
}

// The names and licences in a credits line or a copyright list item: "libogg, libvorbis,
// libtheora — Xiph.Org" gives libogg, libvorbis, libtheora and Xiph.Org; a remark in
// parentheses is left out.
std::vector<std::string> Names(std::string text) {
    text = std::regex_replace(text, std::regex(R"( ?\([^)]*\))"), "");
    std::vector<std::string> out;
    const std::regex split(R"(\n| — |: |; |, | and )");
    for (auto it = std::sregex_token_iterator(text.begin(), text.end(), split, -1); it != std::sregex_token_iterator(); ++it) {
        std::string name = Flat(*it);
        while (!name.empty() && name.front() == ' ') name.erase(0, 1);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (!name.empty()) out.push_back(name);
    }
    return out;
}

}  // namespace

TEST(Package, BuildsLintianCleanAndPlaysAWholeGameFromItsUnpackedFiles) {
    // Its own build folder under this build, and at most three compilers at once beside the other tests.
    const fs::path out = fs::path(GRANDSET_BINARY_DIR) / "package";
    const char* jobsSet = std::getenv("GRANDSET_PACKAGE_JOBS");
    const std::string jobs = jobsSet && *jobsSet ? jobsSet : std::to_string(std::clamp(static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)), 1, 3));
    const Outcome build = RunIn({"bash", "scripts/build-deb", out.string(), jobs}, kSource);
    ASSERT_EQ(build.status, 0) << build.out.substr(build.out.size() > 6000 ? build.out.size() - 6000 : 0);

    const std::string v = Matches(Read(kSource / "debian/changelog"), R"(^grandset \(([^)]+)\))").at(0);
    fs::path deb, changes;
    for (const auto& e : fs::directory_iterator(out)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("grandset_" + v + "_") && name.ends_with(".deb")) deb = e.path();
        if (name.starts_with("grandset_" + v + "_") && name.ends_with(".changes")) changes = e.path();
    }
    ASSERT_FALSE(deb.empty()) << "no grandset_" << v << "_*.deb in " << out;

    // lintian on everything the build made: the package, its debug symbols and the build record.
    const Outcome lintian = RunIn({"lintian", "--fail-on", "error,warning", "--pedantic", changes.string()}, kSource);
    EXPECT_EQ(lintian.status, 0) << lintian.out;
    EXPECT_EQ(lintian.out.find("\nE: "), std::string::npos) << lintian.out;
    EXPECT_EQ(lintian.out.find("\nW: "), std::string::npos) << lintian.out;

    // Debian's libraries by their shared-library dependencies, the fonts, the voices and the sound
    // library the game opens itself; no development package; a sound server only recommended.
    const std::string depends = Field(deb, "Depends");
    for (const char* p : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libespeak-ng1", "libtheora0",
                          "fonts-sil-andika", "espeak-ng-data", "libsdl2-mixer-2.0-0"})
        EXPECT_NE(depends.find(p), std::string::npos) << p << " missing from " << depends;
    EXPECT_EQ(depends.find("-dev"), std::string::npos) << depends;
    EXPECT_EQ(depends.find("fonts-noto-color-emoji") != std::string::npos, PicturesDrawEmoji())
        << "the colour emoji font is needed exactly while a picture draws an emoji: " << depends;
    EXPECT_NE(Field(deb, "Recommends").find("pulseaudio"), std::string::npos);
    // Every library the game uses is named in the copyright file (and so, by the test below, in
    // the credits); the compiler's own run-time libraries aside.
    const std::string copyright = Read(kSource / "debian/copyright");
    for (const std::string& p : Matches(depends, R"((?:^|, )([a-z0-9][a-z0-9.+-]+))"))
        if (p != "libc6" && p != "libgcc-s1" && p != "libstdc++6") {
            EXPECT_NE(copyright.find(p), std::string::npos) << "the package depends on " << p << "; the copyright file does not name it";
        }

    // Unpacked away from the source tree, the game runs from its own files.
    const fs::path root = fs::temp_directory_path() / ("grandset-package-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    ASSERT_EQ(RunIn({"dpkg-deb", "-x", deb.string(), root.string()}, kSource).status, 0);
    const fs::path program = root / "usr/games/grandset";
    const Outcome ver = RunIn({program.string(), "--version"}, root);
    EXPECT_EQ(ver.status, 0);
    EXPECT_EQ(ver.out, "grandset " + v + "\n") << "the program's version is the package's";
    const Outcome game = RunIn({program.string(), "--headless", "--autoplay", "1", "--seed", "1", "--verbose"}, root,
                               {"XDG_CONFIG_HOME=" + (root / "config").string()});
    EXPECT_EQ(game.status, 0) << game.out.substr(game.out.size() > 4000 ? game.out.size() - 4000 : 0);
    EXPECT_NE(game.out.find("assets from " + (root / "usr/share/grandset").string()), std::string::npos);
    EXPECT_NE(game.out.find("1 games from seed 1"), std::string::npos);
    EXPECT_NE(game.out.find(" 0 failed"), std::string::npos);

    // The metadata a software centre shows: valid, this version's release, and a screenshot the
    // build took from the game for every one it names.
    const fs::path metainfo = root / "usr/share/metainfo/org.grandsetjunior.grandset.metainfo.xml";
    const Outcome valid = RunIn({"appstreamcli", "validate", "--pedantic", "--no-net", metainfo.string()}, root);
    EXPECT_EQ(valid.status, 0) << valid.out;
    const std::string meta = Read(metainfo);
    EXPECT_NE(meta.find("<release version=\"" + v + "\""), std::string::npos) << "the newest release is this version";
    const std::vector<std::string> images = Matches(meta, R"(<image[^>]*>https://[^<]*/([^/<]+)</image>)");
    EXPECT_EQ(images.size(), 4u);
    for (const std::string& image : images) {
        EXPECT_EQ(PngSize(out / "screenshots" / image), std::make_pair(1334, 750)) << image;
    }
    const std::string icon = Matches(Read(root / "usr/share/applications/org.grandsetjunior.grandset.desktop"), R"(\nIcon=(.*)\n)").at(0);
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/icons/hicolor/scalable/apps" / (icon + ".svg"))) << icon;
    EXPECT_EQ(Read(root / "usr/share/doc/grandset/copyright"), copyright);
    fs::remove_all(root);
}

TEST(Package, TheCreditsAndTheCopyrightFileNameTheSamePartsAndLicences) {
    std::vector<std::string> credits;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.value("name", "").starts_with("CreditsLine"))
            for (const auto& c : node.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "Label") credits.push_back(c.value("text", ""));
        for (const auto& child : node.value("children", nlohmann::json::array())) walk(child);
    };
    walk(nlohmann::json::parse(Read(kSource / "assets/Prefabs/Menu/Credits.json")));
    ASSERT_GT(credits.size(), 5u);
    std::string creditsText;
    for (const std::string& c : credits) creditsText += Flat(c) + "\n";

    const std::string copyright = Read(kSource / "debian/copyright");
    const std::string flat = Flat(copyright);
    for (const std::string& line : credits)
        for (const std::string& name : Names(line))
            EXPECT_NE(flat.find(name), std::string::npos) << "the credits name " << name << "; the copyright file does not";

    // The copyright file's list of parts the game uses at run time: "  NAME (PACKAGE): LICENCE".
    const std::vector<std::string> items = Matches(copyright, R"(\n  ([^ ][^\n]*(?:\n   [^\n]*)*))");
    ASSERT_GT(items.size(), 5u);
    for (const std::string& item : items)
        for (const std::string& name : Names(Flat(item)))
            EXPECT_NE(creditsText.find(name), std::string::npos) << "the copyright file names " << name << "; the credits do not";

    EXPECT_EQ(creditsText.find("Noto Color Emoji") != std::string::npos, PicturesDrawEmoji())
        << "the colour emoji font is credited exactly while a picture draws an emoji";
}
