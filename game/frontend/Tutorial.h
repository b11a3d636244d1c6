// The narrated how-to-play pages. The pages are the entries of the component's subtree (hidden
// ones included, depth first) between the object itself and its last three entries; the last
// letter of a page's name picks the narrator's pose, and page n plays tutorial message n + 1.
// "BackButton" closes the tutorial; every other button of the subtree turns the page.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Resources;
class VideoSurface;
}  // namespace engine
namespace Managers {
class SoundManager;
}

class Tutorial : public engine::ComponentOf<Tutorial> {
public:
    static constexpr const char* kTypeName = "Tutorial";
    using ObjectRef = engine::Ref<engine::SceneObject>;
    ObjectRef TutorialCanvas;
    ObjectRef MManA;
    ObjectRef MManB;
    std::vector<ObjectRef> TutorialScreens;
    int TutorialPosition = 0;
    int ScreenCount = 0;
    // The sound that reads the pages, given when its scene is set up.
    Managers::SoundManager* sound = nullptr;

    void PlayNextTutPage();
    void EndTutorial();
    void SetMMan(const std::string& myLetter);
    static const engine::FieldTable& Fields();

protected:
    void Start() override;
    void OnEnable() override;

private:
    void Show(int index, bool shown);
    // Names of the three scene objects, found when the tutorial first starts.
    std::string canvasName_, poseAName_, poseBName_;
};

// Points the menu's how-to-play video at the recording in the child's language ("Video/Tutorial_fr"
// and its sound "Video/TutorialSound_fr" for "french"); English, and a language with no recording
// of its own, keep the English one the scene names ("Video/Tutorial").
void ChooseTutorialVideo(engine::VideoSurface& video, const engine::Resources& resources, const std::string& language);
