// The web addresses the front end may open, and the one way to open them. Every address is a
// build setting or an entry of the "more apps" list compiled in from game/frontend/MoreApps.json,
// and the opener hands on only those, only https, and only once the grown-up gate was passed.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace Links {

struct AppEntry {
    std::string name;      // the entry object's name and the program's own name
    std::string package;   // the Debian package that installs it
    std::string project;   // the program's project page
    std::string install;   // the package's page in the distribution
};

const std::string& PrivacyPolicyUrl();
const std::string& ContactUrl();
const std::string& ChildPrivacyUrl();
// The programs of the "more apps" screen, in list order.
const std::vector<AppEntry>& MoreApps();

// True for an address of the game's own list (settings links and "more apps" pages).
bool IsGameAddress(const std::string& url);

// The grown-up gate opens the links for as long as the settings stay open.
void SetGatePassed(bool passed);
bool GatePassed();

// Opens an address of the game's list through the platform, once the gate was passed. A burst
// of taps on one link (each within kTapBurst seconds of the last) opens it once, and not again
// while the opener started for it still runs. Returns whether it was handed on.
constexpr float kTapBurst = 2.0f;
bool Open(engine::World& world, const std::string& url);

}  // namespace Links
