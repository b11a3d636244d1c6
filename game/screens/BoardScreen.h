// A screen component of the board that lives outside game/screens (the payments in game/money,
// the dress-up entry and the trophy room in game/customisation), which the screens must not
// include. The game root makes it at each board's set-up and gives it to the screen manager,
// which binds it with the board's other screens and hides its panels with theirs.
#pragma once

namespace engine {
class SceneObject;
}

namespace Managers {

class SceneBinder;

class BoardScreen {
public:
    virtual ~BoardScreen() = default;
    // A board's set-up: its objects, from a walk of the user-interface canvas, reported through
    // the board's binder.
    virtual void Bind(SceneBinder& bind, engine::SceneObject* canvas) = 0;
    // Hides its panels, as closing the board's panels does.
    virtual void HidePanels() = 0;
};

}  // namespace Managers
