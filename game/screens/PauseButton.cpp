#include "game/screens/PauseButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/core/PlayerManager.h"
#include "game/screens/UIManager.h"

bool PauseButton::CanPause() const {
    Managers::UIManager* ui = screens;
    if (!ui || !ui->HasBoard() || ui->Players().IsMoving) return false;
    // The heads-up layer is drawn over the paying panels (so the child sees the wallet the bills
    // leave): over an open panel the button stays asleep.
    if (ui->Dimming && ui->Dimming->Shown()) return false;
    const engine::SceneObject* customer = ui->CustomerPrompt();
    const Managers::UIManager::ObjectRef& prompt = ui->TurnFlow().TurnIgnition;
    return (prompt && prompt->Shown()) || (customer && customer->Shown());
}

void PauseButton::OpenPauseMenu() {
    if (!CanPause()) return;
    screens->Pause().Open();
}

void PauseButton::OnEnable() {
    auto* button = Object().GetComponent<engine::Button>();
    if (!button) return;
    // A copied button carries the listener id of its source.
    if (listener_) button->RemoveListener(listener_);
    listener_ = button->AddListener([this] { OpenPauseMenu(); });
}

void PauseButton::Update(float) {
    Managers::UIManager* ui = screens;
    const bool asleep = ui && ui->Dimming && ui->Dimming->Shown();
    if (asleep == asleep_) return;
    asleep_ = asleep;
    // The dimming's own shade (#14203C at 0.55 over white), so the button sinks with the board.
    constexpr engine::Color kAsleep{0.49f, 0.52f, 0.58f, 1};
    if (auto* image = Object().GetComponent<engine::Image>())
        image->SetColor(asleep ? engine::Color{kAsleep.r, kAsleep.g, kAsleep.b, image->color.a}
                               : engine::Color{1, 1, 1, image->color.a});
}

void PauseButton::OnDisable() {
    if (auto* button = Object().GetComponent<engine::Button>(); button && listener_) button->RemoveListener(listener_);
    listener_ = 0;
}
