// The chance screens: three face-down cards dealt over the dimmed board, the drawn card revealed
// with its picture in the device's language while the narrator reads it, and the tap that hands
// the card to the player manager. Which face-down card is tapped never changes the draw.
#pragma once

#include <string>

#include "game/screens/ScreenParts.h"

namespace Managers {

class SceneBinder;
class UIManager;

class ChanceScreen {
public:
    explicit ChanceScreen(UIManager& ui) : ui_(ui) {}
    ChanceScreen(const ChanceScreen&) = delete;
    ChanceScreen& operator=(const ChanceScreen&) = delete;

    // A board's set-up: "Chance" under the canvas, its two faces and their buttons.
    void Bind(SceneBinder& bind, engine::SceneObject* canvas);

    void PlayerChance();
    // A face-down card tapped: draws a card and reveals it while the narrator reads it.
    void DoChanceSelection();
    // The revealed card tapped: the player manager applies it.
    void DoChanceResult();
    // The picture of a chance card (1 to 20) for a two-letter device language; English for a
    // language without its own cards.
    static std::string ChanceCardSprite(int card, const std::string& deviceLanguage);

    screens::ObjectRef Chance;
    screens::ObjectRef SelectionChance;
    screens::ObjectRef ResultChance;
    // The card drawn last (1 to 20), 0 before the first draw.
    int ChanceCard = 0;

private:
    UIManager& ui_;
};

}  // namespace Managers
