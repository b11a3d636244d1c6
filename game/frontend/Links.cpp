/*
 * Decides whether a tapped address may be opened and hands it to the platform's opener. Open needs
 * the grown-up gate's flag, an exact match with one of the game's own addresses and the opener's
 * own check, then drops repeated taps. The flag and the tap times belong to the process, so they
 * outlast a scene.
 */
#include "game/frontend/Links.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "game/frontend/LinkSettings.h"

namespace Links {

namespace {

bool gatePassed = false;

// The last tap on each link, in the game time of the world it was tapped in.
struct LastTap {
    // Compared but never followed, so it may outlive the world it points to.
    const engine::World* world = nullptr;
    float at = 0;
};
std::map<std::string, LastTap> lastTaps;

// True when this tap continues a burst on the same link (and notes it, so the burst goes on).
bool InBurst(const engine::World& world, const std::string& url) {
    const float now = world.Time();
    LastTap& last = lastTaps[url];
    // Each tap moves the window on: with a burst of 1 second, of taps at 0, 0.8 and 1.6 just the
    // first gets through. A clock behind the noted time counts as a fresh start.
    const bool burst = last.world == &world && now >= last.at && now - last.at < kTapBurst;
    last = {&world, now};
    return burst;
}

std::vector<AppEntry> ParseApps() {
    std::vector<AppEntry> apps;
    const nlohmann::json list = nlohmann::json::parse(kMoreAppsJson);
    // at() throws on a missing key, so each entry needs all four.
    for (const auto& e : list.at("apps"))
        apps.push_back({e.at("name").get<std::string>(), e.at("package").get<std::string>(),
                        e.at("project").get<std::string>(), e.at("install").get<std::string>()});
    return apps;
}

}  // namespace

const std::string& PrivacyPolicyUrl() {
    static const std::string url = kPrivacyPolicyUrl;
    return url;
}
const std::string& ContactUrl() {
    static const std::string url = kContactUrl;
    return url;
}
const std::string& ChildPrivacyUrl() {
    static const std::string url = kChildPrivacyUrl;
    return url;
}

const std::vector<AppEntry>& MoreApps() {
    static const std::vector<AppEntry> apps = ParseApps();
    return apps;
}

bool IsGameAddress(const std::string& url) {
    if (url == PrivacyPolicyUrl() || url == ContactUrl() || url == ChildPrivacyUrl()) return true;
    const auto& apps = MoreApps();
    return std::any_of(apps.begin(), apps.end(), [&](const AppEntry& a) { return url == a.project || url == a.install; });
}

void SetGatePassed(bool passed) { gatePassed = passed; }
bool GatePassed() { return gatePassed; }

bool Open(engine::World& world, const std::string& url) {
    if (!gatePassed || !IsGameAddress(url) || !engine::UrlOpener::IsAllowed(url)) {
        engine::log::Warn("grandset: not opening \"" + url + "\"");
        return false;
    }
    engine::UrlOpener& opener = world.GetPlatform().GetUrlOpener();
    // InBurst stands first so that the tap is noted even while the opener is still busy.
    if (InBurst(world, url) || opener.StillOpening(url)) return false;
    return opener.Open(url);
}

}  // namespace Links
