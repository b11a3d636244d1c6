// What a child can reach on the screen right now: every shown object that a tap or a drag at
// its centre would actually reach (it is on top there and something listens), with what it is
// for. Automatic play decides only from this, the way a child decides from what it sees.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class World;
}

namespace Autoplay {

enum class Role {
    Progress,     // moves the game on: prompts, OK buttons, cards, options, confirmations
    Die,          // the die, thrown with a drag and a flick
    Bill,         // a bill, dragged onto the bank
    Ending,       // the button of a victory or loss screen
    Pause,        // opens the pause menu
    Resume,       // closes it
    Switch,       // music and sound switches in the pause menu
    Quit,         // asks whether to leave the game
    QuitCancel,   // stays
    QuitConfirm,  // leaves for the menu
    BoardView,    // shows or hides the big board
    Trophy,       // opens the trophy room
    TrophyClose,  // closes it
    Scroll,       // a view that scrolls under a finger
};

const char* RoleName(Role r);
// The controls that are always at hand and never move the game on by themselves.
bool IsSideRole(Role r);

struct Target {
    engine::Ref<engine::SceneObject> object;
    std::string name;
    engine::Vec2 at;  // screen centre, pixels
    bool tap = false;
    bool drag = false;
    Role role = Role::Progress;
};

struct ScreenLook {
    std::vector<Target> targets;
    std::vector<Target> dropPlaces;  // shown objects that take a drop (the bank)
    bool HasRole(Role r) const;
    const Target* First(Role r) const;
    std::vector<const Target*> All(Role r) const;
    bool CanGoOn() const;  // some target that is not a side control
};

ScreenLook Look(engine::World& world);

}  // namespace Autoplay
