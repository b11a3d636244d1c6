// The software centre's screenshots, taken from the game itself at build time: one automatic game
// (seed 1) played through the real screens in a real window, shot at four moments a parent wants
// to see before installing: the main menu, the board in play, a dress-up screen and a payment
// being counted onto the bank. Writes menu.png, board.png, dress-up.png and payment.png.
//   appstream_screenshots OUTDIR [--assets DIR] [--lang CODE] [--seed N]
// Needs a display (Xvfb will do); exits 1 when a moment never came or a picture was not written.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"
#include "game/autoplay/AutoGame.h"

namespace fs = std::filesystem;

namespace {

bool Shown(engine::World& w, const char* name) { return w.Find(name, true) != nullptr; }
// The panels a child opens on the side now and then; a screenshot shows the screen under them.
bool NoneShown(engine::World& w, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (Shown(w, n)) return false;
    return true;
}

int ShownBills(engine::World& w) {
    int bills = 0;
    for (engine::SceneObject* r : w.Roots())
        r->Walk([&](engine::SceneObject& o) {
            bills += o.Name() == "OneMoney(Clone)";
            return true;
        }, true);
    return bills;
}

// A moment worth a picture: it is shot once `ready` has held for `settle` seconds of game time,
// so a panel has finished sliding in and the narrator's subtitle is up.
struct Moment {
    const char* file;
    float settle;
    std::function<bool(engine::World&)> ready;
    float since = -1;
    bool taken = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: appstream_screenshots OUTDIR [--assets DIR] [--lang CODE] [--seed N]\n");
        return 2;
    }
    const fs::path out = argv[1];
    fs::path assets = fs::path(GRANDSET_SOURCE_DIR) / "assets";
    std::string lang = "en";
    uint32_t seed = 1;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--assets") assets = argv[i + 1];
        else if (a == "--lang") lang = argv[i + 1];
        else if (a == "--seed") seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else {
            std::fprintf(stderr, "appstream_screenshots: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    fs::create_directories(out);

    RegisterGameComponents(engine::ComponentRegistry::Global());
    engine::Platform platform;
    engine::Resources resources(assets);
    platform.GetDevice().language = lang;
    platform.GetDevice().screenSize = {1334, 750};
    platform.SetPreferences(std::make_unique<engine::Preferences>());
    platform.GetAudio().Clips().SetResources(&resources);
    engine::WindowOptions options;
    options.mute = true;
    std::string error;
    std::unique_ptr<engine::Backend> window = engine::CreateSdlBackend(platform, resources, options, error);
    if (!window) {
        std::fprintf(stderr, "appstream_screenshots: cannot open a window: %s\n", error.c_str());
        return 1;
    }

    // The board is shot at the turn prompt after the third purchase, when the child's buildings
    // stand decorated on it.
    int dressUps = 0;
    bool dressing = false;
    int billsOut = 0;
    std::vector<Moment> moments{
        {"menu.png", 0.3f,
         [](engine::World& w) {
             return w.SceneName() == "MainMenu" &&
                    NoneShown(w, {"TutorialCanvas", "CharacterSelection", "Credits", "AgeCheck", "SettingsMenu", "MoreApps"});
         }},
        {"board.png", 0.5f,
         [&](engine::World& w) {
             const bool now = Shown(w, "ConfirmTap");
             dressUps += now && !dressing;
             dressing = now;
             return w.SceneName() == "Main" && dressUps >= 3 && !now && Shown(w, "TurnIgnition") &&
                    NoneShown(w, {"PauseMenu", "TrophyRoom"});
         }},
        {"dress-up.png", 2.5f, [](engine::World& w) { return Shown(w, "ConfirmTap"); }},
        // A payment of several bills, some already counted onto the bank and some still to go.
        {"payment.png", 0.6f,
         [&](engine::World& w) {
             if (!Shown(w, "PlayerBuy") && !Shown(w, "PlayerRent")) {
                 billsOut = 0;
                 return false;
             }
             const int bills = ShownBills(w);
             if (bills > billsOut) billsOut = bills;
             return billsOut >= 3 && bills > 0 && bills < billsOut;
         }},
    };
    int failures = 0;
    Autoplay::GameSettings settings;
    settings.seed = seed;
    settings.afterFrame = [&](engine::World& w) {
        bool all = true;
        for (Moment& m : moments) {
            if (m.taken) continue;
            if (!m.ready(w)) {
                m.since = -1;
                all = false;
                continue;
            }
            if (m.since < 0) m.since = w.Time();
            if (w.Time() - m.since < m.settle) {
                all = false;
                continue;
            }
            window->Present(w, true);
            const fs::path file = out / m.file;
            if (!window->Screenshot(file.string())) {
                std::fprintf(stderr, "appstream_screenshots: cannot write %s\n", file.c_str());
                ++failures;
            }
            m.taken = true;
        }
        // Every picture taken: the rest of the game is not needed.
        if (all) platform.Quit();
    };
    const Autoplay::GameReport report = Autoplay::PlayGame(platform, resources, settings);
    std::printf("appstream_screenshots: %s\n", report.Line().c_str());
    window.reset();
    for (const Moment& m : moments)
        if (!m.taken) {
            std::fprintf(stderr, "appstream_screenshots: the game never showed the moment of %s\n", m.file);
            ++failures;
        }
    return failures ? 1 : 0;
}
