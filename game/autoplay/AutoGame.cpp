#include "game/autoplay/AutoGame.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <map>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/headless/Finger.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Widgets.h"
#include "game/autoplay/BoardTiles.h"
#include "game/autoplay/InvariantChecker.h"
#include "game/autoplay/Players.h"
#include "game/audio/VoiceScript.h"
#include "game/autoplay/ScreenLook.h"
#include "game/board/DiceRoller.h"
#include "game/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/i18n/Localization.h"
#include "game/i18n/TranslationTable.h"
#include "game/screens/UIManager.h"

namespace Autoplay {

namespace {

using Managers::GameManager;
using Managers::PlayerNames;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLookAgain = 0.25f;  // how soon a waiting player looks at the screen again
constexpr float kMostLeap = 5;
constexpr float kEndingSettles = 1;  // after the ending screen's tap, the game is over
constexpr int64_t kFirstTicks = 638400000000000000;  // a morning in 2024
constexpr int64_t kTicksPerSeed = 86400LL * 10000000LL / 7;  // seeds spread over the day
constexpr const char* kMenuScene = "MainMenu";

constexpr float kMostWait = 2;       // a waiting player looks again at least this often

// The die in flight looks at its own position every frame to bounce off the screen's edge:
// while it flies, every frame must be run. The dice are looked up once a scene.
class DieWatch {
public:
    bool Flying(engine::World& world) {
        if (scene_ != world.SceneName()) {
            scene_ = world.SceneName();
            dice_.clear();
            for (DiceRoller* d : world.FindComponents<DiceRoller>(false)) dice_.emplace_back(d);
        }
        for (const engine::Ref<DiceRoller>& d : dice_)
            if (DiceRoller* die = d.Get(); die && die->Rolling && die->Object().Shown()) return true;
        return false;
    }
    void SceneLoaded() { scene_.clear(); }

private:
    std::string scene_;
    std::vector<engine::Ref<DiceRoller>> dice_;
};

std::string Seconds(double t) {
    // What a stream prints with fixed and a precision of 2 (to_chars rounds as printf does),
    // without a stream or printf's slow path for every event.
    char text[64];
#ifdef __EMSCRIPTEN__
    // Emscripten's libc++ has no floating-point to_chars; its printf rounds the same way.
    const int n = std::snprintf(text, sizeof text, "%.2f", t);
    return n > 0 && n < static_cast<int>(sizeof text) ? std::string(text, static_cast<size_t>(n)) : std::string("?");
#else
    const auto [end, error] = std::to_chars(text, text + sizeof text, t, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(text, end) : std::string("?");
#endif
}

class Watch {
public:
    Watch(GameReport& report, size_t logLength) : report_(report), logLength_(logLength) {}

    void Event(double now, const std::string& what) {
        ++report_.events;
        report_.lastEvents.push_back(Seconds(now) + " " + what);
        for (const char c : report_.lastEvents.back() + "\n") report_.trace = (report_.trace ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
        while (report_.lastEvents.size() > logLength_) report_.lastEvents.pop_front();
    }

    // Records what changed in this frame; returns true when the game moved on (a throw, money,
    // a purchase, a move, a new scene).
    bool AfterFrame(engine::World& world, double now) {
        bool progress = false;
        if (world.SceneName() != scene_) {
            scene_ = world.SceneName();
            Event(now, "scene " + scene_);
            progress = true;
        }
        if (auto* audio = dynamic_cast<engine::RecordingAudio*>(&world.GetPlatform().GetAudio())) {
            for (size_t i = heard_; i < audio->played.size(); ++i) Event(now, "hears " + audio->played[i].path);
            heard_ = audio->played.size();
        }
        // Panels are shown, hidden, added or renamed only with a change of the tree's shape.
        if (world.ShapeVersion() != panelsShape_) {
            panelsShape_ = world.ShapeVersion();
            for (engine::SceneObject* root : world.Roots()) {
                if (!root->GetComponent<engine::Canvas>()) continue;
                for (auto& k : root->Children()) {
                    auto [it, fresh] = panels_.try_emplace(k->Name(), k->Shown());
                    if (!fresh && it->second != k->Shown()) Event(now, (k->Shown() ? "shows " : "hides ") + k->Name());
                    it->second = k->Shown();
                }
            }
        }
        GameManager* root = GameManager::Of(world);
        Managers::PlayerManager* pm = root ? root->myPlayerManager.get() : nullptr;
        Managers::TileManager* tm = root ? root->myTileManager.get() : nullptr;
        Managers::UIManager* ui = root ? root->myUIManager.get() : nullptr;
        if (!pm || !tm || !pm->CurrentPlayers.count(PlayerNames::PlayerOne)) return progress;
        if (pm != board_) {
            board_ = pm;
            money_ = pm->Money.MoneyCount(PlayerNames::PlayerOne);
            canRoll_ = pm->canRoll;
            where_ = pm->Child().CurrentLocation;
            owners_.fill(PlayerNames{});
        }
        auto& child = pm->Child();
        if (canRoll_ && !pm->canRoll) {
            ++report_.turns;
            Event(now, "throw " + std::to_string(report_.turns));
            progress = true;
        }
        canRoll_ = pm->canRoll;
        if (pm->isCustomer && !customer_) Event(now, "a customer comes");
        customer_ = pm->isCustomer;
        if (pm->Money.MoneyCount(PlayerNames::PlayerOne) != money_) {
            const int d = pm->Money.MoneyCount(PlayerNames::PlayerOne) - money_;
            (d < 0 ? report_.paid : report_.received) += std::abs(d);
            Event(now, "money $" + std::to_string(money_) + " -> $" + std::to_string(pm->Money.MoneyCount(PlayerNames::PlayerOne)));
            money_ = pm->Money.MoneyCount(PlayerNames::PlayerOne);
            progress = true;
        }
        if (child.CurrentLocation != where_) {
            where_ = child.CurrentLocation;
            Event(now, "token on " + std::string(Managers::TileName(where_)));
            progress = true;
        }
        for (const auto& [t, tile] : tiles_.Of(*tm, world)) {
            const PlayerNames owner = tile->Owner;
            auto& seen = owners_[static_cast<size_t>(Managers::ToInt(t))];
            if (owner != seen && owner != PlayerNames::None) {
                Event(now, std::string(Managers::TileName(t)) + " owned by " + std::string(Managers::PlayerName(owner)));
                progress = true;
            }
            seen = owner;
        }
        if (ui && ui->isEndGame && !endSeen_) {
            endSeen_ = true;
            Event(now, "the game is over");
            progress = true;
        }
        return progress;
    }

    bool EndSeen() const { return endSeen_; }
    // Properties per owner, and whether every one has an owner. Without a board (back on the
    // menu) the last count stands: the board it was taken from is gone.
    bool CountOwners(const engine::World& world) {
        GameManager* root = GameManager::Of(world);
        Managers::TileManager* tm = root ? root->myTileManager.get() : nullptr;
        if (!tm || tm->BuyableTiles.empty()) return false;
        report_.owned = {};
        int owned = 0;
        for (Managers::TileNames t : tm->BuyableTiles) {
            const PlayerNames o = tm->GameTiles.at(t).Owner;
            if (o != PlayerNames::None) {
                ++report_.owned[static_cast<size_t>(o)];
                ++owned;
            }
        }
        return owned == static_cast<int>(tm->BuyableTiles.size());
    }

private:
    GameReport& report_;
    size_t logLength_;
    std::string scene_;
    size_t heard_ = 0;
    std::unordered_map<std::string, bool> panels_;  // by name; looked up for every panel at every change
    uint64_t panelsShape_ = 0;
    const void* board_ = nullptr;
    int money_ = 0;
    bool canRoll_ = false;
    bool customer_ = false;
    Managers::TileNames where_ = Managers::TileNames::GO;
    std::array<PlayerNames, Managers::kTileCount> owners_{};  // by space, as last seen
    BoardTiles tiles_;
    bool endSeen_ = false;
};

// The shown panels of the interface, for a report of where the child got stuck.
std::string ShownPanels(engine::World& world) {
    std::string out;
    for (engine::SceneObject* root : world.Roots()) {
        if (!root->GetComponent<engine::Canvas>() || !root->Shown()) continue;
        for (auto& k : root->Children())
            if (k->Shown()) out += (out.empty() ? "" : ", ") + k->Name();
    }
    return out.empty() ? "nothing" : out;
}

}  // namespace

const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Victory: return "victory";
        case Outcome::Loss: return "loss";
        case Outcome::SoftLock: return "soft-lock";
        case Outcome::Broken: return "broken";
        case Outcome::NoEnding: return "no-ending";
        case Outcome::Error: return "error";
    }
    return "?";
}

std::string GameReport::OutcomeWords() const {
    std::ostringstream s;
    s << OutcomeName(outcome) << " turns " << turns << " paid " << paid << " received " << received;
    return s.str();
}

std::string GameReport::Line() const {
    std::ostringstream s;
    s << mode << " seed " << seed << " " << OutcomeName(outcome) << " turns " << turns << " paid $" << paid
      << " received $" << received << " properties child " << owned[0] << " friends " << owned[1] << "/" << owned[2]
      << "/" << owned[3] << " game " << Seconds(gameSeconds) << " s wall " << std::lround(wallMs) << " ms frames " << frames
      << " events " << events << " trace " << std::hex << std::setw(16) << std::setfill('0') << trace << std::dec;
    if (!problem.empty()) s << ": " << problem;
    return s.str();
}

void PrepareVoices(engine::Platform& platform) {
    const std::string language = Localization::LanguageForDevice(platform.GetDevice().language);
    const std::vector<std::string>& paths = Audio::AllVoiceClipPaths();
    static std::map<std::string, std::vector<engine::AudioClip>> made;  // by language
    auto [lines, fresh] = made.try_emplace(language);
    if (fresh) {
        // A library of its own, so nothing the platform's library already holds stands in.
        engine::ClipLibrary maker;
        maker.AddProvider(Audio::MakeVoiceClipProvider([language] { return language; },
                                                       [](const std::string& key, const std::string& lang) {
                                                           auto text = TranslationTable::Find(lang, key);
                                                           return text ? std::string(*text) : std::string();
                                                       }));
        for (const std::string& path : paths) lines->second.push_back(maker.Get(path));
    }
    engine::ClipLibrary& clips = platform.GetAudio().Clips();
    for (size_t i = 0; i < paths.size(); ++i) clips.SetOverride(paths[i], lines->second[i]);
}

std::string FirstScene(engine::Resources& resources) {
    return resources.Exists(std::string("Scenes/") + kMenuScene, engine::Resources::TemplateExtensions()) ? kMenuScene
                                                                                                          : "Main";
}

GameReport PlayGame(engine::Platform& platform, engine::Resources& resources, const GameSettings& settings,
                    const Replay* replay) {
    const auto wallStart = std::chrono::steady_clock::now();
    GameReport report;
    report.seed = replay ? replay->seed : settings.seed;
    report.mode = replay ? replay->mode : settings.monkey ? "monkey" : "autoplay";
    if (replay) platform.GetDevice().language = replay->lang;
    const std::string scene = replay ? replay->scene : settings.scene.empty() ? FirstScene(resources) : settings.scene;
    report.replay.seed = report.seed;
    report.replay.mode = report.mode;
    report.replay.lang = platform.GetDevice().language;
    report.replay.scene = scene;

    // Everything that draws follows from the seed: the clock the game reseeds from, the
    // generator, the player's own choices.
    auto clockOwned = std::make_unique<engine::ManualClock>(kFirstTicks + kTicksPerSeed * static_cast<int64_t>(report.seed % 7919));
    engine::ManualClock& clock = *clockOwned;
    platform.SetClock(std::move(clockOwned));
    platform.GetRandom().Seed(report.seed);
    if (settings.sameVoices) PrepareVoices(platform);
    // Every game starts as on a new device: nothing remembered from an earlier game (the
    // tutorial seen, the switches) changes what this one says or shows.
    platform.SetPreferences(std::make_unique<engine::Preferences>());
    if (auto* audio = dynamic_cast<engine::RecordingAudio*>(&platform.GetAudio())) {
        audio->played.clear();
        audio->music.clear();
    }
    const uint64_t playerSeed = (static_cast<uint64_t>(report.seed) << 1) | (report.mode == "monkey" ? 1 : 0);
    std::unique_ptr<Player> player = report.mode == "monkey" ? MakeMonkey(playerSeed) : MakeChild(playerSeed);

    Watch watch(report, settings.logLength);
    InvariantChecker checker;
    engine::Finger finger;
    auto finish = [&](Outcome o, std::string problem) {
        report.outcome = o;
        report.problem = std::move(problem);
    };
    {
        engine::World world(platform, resources);
        try {
            world.LoadScene(scene);
        } catch (const std::exception& e) {
            finish(Outcome::Error, e.what());
            return report;
        }
        const engine::Vec2 screen = platform.GetDevice().screenSize;
        double now = 0;
        double nextLook = 0.5;  // the first look once the scene has started
        double lastCanGoOn = 0, lastProgress = 0;
        double endingTapped = -1;
        // A build without the menu scene starts the board again once a game has ended.
        bool boardAgain = false;
        DieWatch dice;
        world.AddSceneLoadedListener([&](const std::string&) {
            dice.SceneLoaded();
            if (watch.EndSeen()) boardAgain = true;
        });
        bool victory = false;
        Replay::Cursor replayFrame;
        bool done = false;
        while (!done) {
            std::vector<engine::Touch> touches;
            float dt = kFrame;
            if (replay) {
                const std::optional<Replay::Frame> next = replay->Next(replayFrame);
                if (!next) break;
                const Replay::Frame& f = *next;
                for (const engine::Touch& t : f.touches) {
                    switch (t.kind) {
                        case engine::Touch::Kind::Press: world.Pointer().Press(t.at); break;
                        case engine::Touch::Kind::Move: world.Pointer().Move(t.at); break;
                        case engine::Touch::Kind::Release: world.Pointer().Release(t.at); break;
                    }
                    watch.Event(now, std::string(engine::TouchKindName(t.kind)) + " (" + std::to_string(std::lround(t.at.x)) +
                                         "," + std::to_string(std::lround(t.at.y)) + ")");
                }
                touches = f.touches;
                dt = f.dt;
            } else {
                if (!finger.Busy() && now >= nextLook) {
                    const ScreenLook look = Look(world);
                    if (look.CanGoOn()) lastCanGoOn = now;
                    std::string what;
                    if (player->Decide(look, screen, finger, what)) {
                        watch.Event(now, what);
                        if (what.find("tap ") == 0)
                            for (const Target* t : look.All(Role::Ending))
                                if (what.find(" " + t->name + " ") != std::string::npos) endingTapped = now;
                        nextLook = now + player->Pause();
                    } else {
                        // Nothing to do: what shows changes next when a timer fires or a tween
                        // ends, so look again then (soon after, at the earliest; never much later).
                        const double change = std::min(world.Timers().NextDue(), world.Tweens().NextEnd());
                        nextLook = now + std::clamp(change, static_cast<double>(kLookAgain), static_cast<double>(kMostWait));
                    }
                }
                touches = finger.Step(world.Pointer());
                if (settings.leap && touches.empty() && !finger.Busy() && !world.Pointer().IsDown() &&
                    !dice.Flying(world)) {
                    const double until = std::min({nextLook - now, static_cast<double>(world.Timers().NextDue()),
                                                   static_cast<double>(world.Tweens().NextEnd()),
                                                   static_cast<double>(kMostLeap)});
                    dt = std::max(kFrame, static_cast<float>(until));
                }
                report.replay.AddFrame(dt, touches);
            }
            try {
                world.Frame(dt);
                // Nothing is drawn, but what waits for a frame on screen runs as it would.
                world.RunAfterPresent();
            } catch (const std::exception& e) {
                finish(Outcome::Error, std::string("the frame threw: ") + e.what());
                break;
            }
            clock.AdvanceSeconds(dt);
            now += dt;
            ++report.frames;
            if (watch.AfterFrame(world, now)) lastProgress = now;
            if (settings.checks) {
                if (auto broken = checker.AfterFrame(world)) {
                    finish(Outcome::Broken, *broken);
                    break;
                }
            }
            if (settings.afterFrame) settings.afterFrame(world);
            if (platform.QuitRequested()) {
                finish(Outcome::Error, "the game quit");
                break;
            }
            // The ending: the victory or loss screen, or the model's end of the game.
            GameManager* root = GameManager::Of(world);
            if (Managers::UIManager* ui = root ? root->myUIManager.get() : nullptr; ui && ui->isEndGame && root->myTileManager) {
                victory = watch.CountOwners(world);
                if (ui->SellOutVictory.Get() && ui->SellOutVictory.Get()->Shown()) victory = true;
                if (ui->OutOfMoneyLoss.Get() && ui->OutOfMoneyLoss.Get()->Shown()) victory = false;
            }
            if (watch.EndSeen() && (world.SceneName() == kMenuScene || boardAgain || (endingTapped >= 0 && now - endingTapped >= kEndingSettles))) {
                finish(victory ? Outcome::Victory : Outcome::Loss, "");
                break;
            }
            if (replay) continue;
            if (now - lastCanGoOn > settings.softLockSeconds) {
                std::string why = "nothing to tap or drag for " + Seconds(settings.softLockSeconds) + " s; shown: " + ShownPanels(world);
                if (watch.EndSeen()) why += "; the game is over but no ending screen shows";
                finish(Outcome::SoftLock, why);
                break;
            }
            if (now - lastProgress > settings.stallSeconds) {
                finish(Outcome::SoftLock, "no throw, payment, move or purchase for " + Seconds(settings.stallSeconds) +
                                              " s though the child keeps playing; shown: " + ShownPanels(world));
                break;
            }
            if (now > settings.mostGameSeconds) {
                finish(Outcome::NoEnding, "no ending after " + Seconds(now) + " s of game time");
                break;
            }
        }
        if (replay && report.outcome == Outcome::Error && report.problem.empty()) {
            // The recorded frames ran out: a recorded soft-lock shows as nothing left to tap.
            if (!Look(world).CanGoOn()) finish(Outcome::SoftLock, "nothing to tap or drag; shown: " + ShownPanels(world));
            else report.problem = "the replay ended with the game still going";
        }
        // An ended game was counted on its last frame with the board; a board started again
        // after the ending is another game's.
        if (!watch.EndSeen()) watch.CountOwners(world);
        report.gameSeconds = now;
    }
    report.replay.outcome = report.OutcomeWords();
    report.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    return report;
}

}  // namespace Autoplay
