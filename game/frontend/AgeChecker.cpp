/*
 * Takes a year of birth from a digit pad and leads on to the settings when that year lies far
 * enough back. Start looks up the two screens and the entry label and wires the buttons; digits,
 * clear and OK then all work on the label's text, which is the one store of the entry. While
 * opening_ is set a pass is pending and those three handlers do nothing, until the timer fires or
 * OnDisable cancels it.
 */
#include "game/frontend/AgeChecker.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/frontend/LinkSettings.h"
#include "game/frontend/Links.h"

namespace Tools {

const int AgeChecker::kEarliestYear = Links::kGateEarliestYear;
const int AgeChecker::kMinimumAge = Links::kGateMinimumAge;

int AgeChecker::YearOfTicks(int64_t ticks) {
    // Days since 0001-01-01, then the civil year (proleptic Gregorian, 400-year cycles).
    int64_t days = ticks / 864000000000LL;
    // Whole 400-year cycles are skipped at once and the rest is walked year by year, at most 399
    // steps. Day 0 gives year 1; day 365 gives year 2, as year 1 has 365 days.
    int year = 1;
    year += static_cast<int>(days / 146097) * 400;
    days %= 146097;
    auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    while (days >= (leap(year) ? 366 : 365)) {
        days -= leap(year) ? 366 : 365;
        ++year;
    }
    return year;
}

const engine::FieldTable& AgeChecker::Fields() {
    static const engine::FieldTable table{engine::Field<AgeChecker>{"gate", &AgeChecker::gateName_},
                                          engine::Field<AgeChecker>{"settings", &AgeChecker::settingsName_}};
    return table;
}

void AgeChecker::OnEnable() {
    // Every visit to the gate starts it closed, whatever an earlier visit left.
    Links::SetGatePassed(false);
    if (engine::Label* field = TxtField.Get()) field->SetText("");
}

void AgeChecker::OnDisable() {
    if (!opening_) return;
    GetWorld().Timers().Stop(openTimer_);
    opening_ = false;
}

void AgeChecker::Start() {
    engine::World& world = GetWorld();
    AgeCheckParent = world.Find(gateName_);
    SettingsMenu = world.Find(settingsName_);
    engine::SceneObject* input = Object().Find("InputField");
    TxtField = input ? input->GetComponent<engine::Label>() : nullptr;
    ClearTextField();

    // The position in the array is the digit the button types, so the order matters.
    static const std::array<const char*, 10> kDigits = {"ZeroButton", "OneButton", "TwoButton", "ThreeButton", "FourButton",
                                                        "FiveButton", "SixButton", "SevenButton", "EightButton", "NineButton"};
    for (engine::Button* button : Object().FindComponents<engine::Button>(true)) {
        const std::string& n = button->Object().Name();
        for (int d = 0; d < 10; ++d)
            if (n == kDigits[static_cast<size_t>(d)]) button->AddListener([this, d] { HandleButtonPress(d); });
        if (n == "ClearButton") button->AddListener([this] { ClearTextField(); });
        if (n == "OKButton") button->AddListener([this] { OKCheck(); });
    }
}

void AgeChecker::HandleButtonPress(int myButt) {
    engine::Label* field = TxtField.Get();
    if (!field || opening_ || myButt < 0 || myButt > 9) return;
    std::string text = field->text + static_cast<char>('0' + myButt);
    // With "1987" entered, a further 5 leaves an empty field, not "5".
    if (text.size() > 4) text.clear();  // a fifth digit clears the whole entry
    field->SetText(text);
}

void AgeChecker::ClearTextField() {
    if (engine::Label* field = TxtField.Get(); field && !opening_) field->SetText("");
}

void AgeChecker::OKCheck() {
    engine::Label* field = TxtField.Get();
    if (!field || opening_ || field->text.empty()) return;
    const std::string text = field->text;
    const int year = std::stoi(text);  // only digits ever reach the field
    engine::World& world = GetWorld();
    // A short entry, or a year at or before the earliest, is just cleared, without the shake.
    if (text.size() == 4 && year > kEarliestYear) {
        const int now = YearOfTicks(world.GetPlatform().GetClock().LocalTicks());
        // Strictly more than the minimum: were it 18, in 2024 a birth year of 2006 would be
        // refused and 2005 accepted.
        if (now - year > kMinimumAge) {
            // The typed year stays on screen for half a second, then the settings open.
            opening_ = true;
            openTimer_ = world.Timers().Once(kOpenDelay, [this] {
                // Reset first, because ClearTextField does nothing while opening_ is set, and so
                // that OnDisable, if hiding the gate calls it, doesn't stop this timer from inside
                // its own callback.
                opening_ = false;
                ClearTextField();
                Links::SetGatePassed(true);
                if (engine::SceneObject* gate = AgeCheckParent.Get()) gate->SetActive(false);
                if (engine::SceneObject* settings = SettingsMenu.Get()) settings->SetActive(true);
            }, {}, &Object());
            return;
        }
        world.Tweens().Stop(Object(), true);
        world.Tweens().PunchPosition(Object(), {10, 0, 0}, 0.8f, 5, 1);
    }
    ClearTextField();
}

}  // namespace Tools
