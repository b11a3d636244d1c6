// The dress-up screens in a real 1334 x 750 window on the board scene: for each of the sixteen
// properties, the wall time of the frame that first shows its screen once RunTileEvent's 0.1 s
// timer fires (the update that wires the screen plus the draw that loads its pictures), the
// frame after an option tap (loading the option's pictures and drawing them), and the memory
// held once all sixteen were opened. Budgets: a screen's first frame and a tap's frame under
// 100 ms (median), under 400 MiB resident after all sixteen. Needs a display (Xvfb).
//   dress_up_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/backend/Backend.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/GameComponents.h"
#include "game/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/customisation/CustomisationScreen.h"
#include "game/screens/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Managers::GameManager;
using Managers::TileNames;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ResidentMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::string(field).size()) / 1024.0;
    return 0;
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-40s median %7.1f ms   min %7.1f   max %7.1f   (%zu screens)\n", what, ms[ms.size() / 2], ms.front(),
                ms.back(), ms.size());
}

}  // namespace

int main() {
    if (const char* d = std::getenv("DISPLAY"); !d || !*d) {
        std::printf("dress_up_bench: skipped, no display (run under Xvfb)\n");
        return 0;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RegisterGameComponents(engine::ComponentRegistry::Global());
    engine::Platform platform;
    engine::Resources resources{std::filesystem::path(GRANDSET_SOURCE_DIR) / "assets"};
    engine::WindowOptions o;
    o.mute = true;
    std::string error;
    std::unique_ptr<engine::Backend> backend = engine::CreateSdlBackend(platform, resources, o, error);
    if (!backend) {
        std::printf("dress_up_bench: skipped, %s\n", error.c_str());
        return 0;
    }
    auto world = std::make_unique<engine::World>(platform, resources);
    engine::HeadlessDriver driver(*world);
    world->LoadScene("Main");
    driver.Wait(0.5f);
    Managers::GameManager::Of(*world)->myUIManager->GoToMainBoard();
    backend->Present(*world, true);
    const double before = ResidentMiB("VmRSS:");

    const TileNames order[] = {TileNames::TacoTruck, TileNames::PizzaHouse, TileNames::Bakery, TileNames::IceCream,
                               TileNames::Museum, TileNames::Library, TileNames::GOKarts, TileNames::SwimmingPool,
                               TileNames::FerrisWheel, TileNames::RollerCoaster, TileNames::ToyShop, TileNames::PetShop,
                               TileNames::Aquarium, TileNames::TheZoo, TileNames::ParkPlace, TileNames::Boardwalk};
    std::vector<double> opening, tapping;
    for (TileNames t : order) {
        const std::string name(Managers::TileName(t));
        Managers::GameManager::Of(*world)->myPlayerManager->Child().CurrentLocation = t;
        Managers::GameManager::Of(*world)->myPlayerManager->ActiveTileName = t;
        Managers::GameManager::Of(*world)->myCustomisationScreen->RunTileEvent();
        engine::SceneObject* screen = world->Find("TileEvents")->Find(name);
        for (int i = 0; i < 30; ++i) {
            const Clock::time_point start = Clock::now();
            driver.Frame();
            const bool shown = screen->Shown();
            backend->Present(*world, true);
            if (shown) {
                opening.push_back(Ms(Clock::now() - start));
                break;
            }
        }
        engine::SceneObject* root = screen;
        if (t == TileNames::ToyShop) {
            driver.Click("WrestlerBTN");
            driver.Frame();
            root = screen->Find("Wrestler");
        }
        // The second option of the first tab's list: its pictures have not been drawn yet.
        engine::SceneObject* row = root->Find("Buttons");
        const std::string category = row->Child(0)->Name().substr(3);
        engine::SceneObject* list = nullptr;
        root->Walk([&](engine::SceneObject& obj) {
            if (obj.Name() == category && !obj.GetComponent<engine::Image>()) list = &obj;
            return list == nullptr;
        });
        const Clock::time_point tap = Clock::now();
        driver.Click(list->Child(1)->Name());
        driver.Frame();
        backend->Present(*world, true);
        tapping.push_back(Ms(Clock::now() - tap));
        driver.Wait(0.3f);
        driver.Click("ConfirmTap");
        driver.Wait(0.3f);
        Managers::GameManager::Of(*world)->myUIManager->GoToMainBoard();
        backend->Present(*world, true);
    }
    Report("RunTileEvent: the screen's first frame", opening);
    Report("option tap: the frame with its picture", tapping);
    std::printf("resident memory: %.1f MiB on the board, %.1f MiB after all sixteen screens (peak %.1f MiB)\n", before,
                ResidentMiB("VmRSS:"), ResidentMiB("VmHWM:"));
    world.reset();
    backend.reset();
    return 0;
}
