/*
 * Attaches tap listeners that hand web addresses to Links::Open, switch the sound or show another
 * screen. Buttons are looked up once, by object name, when a component starts or awakes, so one
 * added later gets no listener. Addresses open only while the grown-up gate counts as passed, and
 * disabling the settings component withdraws that pass. The list component creates its rows first
 * and then walks its whole subtree, so rows placed in the scene are wired the same way as created
 * ones.
 */
#include "game/frontend/SettingsLinks.h"

#include <nlohmann/json.hpp>

#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/Links.h"

namespace Triggers {

const engine::FieldTable& AssignSettingsLinks::Fields() {
    using F = engine::Field<AssignSettingsLinks>;
    static const engine::FieldTable table{F{"PrivacyButton", &AssignSettingsLinks::PrivacyButton},
                                          F{"COPPA", &AssignSettingsLinks::COPPA},
                                          F{"Mutebutton", &AssignSettingsLinks::Mutebutton},
                                          F{"MoreAppsButton", &AssignSettingsLinks::MoreAppsButton},
                                          F{"StayInTouchButton", &AssignSettingsLinks::StayInTouchButton},
                                          F{"moreAppsScreen", &AssignSettingsLinks::moreAppsScreen}};
    return table;
}

void AssignSettingsLinks::Start() {
    engine::World& world = GetWorld();
    // A name that matches no object, or an object without a button, is skipped, so one absent
    // button does not stop the others from being wired.
    auto listen = [&](const std::string& name, engine::Button::Listener l) {
        engine::SceneObject* o = Object().Find(name);
        if (auto* button = o ? o->GetComponent<engine::Button>() : nullptr) button->AddListener(std::move(l));
    };
    // The listener keeps its own copy of the address but only a reference to the world, which must
    // outlive the button.
    auto link = [&world](const std::string& url) { return [&world, url] { Links::Open(world, url); }; };
    listen(PrivacyButton, link(Links::PrivacyPolicyUrl()));
    listen(StayInTouchButton, link(Links::ContactUrl()));
    listen(COPPA, link(Links::ChildPrivacyUrl()));
    listen(Mutebutton, [this] {
        if (!sound) return;
        sound->ToggleMusic();
        sound->ToggleSFX();
    });
    // Our programs come from the distribution, not a store: this opens the list of them.
    listen(MoreAppsButton, [&world, screen = moreAppsScreen] {
        if (engine::SceneObject* o = world.Find(screen)) o->SetActive(true);
    });
}

void AssignSettingsLinks::OnDisable() {
    // Leaving the settings closes the gate again.
    Links::SetGatePassed(false);
}

const engine::FieldTable& AssignMoreAppsLinks::Fields() {
    static const engine::FieldTable table{engine::Field<AssignMoreAppsLinks>{"entry", &AssignMoreAppsLinks::entryTemplate}};
    return table;
}

void AssignMoreAppsLinks::Awake() {
    engine::World& world = GetWorld();
    engine::SceneObject& list = Object();
    const auto& apps = Links::MoreApps();
    if (!entryTemplate.empty()) {
        float y = 0;
        for (const Links::AppEntry& app : apps) {
            engine::SceneObject& entry = world.Instantiate(entryTemplate, &list);
            // The walk below recognises an entry by this name alone, so it has to be set before
            // the walk starts.
            entry.SetName(app.name);
            entry.SetAnchoredPosition(engine::Vec2{0, y});
            y -= kRowHeight;
            auto setText = [&](const char* name, const std::string& text) {
                engine::SceneObject* o = entry.Find(name);
                if (auto* label = o ? o->GetComponent<engine::Label>() : nullptr) label->SetText(text);
            };
            setText("EntryName", app.name);
            setText("EntryAbout", app.package);
        }
        // y has dropped by one row per program, so -y is the full height: three programs give 3 ×
        // 124 = 372.
        list.MutableLayout().sizeDelta.y = -y;
    }
    // Every entry of a known name, hidden ones included: its first shown button opens the
    // project page, its second the package page.
    list.Walk([&](engine::SceneObject& o) {
        for (const Links::AppEntry& app : apps) {
            if (o.Name() != app.name) continue;
            const auto buttons = o.FindComponents<engine::Button>(true);
            if (buttons.size() > 0) buttons[0]->AddListener([&world, url = app.project] { Links::Open(world, url); });
            if (buttons.size() > 1) buttons[1]->AddListener([&world, url = app.install] { Links::Open(world, url); });
        }
        return true;
    });
}

}  // namespace Triggers
