// The grown-up gate in front of the parents' corner: a digit pad for a four-digit year of birth.
// A fifth digit clears the entry; OK with a year later than the earliest accepted one and more
// than the minimum age ago opens the settings after half a second; a year too recent shakes the
// gate. Both limits are build settings.
#pragma once

#include <string>

#include "engine/anim/TimerService.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Label;
}

namespace Tools {

class AgeChecker : public engine::ComponentOf<AgeChecker> {
public:
    static constexpr const char* kTypeName = "AgeChecker";
    static const int kEarliestYear;
    static const int kMinimumAge;
    static constexpr float kOpenDelay = 0.5f;

    engine::Ref<engine::SceneObject> AgeCheckParent;
    engine::Ref<engine::SceneObject> SettingsMenu;
    engine::Ref<engine::Label> TxtField;

    void HandleButtonPress(int myButt);
    void ClearTextField();
    void OKCheck();
    static const engine::FieldTable& Fields();

    // The calendar year of a local time in 100-ns ticks since 0001-01-01.
    static int YearOfTicks(int64_t ticks);

protected:
    void Start() override;
    void OnEnable() override;
    // Closing the gate while the settings wait to open cancels their opening.
    void OnDisable() override;

private:
    std::string gateName_, settingsName_;
    bool opening_ = false;
    engine::TimerService::TimerId openTimer_ = 0;
};

}  // namespace Tools
