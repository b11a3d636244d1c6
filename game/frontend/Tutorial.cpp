/*
 * Shows a sequence of pages one at a time, each with a spoken message and one of two narrator
 * poses. Start collects the pages and wires the buttons; after that TutorialPosition alone says
 * which page is showing. Turning past the last page and closing early both end in the same state:
 * first page shown, position 0, canvas and poses hidden, sound stopped, so the next opening begins
 * at the first page.
 */
#include "game/frontend/Tutorial.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/physics/RigidBody.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"


namespace {
void SetShown(const Tutorial::ObjectRef& ref, bool shown) {
    if (engine::SceneObject* o = ref.Get()) o->SetActive(shown);
}
}  // namespace

const engine::FieldTable& Tutorial::Fields() {
    static const engine::FieldTable table{engine::Field<Tutorial>{"canvas", &Tutorial::canvasName_},
                                          engine::Field<Tutorial>{"poseA", &Tutorial::poseAName_},
                                          engine::Field<Tutorial>{"poseB", &Tutorial::poseBName_}};
    return table;
}

void Tutorial::Start() {
    engine::World& world = GetWorld();
    TutorialCanvas = world.Find(canvasName_);
    MManA = world.Find(poseAName_);
    MManB = world.Find(poseBName_);

    std::vector<engine::SceneObject*> all;
    Object().Walk([&](engine::SceneObject& o) {
        all.push_back(&o);
        return true;
    });
    TutorialScreens.clear();
    // Index 0 is the object itself, and the bound drops the last three: of 10 entries, 1 to 6
    // become pages. The addition matters, since size() - 3 would wrap around in a subtree of fewer
    // than three.
    for (size_t i = 1; i + 3 < all.size(); ++i) TutorialScreens.emplace_back(all[i]);
    ScreenCount = static_cast<int>(TutorialScreens.size());

    for (engine::Button* button : Object().FindComponents<engine::Button>()) {
        if (button->Object().Name() == "BackButton") button->AddListener([this] { EndTutorial(); });
        else button->AddListener([this] { PlayNextTutPage(); });
    }
}

void Tutorial::OnEnable() {
    if (sound) sound->PlayTutorialMsg(1);
    SetMMan("A");
}

// Any letter but "A", an empty one included, selects pose B.
void Tutorial::SetMMan(const std::string& myLetter) {
    SetShown(MManA, myLetter == "A");
    SetShown(MManB, myLetter != "A");
}

// An index outside the pages is ignored, so the closing steps also work when there are no pages.
void Tutorial::Show(int index, bool shown) {
    if (index >= 0 && index < ScreenCount) SetShown(TutorialScreens[static_cast<size_t>(index)], shown);
}

void Tutorial::PlayNextTutPage() {
    Show(TutorialPosition, false);
    ++TutorialPosition;
    if (TutorialPosition < ScreenCount) {
        Show(TutorialPosition, true);
        // An empty name is tested first because size() - 1 would wrap around and make substr
        // throw.
        const std::string& name = TutorialScreens[static_cast<size_t>(TutorialPosition)]->Name();
        SetMMan(name.empty() ? std::string() : name.substr(name.size() - 1));
        if (sound) sound->PlayTutorialMsg(TutorialPosition + 1);
        return;
    }
    Show(0, true);
    TutorialPosition = 0;
    SetShown(TutorialCanvas, false);
    SetShown(MManA, false);
    SetShown(MManB, false);
    if (sound) sound->StopSound();
}

void Tutorial::EndTutorial() {
    // The current page is hidden before page 0 is shown; the other way round, closing on page 0
    // would leave it hidden.
    Show(TutorialPosition, false);
    Show(0, true);
    TutorialPosition = 0;
    SetShown(MManA, false);
    SetShown(MManB, false);
    SetShown(TutorialCanvas, false);
    if (sound) sound->StopSound();
}

void ChooseTutorialVideo(engine::VideoSurface& video, const engine::Resources& resources, const std::string& language) {
    static const struct {
        const char* language;
        const char* suffix;
    } kRecorded[] = {{"french", "_fr"}, {"german", "_de"}, {"spanish", "_es"}, {"portuguese", "_pt"}};
    // The scene names the English recording; a language's own sits beside it with its suffix.
    auto english = [](std::string path) {
        const size_t n = path.size();
        if (n > 3 && path[n - 3] == '_') path.resize(n - 3);
        return path;
    };
    // Both paths go back to English first, so a repeated call can change language:
    // "Video/Tutorial_fr" becomes "Video/Tutorial", then "Video/Tutorial_de" for German.
    const std::string clip = english(video.clip), soundtrack = english(video.soundtrack);
    video.clip = clip;
    video.soundtrack = soundtrack;
    for (const auto& r : kRecorded) {
        if (language != r.language) continue;
        // Without a recorded video the soundtrack stays English too, so the two never differ for
        // that reason.
        if (!resources.Exists(clip + r.suffix, {".ogv"})) return;
        video.clip = clip + r.suffix;
        if (!soundtrack.empty() && resources.Exists(soundtrack + r.suffix, {".ogg"})) video.soundtrack = soundtrack + r.suffix;
    }
}
