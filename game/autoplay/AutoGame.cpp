#include "game/autoplay/AutoGame.h"

#include <chrono>
#include <map>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/FrameLoop.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "game/audio/VoiceScript.h"
#include "game/autoplay/AmountChecker.h"
#include "game/autoplay/GameAccess.h"
#include "game/autoplay/GameWatch.h"
#include "game/autoplay/InvariantChecker.h"
#include "game/autoplay/LivePlayer.h"
#include "game/autoplay/Players.h"
#include "game/autoplay/Referee.h"
#include "game/autoplay/ReplayPlayer.h"
#include "game/autoplay/ScreenLook.h"
#include "game/i18n/Localization.h"
#include "game/i18n/TranslationTable.h"

namespace Autoplay {

namespace {

constexpr int64_t kFirstTicks = 638400000000000000;  // a morning in 2024
constexpr int64_t kTicksPerSeed = 86400LL * 10000000LL / 7;  // seeds spread over the day

// A test's or a benchmark's own look after every frame.
class Hook : public engine::FrameObserver {
public:
    explicit Hook(const std::function<void(engine::World&)>& look) : look_(look) {}
    void AfterFrame(engine::FrameLoop& loop) override { look_(loop.GetWorld()); }

private:
    const std::function<void(engine::World&)>& look_;
};

// Everything that draws follows from the seed: the clock the game reseeds from, the generator,
// the voices. Every game starts as on a new device: nothing remembered from an earlier game (the
// tutorial seen, the switches) changes what this one says or shows.
void StartAsNew(engine::Platform& platform, uint32_t seed, bool sameVoices) {
    platform.SetClock(std::make_unique<engine::ManualClock>(kFirstTicks + kTicksPerSeed * static_cast<int64_t>(seed % 7919)));
    platform.GetRandom().Seed(seed);
    if (sameVoices) PrepareVoices(platform);
    platform.SetPreferences(std::make_unique<engine::Preferences>());
    if (auto* audio = dynamic_cast<engine::RecordingAudio*>(&platform.GetAudio())) {
        audio->played.clear();
        audio->music.clear();
    }
}

// One game on the frame loop, its observers in the order they look: the game is read first, then
// the player feeds or records its touches, the watch writes down what changed, the checks look
// for a broken promise and a wrong amount, a test has its look, and the referee says whether the
// game is over.
void RunGame(engine::World& world, const GameSettings& settings, const Replay* replay, GameReport& report) {
    GameAccess access;
    GameWatch watch(report, access, settings.logLength);
    std::unique_ptr<LivePlayer> live;
    std::unique_ptr<ReplayPlayer> recorded;
    if (replay) {
        recorded = std::make_unique<ReplayPlayer>(*replay, watch);
    } else {
        const uint64_t seed = (static_cast<uint64_t>(report.seed) << 1) | (report.mode == "monkey" ? 1 : 0);
        live = std::make_unique<LivePlayer>(report.mode == "monkey" ? MakeMonkey(seed) : MakeChild(seed),
                                            world.GetPlatform().GetDevice().screenSize, access, watch, report.replay);
    }
    InvariantChecker checker(access);
    AmountChecker amounts(access);
    Referee referee(report, settings, access, watch, live.get());
    Hook hook(settings.afterFrame);
    world.AddSceneLoadedListener([&](const std::string&) {
        access.SceneLoaded();
        referee.SceneLoaded();
    });

    engine::HeadlessBackend backend;
    engine::ManualLoopClock clock(&world.GetPlatform());
    engine::FrameLoop loop(world, backend, clock, settings.leap ? engine::FrameLoop::Pace::Leaps : engine::FrameLoop::Pace::FixedSteps);
    loop.AddObserver(access);
    if (live) loop.AddObserver(*live);
    if (recorded) loop.AddObserver(*recorded);
    loop.AddObserver(watch);
    if (settings.checks) {
        loop.AddObserver(checker);
        loop.AddObserver(amounts);
    }
    if (settings.afterFrame) loop.AddObserver(hook);
    loop.AddObserver(referee);
    try {
        loop.Run();
    } catch (const std::exception& e) {
        if (live) live->KeepFrame(loop.StepSeconds());  // the replay plays the frame that threw too
        report.Finish(Outcome::Error, std::string("the frame threw: ") + e.what());
    }
    report.paymentsChecked = amounts.Payments();
    report.moneyChecked = amounts.Changes();
    for (const auto* broken : {&checker.Broken(), &amounts.Broken()})
        if (*broken) report.Finish(Outcome::Broken, **broken);
    if (replay && report.outcome == Outcome::Error && report.problem.empty()) {
        // The recorded frames ran out: a recorded soft-lock shows as nothing left to tap.
        if (!Look(world).CanGoOn()) report.Finish(Outcome::SoftLock, "nothing to tap or drag; shown: " + ShownPanels(world));
        else report.problem = "the replay ended with the game still going";
    }
    // An ended game was counted on its last frame with the board; a board started again after
    // the ending is another game's.
    if (!watch.EndSeen()) watch.CountOwners(access.Read(world));
    report.gameSeconds = loop.Now();
}

}  // namespace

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
    return resources.Exists(std::string("Scenes/") + Referee::kMenuScene, engine::Resources::TemplateExtensions())
               ? Referee::kMenuScene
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
    StartAsNew(platform, report.seed, settings.sameVoices);
    {
        engine::World world(platform, resources);
        bool loaded = false;
        try {
            world.LoadScene(scene);
            loaded = true;
        } catch (const std::exception& e) {
            report.Finish(Outcome::Error, e.what());
        }
        if (loaded) RunGame(world, settings, replay, report);
    }
    report.replay.outcome = report.OutcomeWords();
    report.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    return report;
}

}  // namespace Autoplay
